#pragma once
// "     Завершальні повідомлення": ten two-line closing messages with their fonts,
// and the active one (ComboBox4: "1" .. "10", "-").
#include <array>

#include "app/block_frame.h"
#include "settings/bottom_block.h"

class QComboBox;
class QLineEdit;

namespace k720::app {

class BottomWidget : public BlockFrame {
  Q_OBJECT

 public:
  BottomWidget(settings::BottomBlock& block, QWidget* parent = nullptr);

  void Load();
  void Store();

  std::array<QLineEdit*, 10> EndmsgA;
  std::array<QLineEdit*, 10> EndmsgB;
  std::array<QComboBox*, 10> cb_fnt;
  QComboBox* ComboBox4;

 private:
  settings::BottomBlock& block_;
};

}  // namespace k720::app
