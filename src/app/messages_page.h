#pragma once
// The page "Повідомлення програми": the message log with its buttons and
// enable box, and the console (raw command lines) shown only in the test mode.
#include <functional>
#include <string>

#include "app/page_sheet.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace k720::base {
class Feedback;
}  // namespace k720::base

namespace k720::app {

class TraceView;

class MessagesPage : public PageSheet {
  Q_OBJECT

 public:
  // Lines kept in the log before it goes to its file.
  static constexpr int kLogLimit = 6000;
  // Runs one command line (cp1251) and returns the reply as the link gives it.
  using Console = std::function<std::string(const std::string& line)>;

  explicit MessagesPage(QWidget* parent = nullptr);

  // Where the log's own messages go (the window's Feedback), and the console's runner.
  void setFeedback(base::Feedback* feedback) { feedback_ = feedback; }
  void setConsole(Console console) { console_ = std::move(console); }

  // The enable box "Записувати": the switch of msg_put's log lines.
  bool logEnabled() const;
  void setLogEnabled(bool on);
  // Appends one line; past kLogLimit lines the log goes to its file and starts
  // afresh (or keeps its newer half when the file cannot be written).
  void AppendLog(const QString& line);
  // "Зберегти": the log to its file in the working directory.
  void SaveLog();
  // The console's line ("Виконати", Enter) and "Інфо по помилці".
  void DoIt();
  void InfoErr();
  // The console and the trace pane show only in the test mode.
  void SetTestMode(bool on);

  // Scrolls the log to its newest line (also each time the page is shown).
  void ShowNewestLine();
  TraceView* traceView() const { return trace_view_; }

 signals:
  // The user switched the log on or off.
  void logSwitchClicked(bool on);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool WriteLog(QString* error);

  base::Feedback* feedback_ = nullptr;
  Console console_;
  QPlainTextEdit* log_;
  QPushButton* save_log_button_;
  QPushButton* clear_log_button_;
  QCheckBox* log_switch_;
  QGroupBox* console_group_;
  QPlainTextEdit* console_output_;
  QLineEdit* console_line_;
  QPushButton* run_button_;
  QPushButton* last_error_button_;
  QPushButton* clear_console_button_;
  TraceView* trace_view_;  // test mode only
};

}  // namespace k720::app
