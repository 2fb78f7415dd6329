// The register's side of the wire protocol, driven over its pty with raw reads and writes.
#include <gtest/gtest.h>
#include <termios.h>

#include <ctime>

#include "sim_fixture.h"

namespace k720::test {
namespace {

const char* const kNames[] = {
    "ORBI-K 720LX  7201-1", "ORBI-K 720LX  7201-2", "ORBI-K 720LX -72-01",  "ORBI-K53      5301-1",
    "ORBI-K63      6301-1", "ORBI-K 720LX  7201-3", "ORBI-PR56.01  5601P1", "ORBI-PR83.01  8301P1",
    "ORBI-K720LX   7201-4", "ORBI-K53.01   5301-2", "ORBI-K63.01   6301-2",
};

const std::string kProbe("\x1B\x02\x00\x56\x30\x7E\x7C", 7);

std::string Padded(std::string s) {
  s.resize(32, ' ');
  return s;
}

class IdentificationTest : public SimTest, public ::testing::WithParamInterface<int> {};

// The probe is answered by the long family only; both answer "V0" in their own frames with
// the 32-byte model name, in a well-formed ACK packet.
TEST_P(IdentificationTest, AnswersTheModelNameInItsFamily) {
  const int type = GetParam();
  StartSim(type);
  const bool long_family = type >= 7;
  line_->Send(kProbe);
  if (long_family) {
    PcLine::Packet p = line_->ReadPacket(300);
    EXPECT_EQ(p.type, link::kAck);
    EXPECT_EQ(p.payload(), Padded(kNames[type - 1]));
  } else {
    EXPECT_EQ(line_->ReadQuiet(300), "") << "a short-family register must ignore the probe";
  }
  line_->SendCommand("V0");
  PcLine::Packet p = line_->ReadPacket();
  ASSERT_EQ(p.type, link::kAck);
  EXPECT_TRUE(p.crc_ok);
  EXPECT_EQ(p.raw.size(), (long_family ? 5u : 4u) + 34u);
  EXPECT_EQ(p.data.substr(0, 2), std::string(2, '\0'));
  EXPECT_EQ(p.payload(), Padded(kNames[type - 1]));
  std::vector<std::string> want =
      long_family ? std::vector<std::string>{"V0", "V0"} : std::vector<std::string>{"V0"};
  EXPECT_EQ(sim_->ReceivedCommands(), want);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, IdentificationTest, ::testing::Range(1, 12));

TEST_F(SimTest, NameOptionAndUnknownTypesAnswerOtherTexts) {
  sim::SimOptions o;
  o.model_type = 10;
  o.name = "orbi-k53.01   5301-2";
  StartSim(o);
  EXPECT_EQ(Ok("V0"), Padded("orbi-k53.01   5301-2"));
  sim_.reset();
  o.name = std::string(40, 'x');
  StartSim(o);
  EXPECT_EQ(Ok("V0"), std::string(32, 'x'));
  sim_.reset();
  StartSim(0);  // outside the table: long family, a name of no model
  line_->Send(kProbe);
  PcLine::Packet p = line_->ReadPacket(300);
  ASSERT_EQ(p.type, link::kAck);
  ASSERT_EQ(p.payload().size(), 32u);
  for (const char* name : kNames) EXPECT_NE(p.payload(), Padded(name));
}

// The no-data ACK puts its marker where the type says; NAK carries the code as data byte 2.
TEST_F(SimTest, NoDataAckAndNakLayoutsPerType) {
  for (int type : {1, 6, 7, 8, 9, 11}) {
    SCOPED_TRACE(type);
    StartSim(type);
    line_->SendCommand("90" + std::string("\x05\x04\x03", 3));
    PcLine::Packet ack = line_->ReadPacket();
    ASSERT_EQ(ack.type, link::kAck);
    EXPECT_TRUE(ack.crc_ok);
    const std::string marker =
        type == 7 || type == 8 ? std::string("\0\0\x18", 3) : std::string("\0\x18", 2);
    EXPECT_EQ(ack.data, marker);
    line_->SendCommand("Z9");
    PcLine::Packet nak = line_->ReadPacket();
    ASSERT_EQ(nak.type, link::kNak);
    EXPECT_TRUE(nak.crc_ok);
    EXPECT_EQ(nak.data, std::string("\0\0\x07", 3)) << "unknown command";
    sim_.reset();
  }
}

TEST_F(SimTest, ClockStartsAtThePcTimeAndKeepsWhatIsSet) {
  StartSim(10);
  std::string now = Ok("91");
  ASSERT_EQ(now.size(), 7u);
  time_t t = time(nullptr);
  tm local{};
  localtime_r(&t, &local);
  EXPECT_EQ(LeAt(now, 5, 2), local.tm_year + 1900);
  EXPECT_EQ(now[4], local.tm_mon + 1);

  Ok("92" + std::string("\x0F\x06", 2) + I16(2031));  // 15.06.2031
  Ok("90" + std::string("\x1E\x14\x0A", 3));          // 10:20:30
  std::string later = Ok("91");
  ASSERT_EQ(later.size(), 7u);
  EXPECT_EQ(later[3], 15);
  EXPECT_EQ(later[4], 6);
  EXPECT_EQ(LeAt(later, 5, 2), 2031);
  EXPECT_EQ(later[2], 10);
  EXPECT_EQ(later[1], 20);
  EXPECT_NEAR(later[0], 30, 2);

  EXPECT_EQ(Refused("90" + std::string("\x00\x00\x18", 3)), 21) << "hour 24";
  EXPECT_EQ(Refused("92" + std::string("\x1E\x02", 2) + I16(2031)), 21) << "30 February";
  EXPECT_EQ(Refused("90" + std::string("\x00\x00", 2)), 5) << "a byte short";
}

TEST_F(SimTest, MonitorWordIsAnIntAndMore) {
  StartSim(4);
  std::string gm = Ok("GM");
  EXPECT_GE(gm.size(), 5u);
  EXPECT_EQ(LeAt(gm, 0, 4), 0);
}

// 36 header lines are 1224 bytes: several "more" packets within 255 bytes each, each sent only
// after the previous one was acknowledged.
TEST_F(SimTest, LongAnswerWaitsForEachContinueAcknowledgement) {
  for (int type : {2, 10}) {
    SCOPED_TRACE(type);
    StartSim(type);
    line_->SendCommand("01" + I32(8) + I32(36));
    std::string payload;
    int more = 0;
    for (;;) {
      PcLine::Packet p = line_->ReadPacket();
      ASSERT_TRUE(p.type == link::kMore || p.type == link::kAck) << int(p.type);
      EXPECT_TRUE(p.crc_ok);
      EXPECT_LE(p.raw.size(), 255u);
      EXPECT_LE(p.payload().size(), 250u);
      payload += p.payload();
      if (p.type == link::kAck) break;
      ++more;
      if (more == 1) {
        EXPECT_EQ(line_->ReadQuiet(200), "") << "sent before the acknowledgement";
      }
      line_->SendContinue();
    }
    EXPECT_GE(more, 4);
    ASSERT_EQ(payload.size(), 1224u);
    sim_.reset();
  }
}

// Noise, a frame with a bad CRC and a head whose length never completes are skipped; the
// frames after them are answered.
TEST_F(SimTest, ResynchronisesOnTheNextHead) {
  StartSim(10);
  std::string good = link::BuildLongFrame("V0");
  std::string bad = good;
  bad[bad.size() - 1] ^= 0x55;
  line_->Send(std::string("\x00\xFF\x13", 3) + bad + "garbage" + good);
  PcLine::Packet p = line_->ReadPacket();
  EXPECT_EQ(p.type, link::kAck);
  EXPECT_EQ(p.payload().size(), 32u);
  EXPECT_EQ(line_->ReadQuiet(100), "") << "only one frame was valid";
  // A head claiming 80 bytes hides the next frame until it is given up.
  line_->Send(std::string("\x1B\x50\x00", 3) + good);
  p = line_->ReadPacket(2000);
  EXPECT_EQ(p.type, link::kAck);
  EXPECT_EQ(sim_->ReceivedCommands().size(), 2u);
}

// The PC may close its end and open it again; the register goes on answering.
TEST_F(SimTest, SurvivesThePcClosingAndReopening) {
  StartSim(9);
  EXPECT_EQ(Ok("V0").size(), 32u);
  for (int i = 0; i < 3; ++i) {
    line_.reset();
    line_ = std::make_unique<PcLine>(sim_->DevicePath(), link::FrameFamily::kLong, 9);
    ASSERT_TRUE(line_->ok());
    EXPECT_EQ(Ok("V0").size(), 32u);
  }
}

}  // namespace
}  // namespace k720::test
