#pragma once
// "     Касири": names and passwords of the model's cashiers (passwords masked) and
// how many may work.
#include "app/block_frame.h"
#include "settings/cashiers_block.h"

class QPushButton;
class QSpinBox;

namespace k720::app {

class NameGrid;

class CashiersWidget : public BlockFrame {
  Q_OBJECT

 public:
  CashiersWidget(settings::CashiersBlock& block, QWidget* parent = nullptr);

  void Load();
  void Store();
  // Grid rows and the count's limit for the model; a larger count is cut.
  void ApplyModel(int type);

  NameGrid* StringGrid3;
  QSpinBox* SpinEdit8;
  QPushButton* bt_clear;
  QPushButton* bt_fill;

 private:
  settings::CashiersBlock& block_;
  int type_ = 0;
};

}  // namespace k720::app
