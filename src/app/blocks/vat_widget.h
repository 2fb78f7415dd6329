#pragma once
// "     ПДВ": the tax record in force, read-only for the user. The test mode's write
// setting (preVAT) makes the rates and names that set_taxes carries editable and
// shows "W" with its permission box.
#include <array>
#include <functional>

#include "app/block_frame.h"
#include "settings/vat_block.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace k720::app {

class VatWidget : public BlockFrame {
  Q_OBJECT

 public:
  // run: how the write reaches the register (the window runs it on its link thread).
  VatWidget(settings::VatBlock& block, std::function<int(const std::function<int()>&)> run,
            QWidget* parent = nullptr);

  void Load();
  void Store();
  // The sixth rate exists for types 7-11 only.
  void ApplyModel(int type);
  // preVAT and "Debug Info" are there only in the test mode.
  void SetTestMode(bool on);
  bool writeSetting() const { return write_setting_; }
  void SetWriteSetting(bool on);

  QLineEdit* vatrecnum;
  QLineEdit* daterecvat;
  QCheckBox* cbvatincl;
  QCheckBox* cbaddtax;
  QCheckBox* cbalgaddtax;
  std::array<QLineEdit*, 6> vat;
  std::array<QLineEdit*, 6> tax;
  std::array<QLineEdit*, 6> addtaxname;
  QPushButton* preVAT;
  QPushButton* bt_VATwrite;  // "W"
  QCheckBox* cb_VATput;
  QPushButton* bt_debuginfo;

 signals:
  // "Debug Info": the test mode's toggle.
  void testModeToggleRequested();

 private:
  void ShowRow6(bool on);
  void Write();

  settings::VatBlock& block_;
  std::function<int(const std::function<int()>&)> run_;
  std::array<QWidget*, 6> row6_ = {};
  int type_ = 0;
  bool write_setting_ = false;
};

}  // namespace k720::app
