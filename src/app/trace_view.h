#pragma once
// The wire trace pane of the messages page (test mode): the trace lines as they are made, and
// "Зберегти" that writes them all to Trace.log in the working directory, in the form k720-sim
// --replay reads. Put() may be called from any thread; the lines reach the pane on the
// window's thread in the order they were put.
#include <QGroupBox>
#include <QStringList>
#include <deque>
#include <mutex>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace k720::base {
class Feedback;
}  // namespace k720::base

namespace k720::app {

class TraceView : public QGroupBox {
  Q_OBJECT

 public:
  // The pane shows the newest lines only; all kept lines are saved.
  static constexpr int kShownLines = 5000;
  // Beyond this much text the oldest half of the lines is dropped (said once in the log).
  static constexpr size_t kKeptBytes = 64u << 20;

  explicit TraceView(QWidget* parent = nullptr);

  // Where "Зберегти" reports (the window).
  void setFeedback(base::Feedback* feedback) { feedback_ = feedback; }
  // Any thread.
  void Put(std::string line);
  // The kept lines, oldest first (window's thread).
  QStringList Lines() const;
  // Writes the kept lines to Trace.log in the working directory, whole or not at all.
  bool Save(QString* error);
  void Clear();

  QPlainTextEdit* TraceMemo;
  QPushButton* bt_tracesave;
  QPushButton* bt_traceclear;

 private:
  Q_INVOKABLE void Drain();
  void SaveClicked();

  base::Feedback* feedback_ = nullptr;
  std::mutex mutex_;  // guards pending_ and posted_
  std::deque<std::string> pending_;
  bool posted_ = false;
  // Window's thread only.
  std::deque<std::string> kept_;
  size_t kept_bytes_ = 0;
  bool dropped_said_ = false;
};

}  // namespace k720::app
