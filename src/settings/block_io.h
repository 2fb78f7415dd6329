#pragma once
// How the settings layer speaks to the register, one command line at a time,
// the reply split into its fields and failures told to the window:
// - BlockIo: the settings and receipt blocks, straight through the interpreter
//   (the page runs on the link thread as a whole);
// - LineRunner: the identification and status reads, line by line through the
//   host, which runs each line on its link thread and fills the window between
//   them.
#include <string>
#include <vector>

#include "base/feedback.h"
#include "link/interpreter.h"
#include "link/link.h"

namespace k720::settings {

class BlockIo {
 public:
  // How a failed line is reported.
  enum class OnFail {
    kErrorWindow,       // ShowerrWind with ErrorText of LastError
    kStatusLine,        // "Помилка" + code in status panel 0 and the log, no box
    kStatusLineAlways,  // as kStatusLine, logged even while the log is disabled
    kLogLine,           // "Помилка" + code in the log only
  };

  explicit BlockIo(link::Interpreter& interp);

  link::Interpreter& interp() { return interp_; }
  link::Link& link() { return interp_.link(); }
  base::Feedback& feedback() { return interp_.feedback(); }
  int model() const { return interp_.link().ModelType; }

  // Runs one line (cp1251) with the reply prefix on, whatever the console set;
  // `fields` gets the reply's fields, element 0 the result code. Returns the result.
  int Run(const std::string& line, std::vector<std::string>& fields);
  // Run, and on a failure: the window is disconnected when the port was lost
  // (301, or closed by the line), then told by `rule`. Returns the result
  // (LastError on failure).
  int Exec(const std::string& line, std::vector<std::string>& fields,
           OnFail rule = OnFail::kErrorWindow);

  // An answer the block cannot use: the message in the error window; kDataError.
  int ConversionError(const std::string& text);
  // A value the block will not send: the message in the error window; kBadParams.
  int Refuse(const std::string& text);

  // `text` as a command-line argument in `out`; false (and the refusal shown)
  // when the command language cannot carry it. `what` names the value.
  bool Arg(const std::string& what, const std::string& text, std::string& out);

  // The reply must hold elements 0..n; otherwise the short-reply message for
  // `line` and kDataError in `code`.
  bool Has(const std::vector<std::string>& f, size_t n, const std::string& line, int& code);
  // Element i as a decimal integer; otherwise the not-a-number message and
  // kDataError in `code`.
  bool IntField(const std::vector<std::string>& f, size_t i, int& v, int& code);
  // Element i, or an empty text beyond the end.
  static const std::string& Field(const std::vector<std::string>& f, size_t i);

  // Direct link work (raw frames, time-outs) is allowed only when a command line
  // would pass the gate; otherwise the gate's code.
  int Gate() const;

 private:
  void Tell(int code, OnFail rule);

  link::Interpreter& interp_;
};

// What a read sequence line by line needs from its host: command lines run
// through ExecCmd, the link's last result, and the window's disconnect. The
// window runs the lines on its link thread; tests run them directly.
class LineRunner {
 public:
  virtual ~LineRunner() = default;

  // Runs one command line (cp1251) and returns the reply text. When the line
  // leaves the port closed (lost on the way), the host has disconnected the
  // window by the time this returns.
  virtual std::string Exec(const std::string& line) = 0;
  virtual int LastError() const = 0;
  virtual void SetLastError(int code) = 0;
  virtual int ModelType() const = 0;
  // The window's disconnect, exactly as its "Відключити".
  virtual void Disconnect() = 0;
  // The window shows itself connected (a port lost on the way has been
  // followed by the disconnect already when this is false).
  virtual bool Connected() const = 0;
  // Puts the serial read time-outs back to the ones saved when the port opened.
  virtual void RestoreReadTimeouts() = 0;
  virtual base::Feedback& feedback() = 0;

  // Runs a line and splits the reply at ";": [0] is the result code.
  std::vector<std::string> Fields(const std::string& line, std::string* reply = nullptr);
  // After a failed line: a port error disconnects first (unless the host did
  // already), then the error window shows the code's text (and logs it).
  void ReportFailure();
  // The port-error half of ReportFailure alone.
  void DisconnectOnPortError();
};

// Element n of a split reply, empty when the reply is shorter.
inline const std::string& FieldAt(const std::vector<std::string>& fields, size_t n) {
  return BlockIo::Field(fields, n);
}

}  // namespace k720::settings
