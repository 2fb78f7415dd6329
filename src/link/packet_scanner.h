#pragma once
// Finds the register's reply packets in bytes that arrive in pieces.
//
// A packet start is a known type byte followed by its length: long family a
// non-zero low byte and a zero high byte, short family a non-zero byte. The
// earliest start is never passed over while the rest of its packet may still
// come, so bytes inside a packet still being received are never taken for a
// packet of their own. Only when its rest does not come (DropStart), or its
// check bytes fail once it is whole, does the scan go on after its first byte.
#include <cstddef>
#include <string>
#include <string_view>

#include "link/frame.h"

namespace k720::link {

class PacketScanner {
 public:
  struct Packet {
    unsigned char type = 0;
    std::string bytes;  // the whole packet as it came over the line
    size_t head = 0;    // bytes ahead of the data: type and length
    // The n data bytes: two leading bytes, then the payload.
    std::string_view data() const {
      return std::string_view(bytes).substr(head, bytes.size() - head - 2);
    }
  };

  explicit PacketScanner(FrameFamily family = FrameFamily::kLong) : family_(family) {}

  void SetFamily(FrameFamily family) { family_ = family; }
  void Append(std::string_view bytes);
  // The next whole packet at the front. Bytes before the earliest start are
  // passed over and counted as noise (and appended to `skipped` when given).
  // False when no whole packet is in yet.
  bool Next(Packet& out, std::string* skipped = nullptr);
  // The earliest start's rest did not come: its first byte is noise and the
  // scan goes on after it. False when there is nothing left to scan.
  bool DropStart(std::string* skipped = nullptr);

  size_t noise() const { return noise_; }
  size_t buffered() const { return buf_.size() - pos_; }
  std::string_view view() const { return std::string_view(buf_).substr(pos_); }
  // Forgets the bytes and the noise count.
  void Clear();

 private:
  // At pos_: 1 a whole packet of `size` bytes, 0 a start still incomplete,
  // -1 no start.
  int Classify(size_t& size) const;
  void Skip(size_t n, std::string* skipped);

  FrameFamily family_;
  std::string buf_;
  size_t pos_ = 0;  // bytes before it are consumed
  size_t noise_ = 0;
};

}  // namespace k720::link
