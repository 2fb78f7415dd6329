/*
 * Builds a two-column grid of captions and read-only edits from a constant table, then adds a few
 * lines that have no table entry. Other code finds the fields by object name, so those names are
 * the block's real interface.
 */
#include "app/info_group.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/app_texts.h"
#include "app/page_sheet.h"
#include "app/qt_text.h"

namespace k720::app {

namespace {
// The edit's object name and its caption text; the table order is the order on screen.
struct Row {
  const char* edit;
  const char* label;
};
constexpr Row kRows[] = {
    {"Model", txt::kInfoModel},
    {"SoftVersion", txt::kInfoSoftVersion},
    {"SerNum", txt::kInfoSerNum},
    {"ManufactDate", txt::kInfoManufactDate},
    {"Mbsernum", txt::kInfoMbsernum},
    {"FiscDate", txt::kInfoFiscDate},
    {"FiscNumber", txt::kInfoFiscNumber},
    {"DevNum", txt::kInfoDevNum},
    {"pg1_curdate", txt::kInfoCurDate},
    {"pg1_curtime", txt::kInfoCurTime},
    {"pg1_lastzdate", txt::kInfoLastZDate},
    {"Numofzrep", txt::kInfoNumOfZRep},
    {"NumTaxratechg", txt::kInfoNumTaxRateChg},
    {"NumResets", txt::kInfoNumResets},
    {"srvDate1", txt::kInfoSrvDate},
};

QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  return e;
}
}  // namespace

// The 15 table rows take grid rows 0 to 14, L16 and L17 take 15 and 16, and L9 and L18 share row
// 17.
InfoGroup::InfoGroup(QWidget* parent) : QGroupBox(Q(txt::kInfoGroup), parent) {
  setObjectName("gr_ecrinfo");
  auto* grid = new QGridLayout(this);
  int row = 0;
  for (const Row& r : kRows) {
    auto* label = new QLabel(Q(r.label), this);
    // The prefix keeps the caption's name apart from its edit's: "lb_Model" stands beside "Model".
    label->setObjectName(QStringLiteral("lb_") + r.edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(Edit(r.edit, this), row, 1);
    ++row;
  }
  // The blocked state beside the fields, and the object number no command fills.
  for (const char* n : {"16", "17"}) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lb_L") + n);
    grid->addWidget(label, row, 0);
    grid->addWidget(Edit((std::string("L") + n).c_str(), this), row, 1);
    ++row;
  }
  auto* spare = new QLabel(this);
  grid->addWidget(spare, row, 0);
  // A nested grid puts two edits into one cell of the outer grid, so the column count stays at
  // two.
  auto* spares = new QGridLayout;
  spares->addWidget(Edit("L9", this), 0, 0);
  spares->addWidget(Edit("L18", this), 0, 1);
  grid->addLayout(spares, row, 1);
  grid->setColumnStretch(1, 1);
}

void InfoGroup::Prepare() {
  setEnabled(true);
  for (const char* name : {"L9", "L16", "L17", "L18"}) {
    // A name that is not found is skipped, so a renamed edit would silently keep its old colour.
    if (auto* e = findChild<QLineEdit*>(name)) {
      QPalette pal = e->palette();
      pal.setColor(QPalette::Base, kPanelColor);
      e->setPalette(pal);
    }
  }
}

}  // namespace k720::app
