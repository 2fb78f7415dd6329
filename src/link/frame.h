#pragma once
// Frames and packets of the register's serial protocol.
#include <cstdint>
#include <string>
#include <string_view>

namespace k720::link {

enum : unsigned char {
  kHead = 0x1B,      // command frame head
  kContinue = 0x0C,  // continue acknowledgement head (after a "more" packet)
  kAck = 0x06,
  kMore = 0x1D,
  kSyn = 0x16,
  kNak = 0x15,
  kEot = 0x04,
  kNoData = 0x18,  // "no data" marker of an ACK
};

enum class FrameFamily { kNone, kShort, kLong };

// CRC-16/KERMIT (reflected 0x8408, init 0, no final xor); check value 0x2189.
uint16_t Crc16Kermit(std::string_view bytes);

// head, n (1 or 2 bytes), data, CRC low, CRC high; the CRC covers all before it.
std::string BuildShortFrame(std::string_view data, unsigned char head = kHead);
std::string BuildLongFrame(std::string_view data, unsigned char head = kHead);
// Empty for FrameFamily::kNone.
std::string BuildFamilyFrame(FrameFamily family, std::string_view data, unsigned char head = kHead);

// True when the last two bytes of a whole frame or packet are the CRC (low
// byte first) of the bytes before them.
bool CheckBytesOk(std::string_view whole);

// The continue acknowledgements: 0C 00 A0 A9 (short) and 0C 00 00 A3 A5 (long).
std::string ContinueAck(FrameFamily family);

}  // namespace k720::link
