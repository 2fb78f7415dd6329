// Multi-packet answers through the link (its receivers and the transfer exchange) from a virtual
// register whose replies come in adapter bursts of several sizes and timers, or cut at random
// points with random pauses: goods reads, the journal and fiscal-memory table 3 on types 7, 8
// and 10 come whole and equal to the same answers read from an unshaped line, and the command
// after each answer gets its own reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "link/transfer.h"
#include "sim/virtual_register.h"
#include "support/sim_register.h"
#include "support/goods_samples.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

// A goods record: code, flags, department, price, barcode, name, quantity.
std::string GoodRec(int32_t code) {
  return SampleGoodRec(code, 0, 1000 + code);
}

constexpr int kGoods = 20;  // seven packets

// Two byte strings equal; else their sizes and the first offset where they part.
::testing::AssertionResult Same(const std::string& got, const std::string& want) {
  if (got == want) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  return ::testing::AssertionFailure()
         << got.size() << " bytes instead of " << want.size() << ", first difference at " << at;
}

// A register of one type with a fixed seed for its random faults, connected through open_port,
// inside a folder of its own.
class Connected : public SimRegister<> {
 public:
  explicit Connected(int type) : SimRegister(Seeded(type)) {}

  // The file a command line wrote; the command must succeed.
  std::string Fetch(const std::string& line, const std::string& file) {
    std::remove(file.c_str());
    const std::string reply = Run(line);
    EXPECT_EQ(code, 0) << line << " -> " << reply;
    std::string data;
    EXPECT_TRUE(base::ReadFile(file, data)) << line;
    return data;
  }

 private:
  static sim::SimOptions Seeded(int type) {
    sim::SimOptions o;
    o.model_type = type;
    o.seed = 20260;
    return o;
  }
};

struct Shape {
  const char* name;
  size_t burst_bytes;
  int burst_ms;
  const char* fault;  // empty: none
};

const Shape kShapes[] = {
    {"adapter_62_16", 62, 16, ""},   {"adapter_8_3", 8, 3, ""},
    {"adapter_1_0", 1, 0, ""},        // every byte a piece of its own
    {"adapter_300_40", 300, 40, ""},  // larger than any packet: each one waits for the timer
    {"split", 0, 0, "split=30"},     {"split_and_adapter_62_16", 62, 16, "split=30"},
};

struct Case {
  int type;
  Shape shape;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "type " << c.type << ", " << c.shape.name;
}

class ShapedAnswers : public ::testing::TestWithParam<Case> {};

// What the register holds: the goods, a few receipts in the journal, two daily records in
// fiscal memory (each one longer than a packet).
void Fill(Connected& r) {
  link::Transfer t(r.link);
  t.CommandBuffer = "30";
  for (int code = 1; code <= kGoods; ++code) t.PacketList.push_back(GoodRec(code));
  link::Transfer::ListResult sent = t.SendPacketList();
  ASSERT_EQ(sent.sent, kGoods);
  ASSERT_EQ(sent.refused, 0);
  std::string goods;
  for (int code = 1; code <= kGoods; ++code) goods += GoodRec(code);
  ASSERT_TRUE(Same(r.Fetch("get_plus;1;999999;g.bin;", "g.bin"), goods));
  r.Ok("Cashier_registration;1;0;");
  for (int z = 0; z < 2; ++z) {
    for (int receipt = 0; receipt < 2; ++receipt) {
      r.Ok("Sale_PLU;0;2;" + std::to_string(1 + receipt) + ";");
      r.Ok("Sale_PLU;0;1;" + std::to_string(10 + receipt) + ";");
      r.Ok("pay;0;1000;");
    }
    r.Ok("Execute_Z_report;0;");
  }
}

struct Answers {
  std::string goods_transfer;  // "57" through the transfer exchange
  std::string goods_command;   // get_plus through the command exchange
  std::string journal;
  std::string fiscal;
};

Answers ReadAll(Connected& r) {
  Answers a;
  link::Transfer t(r.link);
  std::string range = "57";
  link::args::PutI32(range, 1);
  link::args::PutI32(range, 999999);
  std::remove("plu.bin");
  EXPECT_EQ(t.Fetch({range, "plu.bin", false, true}).code, link::kOk);
  base::ReadFile("plu.bin", a.goods_transfer);
  a.goods_command = r.Fetch("get_plus;1;999999;g.bin;", "g.bin");
  a.journal = r.Fetch("get_ej;96;0;0;j.bin;", "j.bin");
  a.fiscal = r.Fetch("read_fm_table;3;2560;;", "FMTbl3_2560.bin");
  return a;
}

TEST_P(ShapedAnswers, ComeWholeAndTheNextReplyIsRight) {
  const Case c = GetParam();
  Connected r(c.type);
  ASSERT_TRUE(r.opened);
  Fill(r);
  if (HasFatalFailure()) return;

  const Answers plain = ReadAll(r);
  ASSERT_EQ(plain.goods_transfer.size(), kGoods * 70u);
  ASSERT_TRUE(Same(plain.goods_command, plain.goods_transfer));
  ASSERT_EQ(plain.fiscal.size(), 2u * 312) << "two daily records";
  ASSERT_GT(plain.journal.size(), 240u) << "the journal takes several packets";
  const std::string ident = r.Run("read_table;0;1;");
  ASSERT_EQ(r.code, 0);
  const std::string fm_status = r.Run("Get_FM_status;");
  ASSERT_EQ(r.code, 0);

  r.sim->SetBurst(c.shape.burst_bytes, c.shape.burst_ms);
  if (*c.shape.fault) r.sim->SetFaults({c.shape.fault});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const Answers shaped = ReadAll(r);
    EXPECT_TRUE(Same(shaped.goods_transfer, plain.goods_transfer));
    EXPECT_TRUE(Same(shaped.goods_command, plain.goods_transfer));
    EXPECT_TRUE(Same(shaped.journal, plain.journal));
    EXPECT_TRUE(Same(shaped.fiscal, plain.fiscal));
    // The link is still in step: each command gets its own answer.
    EXPECT_EQ(r.Run("read_table;0;1;"), ident);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.Run("Get_FM_status;"), fm_status);
    EXPECT_EQ(r.Run("Get_PLU_info;17;").substr(0, 12), "0;17;0;18;1.");
  }
  EXPECT_TRUE(r.link.PortOpen);
  EXPECT_EQ(r.fb.disconnects, 0);
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (int type : {7, 8, 10})
    for (const Shape& s : kShapes) out.push_back({type, s});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Types, ShapedAnswers, ::testing::ValuesIn(Cases()), [](const auto& i) {
  return "type" + std::to_string(i.param.type) + "_" + i.param.shape.name;
});

}  // namespace
}  // namespace k720::test
