/*
 * Builds the byte frames for the register and checks the CRC of whole ones. Both builders write
 * head, length and data and then go through Finish, which appends the CRC of those bytes, low byte
 * first; CheckBytesOk recomputes it in the same byte order.
 */
#include "link/frame.h"

namespace k720::link {

uint16_t Crc16Kermit(std::string_view bytes) {
  uint16_t crc = 0;
  for (unsigned char b : bytes) {
    // Handles a whole byte with shifts instead of a table or a bit loop: from crc 0, the byte 0x0C
    // gives x = 0xCC and crc 0xCA6C.
    unsigned t = (crc ^ b) & 0xFF;
    unsigned x = (t ^ (t << 4)) & 0xFF;
    crc = static_cast<uint16_t>((crc >> 8) ^ (x << 8) ^ (x << 3) ^ (x >> 4));
  }
  return crc;
}

bool CheckBytesOk(std::string_view whole) {
  if (whole.size() < 2) return false;
  const uint16_t crc = Crc16Kermit(whole.substr(0, whole.size() - 2));
  return static_cast<unsigned char>(whole[whole.size() - 2]) == (crc & 0xFF) &&
         static_cast<unsigned char>(whole[whole.size() - 1]) == (crc >> 8);
}

static std::string Finish(std::string frame) {
  uint16_t crc = Crc16Kermit(frame);
  frame.push_back(static_cast<char>(crc & 0xFF));
  frame.push_back(static_cast<char>(crc >> 8));
  return frame;
}

std::string BuildShortFrame(std::string_view data, unsigned char head) {
  std::string f;
  f.push_back(static_cast<char>(head));
  // One length byte means that the data must not exceed 255 bytes; the long frame's two allow
  // 65535.
  f.push_back(static_cast<char>(data.size() & 0xFF));
  f.append(data);
  return Finish(std::move(f));
}

std::string BuildLongFrame(std::string_view data, unsigned char head) {
  std::string f;
  f.push_back(static_cast<char>(head));
  f.push_back(static_cast<char>(data.size() & 0xFF));
  f.push_back(static_cast<char>((data.size() >> 8) & 0xFF));
  f.append(data);
  return Finish(std::move(f));
}

std::string BuildFamilyFrame(FrameFamily family, std::string_view data, unsigned char head) {
  switch (family) {
    case FrameFamily::kShort:
      return BuildShortFrame(data, head);
    case FrameFamily::kLong:
      return BuildLongFrame(data, head);
    default:
      return {};
  }
}

std::string ContinueAck(FrameFamily family) {
  return BuildFamilyFrame(family, {}, kContinue);
}

}  // namespace k720::link
