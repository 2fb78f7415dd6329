// Model identification and the open_port outcomes, against a scripted register
// that answers like one of each family.
#include <gtest/gtest.h>

#include "base/cp1251.h"
#include "link/models.h"
#include "link/result_codes.h"
#include "support/link_fixture.h"

namespace k720 {
namespace {

using test::Hex;
using test::Packet;

// Pads with blanks, or cuts, to exactly 32 characters, the length at which a name answer is
// accepted.
std::string Pad32(std::string s) {
  s.resize(32, ' ');
  return s;
}

// Answers the probe and "V0" as a register of the given family would; an
// empty name stays silent.
struct FakeRegister {
  // Both fields are read at each write, not when Attach is called, so a test can change the
  // register between two identifications.
  bool long_family = true;
  std::string name;
  void Attach(link::ScriptedPort& port) {
    port.on_write = [this](const std::string& w, link::ScriptedPort& p) {
      if (name.empty()) return;
      bool is_probe = Hex(w) == "1B 02 00 56 30 7E 7C";
      // A short-family register stays silent on the long probe, and that silence is what makes the
      // link ask again in short frames.
      if (!long_family && is_probe) return;  // no valid short frame
      link::FrameFamily f = long_family ? link::FrameFamily::kLong : link::FrameFamily::kShort;
      if (w.size() > 2 && static_cast<unsigned char>(w[0]) == link::kHead)
        p.Arrive(Packet(f, link::kAck, name));
    };
  }
};

class IdentifyTest : public ::testing::Test {
 protected:
  void SetUp() override { reg.Attach(f.port); }
  // Starts with type 0, so any other type seen later was set by the identification.
  test::LinkFixture f{0};
  FakeRegister reg;
};

TEST_F(IdentifyTest, LongFamilyIsAskedInLongFrames) {
  reg.name = Pad32(link::ModelTableName(10));
  std::string text;
  ASSERT_TRUE(f.link.IdentifyModel(text));
  EXPECT_EQ(text, link::ModelTableName(10));
  EXPECT_EQ(f.link.ModelType, 10);
  // The first write is the probe; once it is answered, the name is asked for in a second frame.
  // The text comes back without the padding blanks.
  ASSERT_EQ(f.port.writes.size(), 2u);
  EXPECT_EQ(Hex(f.port.writes[1]), "1B 02 00 56 30 7E 7C");
  // Probe and answer at 300 ms; afterwards the open port's time-outs again.
  EXPECT_EQ(f.port.timeout_history.back(), std::make_pair(600, 0));
}

TEST_F(IdentifyTest, ShortFamilyIsAskedInShortFrames) {
  reg.long_family = false;
  reg.name = Pad32(link::ModelTableName(2));
  std::string text;
  ASSERT_TRUE(f.link.IdentifyModel(text));
  EXPECT_EQ(f.link.ModelType, 2);
  EXPECT_EQ(Hex(f.port.writes.back()), "1B 02 56 30 A8 00");
}

// A proper answer whose name is not in the table is still a success: IdentifyModel returns true
// with type 0 and LastError kOk, and it is left to the caller to refuse the model.
TEST_F(IdentifyTest, NameMatching) {
  struct Case {
    std::string answer;
    int type;
  } cases[] = {
      // Letter case and surrounding blanks do not matter.
      {Pad32("  orbi-k53.01   5301-2"), 10},
      // Inner blanks count.
      {Pad32("ORBI-K53 5301-1"), 0},
      {Pad32(link::ModelTableName(3)), 3},
      {Pad32(link::ModelTableName(8)), 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    reg.name = c.answer;
    std::string text;
    EXPECT_TRUE(f.link.IdentifyModel(text));
    EXPECT_EQ(f.link.ModelType, c.type);
    EXPECT_EQ(f.link.LastError, link::kOk);
  }
}

TEST_F(IdentifyTest, SilentOrWrongLengthKeepsPortOpen) {
  // Silence and a 12-character answer are treated alike, as a port error, but unlike a failed
  // exchange they do not close the port.
  for (std::string answer : {std::string(), std::string("short answer")}) {
    SCOPED_TRACE(answer);
    reg.name = answer;
    std::string text;
    EXPECT_FALSE(f.link.IdentifyModel(text));
    EXPECT_EQ(f.link.LastError, link::kPortError);
    EXPECT_EQ(f.link.ModelType, 0);
    EXPECT_TRUE(f.link.PortOpen);
    EXPECT_EQ(f.port.timeout_history.back(), std::make_pair(600, 0));
  }
}

TEST_F(IdentifyTest, OpenPortOutcomes) {
  const std::string disabled = base::Utf8ToCp1251("Cash register disabled");
  struct Case {
    std::string name;
    int code;
    std::string reply;
    bool open_after;
    int max_goods;
  } cases[] = {
      {link::ModelTableName(10), 0, std::string(link::ModelTableName(10)), true, 12288},
      {link::ModelTableName(7), 0, std::string(link::ModelTableName(7)), true, 16384},
      {link::ModelTableName(9), 0, std::string(link::ModelTableName(9)), true, 8192},
      {link::ModelTableName(3), 317, std::string(link::ModelTableName(3)) + ": " + disabled + ";",
       false, 5120},
      {link::ModelTableName(4), 315, std::string(link::ModelTableName(4)) + ": " + disabled + ";",
       false, 5120},
      {"SOMETHING ELSE", 315, "315;Unknown model of cash register;", false, 5120},
      {"", 301, "301;" + base::Utf8ToCp1251("Помилка порту") + ";", true, 5120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.link.ClosePort();
    // No case expects 1, so a matching capacity must have been set by open_port itself.
    f.link.MaxGoods = 1;
    // Every name is answered in long frames, also those of types 3 and 4, so the model type
    // follows from the name and not from the family that answered.
    reg.long_family = true;
    // An empty name must stay empty: padded, it would be an answer of 32 blanks instead of
    // silence.
    reg.name = c.name.empty() ? "" : Pad32(c.name);
    EXPECT_EQ(f.Exec("open_port;1;115200;"), c.reply);
    EXPECT_EQ(f.last_code, c.code);
    EXPECT_EQ(f.link.PortOpen, c.open_after);
    // After silence no model is known, so the capacity is not checked.
    if (c.code != 301) {
      EXPECT_EQ(f.link.MaxGoods, c.max_goods);
    }
  }
}

// Both arrays are indexed by model type. cashiers has 13 entries and goods 12, which is why the
// second loop stops at 11; a new type needs an entry and a new bound in each.
TEST(Models, CashiersAndCapacity) {
  int cashiers[] = {0, 8, 8, 8, 8, 8, 8, 32, 32, 8, 8, 8, 0};
  int goods[] = {5120, 5120, 5120, 5120, 5120, 5120, 5120, 16384, 16384, 8192, 12288, 12288};
  for (int t = 0; t <= 12; ++t) EXPECT_EQ(link::CashierCount(t), cashiers[t]) << t;
  for (int t = 0; t <= 11; ++t) EXPECT_EQ(link::MaxGoodsFor(t), goods[t]) << t;
  EXPECT_EQ(std::string(link::ModelTableName(3)).size(), 19u);
  EXPECT_EQ(std::string(link::ModelTableName(7)), "ORBI-PR56.01  5601P1");
}

}  // namespace
}  // namespace k720
