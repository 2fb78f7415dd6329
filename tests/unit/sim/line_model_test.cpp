// The line's time and the adapter's pieces, on explicit clocks: when each byte is through, and
// which pieces the PC gets when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/line_queue.h"
#include "sim/random_splits.h"
#include "sim/reply_line.h"

namespace k720 {
namespace {

constexpr long long kMs = 1000000;

TEST(LineQueue, BytesFollowEachOtherAtTheRate) {
  EXPECT_EQ(sim::LineQueue::ByteNs(115200), 86805);
  EXPECT_EQ(sim::LineQueue::ByteNs(9600), 1041666);
  EXPECT_EQ(sim::LineQueue::ByteNs(0), 0);

  sim::LineQueue q;
  const long long b = 1000;  // a byte a microsecond
  q.Push("abc", 0, b);
  q.Push("de", 1500, b);  // the line is still busy with "abc" until 3000
  EXPECT_EQ(q.size(), 5u);
  EXPECT_EQ(q.DoneAt(0), 1000);
  EXPECT_EQ(q.DoneAt(2), 3000);
  EXPECT_EQ(q.DoneAt(3), 4000) << "a byte waits for the one before it";
  EXPECT_EQ(q.DoneBy(999), 0u);
  EXPECT_EQ(q.DoneBy(3999), 3u);
  EXPECT_EQ(q.DoneBy(4000), 4u);
  EXPECT_EQ(q.Peek(4), "abcd");
  EXPECT_EQ(q.Peek(9), "abcde");
  EXPECT_EQ(q.Take(2), "ab");
  EXPECT_EQ(q.DoneAt(0), 3000);
  EXPECT_EQ(q.FirstPushSize(), 1u);

  // A pause keeps the line quiet after what is on its way; later bytes come after it.
  q.Pause(10000, 3500);
  q.Push("f", 3600, b);
  EXPECT_EQ(q.DoneAt(3), 5000 + 10000 + 1000);
  // Once the line was free, bytes start when they are put on it.
  q.Take(4);
  q.Push("g", 100000, b);
  EXPECT_EQ(q.DoneAt(0), 101000);

  // Without a rate everything is through when it is put on the line.
  sim::LineQueue instant;
  instant.Push("xyz", 50, 0);
  EXPECT_EQ(instant.DoneBy(50), 3u);
}

// A piece of what the PC gets: when, and what.
struct Piece {
  long long at;
  std::string bytes;
  bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Piece& p) {
  return o << "{" << p.at << ", " << p.bytes.size() << " bytes}";
}

std::vector<Piece> Drain(sim::ReplyLine& line) {
  std::vector<Piece> out;
  while (!line.empty()) {
    const long long at = line.NextRelease();
    out.push_back({at, line.TakeNext()});
  }
  return out;
}

TEST(ReplyLine, AnAdapterSendsFullPiecesAtOnceAndTheRestAfterItsTimer) {
  const std::string reply(150, 'r');
  sim::ReplyLine line;
  line.SetBurst(62, 16);
  line.Push(reply, 0, 0);
  std::vector<Piece> got = Drain(line);
  // 62 + 62 at once (a full buffer goes at once), 26 when the timer of that piece runs out.
  EXPECT_EQ(got, (std::vector<Piece>{{0, reply.substr(0, 62)},
                                     {0, reply.substr(62, 62)},
                                     {16 * kMs, reply.substr(124)}}));
}

TEST(ReplyLine, WithTheLineTheBytesGatherAtItsRate) {
  const std::string reply(150, 'r');
  {
    // 115 200 baud: 62 bytes gather in 5.4 ms, well inside the timer.
    sim::ReplyLine line;
    line.SetBurst(62, 16);
    const long long b = sim::LineQueue::ByteNs(115200);
    line.Push(reply, 0, b);
    std::vector<Piece> got = Drain(line);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (Piece{62 * b, reply.substr(0, 62)}));
    EXPECT_EQ(got[1], (Piece{124 * b, reply.substr(62, 62)}));
    EXPECT_EQ(got[2], (Piece{125 * b + 16 * kMs, reply.substr(124)}))
        << "the timer runs from the piece's first byte";
  }
  {
    // 9600 baud: a byte takes 1 ms, so the timer sends 16 bytes a piece.
    sim::ReplyLine line;
    line.SetBurst(62, 16);
    const long long b = sim::LineQueue::ByteNs(9600);
    line.Push(reply.substr(0, 40), 0, b);
    std::vector<Piece> got = Drain(line);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (Piece{b + 16 * kMs, reply.substr(0, 16)}));
    EXPECT_EQ(got[1].bytes.size(), 16u);
    EXPECT_EQ(got[2], (Piece{33 * b + 16 * kMs, reply.substr(32, 8)}));
  }
}

TEST(ReplyLine, WithoutAnAdapterBytesComeAsTheLineCarriesThem) {
  const std::string reply(100, 'r');
  sim::ReplyLine line;
  const long long b = sim::LineQueue::ByteNs(115200);
  line.Push(reply, 0, b);
  std::vector<Piece> got = Drain(line);
  std::string all;
  for (size_t i = 0; i < got.size(); ++i) {
    all += got[i].bytes;
    // Never before its last byte is through, and never more than about a millisecond late.
    EXPECT_EQ(got[i].at, static_cast<long long>(all.size()) * b) << i;
    EXPECT_LE(static_cast<long long>(got[i].bytes.size()) * b, kMs) << i;
  }
  EXPECT_EQ(all, reply);
  EXPECT_EQ(got.back().at, 100 * b);

  // Instant line: what the register wrote in one go comes in one piece, its pauses stay.
  sim::ReplyLine instant;
  instant.Push("abc", 5, 0);
  instant.Pause(20 * kMs, 5);
  instant.Push("de", 5, 0);
  EXPECT_EQ(Drain(instant), (std::vector<Piece>{{5, "abc"}, {5 + 20 * kMs, "de"}}));
}

TEST(ReplyLine, TakeDueTakesOnlyWhatIsDue) {
  sim::ReplyLine line;
  line.SetBurst(4, 10);
  line.Push("abcdefghij", 0, 0);
  EXPECT_EQ(line.TakeDue(0), "abcdefgh");
  EXPECT_EQ(line.TakeDue(10 * kMs - 1), "");
  EXPECT_EQ(line.TakeDue(10 * kMs), "ij");
  EXPECT_TRUE(line.empty());
}

TEST(RandomSplits, OneSeedGivesTheSameCutsAndEveryCutIsInsideThePacket) {
  sim::RandomSplits a(7), b(7), c(8);
  bool differ = false;
  for (size_t size : {2u, 8u, 77u, 218u, 218u, 9u}) {
    std::vector<sim::RandomSplits::Cut> ca = a.For(size, 40), cb = b.For(size, 40),
                                        cc = c.For(size, 40);
    ASSERT_EQ(ca.size(), cb.size());
    ASSERT_GE(ca.size(), 1u);
    ASSERT_LE(ca.size(), 3u);
    size_t last = 0;
    for (size_t i = 0; i < ca.size(); ++i) {
      EXPECT_EQ(ca[i].at, cb[i].at);
      EXPECT_EQ(ca[i].pause_us, cb[i].pause_us);
      EXPECT_GT(ca[i].at, last) << "cuts in order, none at the start";
      EXPECT_LT(ca[i].at, size);
      EXPECT_GE(ca[i].pause_us, 0);
      EXPECT_LT(ca[i].pause_us, 40000);
      last = ca[i].at;
    }
    if (cc.size() != ca.size() || cc[0].at != ca[0].at || cc[0].pause_us != ca[0].pause_us)
      differ = true;
  }
  EXPECT_TRUE(differ) << "another seed, other cuts";
  EXPECT_TRUE(a.For(1, 40).empty());
}

}  // namespace
}  // namespace k720
