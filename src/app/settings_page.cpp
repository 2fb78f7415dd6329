#include "app/settings_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/blocks/cashiers_widget.h"
#include "app/blocks/date_time_widget.h"
#include "app/blocks/departments_widget.h"
#include "app/blocks/disc_surch_widget.h"
#include "app/blocks/passwords_widget.h"
#include "app/blocks/payments_widget.h"
#include "app/blocks/vat_widget.h"
#include "app/blocks/widget_helpers.h"
#include "app/diff_marks.h"
#include "app/page_scroll_area.h"
#include "app/qt_text.h"
#include "profiles/page_diff.h"
#include "profiles/register_pages.h"

namespace k720 {

SettingsPage::SettingsPage(Interpreter& interp, RunOnLink run, QWidget* parent)
    : QWidget(parent),
      interp_(interp),
      run_(run ? std::move(run) : RunOnLink([](const std::function<int()>& f) { return f(); })),
      sheet_(std::make_unique<SettingsSheet>(interp)) {
  setObjectName("SettingsPage");
  SettingsSheet& s = *sheet_;
  dattim = new DateTimeWidget(s.dattim, this);
  surdisc = new DiscSurchWidget(s.surdisc, this);
  payments = new PaymentsWidget(s.payments, this);
  cashiers = new CashiersWidget(s.cashiers, this);
  departments = new DepartmentsWidget(s.departments, this);
  tax = new VatWidget(
      s.tax, [this](const std::function<int()>& f) { return run_(f); }, this);
  pwd = new PasswordsWidget(s.pwd, this);

  pn_pgD = new QWidget(this);
  pn_pgD->setObjectName("pn_pgD");
  auto* bar = new QHBoxLayout(pn_pgD);
  bar->setContentsMargins(0, 0, 0, 0);
  bt_getpgD = blocks::Button("bt_getpgD", txt::kPageGet, txt::kPageGetHint, pn_pgD);
  bt_sendpgD = blocks::Button("bt_sendpgD", txt::kPageSend, txt::kPageSendHint, pn_pgD);
  bt_selpgD = blocks::Button("bt_selpgD", txt::kPageSelect, txt::kPageSelectHint, pn_pgD);
  bt_savepgD = blocks::Button("bt_savepgD", txt::kPageSave, txt::kPageSaveHint, pn_pgD);
  bt_loadpgD = blocks::Button("bt_loadpgD", txt::kPageLoad, txt::kPageLoadHint, pn_pgD);
  bt_cmpD = blocks::Button("bt_cmpD", txt::kPageCompare, txt::kPageCompareHint, pn_pgD);
  // Nothing to compare before a profile is loaded.
  bt_cmpD->setEnabled(false);
  for (QPushButton* b : {bt_getpgD, bt_sendpgD, bt_selpgD, bt_savepgD, bt_loadpgD, bt_cmpD})
    bar->addWidget(b);
  bar->addStretch(1);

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
  lay->addWidget(pn_pgD);
  lay->addWidget(new PageScrollArea(QStringLiteral("sb_settings"), blocks, this), 1);

  // The boxes and the page's selection state follow each other.
  for (size_t i = 0; i < s.page.size(); ++i)
    connect(Frame(i), &BlockFrame::selectionChanged, this, [this, i](bool on) {
      if (!syncing_) sheet_->page.SetSelected(i, on);
    });
  s.page.on_selection = [this](size_t i, bool on) {
    syncing_ = true;
    Frame(i)->setSelected(on);
    syncing_ = false;
  };
  connect(bt_getpgD, &QPushButton::clicked, this, [this] { Get(); });
  connect(bt_sendpgD, &QPushButton::clicked, this, [this] { Send(); });
  connect(bt_selpgD, &QPushButton::clicked, this, &SettingsPage::ToggleAll);
  connect(bt_cmpD, &QPushButton::clicked, this, [this] { Compare(); });
  connect(tax, &VatWidget::testModeToggleRequested, this, &SettingsPage::testModeToggleRequested);

  // Every block starts deselected, as two runs of the toggle leave it; the
  // window's status bar may not exist yet, so the toggle itself is not run.
  ApplyModel(interp_.link().ModelType);
  StoreAll();
  marks_ = new DiffMarks(this, ProfilePage::kD);
}

SettingsPage::~SettingsPage() {
  // The sheet outlives no widget that calls back into it.
  sheet_->page.on_selection = nullptr;
}

BlockFrame* SettingsPage::Frame(size_t block) const {
  switch (block) {
    case SettingsSheet::kDatTim:
      return dattim;
    case SettingsSheet::kSurDisc:
      return surdisc;
    case SettingsSheet::kPayments:
      return payments;
    case SettingsSheet::kCashrs:
      return cashiers;
    case SettingsSheet::kDepartments:
      return departments;
    case SettingsSheet::kTax:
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

int SettingsPage::RunPage(const std::function<int()>& op) {
  marks_->Clear();
  StoreAll();
  int code = run_(op);
  if (interp_.link().ModelType != type_) ApplyModel(interp_.link().ModelType);
  LoadAll();
  return code;
}

int SettingsPage::Get() {
  return RunPage([this] { return sheet_->page.Get(); });
}

int SettingsPage::Send() {
  return RunPage([this] { return sheet_->page.Send(); });
}

void SettingsPage::ToggleAll() {
  sheet_->page.ToggleAll();
}

int SettingsPage::Compare() {
  StoreAll();
  const SettingsSheet& s = *sheet_;
  const SettingsPageData shown{s.pwd.pwd,
                               s.dattim.dattime,
                               s.payments.payments,
                               s.surdisc.discsurch,
                               s.cashiers.cashiersN,
                               s.departments.departm_rec,
                               s.tax.vat};
  SettingsPageData now;
  const int code = run_([this, &now] { return RegisterPages(interp_).ReadD(now); });
  if (code != 0) return code;
  // As the page's send writes them: passwords with their blocks, the tax
  // rates only with the VAT block's write switch on.
  SendOptions what;
  what.passwords = true;
  what.vat = s.tax.cb_VATput;
  const int marked = marks_->Mark(ChangedLines(shown, now, interp_.link().ModelType, what));
  interp_.feedback().msg_put(CpOf(txt::kCompareCount) + std::to_string(marked));
  return 0;
}

void SettingsPage::ProfileLoaded() {
  marks_->Clear();
  bt_cmpD->setEnabled(true);
}

void SettingsPage::ApplyModel(int type) {
  type_ = type;
  cashiers->Store();
  cashiers->ApplyModel(type);
  tax->ApplyModel(type);
}

void SettingsPage::SetTestMode(bool on) {
  tax->SetTestMode(on);
}

}  // namespace k720
