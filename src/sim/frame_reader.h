#pragma once
// Cuts the byte stream from the PC into the frames of one family: command frames (head 0x1B)
// and continue acknowledgements (head 0x0C, no data). A frame whose CRC fails, or that cannot
// be a frame of this family, is dropped byte by byte until the next head.
#include <string>
#include <string_view>

#include "link/frame.h"

namespace k720::sim {

class FrameReader {
 public:
  struct Frame {
    unsigned char head = 0;
    std::string data;  // command code and arguments
  };

  // Longer data than any command of the protocol is taken for noise.
  static constexpr size_t kMaxData = 255;

  explicit FrameReader(link::FrameFamily family) : family_(family) {}

  void Feed(std::string_view bytes) { buffer_.append(bytes); }
  // The next complete frame; false when none is complete yet.
  bool Next(Frame* frame);
  // After Next() found none: how many more bytes the waiting frame needs at least (a whole
  // shortest frame when nothing waits). `ahead` are bytes still to come, if known, for a
  // length field not fed yet.
  size_t Missing(std::string_view ahead = {}) const;
  // Bytes of a frame still incomplete are waiting.
  bool HasPartial() const { return !buffer_.empty(); }
  // The start of the waiting frame is given up (it never completed); scanning goes on after it.
  void DropPartial();
  void Clear() { buffer_.clear(); }

 private:
  size_t HeaderSize() const { return family_ == link::FrameFamily::kLong ? 3 : 2; }

  link::FrameFamily family_;
  std::string buffer_;
};

}  // namespace k720::sim
