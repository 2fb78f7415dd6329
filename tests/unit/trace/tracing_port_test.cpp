// The tracing port's lines: their form, their stamps (milliseconds since the port was made,
// taken when the bytes went or came), and no line for bytes that did not go.
#include "link/tracing_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>
#include <vector>

#include "link/frame.h"
#include "link/scripted_port.h"

namespace k720 {
namespace {

struct Seen {
  long long ms;
  char direction;
  std::string bytes;
};

TEST(TraceFormat, MillisecondsDirectionAndUpperCaseHex) {
  const std::tuple<long long, char, std::string, std::string> cases[] = {
      {0, '>', std::string("\x1B\x02\x00\x56\x30\x7E\x7C", 7), "0 > 1B 02 00 56 30 7E 7C"},
      {1234567, '<', "\x06", "1234567 < 06"},
      {42, '<', std::string("\x00\xff\xa0\x0a", 4), "42 < 00 FF A0 0A"},
  };
  for (const auto& [ms, d, bytes, want] : cases)
    EXPECT_EQ(link::TracingPort::Format(ms, d, bytes), want);
}

class TracingPortStamps : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(port.sio_open(1), 0); }
  link::ScriptedPort inner;
  std::vector<Seen> seen;
  link::TracingPort port{inner, [this](long long ms, char d, std::string_view b) {
                           seen.push_back({ms, d, std::string(b)});
                         }};
};

// Stamps count from the port's making, not from the epoch or midnight.
TEST_F(TracingPortStamps, CountFromThePortsMaking) {
  const std::string frame = link::BuildLongFrame("91");
  ASSERT_EQ(port.sio_write(1, frame.data(), static_cast<int>(frame.size())),
            static_cast<int>(frame.size()));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  ASSERT_EQ(port.sio_write(1, frame.data(), static_cast<int>(frame.size())),
            static_cast<int>(frame.size()));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_LT(seen[0].ms, 1000);
  EXPECT_GE(seen[1].ms - seen[0].ms, 30);
  EXPECT_LE(seen[1].ms, port.ElapsedMs());
}

// Bytes that form no packet are traced late (at the next frame), but stamped with the read
// that brought them: a replay sends them when they came.
TEST_F(TracingPortStamps, BytesThatFormNoPacketKeepTheTimeTheyCame) {
  const std::string frame = link::BuildLongFrame("91");
  ASSERT_GT(port.sio_write(1, frame.data(), static_cast<int>(frame.size())), 0);
  inner.Arrive(std::string("\x06\x09\x00", 3));
  char buf[16];
  ASSERT_EQ(port.sio_read_upto(1, buf, sizeof buf), 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  ASSERT_GT(port.sio_write(1, frame.data(), static_cast<int>(frame.size())), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].direction, '<');
  EXPECT_EQ(seen[1].bytes, std::string("\x06\x09\x00", 3));
  EXPECT_EQ(seen[2].direction, '>');
  EXPECT_GE(seen[2].ms - seen[1].ms, 59) << "stamped when traced, not when read";
}

TEST_F(TracingPortStamps, AWriteThatFailsLeavesNoLine) {
  inner.fail_write = true;
  const std::string frame = link::BuildLongFrame("91");
  EXPECT_LT(port.sio_write(1, frame.data(), static_cast<int>(frame.size())), 0);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace k720
