#pragma once
// "     Типи оплати": eight payment types with their permissions; rows 1 to 3 are
// shown only. The factor and divider edits are hidden and carry what was read.
#include <array>

#include "app/block_frame.h"
#include "settings/payments_block.h"

class QCheckBox;
class QLineEdit;

namespace k720::app {

class PaymentsWidget : public BlockFrame {
  Q_OBJECT

 public:
  PaymentsWidget(settings::PaymentsBlock& block, QWidget* parent = nullptr);

  void Load();
  void Store();

  struct Row {
    QLineEdit* name;
    QCheckBox* pay;
    QCheckBox* refund;
    QCheckBox* in;
    QCheckBox* out;
    QLineEdit* factor;
    QLineEdit* divider;
  };
  std::array<Row, 8> rows;
  QCheckBox* cb_combipay;

 private:
  settings::PaymentsBlock& block_;
};

}  // namespace k720::app
