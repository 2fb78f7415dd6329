// Status words and bulk transfers against the virtual register over a real
// pseudo-terminal: get_status per model, a full goods base uploaded through
// the packet-list send on a worker and read back, and a register that falls
// silent in the middle of an upload.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "link/transfer.h"
#include "sim/virtual_register.h"
#include "support/bytes.h"
#include "support/goods_samples.h"
#include "support/recording_feedback.h"
#include "support/sim_register.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

// Feedback whose status texts a test can react to, on the thread that sets them.
class HookedFeedback : public RecordingFeedback {
 public:
  void putSts(int panel, const std::string& text) override {
    RecordingFeedback::putSts(panel, text);
    if (on_status) on_status(panel, text);
  }
  std::function<void(int, const std::string&)> on_status;
};

using Register = SimRegister<HookedFeedback>;

// A goods record: code, flags, department, price, barcode, name, quantity.
std::string GoodRec(int32_t code) {
  return SampleGoodRec(code, 0, 1000);
}

struct StatusCase {
  int type;
  size_t fields;
};

class Status : public ::testing::TestWithParam<StatusCase> {};

// The register's own status word read per model: its length picks the
// layout, a closed shift has no start date or time, and the goods capacity
// is the model's.
TEST_P(Status, FieldsPerModel) {
  Register r(GetParam().type);
  ASSERT_TRUE(r.opened);
  std::vector<std::string> f = r.Ok("get_status;");
  ASSERT_EQ(f.size(), GetParam().fields);
  EXPECT_EQ(f[1], "0");  // shift closed
  EXPECT_EQ(f[2], "0");  // no receipt
  EXPECT_EQ(f[10], "");  // shift start date: none
  EXPECT_EQ(f[11], "");  // shift start time: none
  EXPECT_EQ(f[16], "0");
  EXPECT_EQ(f[17], std::to_string(link::MaxGoodsFor(GetParam().type)));
  if (link::IsLongFamily(GetParam().type)) {
    EXPECT_EQ(r.Ok("get_status;1;").size(), f.size());
  } else {
    EXPECT_EQ(r.Run("get_status;1;"), "303;");
  }
  std::vector<std::string> fm = r.Ok("Get_FM_status;");
  EXPECT_GE(fm.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Types, Status,
                         ::testing::Values(StatusCase{1, 20}, StatusCase{2, 22}, StatusCase{7, 29},
                                           StatusCase{10, 29}),
                         [](const auto& i) { return "type" + std::to_string(i.param.type); });

// A full base of a type 7 register goes up through the packet-list send on a
// worker (every command meanwhile answers 308) and comes back whole.
TEST(Upload, FullBaseUpAndBack) {
  Register r(7);
  ASSERT_TRUE(r.opened);
  const int n = link::MaxGoodsFor(7);
  ASSERT_EQ(n, 16384);
  link::Transfer t(r.link);
  t.CommandBuffer = "30";
  for (int code = 1; code <= n; ++code) t.PacketList.push_back(GoodRec(code));
  link::Transfer::ListResult result;
  ASSERT_TRUE(t.StartPacketList([&](const link::Transfer::ListResult& lr) { result = lr; }));
  EXPECT_EQ(r.Run("get_status;"), "308;");
  EXPECT_EQ(r.Run("get_report;"), "308;");
  r.link.WaitWorkers();
  EXPECT_TRUE(r.link.LinkIdle);
  EXPECT_EQ(result.sent, n);
  EXPECT_EQ(result.refused, 0);
  EXPECT_EQ(r.fb.log.back(), Cp("пакетів відправлено: 16384"));
  EXPECT_EQ(r.Received("30"), static_cast<size_t>(n));
  EXPECT_EQ(r.Ok("get_status;")[16], std::to_string(n));

  // One record more does not fit: refused, logged with its code, not fatal.
  t.PacketList = {GoodRec(n + 1)};
  link::Transfer::ListResult more = t.SendPacketList();
  EXPECT_EQ(more.sent, 1);
  EXPECT_EQ(more.refused, 1);
  EXPECT_EQ(r.fb.log[r.fb.log.size() - 2].rfind(Cp("Код товару: 16385 Помилка "), 0), 0u);

  // The whole base read back into a file.
  std::string range = "57";
  link::args::PutI32(range, 1);
  link::args::PutI32(range, 999999);
  const link::ExchangeResult fetched = t.Fetch({range, "plu.bin", false, true});
  ASSERT_EQ(fetched.code, link::kOk);
  std::string file;
  ASSERT_TRUE(base::ReadFile("plu.bin", file));
  ASSERT_EQ(file.size(), static_cast<size_t>(n) * 70);
  for (int code : {1, 4096, n}) EXPECT_EQ(file.substr((code - 1) * 70, 70), GoodRec(code)) << code;
  EXPECT_EQ(fetched.file_written, "plu.bin");
  EXPECT_TRUE(r.link.LinkIdle);
}

// The register falls silent while the third of five packets is on its way:
// the link closes, the window is asked to disconnect, the rest is never sent.
TEST(Upload, RegisterFallsSilent) {
  for (int type : {2, 10}) {
    SCOPED_TRACE(type);
    Register r(type);
    ASSERT_TRUE(r.opened);
    r.fb.on_status = [&](int panel, const std::string& text) {
      if (panel == 1 && text == "#2") r.sim->SetFaults({"silent"});
    };
    link::Transfer t(r.link);
    t.CommandBuffer = "30";
    for (int code = 1; code <= 5; ++code) t.PacketList.push_back(GoodRec(code));
    ASSERT_TRUE(t.StartPacketList());
    r.link.WaitWorkers();
    EXPECT_FALSE(r.link.PortOpen);
    EXPECT_TRUE(r.link.LinkIdle);
    EXPECT_EQ(r.fb.disconnects, 1);
    EXPECT_EQ(r.Received("30"), 3u);
    EXPECT_EQ(r.fb.log.back(), Cp("пакетів відправлено: 3"));
    EXPECT_EQ(r.Run("get_status;"), "305;");
  }
}

}  // namespace
}  // namespace k720::test
