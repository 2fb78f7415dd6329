#pragma once
// The page "Повідомлення програми": the message log with its buttons and
// enable box, and the console group shown only in the test mode.
#include "app/page_sheet.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace k720 {

class TraceView;

class MessagesPage : public PageSheet {
  Q_OBJECT

 public:
  explicit MessagesPage(QWidget* parent = nullptr);

  // Scrolls the log to its newest line (also each time the page is shown).
  void ShowNewestLine();

  QPlainTextEdit* Memo1;
  QPushButton* bt_msgsave;
  QPushButton* bt_msgclear;
  QCheckBox* cb_msg;
  QGroupBox* gr_interactmode;
  QPlainTextEdit* Memo2;
  QLineEdit* Ed_cstr;
  QPushButton* bt_DoIt;
  QPushButton* bt_InfoErr;
  QPushButton* bt_Clr;
  TraceView* trace;  // test mode only

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace k720
