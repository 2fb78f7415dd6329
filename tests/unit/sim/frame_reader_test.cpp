// Cutting the PC's byte stream into frames.
#include "sim/frame_reader.h"

#include <gtest/gtest.h>

#include "link/frame.h"

namespace k720 {
namespace {

const std::string kProbe("\x1B\x02\x00\x56\x30\x7E\x7C", 7);

std::vector<std::string> Frames(sim::FrameReader& r) {
  std::vector<std::string> out;
  sim::FrameReader::Frame f;
  while (r.Next(&f)) out.push_back(std::string(1, static_cast<char>(f.head)) + f.data);
  return out;
}

TEST(FrameReader, TheProbeIsAFrameOnlyForTheLongFamily) {
  sim::FrameReader long_reader(link::FrameFamily::kLong);
  long_reader.Feed(kProbe);
  EXPECT_EQ(Frames(long_reader), std::vector<std::string>{"\x1BV0"});

  sim::FrameReader short_reader(link::FrameFamily::kShort);
  short_reader.Feed(kProbe + link::BuildShortFrame("V0"));
  EXPECT_EQ(Frames(short_reader), std::vector<std::string>{"\x1BV0"});
  EXPECT_FALSE(short_reader.HasPartial());
}

// Every way of cutting a stream of frames into pieces gives the same frames.
TEST(FrameReader, FramesSplitAtAnyOffset) {
  for (link::FrameFamily family : {link::FrameFamily::kShort, link::FrameFamily::kLong}) {
    const std::string stream = link::BuildFamilyFrame(family, "01" + std::string(8, '\x1B')) +
                               link::ContinueAck(family) + link::BuildFamilyFrame(family, "GM");
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
      sim::FrameReader r(family);
      r.Feed(stream.substr(0, cut));
      std::vector<std::string> got = Frames(r);
      r.Feed(stream.substr(cut));
      for (std::string& f : Frames(r)) got.push_back(f);
      ASSERT_EQ(got.size(), 3u) << "cut at " << cut;
      EXPECT_EQ(got[0],
                "\x1B"
                "01" +
                    std::string(8, '\x1B'));
      EXPECT_EQ(got[1], "\x0C");
      EXPECT_EQ(got[2], "\x1BGM");
    }
  }
}

// Fed byte by byte, the reader says at every point how many bytes the frame still needs, never
// more than it does (the paced line wakes the register that many bytes later).
TEST(FrameReader, MissingCountsTheBytesTheFrameStillNeeds) {
  for (link::FrameFamily family : {link::FrameFamily::kShort, link::FrameFamily::kLong}) {
    const std::string frame = link::BuildFamilyFrame(family, "30" + std::string(70, 'x'));
    const size_t header = family == link::FrameFamily::kLong ? 3 : 2;
    sim::FrameReader r(family);
    EXPECT_EQ(r.Missing(), header + 2) << "the shortest frame";
    sim::FrameReader::Frame f;
    for (size_t i = 0; i + 1 < frame.size(); ++i) {
      r.Feed(frame.substr(i, 1));
      ASSERT_FALSE(r.Next(&f));
      const size_t have = i + 1;
      const size_t want = have < header ? header + 2 - have : frame.size() - have;
      EXPECT_EQ(r.Missing(), want) << "after " << have << " bytes";
    }
    r.Feed(frame.substr(frame.size() - 1));
    EXPECT_TRUE(r.Next(&f));

    // With the bytes still to come known, the length field is read from them.
    sim::FrameReader ahead(family);
    EXPECT_EQ(ahead.Missing(frame.substr(0, 3)), frame.size());
    ahead.Feed(frame.substr(0, 1));
    ASSERT_FALSE(ahead.Next(&f));
    EXPECT_EQ(ahead.Missing(frame.substr(1, 2)), frame.size() - 1);
    EXPECT_EQ(sim::FrameReader(family).Missing("xyz"), header + 2) << "noise is no length";
  }
}

TEST(FrameReader, BadCrcAndNoiseAreSkipped) {
  sim::FrameReader r(link::FrameFamily::kShort);
  std::string bad = link::BuildShortFrame("V0");
  bad[3] ^= 1;
  r.Feed("\x01\x02" + bad + "\x0C\x05zz" + link::BuildShortFrame("91"));
  EXPECT_EQ(Frames(r), std::vector<std::string>{"\x1B"
                                                "91"});
}

// A head whose frame never completes hides what follows until it is given up.
TEST(FrameReader, AGivenUpHeadFreesTheFramesBehindIt) {
  sim::FrameReader r(link::FrameFamily::kLong);
  r.Feed(std::string("\x1B\x40\x00", 3) + link::BuildLongFrame("V0"));
  EXPECT_TRUE(Frames(r).empty());
  ASSERT_TRUE(r.HasPartial());
  r.DropPartial();
  EXPECT_EQ(Frames(r), std::vector<std::string>{"\x1BV0"});
}

}  // namespace
}  // namespace k720
