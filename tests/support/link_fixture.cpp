/*
 * Plays the register's side of a link in memory. A test queues answers, Exec runs a line through
 * the interpreter, and the port's write hook hands over one queued answer for each command frame
 * written. The packet builders produce those answers with real check bytes, and CommandFrames
 * takes the written frames apart again so that a test can compare what was sent. Answers must be
 * queued before the line that uses them.
 */
#include "support/link_fixture.h"

#include <gtest/gtest.h>

namespace k720::test {

std::string Packet(link::FrameFamily family, unsigned char type, const std::string& payload) {
  // The two leading bytes count in the length: payload "AB" in the long family gives the type, 04
  // 00, 00 00 41 42, then the check bytes.
  std::string data = std::string(2, '\0') + payload;
  std::string p;
  p.push_back(static_cast<char>(type));
  p.push_back(static_cast<char>(data.size() & 0xFF));
  if (family == link::FrameFamily::kLong) p.push_back(static_cast<char>((data.size() >> 8) & 0xFF));
  p += data;
  // The check covers type, length and data, and goes out low byte first.
  uint16_t crc = link::Crc16Kermit(p);
  p.push_back(static_cast<char>(crc & 0xFF));
  p.push_back(static_cast<char>(crc >> 8));
  return p;
}

std::string NoDataAck(int model_type) {
  link::FrameFamily f = link::FamilyOf(model_type);
  // The explicit lengths keep the zero bytes, at which a plain C string would end.
  std::string data =
      (model_type == 7 || model_type == 8) ? std::string("\0\0\x18", 3) : std::string("\0\x18", 2);
  std::string p;
  p.push_back(static_cast<char>(link::kAck));
  p.push_back(static_cast<char>(data.size()));
  if (f == link::FrameFamily::kLong) p.push_back('\0');
  p += data;
  uint16_t crc = link::Crc16Kermit(p);
  p.push_back(static_cast<char>(crc & 0xFF));
  p.push_back(static_cast<char>(crc >> 8));
  return p;
}

std::string Refusal(link::FrameFamily family, unsigned char type, int code) {
  return Packet(family, type, std::string(1, static_cast<char>(code)));
}

LinkFixture::LinkFixture(int model_type) : link(port, feedback), interp(link, feedback) {
  link.settings.Port = 1;
  link.settings.SetIndices(16, 0, 3, 0);
  EXPECT_TRUE(link.OpenPort()) << "the scripted port opens";
  link.ModelType = model_type;
  port.on_write = [this](const std::string& w, link::ScriptedPort& p) {
    // Only a command frame takes an answer from the queue. A write that starts with another byte,
    // such as a continue acknowledgement, leaves it for the next command.
    if (w.empty() || static_cast<unsigned char>(w[0]) != link::kHead) return;
    // With nothing queued the register stays silent, which is how a test gets a time-out.
    if (answers_.empty()) return;
    for (auto& a : answers_.front()) p.Arrive(a);
    answers_.pop_front();
  };
}

void LinkFixture::Answer(std::vector<std::string> arrivals) {
  answers_.push_back(std::move(arrivals));
}
void LinkFixture::AnswerAck(const std::string& payload) {
  Answer({Packet(family(), link::kAck, payload)});
}
void LinkFixture::AnswerNoData() {
  Answer({NoDataAck(link.ModelType)});
}
void LinkFixture::AnswerNak(int code) {
  Answer({Refusal(family(), link::kNak, code)});
}

std::string LinkFixture::Exec(const std::string& line) {
  std::string reply;
  last_code = interp.Run(line, reply, &last_exchange);
  return reply;
}

std::vector<std::string> LinkFixture::Sent() const {
  return CommandFrames(port.writes);
}

std::vector<std::string> MorePackets(link::FrameFamily family, const std::string& payload) {
  std::vector<std::string> packets;
  size_t off = 0;
  // Exactly 200 bytes left still fit the closing ACK: 450 bytes go as 200, 200 and 50, and an
  // empty payload as one ACK.
  while (payload.size() - off > 200) {
    packets.push_back(Packet(family, link::kMore, payload.substr(off, 200)));
    off += 200;
  }
  packets.push_back(Packet(family, link::kAck, payload.substr(off)));
  return packets;
}

std::vector<std::string> CommandFrames(const std::vector<std::string>& writes) {
  std::vector<std::string> out;
  for (const auto& w : writes) {
    if (w.size() < 4 || static_cast<unsigned char>(w[0]) != link::kHead) continue;
    bool is_long = IsLongFamilyFrame(w);
    size_t head = is_long ? 3 : 2;
    size_t n = static_cast<unsigned char>(w[1]);
    if (is_long) n |= static_cast<size_t>(static_cast<unsigned char>(w[2])) << 8;
    out.push_back(w.substr(head, n));
  }
  return out;
}

// Besides the data a short frame has 4 bytes and a long one 5. For 1B 02 00 39 31 6A 8B, 7 bytes,
// the short reading wants 2 + 4 = 6 and the long one 2 + 5 = 7, so it is long. The long length is
// at least the short one, so both readings cannot fit the same frame.
bool IsLongFamilyFrame(const std::string& w) {
  // A frame is long when its length fits with a two-byte length field.
  size_t n_short = static_cast<unsigned char>(w[1]);
  size_t n_long =
      n_short | (w.size() > 2 ? static_cast<size_t>(static_cast<unsigned char>(w[2])) << 8 : 0);
  if (w.size() == n_short + 4) return false;
  return w.size() == n_long + 5;
}

}  // namespace k720::test
