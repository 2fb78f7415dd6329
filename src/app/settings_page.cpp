/*
 * Builds the settings page around one SettingsSheet, whose records the seven block widgets refer
 * to. Store() moves a block's values from its controls to its record and Load() moves them back,
 * while register traffic goes through run_. The sheet has to exist before the widgets, and the
 * widgets before ApplyModel and LinkBlocks, which the constructor calls last. After a run the page
 * adapts itself if the register's model has changed.
 */
#include "app/settings_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/blocks/cashiers_widget.h"
#include "app/blocks/date_time_widget.h"
#include "app/blocks/departments_widget.h"
#include "app/blocks/disc_surch_widget.h"
#include "app/blocks/passwords_widget.h"
#include "app/blocks/payments_widget.h"
#include "app/blocks/vat_widget.h"
#include "app/page_scroll_area.h"
#include "profiles/register_pages.h"

namespace k720::app {

SettingsPage::SettingsPage(link::Interpreter& interp, RunOnLink run, QWidget* parent)
    : BlocksPage("SettingsPage", "D", interp, std::move(run), parent),
      sheet_(std::make_unique<settings::SettingsSheet>(interp)) {
  settings::SettingsSheet& s = *sheet_;
  dattim = new DateTimeWidget(s.dattim, this);
  surdisc = new DiscSurchWidget(s.surdisc, this);
  payments = new PaymentsWidget(s.payments, this);
  cashiers = new CashiersWidget(s.cashiers, this);
  departments = new DepartmentsWidget(s.departments, this);
  // The VAT block gets a way to run work on the link by itself. The lambda calls run_, since the
  // parameter run has already been moved from.
  tax = new VatWidget(
      s.tax, [this](const std::function<int()>& f) { return run_(f); }, this);
  pwd = new PasswordsWidget(s.pwd, this);
  QWidget* bar = MakeButtonBar();

  auto* left = new QVBoxLayout;
  left->addWidget(dattim);
  left->addWidget(surdisc);
  left->addWidget(pwd);
  left->addWidget(tax);
  left->addStretch(1);
  auto* middle = new QVBoxLayout;
  middle->addWidget(payments);
  middle->addWidget(cashiers, 1);
  // The blocks keep their natural size and scroll below the button bar.
  auto* blocks = new QWidget;
  auto* columns = new QHBoxLayout(blocks);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addWidget(departments, 1);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(bar);
  lay->addWidget(new PageScrollArea(QStringLiteral("sb_settings"), blocks, this), 1);
  connect(tax, &VatWidget::testModeToggleRequested, this, &SettingsPage::testModeToggleRequested);

  // Every block starts deselected, as two runs of the toggle leave it; the
  // window's status bar may not exist yet, so the toggle itself is not run.
  ApplyModel(interp_.link().ModelType);
  LinkBlocks(s.page, profiles::ProfilePage::kD);
}

SettingsPage::~SettingsPage() {
  // The records outlive no widget that calls back into them.
  UnlinkBlocks();
}

// Maps the sheet's block index to its widget. The password block has no case of its own, so it
// also answers for an index outside the list.
BlockFrame* SettingsPage::Frame(size_t block) const {
  switch (block) {
    case settings::SettingsSheet::kDatTim:
      return dattim;
    case settings::SettingsSheet::kSurDisc:
      return surdisc;
    case settings::SettingsSheet::kPayments:
      return payments;
    case settings::SettingsSheet::kCashrs:
      return cashiers;
    case settings::SettingsSheet::kDepartments:
      return departments;
    case settings::SettingsSheet::kTax:
      return tax;
    default:
      return pwd;
  }
}

void SettingsPage::StoreAll() {
  dattim->Store();
  surdisc->Store();
  payments->Store();
  cashiers->Store();
  departments->Store();
  tax->Store();
  pwd->Store();
}

void SettingsPage::LoadAll() {
  dattim->Load();
  surdisc->Load();
  payments->Load();
  cashiers->Load();
  departments->Load();
  tax->Load();
  pwd->Load();
}

// type_ is the model last applied, so the widgets are adapted again only when a run finds a
// different one.
void SettingsPage::AfterRun() {
  if (interp_.link().ModelType != type_) ApplyModel(interp_.link().ModelType);
}

// Compares the sheet's records with a fresh read of the register. The records are used, not the
// controls, so an edit counts only once it is stored. A failed read returns its code and leaves
// diffs untouched.
int SettingsPage::ReadDifferences(std::vector<profiles::LineDifference>& diffs) {
  const settings::SettingsSheet& s = *sheet_;
  // Filled by position, so the order must follow the fields of SettingsPageData.
  const profiles::SettingsPageData shown{s.pwd.pwd,
                                         s.dattim.dattime,
                                         s.payments.payments,
                                         s.surdisc.discsurch,
                                         s.cashiers.cashiersN,
                                         s.departments.departm_rec,
                                         s.tax.vat};
  profiles::SettingsPageData now;
  const int code = run_([this, &now] { return profiles::RegisterPages(interp_).ReadD(now); });
  if (code != 0) return code;
  // As the page's send writes them: passwords with their blocks, the tax
  // rates only with the VAT block's write switch on.
  profiles::SendOptions what;
  what.passwords = true;
  what.vat = s.tax.cb_VATput;
  diffs = profiles::ChangedLines(shown, now, interp_.link().ModelType, what);
  return 0;
}

void SettingsPage::ApplyModel(int type) {
  type_ = type;
  // Stored first, so that typed cashier values are in the record before the grid is adapted to the
  // model.
  cashiers->Store();
  cashiers->ApplyModel(type);
  tax->ApplyModel(type);
}

void SettingsPage::SetTestMode(bool on) {
  tax->SetTestMode(on);
}

}  // namespace k720::app
