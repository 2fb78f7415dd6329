#pragma once
// "     Касири": names and passwords of the model's cashiers (passwords masked) and
// how many may work.
#include "app/block_frame.h"
#include "settings/cashiers_block.h"

class QPushButton;
class QSpinBox;

namespace k720 {

class NameGrid;

class CashiersWidget : public BlockFrame {
  Q_OBJECT

 public:
  CashiersWidget(CashiersBlock& block, QWidget* parent = nullptr);

  void Load();
  void Store();
  // Grid rows and the count's limit for the model; a larger count is cut.
  void ApplyModel(int type);

  NameGrid* StringGrid3;
  QSpinBox* SpinEdit8;
  QPushButton* bt_clear;
  QPushButton* bt_fill;

 private:
  CashiersBlock& block_;
  int type_ = 0;
};

}  // namespace k720
