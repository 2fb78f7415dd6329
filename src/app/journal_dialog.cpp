/*
 * Builds a fixed-size dialog with three exclusive modes, a number range and three options, and
 * packs the choice into a JournalAnswer. Picking a mode runs ModeChosen, which shows or hides the
 * range panel. The widgets themselves hold the state, so answer() reads them directly and nothing
 * is stored on accept.
 */
#include "app/journal_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/reports_page_texts.h"
#include "reports/journal.h"

namespace k720::app {

namespace {
// Both ends of the range share the limits 0 to kMaxNumber, so the spin box itself rejects anything
// outside them.
QSpinBox* Number(const char* name, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(0, reports::JournalParams::kMaxNumber);
  s->setValue(0);
  return s;
}
QCheckBox* Box(const char* name, const char* text, QWidget* parent) {
  auto* c = new QCheckBox(Q(text), parent);
  c->setObjectName(name);
  return c;
}
}  // namespace

JournalDialog::JournalDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("EJ_flags");
  // CustomizeWindowHint drops the default title-bar buttons and only the title is asked for again,
  // which leaves the dialog without a close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(Q(rtxt::kEjCaption));
  setFixedSize(400, 280);

  rb_whole = new QRadioButton(Q(rtxt::kEjWhole), this);
  rb_whole->setObjectName("rb_ejwhole");
  rb_receipts = new QRadioButton(Q(rtxt::kEjByReceipts), this);
  rb_receipts->setObjectName("rb_ejreceipts");
  rb_records = new QRadioButton(Q(rtxt::kEjByRecords), this);
  rb_records->setObjectName("rb_ejrecords");
  // Checked before the toggled signals are connected, so ModeChosen does not run here; the panel
  // is therefore hidden by hand further down.
  rb_whole->setChecked(true);

  pn_numbers = new QWidget(this);
  pn_numbers->setObjectName("pn_ejnumbers");
  lb_mode = new QLabel(pn_numbers);
  lb_mode->setObjectName("lb_ejmode");
  spe_first = Number("spe_ejfirst", pn_numbers);
  spe_last = Number("spe_ejlast", pn_numbers);
  auto* numbers = new QGridLayout(pn_numbers);
  numbers->addWidget(lb_mode, 0, 0, 1, 2);
  numbers->addWidget(new QLabel(Q(rtxt::kEjFirst), pn_numbers), 1, 0);
  numbers->addWidget(spe_first, 1, 1);
  numbers->addWidget(new QLabel(Q(rtxt::kEjLast), pn_numbers), 2, 0);
  numbers->addWidget(spe_last, 2, 1);
  pn_numbers->hide();

  cb_onlyrcpt = Box("cb_ejonlyrcpt", rtxt::kEjReceiptsOnly, this);
  cb_names = Box("cb_ejnames", rtxt::kEjNames, this);
  cb_barcodes = Box("cb_ejbarcodes", rtxt::kEjBarcodes, this);

  for (QRadioButton* r : {rb_whole, rb_receipts, rb_records})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // One change of mode toggles two buttons, the old one off and the new one on; reacting only
      // to "on" updates the panel once.
      if (on) ModeChosen();
    });

  auto* ok = new QPushButton(Q(rtxt::kEjOk), this);
  ok->setObjectName("bt_ejok");
  auto* exit = new QPushButton(Q(rtxt::kEjExit), this);
  exit->setObjectName("bt_ejexit");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);

  auto* modes = new QVBoxLayout;
  for (QRadioButton* r : {rb_whole, rb_receipts, rb_records}) modes->addWidget(r);
  modes->addStretch(1);
  auto* options = new QVBoxLayout;
  for (QCheckBox* c : {cb_onlyrcpt, cb_names, cb_barcodes}) options->addWidget(c);
  options->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(modes);
  body->addWidget(pn_numbers);
  body->addLayout(options);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(exit);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel(Q(rtxt::kEjHeadline1), this));
  lay->addWidget(new QLabel(Q(rtxt::kEjHeadline2), this));
  lay->addLayout(body, 1);
  lay->addLayout(buttons);
}

// Hiding the panel leaves the spin boxes untouched, so numbers typed earlier are back when a range
// mode is chosen again.
void JournalDialog::ModeChosen() {
  if (rb_whole->isChecked()) {
    pn_numbers->hide();
    lb_mode->clear();
    return;
  }
  lb_mode->setText(Q(rb_receipts->isChecked() ? rtxt::kEjReceipts : rtxt::kEjRecords));
  pn_numbers->show();
}

// The numbers are filled in for the whole journal too: after 5 and 9 were typed and the mode was
// switched back, first is "5", last is "9" and whole is true. A caller has to look at whole before
// using them.
JournalAnswer JournalDialog::answer() const {
  reports::JournalParams p;
  p.mode = rb_whole->isChecked()      ? reports::JournalParams::kWhole
           : rb_receipts->isChecked() ? reports::JournalParams::kByReceipts
                                      : reports::JournalParams::kByRecords;
  p.barcodes = cb_barcodes->isChecked();
  p.names = cb_names->isChecked();
  p.receipts_only = cb_onlyrcpt->isChecked();
  JournalAnswer a;
  // Flags() combines the mode and the three options set above, so it must be called after all four
  // are assigned.
  a.flags = QString::number(p.Flags());
  a.first = QString::number(spe_first->value());
  a.last = QString::number(spe_last->value());
  a.whole = p.mode == reports::JournalParams::kWhole;
  return a;
}

}  // namespace k720::app
