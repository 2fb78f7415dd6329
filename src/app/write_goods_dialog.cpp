/*
 * Builds a small fixed-size dialog with two modes and an offset that belongs to the second one.
 * The OK button accepts and the exit button rejects; the caller then reads the choice through
 * answer(), which takes it straight from the widgets.
 */
#include "app/write_goods_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/reports_page_texts.h"

namespace k720::app {

WriteGoodsDialog::WriteGoodsDialog(int prepared, QWidget* parent) : QDialog(parent) {
  setObjectName("WrGoods");
  // No system menu: only the two buttons end it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(Q(rtxt::kWriteCaption) + ". " + Q(rtxt::kWriteCount) + ": " +
                 QString::number(prepared));
  setFixedSize(400, 120);
  rb_addupdate = new QRadioButton(Q(rtxt::kWriteAddUpdate), this);
  rb_addupdate->setObjectName("rb_addupdate");
  rb_addupdate->setToolTip(Q(rtxt::kWriteAddUpdateHint));
  // Radio buttons with the same parent exclude each other, so checking one clears the other
  // without a button group.
  rb_addupdate->setChecked(true);
  rb_writebase = new QRadioButton(Q(rtxt::kWriteBase), this);
  rb_writebase->setObjectName("rb_writebase");
  rb_writebase->setToolTip(Q(rtxt::kWriteBaseHint));
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setToolTip(Q(rtxt::kWriteOffsetHint));
  SpinEdit1->setRange(0, 999999);
  // QSpinBox keeps its line edit protected, so it is reached as a child widget.
  SpinEdit1->findChild<QLineEdit*>()->setMaxLength(4);
  // Matches the mode checked at the start; from then on the toggled signal keeps the box in step.
  SpinEdit1->setEnabled(false);
  connect(rb_writebase, &QRadioButton::toggled, SpinEdit1, &QSpinBox::setEnabled);

  auto* ok = new QPushButton(Q(rtxt::kWriteOk), this);
  ok->setObjectName("bt_wrok");
  auto* exit = new QPushButton(Q(rtxt::kWriteExit), this);
  exit->setObjectName("bt_wrexit");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);

  auto* modes = new QHBoxLayout;
  modes->addWidget(rb_addupdate);
  modes->addWidget(rb_writebase);
  modes->addWidget(SpinEdit1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(exit);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(modes);
  lay->addLayout(buttons);
  // Centres on the parent's top-level window. For a window of 1000 by 800 at 0,0 the centre is
  // 499,399; less this dialog's own 199,59, it moves to 300,340.
  if (parent) move(parent->window()->geometry().center() - rect().center());
}

WriteGoodsAnswer WriteGoodsDialog::answer() const {
  WriteGoodsAnswer a;
  a.add_update = !rb_writebase->isChecked();
  // An offset left in the disabled box does not count: after entering 12 and going back to add or
  // update, the answer is 0.
  a.offset = a.add_update ? 0 : SpinEdit1->value();
  return a;
}

}  // namespace k720::app
