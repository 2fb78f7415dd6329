#pragma once
// The window's side of the Feedback interface: the two status panels, the
// message log, the message boxes, the window's check boxes, the beep and the
// disconnect after a lost port.
//
// Thread contract: every call may come from any thread. On the window's thread
// a call acts at once. From another thread (the link thread while the window
// waits in LinkRunner, a transfer's worker) it is queued to the window's thread
// and applied there in the order the calls were made; the widgets are touched
// on the window's thread only (through a CallQueue, so that the sanitizer sees
// each hand-over). DlgVM from another thread blocks its caller
// until the box is answered: the link thread may ask (the window's local loop
// runs the box), a worker never does. Attach and setDisconnectHandler run on
// the window's thread before the link is used.
#include <QObject>
#include <functional>
#include <string>

#include "app/call_queue.h"
#include "base/feedback.h"

class QLabel;
class QWidget;

namespace k720::app {

class MessagesPage;

class WindowFeedback : public QObject, public base::Feedback {
  Q_OBJECT

 public:
  // window: the message boxes' parent and the root of the check boxes' names.
  explicit WindowFeedback(QWidget* window);

  void Attach(QLabel* panel0, QLabel* panel1, MessagesPage* messages);
  // What a lost port does on the window's thread.
  void setDisconnectHandler(std::function<void()> handler) { disconnect_ = std::move(handler); }

  void msg_put(const std::string& line) override;
  void LogAlways(const std::string& line) override;
  void ShowerrWind(const std::string& text) override;
  bool DlgVM(int kind, const std::string& text) override;
  void putSts(int panel, const std::string& text) override;
  void ClrSts(int panel) override;
  void ClrStsAll() override;
  void NoError() override;
  void SetCheck(const std::string& name, bool on) override;
  void Beep(int frequency, int ms) override;
  void RequestDisconnect() override;

 private:
  // Runs f at once on the window's thread, else queues it there.
  void OnGui(std::function<void()> f);
  void PutLine(const std::string& line, bool always);

  QWidget* window_;
  QLabel* panels_[2] = {};
  MessagesPage* messages_ = nullptr;
  std::function<void()> disconnect_;
  CallQueue queue_;
};

}  // namespace k720::app
