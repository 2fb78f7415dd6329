#pragma once
// "     Паролі": the senior cashier's and the administrator's password, masked.
#include "app/block_frame.h"
#include "settings/passwords_block.h"

class QLineEdit;

namespace k720::app {

class PasswordsWidget : public BlockFrame {
  Q_OBJECT

 public:
  PasswordsWidget(settings::PasswordsBlock& block, QWidget* parent = nullptr);

  void Load();
  void Store();

  QLineEdit* srvpwd;
  QLineEdit* admpwd;

 private:
  settings::PasswordsBlock& block_;
};

}  // namespace k720::app
