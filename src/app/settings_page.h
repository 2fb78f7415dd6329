#pragma once
// The settings page ("Налаштування"): its seven blocks and its button bar. The
// blocks' sequences live in settings/; this page moves values between the controls
// and the records and runs the page operations.
#include <memory>

#include "app/blocks_page.h"
#include "settings/settings_sheet.h"

namespace k720::app {

class CashiersWidget;
class DateTimeWidget;
class DepartmentsWidget;
class DiscSurchWidget;
class PasswordsWidget;
class PaymentsWidget;
class VatWidget;

class SettingsPage : public BlocksPage {
  Q_OBJECT

 public:
  explicit SettingsPage(link::Interpreter& interp, RunOnLink run = {}, QWidget* parent = nullptr);
  ~SettingsPage() override;

  settings::SettingsSheet& sheet() { return *sheet_; }

  // The cashier grid, its count limit and the sixth tax row follow the model.
  void ApplyModel(int type);
  // The VAT block's write switch and "Debug Info" show only in the test mode.
  void SetTestMode(bool on);
  void StoreAll() override;
  void LoadAll() override;

  DateTimeWidget* dattim;
  DiscSurchWidget* surdisc;
  PaymentsWidget* payments;
  CashiersWidget* cashiers;
  DepartmentsWidget* departments;
  VatWidget* tax;
  PasswordsWidget* pwd;

 signals:
  // "Debug Info" of the VAT block: the test mode's toggle.
  void testModeToggleRequested();

 protected:
  BlockFrame* Frame(size_t block) const override;
  int ReadDifferences(std::vector<profiles::LineDifference>& diffs) override;
  void AfterRun() override;

 private:
  std::unique_ptr<settings::SettingsSheet> sheet_;
  int type_ = -1;
};

}  // namespace k720::app
