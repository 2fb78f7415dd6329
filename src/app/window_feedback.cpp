/*
 * Every call is wrapped in a function that OnGui runs at once or posts to the window's thread. The
 * functions capture their arguments by value, since a posted one can run after its caller has
 * returned. Calls nested inside such a function are already on the right thread and run in place,
 * which keeps a clear and the text after it together. Attach has to come first, because the panels
 * and the message log are used without a test.
 */
#include "app/window_feedback.h"

#include <QCheckBox>
#include <QLabel>
#include <QThread>
#include <QWidget>
#include <future>
#include <memory>

#include "app/app_platform.h"
#include "app/app_texts.h"
#include "app/messages_page.h"
#include "app/modal_box.h"
#include "app/qt_text.h"
#include "link/result_codes.h"

namespace k720::app {

WindowFeedback::WindowFeedback(QWidget* window) : window_(window) {}

void WindowFeedback::Attach(QLabel* panel0, QLabel* panel1, MessagesPage* messages) {
  panels_[0] = panel0;
  panels_[1] = panel1;
  messages_ = messages;
}

// thread() is the thread this QObject belongs to, which serves as the window's thread here.
void WindowFeedback::OnGui(std::function<void()> f) {
  if (QThread::currentThread() == thread())
    f();
  else
    queue_.Post(std::move(f));
}

void WindowFeedback::msg_put(const std::string& line) {
  PutLine(line, false);
}

void WindowFeedback::LogAlways(const std::string& line) {
  PutLine(line, true);
}

// Both panels are cleared before the line goes to panel 1, so panel 0 ends up empty. An empty line
// becomes one space, and the log switch is skipped when always is set.
void WindowFeedback::PutLine(const std::string& line, bool always) {
  OnGui([this, line, always] {
    ClrStsAll();
    QString text = line.empty() ? QStringLiteral(" ") : FromCp(line);
    if (always || messages_->logEnabled()) messages_->AppendLog(text);
    panels_[1]->setText(text);
    // Paints now, so the text shows even if this thread stays busy and does not get back to its
    // event loop.
    panels_[1]->repaint();
  });
}

void WindowFeedback::ShowerrWind(const std::string& text) {
  // The line is put out only after the box is answered. A caller on another thread does not wait
  // for either.
  OnGui([this, text] {
    DlgVM(base::Feedback::kError, text);
    msg_put(text);
  });
}

bool WindowFeedback::DlgVM(int kind, const std::string& text) {
  if (QThread::currentThread() != thread()) {
    // A promise rather than a blocking queued call: the answer's hand-over is
    // then one the thread checker sees. A call dropped unrun (the window went
    // first) breaks the promise: No.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answer->get_future();
    // The posted call enters DlgVM again, this time on the window's thread, and so takes the path
    // below. The promise is shared because std::function needs a copyable capture.
    OnGui([this, answer, kind, text] { answer->set_value(DlgVM(kind, text)); });
    // Leaves the posted function as the promise's holder. If this thread kept a reference, a
    // dropped call could not break the promise and get() would wait forever.
    answer.reset();
    try {
      return result.get();
    } catch (const std::future_error&) {
      return false;
    }
  }
  QString caption;
  QString shown = FromCp(text);
  switch (kind) {
    case kWarning:
      caption = Q(txt::kCaptionWarning);
      break;
    case kError:
      caption = Q(txt::kCaptionError);
      break;
    case kInformation:
      caption = Q(txt::kCaptionInformation);
      break;
    case kConfirmation:
      caption = Q(txt::kCaptionConfirmation);
      shown += Q(txt::kBoxBreak) + Q(txt::kSure);
      break;
    default:
      break;
  }
  // A kind outside 0 to 3, such as 7, gives a plain box with an empty caption.
  return ModalBox::Ask(window_, kind >= 0 && kind <= 3 ? kind : ModalBox::kPlain, caption, shown);
}

void WindowFeedback::putSts(int panel, const std::string& text) {
  OnGui([this, panel, text] {
    if (panel < 0 || panel > 1) return;
    panels_[panel]->setText(FromCp(text));
    panels_[panel]->repaint();
  });
}

void WindowFeedback::ClrSts(int panel) {
  OnGui([this, panel] {
    if (panel >= 0 && panel <= 1) panels_[panel]->clear();
  });
}

void WindowFeedback::ClrStsAll() {
  OnGui([this] {
    panels_[0]->clear();
    panels_[1]->clear();
  });
}

void WindowFeedback::NoError() {
  // Unlike msg_put, this leaves panel 0 and the log alone.
  putSts(1, link::ErrorText(link::kOk));
}

void WindowFeedback::SetCheck(const std::string& name, bool on) {
  OnGui([this, name, on] {
    if (auto* c = window_->findChild<QCheckBox*>(QString::fromStdString(name))) c->setChecked(on);
  });
}

void WindowFeedback::Beep(int frequency, int ms) {
  OnGui([frequency, ms] { AppPlatform::Beep(frequency, ms); });
}

void WindowFeedback::RequestDisconnect() {
  OnGui([this] {
    if (disconnect_) disconnect_();
  });
}

}  // namespace k720::app
