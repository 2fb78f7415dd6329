// The link against the virtual register over a real pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "base/cp1251.h"
#include "base/text.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "sim/virtual_register.h"
#include "support/recording_feedback.h"
#include "support/sim_register.h"

namespace k720 {
namespace {

struct Bench : test::SimLine<> {
  explicit Bench(int type, std::vector<std::string> faults = {}, std::string name = {})
      : SimLine(Options(type, std::move(faults), std::move(name))) {}
};

bool IsDateTimeReply(const std::string& r) {
  // 0;dd.mm.yyyy;hh:mm:ss;
  return r.size() == 22 && r.compare(0, 2, "0;") == 0 && r[4] == '.' && r[7] == '.' &&
         r[12] == ';' && r[15] == ':' && r[18] == ':' && r[21] == ';';
}

class EveryAcceptedType : public ::testing::TestWithParam<int> {};

TEST_P(EveryAcceptedType, OpenIdentifyAndReadClock) {
  int type = GetParam();
  Bench b(type);
  ASSERT_TRUE(b.started);
  EXPECT_EQ(b.Exec("open_port;1;115200;"), std::string(link::ModelTableName(type)));
  EXPECT_EQ(b.code, link::kOk);
  EXPECT_EQ(b.link.ModelType, type);
  std::string clock = b.Exec("get_date_time;");
  EXPECT_TRUE(IsDateTimeReply(clock)) << clock;
  std::string sep = b.Exec("get_date_time_Sep;");
  EXPECT_EQ(std::count(sep.begin(), sep.end(), ';'), 7) << sep;
  std::string mon = b.Exec("get_sys_monitor;");
  EXPECT_EQ(mon.rfind("0;", 0), 0u) << mon;
}

INSTANTIATE_TEST_SUITE_P(Types, EveryAcceptedType, ::testing::Values(1, 2, 6, 7, 8, 9, 10, 11));

TEST(LinkPty, RefusedTypes) {
  const std::string disabled = ": Cash register disabled;";
  struct Case {
    int type;
    std::string name;
    int code;
    std::string reply;
  } cases[] = {
      {3, "", 317, std::string(link::ModelTableName(3)) + disabled},
      {4, "", 315, std::string(link::ModelTableName(4)) + disabled},
      {5, "", 315, std::string(link::ModelTableName(5)) + disabled},
      {10, "SOME OTHER REGISTER", 315, "315;Unknown model of cash register;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Bench b(c.type, {}, c.name);
    ASSERT_TRUE(b.started);
    EXPECT_EQ(b.Exec("open_port;1;115200;"), c.reply);
    EXPECT_EQ(b.code, c.code);
    EXPECT_FALSE(b.link.PortOpen);
    EXPECT_EQ(b.Exec("get_date_time;"), "305;");
  }
}

TEST(LinkPty, SilentRegisterLeavesPortOpen) {
  for (int type : {2, 10}) {
    Bench b(type, {"silent"});
    ASSERT_TRUE(b.started);
    EXPECT_EQ(b.Exec("open_port;1;115200;"), "301;" + base::Utf8ToCp1251("Помилка порту") + ";");
    EXPECT_EQ(b.code, link::kPortError);
    EXPECT_TRUE(b.link.PortOpen);
    // The read time-outs are the open port's again.
    EXPECT_EQ(b.Exec("wof;" + std::to_string(type) + ";"), "");
    EXPECT_EQ(b.Exec("set_readtimeouts;"), "0;600;0;");
  }
}

// Each fault the virtual register can inject is received as its kind demands.
TEST(LinkPty, FaultsOnTheWire) {
  struct Case {
    const char* fault;
    int type;
    bool ok;
    int code;
  } cases[] = {
      {"lead-zero@91", 1, true, 0},    {"lead-zero@91", 9, true, 0},
      {"syn@91", 2, true, 0},          {"syn@91", 7, true, 0},
      {"syn@91", 10, true, 0},         {"more@91", 6, true, 0},
      {"more@91", 8, true, 0},         {"more@91", 11, true, 0},
      {"split-write@91", 7, true, 0},  {"split-write@91", 10, true, 0},
      {"nak=22@91", 10, false, 22},    {"eot=97@91", 8, false, 97},
      {"nak=14@91", 1, false, 14},     {"bad-type@91", 1, false, 301},
      {"bad-type@91", 10, false, 301},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fault) + " type " + std::to_string(c.type));
    Bench b(c.type, {c.fault});
    ASSERT_TRUE(b.started);
    ASSERT_EQ(b.Exec("open_port;1;115200;"), std::string(link::ModelTableName(c.type)));
    std::string r = b.Exec("get_date_time;");
    if (c.ok) {
      EXPECT_TRUE(IsDateTimeReply(r)) << r;
    } else {
      EXPECT_EQ(r, std::to_string(c.code) + ";");
      EXPECT_EQ(b.link.PortOpen, c.code != 301);
    }
  }
}

// A goods read of many packets, the packets cut to odd sizes and each written
// in two halves with a pause between: the file holds what a clean read gives,
// and the next command's reply is its own.
TEST(LinkPty, MultiPacketGoodsReadInPieces) {
  for (int type : {7, 8, 10}) {
    SCOPED_TRACE(type);
    test::SimRegister<> r(type);
    ASSERT_TRUE(r.opened);
    for (int code = 1; code <= 40; ++code)
      r.Ok("add_plu;" + std::to_string(code) + ";0;1;1." + std::to_string(code) + ";;G" +
           std::to_string(code) + ";5;");
    r.Ok("get_plus;1;40;clean.bin;");
    std::string clean;
    ASSERT_TRUE(base::ReadFile(r.File("clean.bin"), clean));
    ASSERT_EQ(clean.size(), 40u * 70u);
    r.sim->SetFaults({"more=37@57", "split-write=3@57", "syn=2@57"});
    r.Ok("get_plus;1;40;split.bin;");
    std::string split;
    ASSERT_TRUE(base::ReadFile(r.File("split.bin"), split));
    EXPECT_EQ(split, clean);
    EXPECT_TRUE(IsDateTimeReply(r.Run("get_date_time;"))) << r.reply();
    EXPECT_TRUE(r.fb.log.empty()) << r.fb.log.front();
  }
}

// A register slower than the identification's wait: open_port gives up
// (and leaves the port open), and the answers come in afterwards, while the
// port lies idle. The next command drops them before its frame goes out (the
// log counts them) and takes its own answer, never an old one.
TEST(LinkPty, LateAnswersAreNoNewAnswer) {
  for (int type : {7, 10, 1}) {
    SCOPED_TRACE(type);
    Bench b(type, {"stall=800@V0"});
    ASSERT_TRUE(b.started);
    const auto opened = std::chrono::steady_clock::now();
    EXPECT_EQ(b.Exec("open_port;1;115200;"), "301;" + base::Utf8ToCp1251("Помилка порту") + ";");
    ASSERT_TRUE(b.link.PortOpen);
    // Well after the answers came in.
    std::this_thread::sleep_until(opened + std::chrono::milliseconds(1300));
    b.sim->SetFaults({});
    b.fb.log.clear();
    b.Exec("wof;" + std::to_string(type) + ";");
    const std::string clock = b.Exec("get_date_time;");
    EXPECT_TRUE(IsDateTimeReply(clock)) << clock;
    // The answer to the probe: head, two leading data bytes, 32 of name, check bytes.
    const long long answer =
        (link::FamilyOf(type) == link::FrameFamily::kLong ? 3 : 2) + 2 + 32 + 2;
    EXPECT_EQ(b.fb.log,
              std::vector<std::string>{link::LinkNoteText(link::LinkNote::kDropped, answer)});
  }
}

TEST(LinkPty, PortOpenWithoutIdentification) {
  Bench b(4);
  ASSERT_TRUE(b.started);
  EXPECT_EQ(b.Exec("port_open;1;115200;"), "");
  EXPECT_EQ(b.code, link::kOk);
  b.Exec("wof;4;");
  EXPECT_TRUE(IsDateTimeReply(b.Exec("get_date_time;")));
}

}  // namespace
}  // namespace k720
