// A refusal (NAK or EOT) that carries no code of the register is no success.
#include <gtest/gtest.h>

#include "base/file_util.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "support/link_fixture.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

struct Case {
  int type;
  unsigned char kind;
  std::string data;  // the refusal's data bytes
};

// Code 0 in its place, or no code byte at all; every receiver.
TEST(LinkRefusal, WithoutARegisterCodeIsADataErrorAndKeepsThePort) {
  const Case cases[] = {
      {2, link::kNak, std::string("\0\0\0", 3)},  {7, link::kNak, std::string("\0\0\0", 3)},
      {10, link::kEot, std::string("\0\0\0", 3)}, {8, link::kEot, std::string("\0\0", 2)},
      {1, link::kNak, std::string("\0\0", 2)},    {9, link::kNak, std::string("9\0", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << int(c.kind));
    test::TempDir dir;
    link::ScriptedPort port;
    test::RecordingFeedback fb;
    link::Link link(port, fb);
    link.write_pause_ms = 0;
    link.settings.Port = 1;
    link.settings.SetIndices(16, 0, 3, 0);
    ASSERT_TRUE(link.OpenPort());
    link.ModelType = c.type;
    const link::FrameFamily family = link::FamilyOf(c.type);
    // A "more" packet first: what came before the refusal is no reply either.
    port.on_write = [&, n = 0](const std::string&, link::ScriptedPort& p) mutable {
      if (n++ == 0) {
        p.Arrive(test::Packet(family, link::kMore, "part"));
        return;
      }
      std::string r;
      r.push_back(static_cast<char>(c.kind));
      r.push_back(static_cast<char>(c.data.size()));
      if (family == link::FrameFamily::kLong) r.push_back('\0');
      r += c.data;
      const uint16_t crc = link::Crc16Kermit(r);
      r.push_back(static_cast<char>(crc & 0xFF));
      r.push_back(static_cast<char>(crc >> 8));
      p.Arrive(r);
    };
    ASSERT_FALSE(link.BuildFrame("91").empty());
    link::ExchangeRequest request;
    request.data = "91";
    request.reply_file = dir.File("reply.bin");
    const link::ExchangeResult r = link.Exchange(request);
    EXPECT_EQ(r.code, link::kDataError);
    EXPECT_EQ(link.LastError, link::kDataError);
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(link.PortOpen);
    EXPECT_TRUE(link.LinkIdle);
    EXPECT_FALSE(base::FileExists(dir.File("reply.bin")));
  }
}

// A refusal with a code still gives that code.
TEST(LinkRefusal, WithACodeGivesIt) {
  test::LinkFixture f(10);
  f.link.write_pause_ms = 0;
  f.AnswerNak(22);
  f.Exec("get_date_time;");
  EXPECT_EQ(f.last_code, 22);
  EXPECT_TRUE(f.link.PortOpen);
}

}  // namespace
}  // namespace k720
