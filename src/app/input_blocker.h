#pragma once
// While it lives, user input to the program's windows is dropped: clicks,
// keys, wheel turns and shortcuts made while the window waits for the
// register are neither acted on nor replayed afterwards. A modal box opened
// meanwhile (an error, a question) still takes its input.
#include <QObject>

namespace k720::app {

class InputBlocker : public QObject {
  Q_OBJECT

 public:
  InputBlocker();
  ~InputBlocker() override;

  // Input events dropped so far.
  int dropped() const { return dropped_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int dropped_ = 0;
};

}  // namespace k720::app
