/*
 * Builds the log page with its test-mode console and keeps the log from growing without bound.
 * Lines arrive through AppendLog, which scrolls to the end and, past the limit, moves the whole
 * text to a file in the working directory. A console command goes through DoIt to the runner
 * installed by setConsole, and its reply is printed under the echoed line. The feedback object is
 * set after construction, and setFeedback must come before SaveLog or an overflowing AppendLog,
 * because both use the pointer directly.
 */
#include "app/messages_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/page_buttons.h"
#include "app/qt_text.h"
#include "app/trace_view.h"
#include "base/feedback.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/result_codes.h"

namespace k720::app {

namespace {
// Works on a copy of the widget's own palette and changes two roles, so the others, such as the
// selection colours, stay as they were.
void Colours(QPlainTextEdit* e, const QColor& text) {
  QPalette pal = e->palette();
  pal.setColor(QPalette::Base, Qt::black);
  pal.setColor(QPalette::Text, text);
  e->setPalette(pal);
}
}  // namespace

MessagesPage::MessagesPage(QWidget* parent) : PageSheet("ViewSheet", parent) {
  console_group_ = new QGroupBox(Q(txt::kConsoleGroup), this);
  console_group_->setObjectName("gr_interactmode");
  console_group_->setToolTip(Q(txt::kConsoleGroupHint));
  console_output_ = new QPlainTextEdit(console_group_);
  console_output_->setObjectName("Memo2");
  console_output_->setReadOnly(true);
  console_output_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Colours(console_output_, Qt::cyan);
  console_line_ = new QLineEdit(Q(txt::kConsoleInitial), console_group_);
  console_line_->setObjectName("Ed_cstr");
  run_button_ = PageButtons::Button("bt_DoIt", txt::kDoIt, txt::kDoItHint, console_group_);
  last_error_button_ =
      PageButtons::Button("bt_InfoErr", txt::kInfoErr, txt::kInfoErrHint, console_group_);
  clear_console_button_ = PageButtons::Button("bt_Clr", txt::kClr, txt::kClrHint, console_group_);
  auto* line = new QHBoxLayout;
  line->addWidget(console_line_, 1);
  line->addWidget(run_button_);
  line->addWidget(last_error_button_);
  line->addWidget(clear_console_button_);
  auto* console = new QVBoxLayout(console_group_);
  console->addWidget(console_output_);
  console->addLayout(line);
  console_group_->setMinimumHeight(200);
  console_group_->hide();
  trace_view_ = new TraceView(this);
  trace_view_->hide();

  log_ = new QPlainTextEdit(this);
  log_->setObjectName("Memo1");
  log_->setReadOnly(true);
  log_->setLineWrapMode(QPlainTextEdit::NoWrap);
  log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Colours(log_, QColor(0, 255, 0));
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(13);
  log_->setFont(mono);

  save_log_button_ = PageButtons::Button("bt_msgsave", txt::kMsgSave, txt::kMsgSaveHint, this);
  clear_log_button_ = PageButtons::Button("bt_msgclear", txt::kMsgClear, txt::kMsgClearHint, this);
  log_switch_ = new QCheckBox(Q(txt::kMsgEnable), this);
  log_switch_->setObjectName("cb_msg");
  log_switch_->setToolTip(Q(txt::kMsgEnableHint));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(save_log_button_);
  bottom->addWidget(clear_log_button_);
  bottom->addWidget(log_switch_);
  bottom->addStretch(1);

  auto* lay = new QVBoxLayout(this);
  // The stretches 1:4:2 share the height among console, trace pane and log in the test mode; while
  // the first two are hidden the log takes all the room above the buttons.
  lay->addWidget(console_group_, 1);
  lay->addWidget(trace_view_, 4);
  lay->addWidget(log_, 2);
  lay->addLayout(bottom);

  connect(save_log_button_, &QPushButton::clicked, this, &MessagesPage::SaveLog);
  connect(clear_log_button_, &QPushButton::clicked, this, [this] {
    // Clearing also works before a feedback object is set. The lines are dropped without being
    // written to the file.
    if (feedback_) feedback_->ClrStsAll();
    log_->clear();
  });
  // Uses clicked rather than toggled, so setLogEnabled can change the box from code without
  // emitting logSwitchClicked.
  connect(log_switch_, &QCheckBox::clicked, this, &MessagesPage::logSwitchClicked);
  connect(run_button_, &QPushButton::clicked, this, &MessagesPage::DoIt);
  connect(console_line_, &QLineEdit::returnPressed, this, &MessagesPage::DoIt);
  connect(last_error_button_, &QPushButton::clicked, this, &MessagesPage::InfoErr);
  connect(clear_console_button_, &QPushButton::clicked, console_output_, &QPlainTextEdit::clear);
}

bool MessagesPage::logEnabled() const {
  return log_switch_->isChecked();
}

void MessagesPage::setLogEnabled(bool on) {
  log_switch_->setChecked(on);
}

void MessagesPage::ShowNewestLine() {
  for (QPlainTextEdit* memo : {log_, console_output_}) {
    QScrollBar* bar = memo->verticalScrollBar();
    bar->setValue(bar->maximum());
  }
}

void MessagesPage::showEvent(QShowEvent* event) {
  PageSheet::showEvent(event);
  ShowNewestLine();
  // The scroll range follows the layout the page gets once it shows.
  QTimer::singleShot(0, this, &MessagesPage::ShowNewestLine);
}

// ---------------------------------------------------------------- the log

void MessagesPage::AppendLog(const QString& line) {
  log_->appendPlainText(line);
  ShowNewestLine();
  QTextDocument* doc = log_->document();
  // A block is one line of text, so the 6001st line is the first to go past this return.
  if (doc->blockCount() <= kLogLimit) return;
  QString error;
  if (WriteLog(&error)) {
    // The view is emptied before the two messages: if msg_put appends them to this same log, they
    // start the fresh one instead of finding it still over the limit and writing the file again.
    log_->clear();
    feedback_->msg_put(CpOf(txt::kLogSaved) + " " + txt::kLogFile);
    feedback_->msg_put(CpOf(txt::kLogCleared));
    return;
  }
  // The log cannot be kept in its file: say so once and keep its newer half.
  feedback_->DlgVM(base::Feedback::kError, ToCp(error));
  // Selects from the start down 3000 lines and deletes them, so 6001 lines become 3001 and the
  // next attempt to write comes 3000 lines later. Down moves by displayed lines, which match
  // blocks here only because the log does not wrap.
  QTextCursor c(doc);
  c.movePosition(QTextCursor::Start);
  c.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, kLogLimit / 2);
  c.removeSelectedText();
}

bool MessagesPage::WriteLog(QString* error) {
  QString text = log_->toPlainText();
  // The text has no line break after its last line, so one is added; an empty log gives an empty
  // file.
  if (!text.isEmpty()) text += '\n';
  std::string path = base::JoinPath(base::CurrentDir(), txt::kLogFile);
  std::string why;
  // The file's contents are UTF-8, as is the error text; the callers convert the error to cp1251
  // for the feedback object.
  if (base::WriteFileAtomic(path, text.toStdString(), &why)) return true;
  if (error) *error = QString::fromStdString(path + ": " + why);
  return false;
}

void MessagesPage::SaveLog() {
  feedback_->ClrStsAll();
  QString error;
  if (!WriteLog(&error)) {
    feedback_->DlgVM(base::Feedback::kError, ToCp(error));
    return;
  }
  feedback_->msg_put(CpOf(txt::kFileSaved) + ": " +
                     base::Utf8ToCp1251(base::JoinPath(base::CurrentDir(), txt::kLogFile)));
}

// ---------------------------------------------------------------- the console

void MessagesPage::DoIt() {
  // The echo shows the text as typed, while the runner gets its cp1251 form. An empty line is
  // ignored, but one of spaces is sent. Without a runner the reply is the port-not-open code
  // followed by a semicolon.
  QString text = console_line_->text();
  std::string line = ToCp(text);
  if (line.empty()) return;
  console_output_->appendPlainText(QStringLiteral("> ") + text);
  // Shown as the link returns it: no log, no error box.
  std::string reply = console_ ? console_(line) : std::to_string(link::kPortNotOpen) + ";";
  console_output_->appendPlainText(FromCp(reply));
  ShowNewestLine();
}

// Borrows the edit line to send a fixed command the same way as a typed one, echo included, then
// puts back what the user had there.
void MessagesPage::InfoErr() {
  QString kept = console_line_->text();
  console_line_->setText(Q(txt::kGetLastError));
  DoIt();
  console_line_->setText(kept);
}

// Only visibility changes, so earlier output and a half-typed command are still there when the
// test mode returns.
void MessagesPage::SetTestMode(bool on) {
  console_group_->setVisible(on);
  trace_view_->setVisible(on);
}

}  // namespace k720::app
