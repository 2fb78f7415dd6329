// The virtual register's line faults of the fault campaign, byte by byte as
// the PC sees them: a byte of the answer dropped, inserted or inverted, a late
// answer, a refusal inside a "more" sequence.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "link/frame.h"
#include "pc_line.h"
#include "sim/virtual_register.h"

namespace k720::test {
namespace {

constexpr int kType = 7;  // long family

std::string AnswerWith(std::vector<std::string> faults, int quiet_ms = 150) {
  sim::SimOptions o;
  o.model_type = kType;
  o.faults = std::move(faults);
  sim::VirtualRegister sim(o);
  std::string error;
  EXPECT_TRUE(sim.Start(&error)) << error;
  PcLine line(sim.DevicePath(), link::FrameFamily::kLong, kType);
  EXPECT_TRUE(line.ok());
  line.SendCommand("V0");
  return line.ReadQuiet(quiet_ms);
}

TEST(SimLineFaults, EachFaultChangesTheAnswerAtItsByte) {
  const std::string clean = AnswerWith({});
  ASSERT_EQ(clean.size(), 39u);  // ACK of the 32-byte identification
  ASSERT_TRUE(link::CheckBytesOk(clean));
  std::string inverted = clean;
  inverted[38] = static_cast<char>(~static_cast<unsigned char>(inverted[38]));
  std::string two_dropped = clean;
  two_dropped.erase(20, 1);
  two_dropped.erase(3, 1);
  // SYN packets before the answer count as its first bytes.
  const std::string syn = link::BuildLongFrame(std::string(2, '\0'), link::kSyn);
  const struct {
    std::vector<std::string> faults;
    std::string expected;
  } cases[] = {
      {{"drop=0"}, clean.substr(1)},
      {{"drop=20", "drop=3"}, two_dropped},
      {{"insert=0"}, "\x55" + clean},
      {{"insert=39"}, clean},  // past the answer: nothing to do
      {{"corrupt=38"}, inverted},
      {{"syn=1", "drop=0"}, syn.substr(1) + clean},
      // Two faults on the packet's last byte: the second finds it gone.
      {{"drop=38", "corrupt=38"}, clean.substr(0, 38)},
      {{"corrupt=38", "drop=38"}, clean.substr(0, 38)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.faults));
    EXPECT_EQ(AnswerWith(c.faults), c.expected);
  }
}

TEST(SimLineFaults, AStalledAnswerComesLateAndWhole) {
  sim::SimOptions o;
  o.model_type = kType;
  o.faults = {"stall=400"};
  sim::VirtualRegister sim(o);
  ASSERT_TRUE(sim.Start());
  PcLine line(sim.DevicePath(), link::FrameFamily::kLong, kType);
  const auto start = std::chrono::steady_clock::now();
  line.SendCommand("V0");
  EXPECT_EQ(line.ReadBytes(1, 250), "");
  const std::string rest = line.ReadBytes(39, 1000);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
  EXPECT_EQ(rest.size(), 39u);
  EXPECT_TRUE(link::CheckBytesOk(rest));
}

TEST(SimLineFaults, ARefusalInsideAMoreSequence) {
  for (const char* kind : {"nak-at", "eot-at"}) {
    for (int at : {0, 1, 3}) {
      SCOPED_TRACE(testing::Message() << kind << "=" << at);
      sim::SimOptions o;
      o.model_type = kType;
      o.faults = {"more=10", std::string(kind) + "=" + std::to_string(at)};
      sim::VirtualRegister sim(o);
      ASSERT_TRUE(sim.Start());
      PcLine line(sim.DevicePath(), link::FrameFamily::kLong, kType);
      PcLine::Reply r = line.Exchange("V0");
      EXPECT_TRUE(r.complete);
      EXPECT_EQ(r.last_type, kind[0] == 'n' ? link::kNak : link::kEot);
      EXPECT_EQ(r.code, 8);
      EXPECT_EQ(r.more_packets, at);  // 32 bytes in 10s: three "more", then the ACK's place
      EXPECT_EQ(r.payload.size(), static_cast<size_t>(at) * 10);
    }
  }
}

}  // namespace
}  // namespace k720::test
