#pragma once
// Closing-messages block: ten two-line messages with their fonts, and the one the
// register prints (ActMsg; row 10 is "-", none).
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class BottomBlock {
 public:
  explicit BottomBlock(BlockIo& io);

  BottomRecord rcptbottom;
  static constexpr int kMessages = 10;
  static constexpr size_t kLineSize = 32;
  static constexpr int kNoMessage = 10;  // the list row "-"

  // The page's order: the active message first, then the messages.
  int Read();
  // The page's order: the messages first, then the active message.
  int Write();

  int ReadActive();
  int ReadMessages();  // texts, then fonts
  int WriteMessages();
  int WriteActive();

  // The 64-byte record of table 10 split into its two lines and back.
  static void SplitMessage(const std::string& record, std::string& a, std::string& b);
  static std::string JoinMessage(const std::string& a, const std::string& b);

 private:
  BlockIo& io_;
};

}  // namespace k720::settings
