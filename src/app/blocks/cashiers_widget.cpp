/*
 * Edits the cashiers' names and passwords in a grid, together with the number of cashiers allowed.
 * ApplyModel() fits the rows and the limit to the register's model and then reloads, so edits not
 * yet stored are lost when the model changes. Load() and Store() move data between the controls
 * and the referenced block.
 */
#include "app/blocks/cashiers_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "app/blocks/block_texts.h"
#include "app/blocks/name_grid.h"
#include "app/blocks/password_delegate.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"
#include "link/model_traits.h"

namespace k720::app {

CashiersWidget::CashiersWidget(settings::CashiersBlock& block, QWidget* parent)
    : BlockFrame("gre_cashrs", "cb_cashrs", "gr_cashiersn", Q(btxt::kCashiers), parent),
      block_(block) {
  using namespace blocks;
  QWidget* in = inner();
  StringGrid3 =
      new NameGrid("StringGrid3", {Q(btxt::kCashier), Q(btxt::kPassword)}, {24, 180, 80}, in);
  StringGrid3->setToolTip(Q(btxt::kCashiersHint));
  StringGrid3->setItemDelegateForColumn(2, new PasswordDelegate(StringGrid3));
  SpinEdit8 = new QSpinBox(in);
  SpinEdit8->setObjectName("SpinEdit8");
  SpinEdit8->setRange(1, 8);
  bt_clear = Button("bt_clrcashiers", btxt::kClear, btxt::kClearAllHint, in);
  bt_fill = Button("bt_fillcashiers", btxt::kFill, btxt::kFillCashiersHint, in);
  for (QPushButton* b : {bt_clear, bt_fill}) b->setFixedWidth(28);

  auto* g = new QGridLayout(in);
  g->addWidget(StringGrid3, 0, 0, 1, 4);
  g->addWidget(Label(btxt::kCashiersAllowed, in), 1, 0);
  g->addWidget(SpinEdit8, 1, 1);
  g->addWidget(bt_clear, 1, 2);
  g->addWidget(bt_fill, 1, 3);
  g->setColumnStretch(0, 1);

  // Store() comes first so that the block works on what is on screen, and Load() then shows the
  // result. Without it, the fill button below would start from an old first row.
  connect(bt_clear, &QPushButton::clicked, this, [this] {
    Store();
    block_.Clear();
    Load();
  });
  connect(bt_fill, &QPushButton::clicked, this, [this] {
    Store();
    block_.Fill();
    Load();
  });
  // The limit follows the model whenever the count changes.
  connect(SpinEdit8, &QSpinBox::valueChanged, this, [this](int v) {
    const int limit = settings::CashiersBlock::CountLimit(type_);
    if (SpinEdit8->maximum() != limit) SpinEdit8->setMaximum(limit);
    if (v > limit) SpinEdit8->setValue(limit);
  });
  // Gives the grid its first rows and contents before a model is known.
  ApplyModel(0);
}

void CashiersWidget::ApplyModel(int type) {
  type_ = type;
  const int n = link::TraitsOf(type).cashiers;
  // A model without cashiers still gets one row, so Load() and Store() then handle record 0.
  StringGrid3->SetRows(n > 0 ? n : 1);
  SpinEdit8->setMaximum(settings::CashiersBlock::CountLimit(type));
  Load();
}

void CashiersWidget::Load() {
  for (int r = 0; r < StringGrid3->rowCount(); ++r) {
    const settings::OneCashier& c = block_.cashiersN.cashier[r];
    StringGrid3->SetCell(r, 1, FromCp(c.Cashr1));
    StringGrid3->SetCell(r, 2, FromCp(c.pwd1));
  }
  // Text that isn't a number converts to 0, and the spin box raises it to its minimum. The next
  // Store() writes the corrected number.
  SpinEdit8->setValue(QString::fromStdString(block_.cashiersN.CashrsNumEnbl).toInt());
}

void CashiersWidget::Store() {
  // Runs over the visible rows, so records beyond the model's count keep their contents.
  for (int r = 0; r < StringGrid3->rowCount(); ++r) {
    settings::OneCashier& c = block_.cashiersN.cashier[r];
    c.Cashr1 = ToCp(StringGrid3->Cell(r, 1));
    c.pwd1 = ToCp(StringGrid3->Cell(r, 2));
  }
  block_.cashiersN.CashrsNumEnbl = std::to_string(SpinEdit8->value());
}

}  // namespace k720::app
