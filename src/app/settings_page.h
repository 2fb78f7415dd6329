#pragma once
// The settings page ("Налаштування"): its seven blocks and its button bar. The
// blocks' sequences live in settings/; this page moves values between the controls
// and the records and runs the page operations.
#include <QWidget>
#include <functional>
#include <memory>

#include "link/interpreter.h"
#include "settings/settings_sheet.h"

class QPushButton;

namespace k720 {

class BlockFrame;
class DiffMarks;
class CashiersWidget;
class DateTimeWidget;
class DepartmentsWidget;
class DiscSurchWidget;
class PasswordsWidget;
class PaymentsWidget;
class VatWidget;

class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  // Runs a page operation where the link may be used (the window: on its link
  // thread, waiting without user input) and returns its result.
  using RunOnLink = std::function<int(const std::function<int()>&)>;

  // interp: the window's interpreter (its Feedback reports); run: empty runs the
  // operations at once on this thread.
  explicit SettingsPage(Interpreter& interp, RunOnLink run = {}, QWidget* parent = nullptr);
  ~SettingsPage() override;

  SettingsSheet& sheet() { return *sheet_; }

  // "Отримати", "Відправити", "Вибрати/Скасувати".
  int Get();
  int Send();
  void ToggleAll();
  // "Порівняти": reads the register and marks every control a send would
  // change; logs how many. 0, or the read's failure (nothing marked then).
  int Compare();
  // A profile was loaded into the controls: the old marks go, "Порівняти" may run.
  void ProfileLoaded();
  DiffMarks* marks() const { return marks_; }
  // The cashier grid, its count limit and the sixth tax row follow the model.
  void ApplyModel(int type);
  // The VAT block's write switch and "Debug Info" show only in the test mode.
  void SetTestMode(bool on);
  // Controls -> records, records -> controls (profiles use them too).
  void StoreAll();
  void LoadAll();

  DateTimeWidget* dattim;
  DiscSurchWidget* surdisc;
  PaymentsWidget* payments;
  CashiersWidget* cashiers;
  DepartmentsWidget* departments;
  VatWidget* tax;
  PasswordsWidget* pwd;

  // The button bar pn_pgD; "Зберегти" and "Завантажити" are the profiles'.
  QWidget* pn_pgD;
  QPushButton* bt_getpgD;
  QPushButton* bt_sendpgD;
  QPushButton* bt_selpgD;
  QPushButton* bt_savepgD;
  QPushButton* bt_loadpgD;
  QPushButton* bt_cmpD;

 signals:
  // "Debug Info" of the VAT block: the test mode's toggle.
  void testModeToggleRequested();

 private:
  int RunPage(const std::function<int()>& op);
  BlockFrame* Frame(size_t block) const;

  Interpreter& interp_;
  RunOnLink run_;
  std::unique_ptr<SettingsSheet> sheet_;
  DiffMarks* marks_ = nullptr;
  int type_ = -1;
  bool syncing_ = false;
};

}  // namespace k720
