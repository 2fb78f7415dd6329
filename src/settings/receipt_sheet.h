#pragma once
// The receipt page's blocks, in the order the page runs them.
#include "link/interpreter.h"
#include "settings/block_io.h"
#include "settings/block_page.h"
#include "settings/bottom_block.h"
#include "settings/comment_block.h"
#include "settings/header_block.h"
#include "settings/other_props_block.h"

namespace k720::settings {

class ReceiptSheet {
 public:
  enum Block { kPrHead, kPrBottom, kRcptOther, kComment, kBlockCount };

  explicit ReceiptSheet(link::Interpreter& interp);
  ReceiptSheet(const ReceiptSheet&) = delete;
  ReceiptSheet& operator=(const ReceiptSheet&) = delete;

  BlockIo io;
  OtherRecord rcptother;  // other properties and the comment
  HeaderBlock header;
  BottomBlock bottom;
  OtherPropsBlock other;
  CommentBlock comment;
  BlockPage page;
};

}  // namespace k720::settings
