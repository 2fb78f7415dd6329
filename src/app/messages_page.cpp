#include "app/messages_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/qt_text.h"
#include "app/trace_view.h"

namespace k720 {

namespace {
QPushButton* Button(const char* name, const char* caption, const char* hint, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  b->setToolTip(Q(hint));
  return b;
}
void Colours(QPlainTextEdit* e, const QColor& text) {
  QPalette pal = e->palette();
  pal.setColor(QPalette::Base, Qt::black);
  pal.setColor(QPalette::Text, text);
  e->setPalette(pal);
}
}  // namespace

MessagesPage::MessagesPage(QWidget* parent) : PageSheet("ViewSheet", parent) {
  gr_interactmode = new QGroupBox(Q(txt::kConsoleGroup), this);
  gr_interactmode->setObjectName("gr_interactmode");
  gr_interactmode->setToolTip(Q(txt::kConsoleGroupHint));
  Memo2 = new QPlainTextEdit(gr_interactmode);
  Memo2->setObjectName("Memo2");
  Memo2->setReadOnly(true);
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Colours(Memo2, Qt::cyan);
  Ed_cstr = new QLineEdit(Q(txt::kConsoleInitial), gr_interactmode);
  Ed_cstr->setObjectName("Ed_cstr");
  bt_DoIt = Button("bt_DoIt", txt::kDoIt, txt::kDoItHint, gr_interactmode);
  bt_InfoErr = Button("bt_InfoErr", txt::kInfoErr, txt::kInfoErrHint, gr_interactmode);
  bt_Clr = Button("bt_Clr", txt::kClr, txt::kClrHint, gr_interactmode);
  auto* line = new QHBoxLayout;
  line->addWidget(Ed_cstr, 1);
  line->addWidget(bt_DoIt);
  line->addWidget(bt_InfoErr);
  line->addWidget(bt_Clr);
  auto* console = new QVBoxLayout(gr_interactmode);
  console->addWidget(Memo2);
  console->addLayout(line);
  gr_interactmode->setMinimumHeight(200);
  gr_interactmode->hide();
  trace = new TraceView(this);
  trace->hide();

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Colours(Memo1, QColor(0, 255, 0));
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(13);
  Memo1->setFont(mono);

  bt_msgsave = Button("bt_msgsave", txt::kMsgSave, txt::kMsgSaveHint, this);
  bt_msgclear = Button("bt_msgclear", txt::kMsgClear, txt::kMsgClearHint, this);
  cb_msg = new QCheckBox(Q(txt::kMsgEnable), this);
  cb_msg->setObjectName("cb_msg");
  cb_msg->setToolTip(Q(txt::kMsgEnableHint));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(bt_msgsave);
  bottom->addWidget(bt_msgclear);
  bottom->addWidget(cb_msg);
  bottom->addStretch(1);

  auto* lay = new QVBoxLayout(this);
  lay->addWidget(gr_interactmode, 1);
  lay->addWidget(trace, 4);
  lay->addWidget(Memo1, 2);
  lay->addLayout(bottom);
}

void MessagesPage::ShowNewestLine() {
  for (QPlainTextEdit* memo : {Memo1, Memo2}) {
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

}  // namespace k720
