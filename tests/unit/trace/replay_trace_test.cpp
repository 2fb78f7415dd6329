// A trace read back for a replay: frames with the packets after them, and every line that is
// no trace line refused with its number and the reason.
#include "sim/replay_trace.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace k720 {
namespace {

TEST(ReplayTraceRead, FramesWithThePacketsAfterThem) {
  sim::ReplayTrace t;
  std::string error;
  // The input mixes what the parser must put up with: a packet before the first frame, CRLF, blank
  // lines, tabs and spaces around fields, lower-case hex and a last line without a newline.
  ASSERT_TRUE(
      t.Parse("5 < 00\n"  // before any frame: asked for nothing
              "10 > 1B 02 00 56 30 7E 7C\n"
              "13 < 06 02 00 00 18 27 9E\r\n"
              "\n"
              "  \t\n"
              "  20\t>\t1b 0a\n"
              "21 > 0C 00 00 A3 A5 \n"
              "30 < 1D 01 00 41 00 00\n"
              "31 < ff",
              &error))
      << error;
  const auto& s = t.steps();
  // The leading packet makes no step of its own; only the three ">" lines do. The count is
  // asserted because the checks below index into the steps.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].line, 2);
  EXPECT_EQ(s[0].ms, 10);
  EXPECT_EQ(s[0].frame, std::string("\x1B\x02\x00\x56\x30\x7E\x7C", 7));
  ASSERT_EQ(s[0].packets.size(), 1u);
  EXPECT_EQ(s[0].packets[0].ms, 13);
  EXPECT_EQ(s[0].packets[0].bytes, std::string("\x06\x02\x00\x00\x18\x27\x9E", 7));
  EXPECT_EQ(s[1].line, 6);
  EXPECT_EQ(s[1].frame, "\x1B\x0A");
  EXPECT_TRUE(s[1].packets.empty());
  EXPECT_EQ(s[2].line, 7);
  ASSERT_EQ(s[2].packets.size(), 2u);
  EXPECT_EQ(s[2].packets[1].ms, 31);
  EXPECT_EQ(s[2].packets[1].bytes, "\xFF");
}

TEST(ReplayTraceRead, EmptyTraceHasNoFrames) {
  sim::ReplayTrace t;
  std::string error;
  EXPECT_TRUE(t.Parse("", &error));
  EXPECT_TRUE(t.steps().empty());
  EXPECT_TRUE(t.Parse("\n\n", &error));
  EXPECT_TRUE(t.steps().empty());
}

TEST(ReplayTraceRead, RefusesLinesThatAreNoTraceLines) {
  struct Case {
    std::string text;
    const char* error;
  };
  // Each text breaks one rule. The direction must stand alone between blanks, so ">1B" is none,
  // and a byte is exactly two hex digits. In messages, control characters appear as \x01, and a
  // 20-character word is cut to its first 16 with "..." after them.
  const Case cases[] = {
      {"1 > 1B\nxx > 1B\n", "line 2: \"xx\" is no time in milliseconds"},
      {"12:30:01.005 > 1B\n", "line 1: \"12:30:01.005\" is no time in milliseconds"},
      {"-1 > 1B\n", "line 1: \"-1\" is no time in milliseconds"},
      {"99999999999999999999 > 1B\n", "line 1: the time is too large"},
      {"1 1B 02\n", "line 1: no direction (\">\" or \"<\") after the time"},
      {"1 >1B\n", "line 1: no direction (\">\" or \"<\") after the time"},
      {"1\n", "line 1: no direction (\">\" or \"<\") after the time"},
      {"1 >\n", "line 1: no bytes"},
      {"1 <  \r\n", "line 1: no bytes"},
      {"1 > 1B 2\n", "line 1: \"2\" is no byte in hex"},
      {"1 > 1B 0G\n", "line 1: \"0G\" is no byte in hex"},
      {"1 > 1B02\n", "line 1: \"1B02\" is no byte in hex"},
      {"1 > 1B \x01\x02\n", "line 1: \"\\x01\\x02\" is no byte in hex"},
      {"1 > 0123456789ABCDEF0123\n", "line 1: \"0123456789ABCDEF...\" is no byte in hex"},
  };
  for (const Case& c : cases) {
    sim::ReplayTrace t;
    std::string error;
    EXPECT_FALSE(t.Parse(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_TRUE(t.steps().empty());
  }
}

TEST(ReplayTraceRead, NamesTheFileAndLine) {
  test::TempDir dir;
  const std::string path = dir.File("t.log");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(path) << "1 > 1B\n2 < zz\n";
  sim::ReplayTrace t;
  std::string error;
  EXPECT_FALSE(t.Load(path, &error));
  EXPECT_EQ(error, path + ":2: \"zz\" is no byte in hex");
  EXPECT_FALSE(t.Load(dir.File("missing.log"), &error));
  EXPECT_EQ(error, dir.File("missing.log") + ": No such file or directory");
  EXPECT_FALSE(t.Load(dir.path(), &error));
  EXPECT_EQ(error, dir.path() + ": Is a directory");
}

}  // namespace
}  // namespace k720
