// The line as the virtual register shapes it, seen from the PC's end of a real pty: the line's
// time in both directions, replies handed over in bursts, packets cut at random points. Times
// are checked from below (the register is never early); the bounds above only catch a register
// that never answers in time, and leave room for a loaded machine.
#include <gtest/gtest.h>

#include "sim/random_splits.h"
#include "sim_fixture.h"

namespace k720::test {
namespace {

// When each byte of a reply came, in microseconds after `t0`.
std::vector<long long> ByteTimes(const std::vector<PcLine::Chunk>& chunks, long long t0) {
  std::vector<long long> at;
  for (const PcLine::Chunk& c : chunks) at.insert(at.end(), c.bytes.size(), c.at_us - t0);
  return at;
}

std::string Joined(const std::vector<PcLine::Chunk>& chunks) {
  std::string s;
  for (const PcLine::Chunk& c : chunks) s += c.bytes;
  return s;
}

// The long-family ACK that answers "V0" on a type 10 register: 32 bytes of name.
std::string IdentAck() {
  std::string data = std::string(2, '\0') + "ORBI-K53.01   5301-2" + std::string(12, ' ');
  std::string p = {static_cast<char>(link::kAck), static_cast<char>(data.size()), '\0'};
  p += data;
  uint16_t crc = link::Crc16Kermit(p);
  p.push_back(static_cast<char>(crc & 0xFF));
  p.push_back(static_cast<char>(crc >> 8));
  return p;
}

constexpr double kByteUs9600 = 1e7 / 9600;  // 1041.7 µs

class LineShape : public SimTest {
 protected:
  void Start(sim::SimOptions o, int baud) {
    type_ = o.model_type;
    sim_ = std::make_unique<sim::VirtualRegister>(std::move(o));
    std::string error;
    ASSERT_TRUE(sim_->Start(&error)) << error;
    line_ = std::make_unique<PcLine>(sim_->DevicePath(), FamilyOfType(type_), type_, baud);
    ASSERT_TRUE(line_->ok());
  }
};

// At 9600 baud a goods frame of 77 bytes takes 80 ms on the line: the register answers only
// after it, and its 7-byte answer takes its own 7 ms.
TEST_F(LineShape, PacedLineTakesAFrameOnlyWhenItIsThroughAndAnswersAtTheRate) {
  sim::SimOptions o;
  o.model_type = 10;
  o.line_rate = true;
  Start(o, 9600);
  std::string rec =
      I32(17) + std::string(2, '\0') + I32(100) + I64(0) + std::string(48, 'n') + I32(0);
  const std::string frame = link::BuildFamilyFrame(link::FrameFamily::kLong, "30" + rec);
  ASSERT_EQ(frame.size(), 77u);
  const long long t0 = SteadyUs();
  line_->Send(frame);
  std::vector<PcLine::Chunk> chunks = line_->ReadChunks(7, 2000);
  ASSERT_EQ(Joined(chunks).size(), 7u);
  EXPECT_EQ(static_cast<unsigned char>(Joined(chunks)[0]), link::kAck);
  std::vector<long long> at = ByteTimes(chunks, t0);
  EXPECT_GE(at.front(), 78 * kByteUs9600) << "taken before its last byte was through";
  EXPECT_GE(at.back(), 84 * kByteUs9600) << "the answer came faster than the line";
  EXPECT_LT(at.back(), 84 * kByteUs9600 + 500000);
  EXPECT_EQ(sim_->ReceivedCommands().back(), "30" + rec);
}

// A USB adapter of 16 bytes with a timer of 150 ms and no line time: the two full pieces of the
// 39-byte answer come at once, the last 7 bytes only when the timer runs out.
TEST_F(LineShape, BurstHandsFullPiecesAtOnceAndTheRestOnItsTimer) {
  sim::SimOptions o;
  o.model_type = 10;
  o.burst_bytes = 16;
  o.burst_ms = 150;
  Start(o, 115200);
  const long long t0 = SteadyUs();
  line_->SendCommand("V0");
  std::vector<PcLine::Chunk> chunks = line_->ReadChunks(39, 2000);
  EXPECT_EQ(Joined(chunks), IdentAck());
  std::vector<long long> at = ByteTimes(chunks, t0);
  ASSERT_EQ(at.size(), 39u);
  EXPECT_LT(at[31], 150000) << "full pieces wait for nothing";
  EXPECT_GE(at[32], 150000) << "the last piece went before its timer";
  EXPECT_LT(at[38], 150000 + 500000);

  // Set at run time: the next answer comes at once.
  sim_->SetBurst(0, 0);
  const long long t1 = SteadyUs();
  line_->SendCommand("V0");
  chunks = line_->ReadChunks(39, 2000);
  EXPECT_EQ(Joined(chunks), IdentAck());
  EXPECT_LT(chunks.back().at_us - t1, 100000);
}

// With the line's time the bytes gather at 9600 baud (a millisecond each): the 16 ms timer
// sends 16 bytes a piece, the last piece of the 39 bytes 16 ms after its first byte.
TEST_F(LineShape, BurstWithTheLineGathersAtItsRate) {
  sim::SimOptions o;
  o.model_type = 10;
  o.line_rate = true;
  o.burst_bytes = 62;
  o.burst_ms = 16;
  Start(o, 9600);
  const long long t0 = SteadyUs();
  line_->SendCommand("V0");  // 7 bytes on the line
  std::vector<PcLine::Chunk> chunks = line_->ReadChunks(39, 3000);
  EXPECT_EQ(Joined(chunks), IdentAck());
  std::vector<long long> at = ByteTimes(chunks, t0);
  ASSERT_EQ(at.size(), 39u);
  EXPECT_GE(chunks.front().bytes.size(), 16u) << "the first piece came byte by byte";
  EXPECT_GE(at[0], 8 * kByteUs9600 + 16000);
  // Pieces start at bytes 1, 17 and 33 of the answer; the last one's timer ends 16 ms after
  // its first byte is through.
  EXPECT_GE(at[38], (7 + 33) * kByteUs9600 + 16000);
  EXPECT_LT(at[38], (7 + 33) * kByteUs9600 + 16000 + 500000);
}

// "split" with a seed cuts the first packet exactly where a generator of that seed says, with
// its pauses; the packet still comes whole.
TEST_F(LineShape, SplitCutsWhereTheSeedSays) {
  const uint32_t seed = 9;
  std::vector<sim::RandomSplits::Cut> cuts = sim::RandomSplits(seed).For(39, 120);
  ASSERT_GE(cuts.size(), 2u);
  long long total = 0;
  for (const sim::RandomSplits::Cut& c : cuts) {
    ASSERT_GE(c.pause_us, 20000) << "a seed whose pauses are long enough to see";
    total += c.pause_us;
  }
  sim::SimOptions o;
  o.model_type = 10;
  o.faults = {"split=120"};
  o.seed = seed;
  Start(o, 115200);
  EXPECT_EQ(sim_->Seed(), seed);
  const long long t0 = SteadyUs();
  line_->SendCommand("V0");
  std::vector<PcLine::Chunk> chunks = line_->ReadChunks(39, 3000);
  EXPECT_EQ(Joined(chunks), IdentAck());
  std::vector<long long> at = ByteTimes(chunks, t0);
  ASSERT_EQ(at.size(), 39u);
  long long paused = 0;
  for (const sim::RandomSplits::Cut& c : cuts) {
    paused += c.pause_us;
    EXPECT_GE(at[c.at], paused) << "byte " << c.at;
    EXPECT_LT(at[c.at - 1], paused) << "byte " << c.at - 1 << " was held back too";
  }
  EXPECT_LT(at.back(), total + 500000);
}

// The PC closes the line while the adapter still holds the end of an answer: the next opener
// never sees that end, and its own first answer comes clean.
TEST_F(LineShape, WhatWasOnItsWayIsDroppedWhenThePcCloses) {
  sim::SimOptions o;
  o.model_type = 10;
  o.burst_bytes = 16;
  o.burst_ms = 400;
  Start(o, 115200);
  line_->SendCommand("V0");
  EXPECT_EQ(line_->ReadBytes(32, 1000).size(), 32u);
  line_.reset();
  line_ = std::make_unique<PcLine>(sim_->DevicePath(), FamilyOfType(type_), type_);
  ASSERT_TRUE(line_->ok());
  EXPECT_EQ(line_->ReadQuiet(600), "") << "the old answer's end reached the new opener";
  sim_->SetBurst(0, 0);
  line_->SendCommand("V0");
  EXPECT_EQ(line_->ReadBytes(39, 1000), IdentAck());
}

TEST_F(LineShape, ReceivedFramesAreKeptUpToTheBound) {
  sim::SimOptions o;
  o.model_type = 10;
  o.kept_frames = 4;
  Start(o, 115200);
  std::vector<std::string> sent;
  for (int row = 1; row <= 6; ++row) {
    sent.push_back("01" + std::string(1, '\x01') + std::string(1, static_cast<char>(row)));
    EXPECT_TRUE(Run(sent.back()).complete);
  }
  EXPECT_EQ(sim_->ReceivedCommands(), std::vector<std::string>(sent.begin() + 2, sent.end()));
}

}  // namespace
}  // namespace k720::test
