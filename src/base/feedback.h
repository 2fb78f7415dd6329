#pragma once
// What the link and the page logic ask of the window. Implemented by the main
// window, by the CLI (log lines to stderr, questions answered by --yes) and by
// a recording fake in tests. Texts are cp1251 byte strings.
//
// Threads: a call may come from the window's thread or from a transfer's
// worker, so an implementation takes calls from any thread. The window applies
// a worker's calls on its own thread, in the order they were made, and the
// worker does not wait for them. A worker never calls DlgVM (a box would make
// it wait for the window); it shows an error with ShowerrWind.
#include <string>

namespace k720::base {

class Feedback {
 public:
  enum DlgKind { kWarning = 0, kError = 1, kInformation = 2, kConfirmation = 3 };

  virtual ~Feedback() = default;
  // Logs one line and shows it in status panel 1.
  virtual void msg_put(const std::string& line) = 0;
  // msg_put for the few lines that are logged whether or not the log is enabled.
  virtual void LogAlways(const std::string& line) { msg_put(line); }
  // Error box, then the log.
  virtual void ShowerrWind(const std::string& text) = 0;
  // Modal box; true for OK, or "Так" for a confirmation.
  virtual bool DlgVM(int kind, const std::string& text) = 0;
  virtual void putSts(int panel, const std::string& text) = 0;
  virtual void ClrSts(int panel) = 0;
  virtual void ClrStsAll() = 0;
  // The success text in status panel 1.
  virtual void NoError() = 0;
  // A check box of the window set or cleared by its name.
  virtual void SetCheck(const std::string& name, bool on) = 0;
  virtual void Beep(int frequency, int ms) = 0;
  // The link lost its port; the window shows itself disconnected.
  virtual void RequestDisconnect() = 0;
};

// For programs with no window: no status panels, check boxes or sound; what
// is left (log lines, errors, questions, the lost port) is the subclass's.
class WindowlessFeedback : public Feedback {
 public:
  void putSts(int, const std::string&) override {}
  void ClrSts(int) override {}
  void ClrStsAll() override {}
  void NoError() override {}
  void SetCheck(const std::string&, bool) override {}
  void Beep(int, int) override {}
};

// Does nothing and answers every question with No; for programs with no one to ask.
class NullFeedback : public WindowlessFeedback {
 public:
  void msg_put(const std::string&) override {}
  void ShowerrWind(const std::string&) override {}
  bool DlgVM(int kind, const std::string&) override { return kind != kConfirmation; }
  void RequestDisconnect() override {}
};

// Passes everything on to another Feedback; a subclass overrides what it
// changes or watches.
class ForwardingFeedback : public Feedback {
 public:
  explicit ForwardingFeedback(Feedback& inner) : inner_(inner) {}
  void msg_put(const std::string& line) override { inner_.msg_put(line); }
  void ShowerrWind(const std::string& text) override { inner_.ShowerrWind(text); }
  bool DlgVM(int kind, const std::string& text) override { return inner_.DlgVM(kind, text); }
  void putSts(int panel, const std::string& text) override { inner_.putSts(panel, text); }
  void ClrSts(int panel) override { inner_.ClrSts(panel); }
  void ClrStsAll() override { inner_.ClrStsAll(); }
  void NoError() override { inner_.NoError(); }
  void SetCheck(const std::string& name, bool on) override { inner_.SetCheck(name, on); }
  void Beep(int f, int ms) override { inner_.Beep(f, ms); }
  void RequestDisconnect() override { inner_.RequestDisconnect(); }

 protected:
  Feedback& inner_;
};

}  // namespace k720::base
