// Each fault the virtual register can make, as the PC sees it on the line.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>

#include "sim_fixture.h"

namespace k720::test {
namespace {

// The faults go in with the start options, so they act from the first command on.
class FaultTest : public SimTest {
 protected:
  void StartWith(int type, std::vector<std::string> faults) {
    sim::SimOptions o;
    o.model_type = type;
    o.faults = std::move(faults);
    StartSim(std::move(o));
  }
};

// With "more=16" the 32-byte name comes as 16 bytes in a "more" packet and 16 in the ACK. The zero
// is read by hand, as ReadPacket would take it for the packet type.
TEST_F(FaultTest, LeadZeroComesBeforeEveryPacket) {
  StartWith(3, {"lead-zero", "more=16"});
  line_->SendCommand("V0");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(line_->ReadBytes(1, 500), std::string(1, '\0'));
    PcLine::Packet p = line_->ReadPacket();
    ASSERT_EQ(p.type, i == 0 ? link::kMore : link::kAck);
    EXPECT_TRUE(p.crc_ok);
    EXPECT_EQ(p.payload().size(), 16u);
    if (i == 0) line_->SendContinue();
  }
}

TEST_F(FaultTest, SynPacketsComeBeforeTheAnswer) {
  for (int type : {5, 7}) {
    SCOPED_TRACE(type);
    StartWith(type, {"syn=3"});
    line_->SendCommand("V0");
    for (int i = 0; i < 3; ++i) {
      PcLine::Packet p = line_->ReadPacket();
      ASSERT_EQ(p.type, link::kSyn);
      EXPECT_EQ(p.data, std::string(2, '\0'));
      EXPECT_TRUE(p.crc_ok);
    }
    EXPECT_EQ(line_->ReadPacket().type, link::kAck);
    // Ends this register before StartSim builds the next; otherwise both would exist for a moment.
    sim_.reset();
  }
}

TEST_F(FaultTest, MoreSplitsTheAnswerIntoChunks) {
  StartWith(8, {"more=10"});
  PcLine::Reply r = Run("V0");
  EXPECT_EQ(r.last_type, link::kAck);
  EXPECT_EQ(r.more_packets, 3);  // 10 + 10 + 10, and 2 in the ACK
  EXPECT_EQ(r.payload, std::string("ORBI-PR83.01  8301P1") + std::string(12, ' '));
  // An answer with no payload stays one no-data ACK.
  r = Run("90" + std::string("\x01\x02\x03", 3));
  // Type 8 has its no-data marker in the third data byte, which Exchange must not count as
  // payload.
  EXPECT_EQ(r.more_packets, 0);
  EXPECT_TRUE(r.no_data);
}

TEST_F(FaultTest, NakAndEotCarryTheCodeAndTheCommandIsNotCarriedOut) {
  // The part after @ names the command a fault applies to, so "91" and "V0" are answered normally.
  StartWith(10, {"nak=22@90", "eot=30@92"});
  std::string before = Ok("91");
  line_->SendCommand("90" + std::string("\x00\x00\x05", 3));
  PcLine::Packet nak = line_->ReadPacket();
  EXPECT_EQ(nak.type, link::kNak);
  // 0x16 is 22, the code asked for in the fault; 0x1E below is 30 in the same way.
  EXPECT_EQ(nak.data, std::string("\0\0\x16", 3));
  // 1 January 2040: day, month, then the year as two bytes, F8 07.
  line_->SendCommand("92" + std::string("\x01\x01", 2) + I16(2040));
  PcLine::Packet eot = line_->ReadPacket();
  EXPECT_EQ(eot.type, link::kEot);
  EXPECT_EQ(eot.data, std::string("\0\0\x1E", 3));
  std::string after = Ok("91");
  // Only the year is compared, since the running clock may change the seconds between the two
  // reads.
  EXPECT_EQ(LeAt(after, 5, 2), LeAt(before, 5, 2)) << "the refused date was set anyway";
  EXPECT_EQ(Ok("V0").size(), 32u) << "the faults are limited to their commands";
}

TEST_F(FaultTest, SilentAnswersNothing) {
  StartWith(1, {"silent@V0"});
  line_->SendCommand("V0");
  EXPECT_EQ(line_->ReadQuiet(300), "");
  // The fault is bound to "V0", so the clock is still read, with its seven bytes.
  EXPECT_EQ(Ok("91").size(), 7u);
}

TEST_F(FaultTest, BadTypeReplacesTheFirstTypeByte) {
  StartWith(11, {"bad-type=66"});
  line_->SendCommand("V0");
  // ReadPacket takes any type byte and goes by the length field, so the packet is still read
  // whole.
  PcLine::Packet p = line_->ReadPacket();
  EXPECT_EQ(p.type, 66);
  EXPECT_EQ(p.payload().size(), 32u);
}

TEST_F(FaultTest, SplitWritePausesInsideThePacket) {
  StartWith(6, {"split-write=150"});
  line_->SendCommand("V0");
  // The 80 ms of quiet must run out inside the pause, so that `first` holds only the part before
  // it.
  const std::string first = line_->ReadQuiet(80);
  EXPECT_GT(first.size(), 0u);
  EXPECT_LT(first.size(), 38u) << "the whole packet came in one go";
  // A short-family answer to "V0" has 38 bytes: 2 of header, 2 leading data bytes, 32 of name and
  // 2 of CRC.
  const std::string rest = line_->ReadBytes(38 - first.size(), 1000);
  EXPECT_EQ(first.size() + rest.size(), 38u);
  EXPECT_EQ(static_cast<unsigned char>(first[0]), link::kAck);
}

TEST_F(FaultTest, FaultsChangeAtRunTimeAndBadNamesAreRejected) {
  StartWith(10, {});
  EXPECT_EQ(Ok("91").size(), 7u);
  // The unknown name does not stop the valid fault beside it from working: "91" is refused with
  // code 1.
  sim_->SetFaults({"nak=1@91", "no-such-fault"});
  EXPECT_EQ(Refused("91"), 1);
  // An empty list takes the earlier faults away.
  sim_->SetFaults({});
  EXPECT_EQ(Ok("91").size(), 7u);

  // At start, unlike at run time, a bad fault makes Start fail with an error text. Each string
  // gets a register of its own, so one failure cannot hide another.
  for (const char* bad : {"nak", "nak=300", "more=0", "syn=x", "lead-zero=1", "bad-type=6",
                          "silent@9", "frobnicate"}) {
    sim::SimOptions o;
    o.faults = {bad};
    sim::VirtualRegister reg(o);
    std::string error;
    EXPECT_FALSE(reg.Start(&error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace k720::test
