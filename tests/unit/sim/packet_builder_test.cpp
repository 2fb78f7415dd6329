// Answers as packets: layouts per family and the splitting of long answers.
#include "sim/packet_builder.h"

#include <gtest/gtest.h>

#include "link/frame.h"

namespace k720 {
namespace {

TEST(PacketBuilder, LongAnswersSplitIntoPacketsThatFitTheReceiveBuffer) {
  for (int type : {1, 7, 10}) {
    sim::PacketBuilder b{sim::SimModel(type)};
    for (size_t size : {0u, 1u, 239u, 240u, 241u, 1224u}) {
      SCOPED_TRACE(testing::Message() << "type " << type << " size " << size);
      std::vector<std::string> packets =
          b.AnswerPackets(sim::SimAnswer::Ack(std::string(size, 'a')));
      std::string payload;
      for (size_t i = 0; i < packets.size(); ++i) {
        const std::string& p = packets[i];
        EXPECT_LE(p.size(), 255u);
        EXPECT_EQ(static_cast<unsigned char>(p[0]),
                  i + 1 < packets.size() ? link::kMore : link::kAck);
        // From type 7 up the length takes two bytes, low byte first; below that it is a single
        // byte.
        const size_t header = type >= 7 ? 3 : 2;
        const size_t n = static_cast<unsigned char>(p[1]) |
                         (header == 3 ? static_cast<unsigned char>(p[2]) << 8 : 0);
        ASSERT_EQ(p.size(), header + n + 2);
        uint16_t crc = static_cast<unsigned char>(p[header + n]) |
                       static_cast<unsigned char>(p[header + n + 1]) << 8;
        EXPECT_EQ(link::Crc16Kermit(std::string_view(p).substr(0, header + n)), crc);
        // n also counts two bytes ahead of the payload. An empty answer is left out because n - 2
        // is unsigned and would wrap for n below 2.
        if (size > 0) payload += p.substr(header + 2, n - 2);
      }
      EXPECT_EQ(payload, std::string(size, 'a'));
    }
  }
}

TEST(PacketBuilder, RecordAnswersKeepRecordsWhole) {
  sim::PacketBuilder b{sim::SimModel(10)};
  std::vector<std::string> packets =
      b.AnswerPackets(sim::SimAnswer::Records(std::string(70 * 7, 'r'), 70));
  // Beside its records a packet carries 7 bytes (3 header, 2 before the payload, 2 CRC), so 255
  // bytes hold three records (217) but not four (287): seven records need three packets.
  ASSERT_EQ(packets.size(), 3u);
  for (const std::string& p : packets) EXPECT_EQ((p.size() - 7) % 70, 0u);
}

TEST(PacketBuilder, RefusalsAndSyn) {
  sim::PacketBuilder b{sim::SimModel(2)};
  std::string nak = b.AnswerPackets(sim::SimAnswer::Nak(39)).front();
  // The length 3 counts two zero bytes and the code, 39 = 0x27. The explicit size keeps the
  // literal from ending at its first zero.
  EXPECT_EQ(nak.substr(0, 5), std::string("\x15\x03\x00\x00\x27", 5));
  EXPECT_EQ(b.Syn().substr(0, 4), std::string("\x16\x02\x00\x00", 4));
}

}  // namespace
}  // namespace k720
