#pragma once
// "     Друк заголовку": twelve header lines, each with its font and print flag.
#include <array>

#include "app/block_frame.h"
#include "settings/header_block.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace k720::app {

class HeaderWidget : public BlockFrame {
  Q_OBJECT

 public:
  HeaderWidget(settings::HeaderBlock& block, QWidget* parent = nullptr);

  void Load();
  void Store();

  std::array<QLineEdit*, 12> HdMsg;
  std::array<QComboBox*, 12> font;  // ComboBoxhd1, ComboBoxHd2 .. ComboBoxHd12
  std::array<QCheckBox*, 12> cb_hd;

 private:
  settings::HeaderBlock& block_;
};

}  // namespace k720::app
