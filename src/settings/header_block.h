#pragma once
// Header block: the twelve lines printed at the top of a receipt, each with its
// font and whether it is printed.
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class HeaderBlock {
 public:
  explicit HeaderBlock(BlockIo& io);

  HeaderRecord rcpthead;
  static constexpr int kLines = 12;

  int Read();
  int Write();

 private:
  BlockIo& io_;
};

}  // namespace k720::settings
