/*
 * Collects bytes from the PC and cuts out frames that pass the CRC check. Feed() only adds to the
 * buffer, and Next() is called until it returns false. Missing() then tells how much more to wait
 * for, and DropPartial() gives up a frame that never came to its end.
 */
#include "sim/frame_reader.h"

namespace k720::sim {

namespace {
bool IsHead(char c) {
  return static_cast<unsigned char>(c) == link::kHead ||
         static_cast<unsigned char>(c) == link::kContinue;
}
}  // namespace

bool FrameReader::Next(Frame* frame) {
  for (;;) {
    size_t start = 0;
    while (start < buffer_.size() && !IsHead(buffer_[start])) ++start;
    // From here on the buffer is empty or starts with a head byte, and that still holds whenever
    // Next() returns false.
    buffer_.erase(0, start);
    if (buffer_.empty()) return false;

    const size_t header = HeaderSize();
    if (buffer_.size() < header) return false;
    size_t n = static_cast<unsigned char>(buffer_[1]);
    if (header == 3) n |= static_cast<size_t>(static_cast<unsigned char>(buffer_[2])) << 8;
    const bool is_continue = static_cast<unsigned char>(buffer_[0]) == link::kContinue;
    if (n > kMaxData || (is_continue && n != 0)) {
      // Only the head byte goes, since a real frame may begin inside what looked like this one.
      buffer_.erase(0, 1);
      continue;
    }
    if (buffer_.size() < header + n + 2) return false;
    std::string_view whole(buffer_.data(), header + n);
    // The CRC follows the data, low byte first, and covers the header too.
    uint16_t crc = static_cast<unsigned char>(buffer_[header + n]) |
                   static_cast<uint16_t>(static_cast<unsigned char>(buffer_[header + n + 1]) << 8);
    if (link::Crc16Kermit(whole) != crc) {
      buffer_.erase(0, 1);
      continue;
    }
    frame->head = static_cast<unsigned char>(buffer_[0]);
    frame->data.assign(buffer_, header, n);
    buffer_.erase(0, header + n + 2);
    return true;
  }
}

// With a 3-byte header, a head and a length byte of 2 waiting and a zero byte in `ahead`, the
// whole frame is 3 + 2 + 2 = 7 bytes, so 5 are missing. The result is at least 1, so a caller
// always has something to wait for.
size_t FrameReader::Missing(std::string_view ahead) const {
  const size_t header = HeaderSize();
  const size_t shortest = header + 2 > buffer_.size() ? header + 2 - buffer_.size() : 1;
  std::string head = buffer_.substr(0, header);
  if (head.size() < header) head.append(ahead.substr(0, header - head.size()));
  if (head.size() < header || !IsHead(head[0])) return shortest;
  size_t n = static_cast<unsigned char>(head[1]);
  if (header == 3) n |= static_cast<size_t>(static_cast<unsigned char>(head[2])) << 8;
  if (n > kMaxData) return shortest;
  const size_t whole = header + n + 2;
  return whole > buffer_.size() ? whole - buffer_.size() : 1;
}

// Without its head byte, the rest is searched for another head by the next call of Next().
void FrameReader::DropPartial() {
  if (!buffer_.empty()) buffer_.erase(0, 1);
}

}  // namespace k720::sim
