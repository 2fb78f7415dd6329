#pragma once
// "     Націнка/Знижка": the fixed surcharge and discount (hundredths of a percent)
// and their permissions.
#include "app/block_frame.h"
#include "settings/disc_surch_block.h"

class QCheckBox;
class QSpinBox;

namespace k720::app {

class DiscSurchWidget : public BlockFrame {
  Q_OBJECT

 public:
  DiscSurchWidget(settings::DiscSurchBlock& block, QWidget* parent = nullptr);

  void Load();
  void Store();

  QSpinBox* FixSurch;
  QSpinBox* FixDiscnt;
  QCheckBox* cb_Surch;
  QCheckBox* cb_dicnt;

 private:
  settings::DiscSurchBlock& block_;
};

}  // namespace k720::app
