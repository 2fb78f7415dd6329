/*
 * Shows the tax record and opens parts of it for editing only while the write setting is on.
 * SetWriteSetting decides which rates, names and levy boxes are open, from the setting and the
 * model type that ApplyModel keeps in type_. Leaving the test mode or deselecting the block turns
 * the setting off. Load and Store copy all six rates whatever is visible. Write stores the
 * controls first and then passes the block's write to run_, the callable given to the constructor.
 */
#include "app/blocks/vat_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/blocks/block_texts.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"
#include "link/model_traits.h"

namespace k720::app {

VatWidget::VatWidget(settings::VatBlock& block, std::function<int(const std::function<int()>&)> run,
                     QWidget* parent)
    : BlockFrame("gre_tax", "cb_tax", "gr_tax", Q(btxt::kTax), parent),
      block_(block),
      run_(std::move(run)) {
  using namespace blocks;
  check()->setToolTip(Q(btxt::kTaxCheckHint));
  QWidget* in = inner();
  in->setToolTip(Q(btxt::kTaxGroupHint));
  vatrecnum = Edit("vatrecnum", btxt::kVatRecNum, in, 16);
  daterecvat = Edit("daterecvat", btxt::kVatDateHint, in, 24);
  // Load shows this same text whenever the record's date is empty, and Store copies whatever the
  // edit shows.
  daterecvat->setText(Q(btxt::kVatDateDesign));
  for (QLineEdit* e : {vatrecnum, daterecvat}) e->setReadOnly(true);
  cbvatincl = Check("cbvatincl", btxt::kVatIncluded, nullptr, in);
  cbvatincl->setEnabled(false);  // always
  cbaddtax = Check("cbaddtax", btxt::kLevyAllowed, nullptr, in);
  cbalgaddtax = Check("cbalgaddtax", btxt::kLevySecond, nullptr, in);

  auto* g = new QGridLayout(in);
  g->addWidget(Label(btxt::kVatRecNum, in), 0, 0, 1, 2);
  g->addWidget(vatrecnum, 0, 2, 1, 2);
  g->addWidget(Label(btxt::kVatDate, in), 1, 0, 1, 2);
  g->addWidget(daterecvat, 1, 2, 1, 2);
  g->addWidget(cbvatincl, 2, 0, 1, 6);
  g->addWidget(cbaddtax, 3, 0, 1, 6);
  g->addWidget(cbalgaddtax, 4, 0, 1, 6);
  g->addWidget(Label(btxt::kVatRate, in), 5, 1);
  g->addWidget(Label(btxt::kLevy, in), 5, 3);
  g->addWidget(Label(btxt::kLevyName, in), 5, 5);
  for (int k = 0; k < 6; ++k) {
    const QString n = QString::number(k + 1);
    auto* number = new QLabel(k < 5 ? n + QStringLiteral(". ") : n + QStringLiteral("."), in);
    vat[k] = Edit("vat" + n, nullptr, in, 16);
    tax[k] = Edit("tax" + n, nullptr, in, 16);
    addtaxname[k] = Edit("addtaxname" + n, nullptr, in, 16);
    auto* pv = Label(btxt::kPercentVat, in);
    auto* pt = Label(btxt::kPercentLevy, in);
    for (QLineEdit* e : {vat[k], tax[k], addtaxname[k]}) e->setReadOnly(true);
    for (QLineEdit* e : {vat[k], tax[k]}) e->setMaximumWidth(70);
    const int row = 6 + k;
    g->addWidget(number, row, 0);
    g->addWidget(vat[k], row, 1);
    g->addWidget(pv, row, 2);
    g->addWidget(tax[k], row, 3);
    g->addWidget(pt, row, 4);
    g->addWidget(addtaxname[k], row, 5);
    // The last row's widgets are kept together, its labels included, so that ShowRow6 can hide the
    // row as a whole.
    if (k == 5) row6_ = {number, vat[k], tax[k], addtaxname[k], pv, pt};
  }
  preVAT = Button("preVAT", btxt::kPreVat, btxt::kPreVatHint, in);
  bt_VATwrite = Button("bt_VATwrite", btxt::kVatWrite, btxt::kVatWriteHint, in);
  cb_VATput = Check("cb_VATput", nullptr, btxt::kVatPutHint, in);
  bt_debuginfo = Button("bt_debuginfo", btxt::kDebugInfo, nullptr, in);
  auto* tools = new QHBoxLayout;
  // The casts are needed because a braced list in a range for must have one element type, and the
  // buttons and the check box are different pointer types.
  for (QWidget* w : {static_cast<QWidget*>(preVAT), static_cast<QWidget*>(bt_VATwrite),
                     static_cast<QWidget*>(cb_VATput), static_cast<QWidget*>(bt_debuginfo)})
    tools->addWidget(w);
  tools->addStretch(1);
  g->addLayout(tools, 12, 0, 1, 6);
  g->setColumnStretch(5, 1);

  connect(preVAT, &QPushButton::clicked, this, [this] { SetWriteSetting(!write_setting_); });
  connect(bt_VATwrite, &QPushButton::clicked, this, &VatWidget::Write);
  connect(bt_debuginfo, &QPushButton::clicked, this, &VatWidget::testModeToggleRequested);
  // Leaving the block ends the write setting.
  connect(this, &BlockFrame::selectionChanged, this, [this](bool on) {
    // Selecting the block does not bring the setting back; it has to be switched on again with
    // preVAT.
    if (!on) SetWriteSetting(false);
  });
  // These calls touch the controls at once, so they must come after all of them have been created.
  // No model is known yet, and row 6 stays hidden until ApplyModel or Load looks up the type.
  SetWriteSetting(false);
  SetTestMode(false);
  ShowRow6(false);
}

// Leaving the test mode also ends the write setting, because preVAT, the button that toggles it,
// disappears. Entering the test mode leaves the setting as it was.
void VatWidget::SetTestMode(bool on) {
  preVAT->setVisible(on);
  bt_debuginfo->setVisible(on);
  if (!on) SetWriteSetting(false);
}

void VatWidget::SetWriteSetting(bool on) {
  write_setting_ = on;
  // Exactly the edits set_taxes carries for the model become editable.
  const int vats = on ? settings::VatBlock::VatRowsWritten(type_) : 0;
  const int levies = on ? settings::VatBlock::LevyRowsWritten(type_) : 0;
  for (int k = 0; k < 6; ++k) {
    // A row is open while k is below the count: a count of 5 opens k = 0 to 4 and keeps k = 5
    // read-only. With the setting off both counts are 0, so every row is closed.
    vat[k]->setReadOnly(k >= vats);
    tax[k]->setReadOnly(k >= levies);
    addtaxname[k]->setReadOnly(k >= levies);
  }
  bt_VATwrite->setVisible(on);
  cb_VATput->setVisible(on);
  // The levy boxes follow the setting alone and not the model; cbvatincl is left out and stays
  // disabled.
  cbaddtax->setEnabled(on);
  cbalgaddtax->setEnabled(on);
}

void VatWidget::ShowRow6(bool on) {
  for (QWidget* w : row6_) w->setVisible(on);
}

// type_ has to change first, because SetWriteSetting reads it. Calling that with the unchanged
// setting works out the open rows again for the new model.
void VatWidget::ApplyModel(int type) {
  type_ = type;
  // Five tax groups hide the sixth row, six show it.
  ShowRow6(link::TraitsOf(type).tax_groups > 5);
  SetWriteSetting(write_setting_);
}

// Sets every control that mirrors the record. cb_VATput is not among them: its state goes only
// from the box to the block, in Store.
void VatWidget::Load() {
  const settings::VatRecord& v = block_.vat;
  vatrecnum->setText(FromCp(v.vatrecnum));
  daterecvat->setText(v.daterecvat.empty() ? Q(btxt::kVatDateDesign) : FromCp(v.daterecvat));
  cbvatincl->setChecked(blocks::On(v.cbvatincl));
  cbaddtax->setChecked(blocks::On(v.cbaddtax));
  cbalgaddtax->setChecked(blocks::On(v.cbalgaddtax));
  for (int k = 0; k < 6; ++k) {
    vat[k]->setText(FromCp(v.rate[k].vat));
    tax[k]->setText(FromCp(v.rate[k].tax));
    addtaxname[k]->setText(FromCp(v.rate[k].addtaxname));
  }
  ShowRow6(link::TraitsOf(type_).tax_groups > 5);
}

void VatWidget::Store() {
  settings::VatRecord& v = block_.vat;
  v.vatrecnum = ToCp(vatrecnum->text());
  v.daterecvat = ToCp(daterecvat->text());
  v.cbvatincl = blocks::FlagOf(cbvatincl);
  v.cbaddtax = blocks::FlagOf(cbaddtax);
  v.cbalgaddtax = blocks::FlagOf(cbalgaddtax);
  // A hidden sixth row is stored as well, so the values it was loaded with return to the record.
  for (int k = 0; k < 6; ++k) {
    v.rate[k].vat = ToCp(vat[k]->text());
    v.rate[k].tax = ToCp(tax[k]->text());
    v.rate[k].addtaxname = ToCp(addtaxname[k]->text());
  }
  block_.cb_VATput = cb_VATput->isChecked();
}

void VatWidget::Write() {
  // The controls are read here and not inside the lambda, since run_ may execute that on the link
  // thread, where widgets must not be touched.
  Store();
  run_([this] { return block_.Write(); });
}

}  // namespace k720::app
