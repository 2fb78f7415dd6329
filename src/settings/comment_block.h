#pragma once
// Comment block: the default comment (table 29) and whether service cash in and
// out carry a comment (table 34).
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class CommentBlock {
 public:
  // The record is shared with the other-properties block.
  CommentBlock(BlockIo& io, OtherRecord& rcptother);

  static constexpr size_t kMaxComment = 56;

  int Read();
  int Write();

 private:
  BlockIo& io_;
  OtherRecord& rec_;
};

}  // namespace k720::settings
