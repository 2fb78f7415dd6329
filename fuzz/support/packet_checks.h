#pragma once
// What every packet the virtual register sends must be: a known type, a
// length that matches its bytes and the check bytes of its contents.
#include <string>

#include "link/frame.h"
#include "support/fuzz_check.h"

namespace k720::fuzz {

inline void CheckPacket(const std::string& p, link::FrameFamily family) {
  const size_t head = family == link::FrameFamily::kLong ? 3 : 2;
  K720_FUZZ_CHECK(p.size() >= head + 2);
  const unsigned char t = static_cast<unsigned char>(p[0]);
  K720_FUZZ_CHECK(t == link::kAck || t == link::kMore || t == link::kSyn || t == link::kNak ||
                  t == link::kEot);
  size_t n = static_cast<unsigned char>(p[1]);
  if (head == 3) n |= static_cast<size_t>(static_cast<unsigned char>(p[2])) << 8;
  K720_FUZZ_CHECK(p.size() == head + n + 2);
  // Every receiver reads a length below 256 only.
  K720_FUZZ_CHECK(n < 256);
  const uint16_t crc = link::Crc16Kermit(std::string_view(p).substr(0, head + n));
  K720_FUZZ_CHECK(static_cast<unsigned char>(p[head + n]) == (crc & 0xFF));
  K720_FUZZ_CHECK(static_cast<unsigned char>(p[head + n + 1]) == (crc >> 8));
}

}  // namespace k720::fuzz
