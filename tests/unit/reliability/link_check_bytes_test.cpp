// Packets whose check bytes fail are not taken: a byte garbled on the line
// never reaches a reply or a reply file.
#include <gtest/gtest.h>

#include "base/file_util.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "support/link_fixture.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

class CheckBytes : public ::testing::Test {
 protected:
  void Open(int type) {
    link.write_pause_ms = 0;
    link.settings.Port = 1;
    link.settings.SetIndices(16, 0, 3, 0);
    ASSERT_TRUE(link.OpenPort());
    link.ModelType = type;
  }
  link::ExchangeResult Run(bool transfer) {
    link::ExchangeRequest request;
    request.data = "91";
    request.reply_file = dir.File("reply.bin");
    request.keep_payload = true;
    request.progress = transfer;
    return link.Exchange(request);
  }

  test::TempDir dir;
  link::ScriptedPort port;
  test::RecordingFeedback fb;
  link::Link link{port, fb};
};

// One payload byte changed, in a "more" packet or in the final ACK, for every
// receiver: the exchange fails and no reply file is written.
TEST_F(CheckBytes, AGarbledPacketFailsTheExchange) {
  for (int type : {2, 7, 8, 10}) {
    for (bool transfer : {false, true}) {
      for (int garbled : {0, 1}) {
        SCOPED_TRACE(testing::Message()
                     << "type " << type << " transfer " << transfer << " packet " << garbled);
        port.DropAll();
        Open(type);
        const link::FrameFamily f = link::FamilyOf(type);
        std::string packets[] = {test::Packet(f, link::kMore, "abcdef"),
                                 test::Packet(f, link::kAck, "ghij")};
        packets[garbled][f == link::FrameFamily::kLong ? 6 : 5] ^= 0x01;
        port.on_write = [&, n = 0](const std::string&, link::ScriptedPort& p) mutable {
          if (n < 2) p.Arrive(packets[n++]);
        };
        const link::ExchangeResult r = Run(transfer);
        EXPECT_EQ(r.code, link::kPortError);
        EXPECT_FALSE(base::FileExists(dir.File("reply.bin")));
        EXPECT_TRUE(r.payload.empty());
        EXPECT_TRUE(link.LinkIdle);
      }
    }
  }
}

// The buffered receiver takes what only looks like a packet start for noise
// when its check bytes fail, and finds the register's packet after it.
TEST_F(CheckBytes, BufferedReceiverPassesOverAFalsePacket) {
  for (int type : {7, 8}) {
    SCOPED_TRACE(type);
    Open(type);
    // ACK, length 4, high byte 0, four bytes, two wrong check bytes.
    const std::string false_ack("\x06\x04\x00zzzz\x00\x00", 9);
    port.on_write = [&](const std::string&, link::ScriptedPort& p) {
      p.Arrive(false_ack + test::Packet(link::FrameFamily::kLong, link::kAck, "real"));
    };
    const link::ExchangeResult r = Run(false);
    EXPECT_EQ(r.code, link::kOk);
    EXPECT_EQ(r.payload, "real");
    std::string file;
    ASSERT_TRUE(base::ReadFile(dir.File("reply.bin"), file));
    EXPECT_EQ(file, "real");
  }
}

}  // namespace
}  // namespace k720
