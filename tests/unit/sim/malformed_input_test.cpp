// Arbitrary bytes never crash the register: every command code with random arguments, and
// random streams into the frame reader. (Run under the sanitizer presets to see memory faults.)
#include <gtest/gtest.h>

#include <random>

#include "sim/frame_reader.h"
#include "sim/register_commands.h"
#include "sim/register_state.h"

namespace k720 {
namespace {

const char* const kCodes[] = {"V0", "91", "90", "92", "GM", "GS", "03", "ID", "OA", "LF",
                              "00", "01", "04", "10", "30", "31", "32", "33", "57", "O8",
                              "O1", "O3", "O2", "O4", "O5", "O6", "OB", "70", "PS"};

std::string RandomBytes(std::mt19937& rng, size_t max) {
  std::uniform_int_distribution<size_t> len(0, max);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s(len(rng), '\0');
  // Mostly small values, so that table numbers, indices and sub-codes hit real cases.
  for (char& c : s) c = static_cast<char>(byte(rng) < 200 ? byte(rng) % 12 : byte(rng));
  return s;
}

TEST(MalformedInput, EveryCommandSurvivesRandomArguments) {
  for (int type : {1, 2, 7, 10, 0}) {
    sim::RegisterState state(sim::SimModel(type), "NAME");
    sim::RegisterCommands commands(state);
    std::mt19937 rng(1234 + type);
    // A cashier and some goods, so that the sales paths are reached too.
    commands.Execute(std::string("OB\x01\x00\x00\x00\x00", 7));
    for (const char* code : kCodes) {
      for (int i = 0; i < 800; ++i) {
        sim::SimAnswer a = commands.Execute(code + RandomBytes(rng, 120));
        if (a.kind == sim::SimAnswer::Kind::kAck) {
          EXPECT_LE(a.payload.size(), 1u << 21);
        }
      }
    }
    EXPECT_LE(state.goods().count(), state.goods().capacity());
  }
}

TEST(MalformedInput, FrameReaderSurvivesRandomStreams) {
  std::mt19937 rng(99);
  for (link::FrameFamily family : {link::FrameFamily::kShort, link::FrameFamily::kLong}) {
    sim::FrameReader reader(family);
    for (int i = 0; i < 20000; ++i) {
      std::string chunk = RandomBytes(rng, 64);
      for (char& c : chunk) {
        if (c == 1) c = 0x1B;  // plenty of heads
      }
      reader.Feed(chunk);
      sim::FrameReader::Frame f;
      while (reader.Next(&f)) EXPECT_LE(f.data.size(), sim::FrameReader::kMaxData);
      if (i % 7 == 0) reader.DropPartial();
    }
  }
}

}  // namespace
}  // namespace k720
