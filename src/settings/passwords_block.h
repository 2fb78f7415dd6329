#pragma once
// Passwords block: the senior cashier's (table 5) and the administrator's (table 33).
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class PasswordsBlock {
 public:
  explicit PasswordsBlock(BlockIo& io);

  PasswordsRecord pwd;

  int Read();
  int Write();

 private:
  BlockIo& io_;
};

}  // namespace k720::settings
