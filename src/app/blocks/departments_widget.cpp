/*
 * Edits the department names in a grid and moves them between that grid and the settings block.
 * Load copies each name from the record to its cell through FromCp, and Store takes the reverse
 * path through ToCp. The two buttons act on the block and not on the grid, so each wraps its block
 * call between Store and Load.
 */
#include "app/blocks/departments_widget.h"

#include <QGridLayout>
#include <QPushButton>

#include "app/blocks/block_texts.h"
#include "app/blocks/name_grid.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"

namespace k720::app {

DepartmentsWidget::DepartmentsWidget(settings::DepartmentsBlock& block, QWidget* parent)
    : BlockFrame("gre_departments", "cb_departments", "gr_departments", Q(btxt::kDepartments),
                 parent),
      block_(block) {
  using namespace blocks;
  QWidget* in = inner();
  StringGrid2 = new NameGrid("StringGrid2", {Q(btxt::kDepartmentName)}, {24, 500}, in);
  StringGrid2->setToolTip(Q(btxt::kDepartmentsHint));
  StringGrid2->SetRows(settings::DepartmentsBlock::kCount);
  bt_clear = Button("bt_clrdepartments", btxt::kClear, btxt::kClearDepartmentsHint, in);
  bt_fill = Button("bt_filldepartments", btxt::kFill, btxt::kFillDepartmentsHint, in);
  for (QPushButton* b : {bt_clear, bt_fill}) b->setFixedWidth(28);
  auto* g = new QGridLayout(in);
  g->addWidget(StringGrid2, 0, 0, 1, 3);
  g->addWidget(bt_clear, 1, 1);
  g->addWidget(bt_fill, 1, 2);
  g->setColumnStretch(0, 1);
  // Store first hands the block the texts now on screen; without the Load afterwards the grid
  // would go on showing the names from before the click.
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
}

void DepartmentsWidget::Load() {
  // Column 0 holds the row number, so the names sit in column 1: dept[0] appears beside number 1.
  for (int k = 0; k < settings::DepartmentsBlock::kCount; ++k)
    StringGrid2->SetCell(k, 1, FromCp(block_.departm_rec.dept[k]));
}

void DepartmentsWidget::Store() {
  for (int k = 0; k < settings::DepartmentsBlock::kCount; ++k)
    block_.departm_rec.dept[k] = ToCp(StringGrid2->Cell(k, 1));
}

}  // namespace k720::app
