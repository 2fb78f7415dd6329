#pragma once
// Other receipt properties: gap between receipts, receipt sum limit, no receipt
// copy, journal copy in small font (table 19 row 1 on types 1-6, table 18 row 2 on
// types 7-11).
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class OtherPropsBlock {
 public:
  // The record is shared with the comment block.
  OtherPropsBlock(BlockIo& io, OtherRecord& rcptother);

  int Read();
  int Write();

 private:
  BlockIo& io_;
  OtherRecord& rec_;
};

}  // namespace k720::settings
