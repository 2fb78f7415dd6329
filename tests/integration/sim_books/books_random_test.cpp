// Random arguments to the report commands never crash the register, and whatever they do the
// report files keep their sizes and the status word its length.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sim/le_bytes.h"
#include "sim/register_commands.h"
#include "sim/register_state.h"

namespace k720 {
namespace {

const char* const kCodes[] = {"70", "OC", "71", "58", "02", "62", "63", "ZT", "ZG", "ZR", "GS"};

std::string RandomBytes(std::mt19937& rng, size_t max) {
  std::uniform_int_distribution<size_t> len(0, max);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s(len(rng), '\0');
  // Mostly small values, so that kinds, modes and ranges hit real cases.
  for (char& c : s) c = static_cast<char>(byte(rng) < 200 ? byte(rng) % 20 : byte(rng));
  return s;
}

std::string Good(int32_t code, unsigned info, unsigned dept, int32_t price) {
  std::string r;
  sim::PutLe(r, static_cast<uint32_t>(code), 4);
  r.push_back(static_cast<char>(info));
  r.push_back(static_cast<char>(dept));
  sim::PutLe(r, static_cast<uint32_t>(price), 4);
  sim::PutLe(r, 0, 8);
  r += sim::FixedText("x", 48);
  sim::PutLe(r, 100000, 4);
  return r;
}

TEST(BooksRandom, ReportCommandsSurviveRandomArguments) {
  for (int type : {1, 2, 7, 10, 0}) {
    SCOPED_TRACE(type);
    sim::RegisterState state(sim::SimModel(type), "NAME");
    sim::RegisterCommands commands(state);
    std::mt19937 rng(4321 + type);
    commands.Execute(std::string("OB\x01\x00\x00\x00\x00", 7));
    for (int code = 1; code <= 6; ++code)
      commands.Execute("30" + Good(code, static_cast<unsigned>(code % 6), code % 3, 1000 * code));
    for (int round = 0; round < 30; ++round) {
      // Some trade between the random commands, so that the books have something in them.
      std::string sale("O1\0", 3);
      sim::PutLe(sale, 1000, 4);
      sim::PutLe(sale, static_cast<uint32_t>(1 + round % 6), 4);
      commands.Execute(sale);
      commands.Execute(std::string("O2\0\0\0\0\0\0", 8));
      for (const char* code : kCodes) {
        for (int i = 0; i < 40; ++i) {
          std::string args = RandomBytes(rng, 24);
          // Reports with the right (factory) password, so that they run, Z reports too.
          if (std::string(code) == "OC" && i % 2 == 0 && args.size() >= 5)
            args.replace(1, 4, std::string(4, '\0'));
          sim::SimAnswer a = commands.Execute(code + args);
          if (a.kind == sim::SimAnswer::Kind::kAck) {
            EXPECT_LE(a.payload.size(), 1u << 21);
          }
        }
      }
      if (state.receipt().open()) commands.Execute("O4");
      if (round % 5 == 4) commands.Execute(std::string("OC\x01\0\0\0\0", 7));
      for (unsigned n : {0u, 2u, 4u, 5u}) {
        sim::SimAnswer a = commands.Execute("70" + std::string(1, static_cast<char>(n)));
        ASSERT_EQ(a.kind, sim::SimAnswer::Kind::kAck) << n;
        const size_t sizes[] = {339, 0, 1536, 0, 2112, 288};
        EXPECT_EQ(a.payload.size(), sizes[n]) << n;
      }
      sim::SimAnswer gs = commands.Execute("GS");
      ASSERT_EQ(gs.kind, sim::SimAnswer::Kind::kAck);
      EXPECT_GE(gs.payload.size(), 29u);
    }
    EXPECT_GT(state.fiscal().DailyCount(), 0) << "some Z reports ran";
    EXPECT_LE(state.fiscal().DailyCount(), sim::FiscalMemory::kMaxDaily);
  }
}

}  // namespace
}  // namespace k720
