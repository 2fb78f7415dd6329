#pragma once
// Discount and surcharge block: the fixed rates (hundredths of a percent) and
// whether each is permitted.
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class DiscSurchBlock {
 public:
  explicit DiscSurchBlock(BlockIo& io);

  DiscSurchRecord discsurch;
  static constexpr int kMaxRate = 9999;  // the spin boxes' limit

  int Read();
  int Write();

 private:
  BlockIo& io_;
};

}  // namespace k720::settings
