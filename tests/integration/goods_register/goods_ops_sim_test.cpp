// The goods operations on the register, through the library, against the
// virtual register over a pty: uploads and read-backs, the base write from a
// position, the quantity send, every delete mode, a refused packet, a
// cancelled and a broken upload continued, progress, and the base parameters.
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "goods/goods_bin_builder.h"
#include "goods/goods_payloads.h"
#include "link/args.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "ops_rig.h"
#include "support/bytes.h"

namespace k720::test {
namespace {

using Key = sim::GoodsPacketCounter::Key;
using Start = goods::GoodsRegisterOps::Start;

// How many received command frames equal this data.
size_t OnTheWire(const std::vector<std::string>& received, const std::string& data) {
  // Compares whole frame data, not a prefix, so a record counts only when its bytes are exactly
  // those expected.
  return static_cast<size_t>(std::count(received.begin(), received.end(), data));
}

// -------------------------------------------------------------- uploads

TEST(GoodsUpload, BaseWriteAtOffset100OnType1ReadsBackTheSameRecords) {
  OpsRig rig(1);
  ASSERT_TRUE(rig.ready());
  // 100 goods already in the base, so that position 100 follows them.
  for (int i = 0; i < 100; ++i) {
    // These codes, 900000 to 900099, lie above the uploaded ones, 1 to 898 in steps of 3. No code
    // is in both sets, so the base must end with 100 + 300 = 400 goods.
    rig.reg.Ok("add_plu;" + std::to_string(900000 + i) + ";0;1;1.00;0;old;1;");
  }
  const auto before = ByCode(rig.Base());
  ASSERT_EQ(before.size(), 100u);

  rig.Fill(300, 1, 3);
  auto r = rig.Put(/*base_write=*/true, 100);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->list.sent, 300);
  EXPECT_EQ(r->list.refused, 0);
  EXPECT_FALSE(r->can_continue);
  EXPECT_EQ(rig.LogCount("Записати PLU"), 1u);
  EXPECT_EQ(rig.LogCount("пакетів відправлено: 300"), 1u);

  // On the wire: the position frame once, then every record prefixed "32" 00.
  const auto received = rig.reg.Received();
  // The records carry no position of their own. The register counts on from this one frame, so a
  // second one or a missing one would shift what follows.
  EXPECT_EQ(OnTheWire(received, goods::goods_payload::OverwriteStart(100)), 1u);
  const auto built = Records(rig.reg.File("Goods.bin"));
  ASSERT_EQ(built.size(), 300u);
  const auto counts = rig.reg.sim->GoodsPacketCounts();
  for (size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(OnTheWire(received, goods::goods_payload::OverwriteRecord(built[i])), 1u) << i;
    // The simulator's key is command, goods code and position. Record 0 must land at 100 and
    // record 299 at 399.
    EXPECT_EQ(counts.count(Key{"32", built[i].Code, static_cast<int64_t>(100 + i)}), 1u) << i;
  }

  const auto after = ByCode(rig.Base());
  ASSERT_EQ(after.size(), 400u);
  for (const goods::GoodRec& rec : built) EXPECT_EQ(after.at(rec.Code), rec.Encode()) << rec.Code;
  // The goods that were there first must keep their bytes; a write that began one position too
  // early would replace the last of them.
  for (const auto& [code, bytes] : before) EXPECT_EQ(after.at(code), bytes) << code;
}

struct RoundTrip {
  int type;
  int goods;
};

class GoodsRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Table -> register (add/update) -> table again: the records the table
// builder makes of the re-read table are those it sent.
TEST_P(GoodsRoundTrip, AddUpdateAndReadBackIntoTheTable) {
  const RoundTrip c = GetParam();
  OpsRig rig(c.type);
  ASSERT_TRUE(rig.ready());
  // Codes run from 7 in steps of 61. With 16384 goods the last is 7 + 61 * 16383 = 999370, still
  // within the largest code 999999; a larger step would leave the range.
  rig.Fill(c.goods, 7, 61);
  auto r = rig.Put();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->list.sent, c.goods);
  EXPECT_EQ(r->list.refused, 0);
  EXPECT_EQ(rig.LogCount("Додати/Оновити PLU"), 1u);
  std::string sent_file;
  ASSERT_TRUE(base::ReadFile(rig.reg.File("Goods.bin"), sent_file));
  // The records are kept in memory because building from the table again, at the end of the test,
  // writes the same Goods.bin.
  const auto sent = ByCode(Records(rig.reg.File("Goods.bin")));
  ASSERT_EQ(sent.size(), static_cast<size_t>(c.goods));

  // Every record went on the wire once and sits at its place in the base.
  const auto counts = rig.reg.sim->GoodsPacketCounts();
  // The map runs by ascending code, the order in which the goods were filled and sent, and the
  // base starts empty. The n-th code must therefore sit at position n, counted from 0.
  int64_t position = 0;
  for (const auto& [code, bytes] : sent) {
    (void)bytes;
    ASSERT_EQ(counts.count(Key{"30", code, position++}), 1u) << code;
  }

  Await<int> read;
  ASSERT_EQ(rig.ops.StartReadToTable("1", "999999", read.Callback()), Start::kStarted);
  // No result at all becomes -1, so a read that never called back fails here just like one that
  // ended with an error.
  ASSERT_EQ(read.Get().value_or(-1), 0);
  rig.reg.fb.confirm = true;  // "Очистити базу даних"
  ASSERT_TRUE(rig.ops.ImportRangeRead(rig.db));
  ASSERT_TRUE(rig.db.table().IsOpen());
  EXPECT_EQ(rig.db.table().Count(), c.goods);

  goods::WriteDialogData again;
  // Comparing the rebuilt records rather than the table rows tests both directions at once:
  // whatever the register or the import changed would show as different bytes.
  rig.ops.BuildFromTable(rig.db, again);
  EXPECT_EQ(ByCode(Records(rig.reg.File("Goods.bin"))), sent);
}

INSTANTIATE_TEST_SUITE_P(Types, GoodsRoundTrip,
                         ::testing::Values(RoundTrip{7, 16384}, RoundTrip{10, 300}),
                         [](const auto& info) {
                           return "Type" + std::to_string(info.param.type) + "_" +
                                  std::to_string(info.param.goods);
                         });

TEST(GoodsUpload, RefusedPositionFrameSendsNoRecord) {
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  rig.Fill(5);
  // The fault text reads as error code, then command: command 32 is answered with refusal 11. The
  // position frame uses the same command as the records and goes first, so it is the one refused.
  rig.reg.sim->SetFaults({"nak=11@32"});
  auto r = rig.Put(true, 3);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->list.lead_error, 11);
  EXPECT_EQ(r->list.sent, 0);
  EXPECT_FALSE(r->can_continue);
  EXPECT_EQ(rig.reg.fb.errors.back(), link::ErrorText(11));
  // One frame of command 32 means the position frame alone. Had the records followed it, they
  // would have gone to a position the register never accepted.
  EXPECT_EQ(rig.reg.Received("32"), 1u);
  EXPECT_TRUE(rig.LogStarting("Кількість товарів").empty());
}

TEST(GoodsUpload, BaseWriteRefusedOnTypes7And8) {
  for (int type : {7, 8}) {
    OpsRig rig(type);
    ASSERT_TRUE(rig.ready());
    rig.Fill(3);
    goods::WriteDialogData dialog;
    rig.ops.BuildFromTable(rig.db, dialog);
    // Stands for the user confirming the dialog with the base write chosen, at position 100. The
    // refusal then comes from StartWrite, before anything is sent.
    dialog.Execute(true, 100);
    EXPECT_EQ(rig.ops.StartWrite(dialog), Start::kNotSupported) << type;
    EXPECT_EQ(rig.reg.link.LastError, link::kNotSupported);
    EXPECT_EQ(
        rig.reg.fb.dialogs.back(),
        std::make_pair(2, rig.reg.link.ModelName + Cp("\n\rЗаписати PLU\n\rНе підтримується.")));
    EXPECT_EQ(rig.reg.Received("32"), 0u) << type;
    EXPECT_FALSE(rig.ops.CanContinue());
  }
}

// A register that refuses one packet: one log line with its goods code, and
// every other packet sent and taken.
TEST(GoodsUpload, OneRefusedPacketLeavesOneLineAndTheRestSent) {
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  rig.Fill(20, 100, 1);
  rig.on_progress = [&](const goods::TransferProgress& p) {
    // The report for packet 7 comes before packet 8 leaves, so the refusal meets packet 8 alone:
    // code 100 + 7 = 107. The next report lifts it again.
    if (p.sent == 7) rig.reg.sim->SetFaults({"nak=22@30"});
    if (p.sent == 8) rig.reg.sim->SetFaults({});
  };
  auto r = rig.Put();
  ASSERT_TRUE(r);
  // A refused packet still counts as sent, hence 20 sent with 1 refused. The number of goods taken
  // is the difference.
  EXPECT_EQ(r->list.sent, 20);
  EXPECT_EQ(r->list.refused, 1);
  EXPECT_FALSE(r->list.port_failed);
  EXPECT_FALSE(r->can_continue);
  const auto errors = rig.LogStarting("Код товару: ");
  ASSERT_EQ(errors.size(), 1u);
  // The log lines are UTF-8 here while the error texts are in the register program's code page, so
  // the line is converted before the two are compared.
  EXPECT_EQ(Cp(errors[0]), Cp("Код товару: 107 Помилка ") + link::ErrorText(22));
  EXPECT_EQ(rig.LogCount("пакетів відправлено: 20"), 1u);
  std::vector<int32_t> expected;
  for (int32_t code = 100; code < 120; ++code)
    if (code != 107) expected.push_back(code);
  // Code 107 is missing and the codes after it are there, so the refusal neither ended the list
  // nor made the packet go out again.
  EXPECT_EQ(rig.BaseCodes(), expected);
}

// ------------------------------------------------- cancel and continue

struct StopCase {
  const char* name;
  int type;
  bool base_write;
  int goods;
};

// Runs the same stop with add/update and with a base write. They differ on resuming, since just
// the base write has a position to restore.
class CancelAndContinue : public ::testing::TestWithParam<StopCase> {};

// Cancelled at packet 300 and continued: every record on the wire once, the
// base write's position frame again at the position of record 301.
TEST_P(CancelAndContinue, EveryRecordOnTheWireExactlyOnce) {
  const StopCase c = GetParam();
  OpsRig rig(c.type);
  ASSERT_TRUE(rig.ready());
  rig.Fill(c.goods, 5, 2);
  rig.on_progress = [&](const goods::TransferProgress& p) {
    // Cancel is called from inside the progress report of packet 300. That packet has been
    // answered by then, so the upload stops between packets and none is left in doubt.
    if (p.sent == 300) rig.ops.Cancel();
  };
  const int32_t offset = 0;
  auto first = rig.Put(c.base_write, offset);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->list.cancelled);
  EXPECT_EQ(first->list.sent, 300);
  // Counted from 0, so 300 is the index of record 301, the first one not yet sent.
  EXPECT_EQ(first->list.next, 300u);
  EXPECT_TRUE(first->can_continue);
  EXPECT_TRUE(rig.ops.CanContinue());
  EXPECT_EQ(rig.LogCount("Операція скасована"), 1u);
  EXPECT_EQ(rig.LogCount("пакетів відправлено: 300"), 1u);
  EXPECT_EQ(rig.LogCount("Кількість товарів: " + std::to_string(c.goods)), 1u);

  rig.on_progress = nullptr;
  auto rest = rig.Continue();
  ASSERT_TRUE(rest);
  EXPECT_FALSE(rest->list.cancelled);
  // The count goes on from the first run, so the end shows the whole list. The log line at the
  // start of the second run gives what remains: 2048 - 300 = 1748 for type 7.
  EXPECT_EQ(rest->list.sent, c.goods);
  EXPECT_FALSE(rest->can_continue);
  EXPECT_FALSE(rig.ops.CanContinue());
  EXPECT_EQ(rig.LogCount("Кількість товарів: " + std::to_string(c.goods - 300)), 1u);
  EXPECT_EQ(rig.LogCount("пакетів відправлено: " + std::to_string(c.goods)), 1u);

  const auto built = Records(rig.reg.File("Goods.bin"));
  const auto received = rig.reg.Received();
  const auto counts = rig.reg.sim->GoodsPacketCounts();
  const std::string op = c.base_write ? "32" : "30";
  size_t goods_frames = 0;
  // The length test leaves out the position frames, which also begin with "32". The interrupted
  // base write sends two of them, and they would raise the count above the number of records.
  for (const auto& d : received) goods_frames += d.compare(0, 2, op) == 0 && d.size() > 7;
  EXPECT_EQ(goods_frames, built.size());
  for (size_t i = 0; i < built.size(); ++i) {
    const std::string data = c.base_write ? goods::goods_payload::OverwriteRecord(built[i])
                                          : goods::goods_payload::AddUpdate(built[i]);
    ASSERT_EQ(OnTheWire(received, data), 1u) << i;
    // The position goes on without a gap or a repeat over the stop: record 299 at 299 from the
    // first run, record 300 at 300 from the second.
    ASSERT_EQ(counts.at(Key{op, built[i].Code, static_cast<int64_t>(offset + i)}), 1) << i;
  }
  if (c.base_write) {
    // Once for each run: position 0 at the start and 300 on resuming. Without the second frame the
    // continued records would have no stated place.
    EXPECT_EQ(OnTheWire(received, goods::goods_payload::OverwriteStart(offset)), 1u);
    EXPECT_EQ(OnTheWire(received, goods::goods_payload::OverwriteStart(offset + 300)), 1u);
  }
  EXPECT_EQ(ByCode(rig.Base()), ByCode(built));
}

INSTANTIATE_TEST_SUITE_P(Uploads, CancelAndContinue,
                         ::testing::Values(StopCase{"AddUpdateType7", 7, false, 2048},
                                           StopCase{"BaseWriteType1", 1, true, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record refused in the middle takes no position: a continued base write
// starts at the position after the records the register took.
TEST(GoodsUpload, ContinuedBaseWriteCountsOnlyTheRecordsTaken) {
  OpsRig rig(1);
  ASSERT_TRUE(rig.ready());
  // Five goods fill positions 0 to 4, so the base write below starts at 5.
  for (int i = 0; i < 5; ++i) rig.reg.Ok("add_plu;" + std::to_string(900000 + i) + ";0;1;1;0;o;1;");
  rig.Fill(60, 1, 1);
  rig.on_progress = [&](const goods::TransferProgress& p) {
    // Set after nine answers, the refusal meets the tenth record, index 9. The position frame
    // shares command 32 but was accepted before the first report.
    if (p.sent == 9) rig.reg.sim->SetFaults({"nak=22@32"});
    if (p.sent == 10) rig.reg.sim->SetFaults({});
    if (p.sent == 30) rig.ops.Cancel();
  };
  auto first = rig.Put(true, 5);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->list.refused, 1);
  ASSERT_TRUE(first->can_continue);
  rig.on_progress = nullptr;
  ASSERT_TRUE(rig.Continue());
  const auto received = rig.reg.Received();
  EXPECT_EQ(OnTheWire(received, goods::goods_payload::OverwriteStart(5)), 1u);
  // Thirty records went out and one was refused, so 29 places were taken and the continued write
  // starts at 5 + 29 = 34. Counting sent records instead would give 35 and leave a gap.
  EXPECT_EQ(OnTheWire(received, goods::goods_payload::OverwriteStart(5 + 29)), 1u);
  const auto built = Records(rig.reg.File("Goods.bin"));
  const auto counts = rig.reg.sim->GoodsPacketCounts();
  // The refusal came before the goods base saw the record.
  for (const auto& [key, n] : counts) EXPECT_NE(key.code, built[9].Code) << n;
  for (size_t i = 0; i < built.size(); ++i) {
    if (i == 9) continue;
    // The records after the refused one move up by one place: index 8 is at 13, index 10 at 14.
    const int64_t at = 5 + static_cast<int64_t>(i) - (i > 9 ? 1 : 0);
    EXPECT_EQ(counts.count(Key{"32", built[i].Code, at}), 1u) << i;
  }
  // 5 goods from before and 60 uploaded, less the one refused.
  EXPECT_EQ(rig.Base().size(), 64u);
}

struct BreakCase {
  const char* name;
  int type;
  bool base_write;
};

// Add/update and base write both allow a packet to be sent again, as repeating a record leaves the
// same record in the base. That is why they resume at the unanswered packet, unlike the quantity
// send.
class BrokenUpload : public ::testing::TestWithParam<BreakCase> {};

// The register falls silent at packet 21: the port fails, the window is told
// to disconnect, the rest stays unsent. Reconnected, "Продовжити" starts at
// packet 21, the first one not answered.
TEST_P(BrokenUpload, ContinuedFromTheFirstPacketNotAnswered) {
  const BreakCase c = GetParam();
  OpsRig rig(c.type);
  ASSERT_TRUE(rig.ready());
  rig.Fill(40, 10, 1);
  const std::string op = c.base_write ? "32" : "30";
  rig.on_progress = [&](const goods::TransferProgress& p) {
    // Set after 20 answers, the silence begins with packet 21, index 20. The fault names the
    // command, so the frames of the upload are the ones left unanswered.
    if (p.sent == 20) rig.reg.sim->SetFaults({"silent@" + op});
  };
  const int32_t offset = 0;
  auto first = rig.Put(c.base_write, offset);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->list.port_failed);
  EXPECT_EQ(first->list.next, 20u);
  EXPECT_TRUE(first->can_continue);
  EXPECT_FALSE(rig.reg.link.PortOpen);
  // The upload reports the lost port once; the count is checked so that neither a missing nor a
  // repeated disconnect goes unnoticed.
  EXPECT_EQ(rig.reg.fb.disconnects, 1);

  // Not while the port is closed.
  EXPECT_EQ(rig.ops.Continue(), Start::kFailed);
  EXPECT_EQ(rig.reg.fb.errors.back(), link::ErrorText(link::kPortNotOpen));
  // The refused attempt must not use up the saved remainder, or there would be nothing to continue
  // once the port is open again.
  EXPECT_TRUE(rig.ops.CanContinue());

  rig.on_progress = nullptr;
  // The register has to answer again before the port is opened, as opening it talks to the
  // register.
  rig.reg.sim->SetFaults({});
  rig.reg.Run("open_port;1;115200;");
  ASSERT_TRUE(rig.reg.link.PortOpen);
  rig.reg.link.write_pause_ms = 0;
  auto rest = rig.Continue();
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->list.sent, 40);
  EXPECT_FALSE(rest->list.port_failed);

  const auto built = Records(rig.reg.File("Goods.bin"));
  const auto received = rig.reg.Received();
  const auto counts = rig.reg.sim->GoodsPacketCounts();
  for (size_t i = 0; i < built.size(); ++i) {
    const std::string data = c.base_write ? goods::goods_payload::OverwriteRecord(built[i])
                                          : goods::goods_payload::AddUpdate(built[i]);
    // The packet the register never answered went out twice; every answered one once.
    EXPECT_EQ(OnTheWire(received, data), i == 20 ? 2u : 1u) << i;
    // Packet 21 was sent twice but is counted once, because the silent register did not carry out
    // the first sending. Its position is thus the same as in an unbroken upload.
    EXPECT_EQ(counts.at(Key{op, built[i].Code, static_cast<int64_t>(offset + i)}), 1) << i;
  }
  if (c.base_write) {
    // Twenty records were answered from position 0, so the resumed write states 20 anew.
    EXPECT_EQ(OnTheWire(received, goods::goods_payload::OverwriteStart(20)), 1u);
  }
  EXPECT_EQ(ByCode(rig.Base()), ByCode(built));
}

INSTANTIATE_TEST_SUITE_P(Uploads, BrokenUpload,
                         ::testing::Values(BreakCase{"AddUpdateType10", 10, false},
                                           BreakCase{"BaseWriteType1", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quantity change sent twice would count twice: the packet lost with the
// port is named in the log and the rest continues after it.
TEST(GoodsQuantities, BrokenSendNamesTheUnansweredPacketAndSkipsIt) {
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  rig.Fill(10, 1, 1);
  ASSERT_TRUE(rig.Put());
  ASSERT_TRUE(rig.db.SetChQtyActive("2"));
  rig.on_progress = [&](const goods::TransferProgress& p) {
    // The silence begins with the fifth packet. The codes run from 1 in steps of 1, so that is
    // code 5, the one the log must name.
    if (p.sent == 4) rig.reg.sim->SetFaults({"silent@33"});
  };
  auto first = rig.Qty();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->list.port_failed);
  EXPECT_EQ(rig.LogCount("Пакет без відповіді: Код товару 5"), 1u);
  rig.on_progress = nullptr;
  rig.reg.sim->SetFaults({});
  rig.reg.Run("open_port;1;115200;");
  rig.reg.link.write_pause_ms = 0;
  auto rest = rig.Continue();
  ASSERT_TRUE(rest);
  // The lost packet counts as passed: 4 answered, 1 unanswered and 5 sent after reconnecting make
  // 10.
  EXPECT_EQ(rest->list.sent, 10);
  const auto counts = rig.reg.sim->GoodsPacketCounts();
  for (int32_t code = 1; code <= 10; ++code) {
    // The silent register did not carry packet 5 out; nothing sent it again.
    auto it = counts.find(Key{"33", code, code - 1});
    // A missing key is read as zero times. Code 5 must have no entry, and the others exactly one;
    // a 2 would mean that a quantity had been changed twice.
    EXPECT_EQ(it == counts.end() ? 0 : it->second, code == 5 ? 0 : 1) << code;
  }
}

// ------------------------------------------------------------- progress

TEST(GoodsProgress, UploadCountsDownAndRangeReadCountsUp) {
  OpsRig rig(7);
  ASSERT_TRUE(rig.ready());
  rig.Fill(500, 1, 1);
  ASSERT_TRUE(rig.Put());
  auto up = rig.Progress();
  ASSERT_EQ(up.size(), 500u);
  // Report i comes after packet i + 1. With 500 goods the first says 1 sent and 499 left, the last
  // 500 sent and 0 left.
  for (size_t i = 0; i < up.size(); ++i) {
    EXPECT_EQ(up[i].kind, goods::TransferProgress::Kind::kUpload);
    EXPECT_EQ(up[i].sent, static_cast<int64_t>(i + 1));
    EXPECT_EQ(up[i].total, 500);
    EXPECT_EQ(up[i].left, static_cast<int64_t>(499 - i));
  }
  EXPECT_EQ(up.back().seconds_left, 0);

  Await<int> read;
  ASSERT_EQ(rig.ops.StartReadToFile("1", "999999", "all.bin", read.Callback()), Start::kStarted);
  ASSERT_EQ(read.Get().value_or(-1), 0);
  auto all = rig.Progress();
  // The rig keeps the reports of the upload too, so the first 500 are skipped to get those of the
  // range read.
  std::vector<goods::TransferProgress> down(all.begin() + 500, all.end());
  ASSERT_GT(down.size(), 2u);  // a base of 35 000 bytes comes in many packets
  // Starts at the second report because each is compared with the one before. The byte count must
  // grow with each packet, so a repeated packet without new data would fail.
  for (size_t i = 1; i < down.size(); ++i) {
    EXPECT_EQ(down[i].kind, goods::TransferProgress::Kind::kRangeRead);
    EXPECT_GT(down[i].bytes, down[i - 1].bytes);
    EXPECT_EQ(down[i].packets, static_cast<int64_t>(i + 1));
  }
  // One record takes 70 bytes, so 500 goods make 35000 bytes. The record count must follow from
  // the same total.
  EXPECT_EQ(down.back().bytes, 500 * 70);
  EXPECT_EQ(down.back().records, 500);
  EXPECT_EQ(rig.LogCount("Збережено в: all.bin"), 1u);
}

// ----------------------------------------------------------- quantities

TEST(GoodsQuantities, SendChangesExactlyTheQuantities) {
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  rig.Fill(12, 17, 1);
  ASSERT_TRUE(rig.Put());
  const auto before = ByCode(rig.Base());

  // ChQty per code: a change, none, a write-off, a text the parser refuses,
  // an empty field; and a row whose code the register does not know.
  const std::map<int32_t, const char*> change = {
      {17, "2.5"}, {18, "0"}, {19, "-1.125"}, {20, "1.0001"}, {21, ""}};
  goods::GoodsTable& t = rig.db.table();
  for (int64_t i = 0; i < t.Count(); ++i) {
    goods::GoodsRow row;
    ASSERT_TRUE(t.RowAt(i, row));
    auto it = change.find(static_cast<int32_t>(*row.Int(goods::GoodsField::Code)));
    ASSERT_TRUE(t.SetText(row.id, goods::GoodsField::ChQty, it == change.end() ? "3" : it->second));
  }
  // This row passes the parser and goes out, and it is the register that refuses it. It tells a
  // refusal by the register from a text dropped before sending.
  goods::GoodsRow stranger = TestRow(99, 555555);
  stranger.SetReal(goods::GoodsField::ChQty, 1);
  ASSERT_TRUE(t.Insert(stranger));

  auto r = rig.Qty();
  ASSERT_TRUE(r);
  // 12 goods less the two refused by the parser, plus the stranger.
  EXPECT_EQ(r->list.sent, 11);
  EXPECT_EQ(r->list.refused, 1);
  EXPECT_EQ(rig.LogStarting("Код товару: 555555 Помилка ").size(), 1u);

  std::string dat, txt;
  ASSERT_TRUE(base::ReadFile(rig.reg.File("qty_out.dat"), dat));
  ASSERT_TRUE(base::ReadFile(rig.reg.File("qty_out.txt"), txt));
  // The packet carries thousandths, so 2.5 becomes 2500. The text file beside it keeps the
  // quantity as a decimal number.
  EXPECT_EQ(dat.substr(0, 10), goods::goods_payload::QtyPacket(2500, 17) + "\r\n");
  EXPECT_EQ(txt.substr(0, 8), "2.5;17;\r");
  EXPECT_NE(txt.find("-1.125;19;\r\n"), std::string::npos);
  // A text the parser refuses must be absent from the output file as well as from the wire.
  EXPECT_EQ(txt.find(";20;"), std::string::npos);

  const auto after = ByCode(rig.Base());
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [code, bytes] : before) {
    goods::GoodRec old_rec, new_rec;
    goods::GoodRec::Decode(bytes, old_rec);
    goods::GoodRec::Decode(after.at(code), new_rec);
    // Quantities in the record are in thousandths too: 3000 for the codes that got "3", 2500 for
    // code 17, -1125 for code 19, and 0 for codes 18, 20 and 21.
    int32_t delta = 3000;
    if (auto it = change.find(code); it != change.end()) {
      delta = code == 17 ? 2500 : code == 19 ? -1125 : 0;
    }
    EXPECT_EQ(new_rec.Qty, old_rec.Qty + delta) << code;
    // With the old quantity put back, the two records must be equal byte for byte, which covers
    // the other fields without naming them.
    new_rec.Qty = old_rec.Qty;
    EXPECT_EQ(new_rec.Encode(), bytes) << "only the quantity changes, code " << code;
  }
}

TEST(GoodsQuantities, ZeroOrEmptyCodeIsLoggedAndNotSent) {
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  ASSERT_TRUE(rig.db.Connect());
  goods::GoodsRow empty = TestRow(1, 1);
  empty.SetNull(goods::GoodsField::Code);
  empty.SetReal(goods::GoodsField::ChQty, 1);
  goods::GoodsRow zero = TestRow(2, 0);
  zero.SetReal(goods::GoodsField::ChQty, 1);
  // One above the largest code, 999999. An empty code is logged as 0, so the empty and the zero
  // row together give two lines of the same text.
  goods::GoodsRow big = TestRow(3, 1000000);
  big.SetReal(goods::GoodsField::ChQty, 1);
  for (const goods::GoodsRow& row : {empty, zero, big}) ASSERT_TRUE(rig.db.table().Insert(row));
  auto r = rig.Qty();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->list.sent, 0);
  EXPECT_EQ(rig.LogCount("Помилка: Код: 0"), 2u);
  EXPECT_EQ(rig.LogCount("Помилка: Код: 1000000"), 1u);
  // With no valid row left, no frame of the quantity command goes out at all.
  EXPECT_EQ(rig.reg.Received("33"), 0u);
}

// -------------------------------------------------------------- deletes

struct DeleteCase {
  const char* name;
  int mode;
  std::string code, barcode;
  int32_t first = 1, last = 999999;
  bool short_answer = true;
  std::vector<int32_t> left;           // codes in the base afterwards
  const char* file;                    // result file, or nullptr
  std::vector<std::string> log_lines;  // UTF-8, in the .log beside the file
};

// The short and the full answer are separate cases because the log differs: two totals in one, a
// line for each goods code in the other.
class GoodsDelete : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(GoodsDelete, LeavesTheBaseAndTheResultFile) {
  const DeleteCase& c = GetParam();
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  // Six goods with codes 10 to 60 and barcodes of 4820000000000 plus the code, so either field
  // picks out the same goods.
  for (int code = 10; code <= 60; code += 10) {
    rig.reg.Ok("add_plu;" + std::to_string(code) + ";0;1;1.00;" +
               std::to_string(4820000000000LL + code) + ";g" + std::to_string(code) + ";5;");
  }
  // Goods 60 sits in an open receipt: the register keeps it.
  rig.reg.Ok("Cashier_registration;1;0;");
  rig.reg.Ok("Sale_PLU;0;1;60;");

  rig.ops.DeleteMode = c.mode;
  goods::GoodsRegisterOps::DeleteInput in;
  in.code = c.code;
  in.barcode = c.barcode;
  in.first = c.first;
  in.last = c.last;
  in.short_answer = c.short_answer;
  rig.reg.fb.confirm = true;
  Await<goods::GoodsRegisterOps::DeleteResult> a;
  Start s = rig.ops.Delete(in, a.Callback());
  // The mode is cleared by the time Delete returns, even when the answer is still to come. A
  // caller must set it again before each delete.
  EXPECT_EQ(rig.ops.DeleteMode, goods::GoodsRegisterOps::kDeleteNone);
  // Deletes with a result file run on after the call and report through the callback. Those by
  // code or barcode are finished on return, so nothing is awaited for them.
  if (c.file) {
    ASSERT_EQ(s, Start::kStarted);
    auto r = a.Get();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, 0);
    EXPECT_TRUE(r->file_ok);
    std::string log;
    const std::string log_name =
        std::string(c.file).replace(std::string(c.file).size() - 3, 3, "log");
    ASSERT_TRUE(base::ReadFile(rig.reg.File(log_name), log));
    std::string expected = Cp("Видалення товарів.\r\n \r\n");
    for (const auto& l : c.log_lines) expected += Cp(l) + "\r\n";
    EXPECT_EQ(log, expected);
    EXPECT_EQ(rig.LogCount("   Збережено: " + log_name), 1u);
    EXPECT_EQ(rig.ops.CurrentFile, c.file);
  } else {
    EXPECT_EQ(s, Start::kDone);
  }
  EXPECT_EQ(rig.BaseCodes(), c.left);
}

// Error 22 is the answer for goods 60, held by the open receipt, and 0 the one for goods deleted.
// Both are turned into UTF-8 because the expected log lines are written in it.
const std::string k22 = base::Cp1251ToUtf8(link::ErrorText(22));
const std::string k0 = base::Cp1251ToUtf8(link::ErrorText(0));

// In the short range 20 to 60 five goods are asked for; 20, 30, 40 and 50 go and 60 stays, hence 4
// and 1 in the log. The range 15 to 35 has ends that are no goods codes and takes 20 and 30. The
// barcode case has blanks around the number, which must be ignored.
INSTANTIATE_TEST_SUITE_P(
    Modes, GoodsDelete,
    ::testing::Values(
        DeleteCase{"ByCode", 0, "30", "", 1, 1, true, {10, 20, 40, 50, 60}, nullptr, {}},
        DeleteCase{
            "ByBarcode", 1, "", " 4820000000040 ", 1, 1, true, {10, 20, 30, 50, 60}, nullptr, {}},
        DeleteCase{"RangeShort",
                   3,
                   "",
                   "",
                   20,
                   60,
                   true,
                   {10, 60},
                   "DltPLURange.bin",
                   {"   Число видалених записів про товари- 4",
                    "   Число не видалених записів про товари- 1"}},
        DeleteCase{"RangeFull",
                   3,
                   "",
                   "",
                   15,
                   35,
                   false,
                   {10, 40, 50, 60},
                   "DltPLURange.bin",
                   {"Код товару;Результат;", " 20; " + k0 + ";", " 30; " + k0 + ";"}},
        DeleteCase{"AllShort",
                   2,
                   "",
                   "",
                   1,
                   1,
                   true,
                   {60},
                   "DltPLUTotal.bin",
                   {"   Число видалених записів про товари- 5",
                    "   Число не видалених записів про товари- 1"}},
        DeleteCase{
            "AllFull",
            2,
            "",
            "",
            1,
            1,
            false,
            {60},
            "DltPLUTotal.bin",
            {"Код товару;Результат;", " 10; " + k0 + ";", " 20; " + k0 + ";", " 30; " + k0 + ";",
             " 40; " + k0 + ";", " 50; " + k0 + ";", " 60; " + k22 + ";"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bad fields and a mode used up by the last delete: 302, nothing sent.
TEST(GoodsDeleteRefusals, NothingIsSent) {
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  // Goods 5 with barcode 123 exist on purpose: "5;x" and "123;1" would hit them if the text were
  // read only up to the semicolon.
  rig.reg.Ok("add_plu;5;0;1;1.00;123;g;1;");
  struct Case {
    int mode;
    std::string code, barcode;
  };
  // Mode -1 is no mode chosen and 7 is not one of the delete modes, so both fail with a valid
  // code. In mode 0 the code field counts, in mode 1 the barcode.
  const Case cases[] = {{-1, "5", ""},  {0, "0", ""},     {0, "", ""},  {0, "1000000", ""},
                        {0, "5;x", ""}, {1, "", ""},      {1, "", "0"}, {1, "", "  0 "},
                        {1, "", "12a"}, {1, "", "123;1"}, {7, "5", ""}};
  for (const Case& c : cases) {
    rig.ops.DeleteMode = c.mode;
    goods::GoodsRegisterOps::DeleteInput in;
    in.code = c.code;
    in.barcode = c.barcode;
    EXPECT_EQ(rig.ops.Delete(in), Start::kFailed) << c.mode << " " << c.code << c.barcode;
    EXPECT_EQ(rig.reg.fb.errors.back(), link::ErrorText(link::kBadParams));
    // A refusal clears the mode as well, so a corrected field alone is not enough to start the
    // delete.
    EXPECT_EQ(rig.ops.DeleteMode, goods::GoodsRegisterOps::kDeleteNone);
  }
  EXPECT_EQ(rig.reg.Received("31"), 0u);
  // The next delete needs a mode again.
  goods::GoodsRegisterOps::DeleteInput in;
  in.code = "5";
  // The input is now good, but the mode was cleared by the last refusal, so it fails. Setting the
  // mode is all that makes the same input succeed.
  EXPECT_EQ(rig.ops.Delete(in), Start::kFailed);
  rig.ops.DeleteMode = goods::GoodsRegisterOps::kByCode;
  EXPECT_EQ(rig.ops.Delete(in), Start::kDone);
  EXPECT_EQ(rig.LogCount("Код товару 5 видалено"), 1u);
}

TEST(GoodsDeleteRefusals, DeclinedQuestionSendsNothing) {
  OpsRig rig(1);
  ASSERT_TRUE(rig.ready());
  for (int mode : {goods::GoodsRegisterOps::kWholeBase, goods::GoodsRegisterOps::kCodeRange}) {
    rig.ops.DeleteMode = mode;
    // The user answers no. That gives kDeclined and not kFailed, so a caller can tell a change of
    // mind from bad input.
    rig.reg.fb.confirm = false;
    goods::GoodsRegisterOps::DeleteInput in;
    in.first = 3;
    in.last = 9;
    EXPECT_EQ(rig.ops.Delete(in), Start::kDeclined);
  }
  // The questions come in the order of the loop: the whole base first, without a range, then the
  // range with its two codes.
  EXPECT_EQ(rig.reg.fb.dialogs[0].second,
            Cp("Видалення товарів. \n\rВсі товари будуть видалені! \n\rВи впевнені?"));
  EXPECT_EQ(rig.reg.fb.dialogs[1].second,
            Cp("Видалення товарів. \n\rКоди -діапазон:\n\r3 - 9\n\rВи впевнені?"));
  EXPECT_EQ(rig.LogCount("Операція скасована"), 2u);
  EXPECT_EQ(rig.reg.Received("31"), 0u);
}

// -------------------------------------------------------------- reading

TEST(GoodsRead, BadRangeTextsSendNothing) {
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  const std::pair<const char*, const char*> cases[] = {
      {"12x", "5"}, {"1", "1000000"}, {"-1", "5"}, {"1", "2;3"}};
  // Both ways of reading get the same bad texts, so each text must be logged twice. Either end of
  // the range can be the bad one.
  for (const auto& [first, last] : cases) {
    EXPECT_EQ(rig.ops.StartReadToFile(first, last, "x.bin"), Start::kFailed);
    EXPECT_EQ(rig.ops.StartReadToTable(first, last), Start::kFailed);
  }
  EXPECT_EQ(rig.LogCount("Неправильний параметр: 12x"), 2u);
  EXPECT_EQ(rig.LogCount("Неправильний параметр: 1000000"), 2u);
  EXPECT_EQ(rig.LogCount("Неправильний параметр: 2;3"), 2u);
  EXPECT_EQ(rig.reg.Received("57"), 0u);
}

TEST(GoodsRead, EmptyRangeSavesNoFileAndSaysSo) {
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  // A file of that name is there beforehand, so its absence later shows that the read removed it
  // and did not merely skip writing.
  ASSERT_TRUE(base::WriteFileAtomic(rig.reg.File("mine.bin"), "old"));
  Await<int> a;
  ASSERT_EQ(rig.ops.StartReadToFile("1", "999999", "mine.bin", a.Callback()), Start::kStarted);
  // An empty base is not an error: the result is 0, and the log tells the user that there was
  // nothing to save.
  EXPECT_EQ(a.Get().value_or(-1), 0);
  EXPECT_FALSE(base::FileExists(rig.reg.File("mine.bin")));
  EXPECT_EQ(rig.LogCount("Немає даних"), 1u);
  EXPECT_EQ(rig.LogCount("Збережено в: mine.bin"), 0u);
}

TEST(GoodsRead, ReadFileNameAsTheSaveDialogGivesIt) {
  // Blanks around the name are cut and an empty name becomes plu.bin. The last extension is
  // replaced, so "a.b.c" gives "a.b.bin"; a directory in front is kept, and "BIN" becomes lower
  // case.
  const std::pair<const char*, const char*> cases[] = {{"", "plu.bin"},
                                                       {"   ", "plu.bin"},
                                                       {" plu2 ", "plu2.bin"},
                                                       {"plu3.txt", "plu3.bin"},
                                                       {"/tmp/a/plu4.BIN", "/tmp/a/plu4.bin"},
                                                       {"a.b.c", "a.b.bin"}};
  for (const auto& [chosen, expected] : cases)
    EXPECT_EQ(goods::GoodsRegisterOps::ReadFileName(chosen), expected) << chosen;
}

// ---------------------------------------------------------- prepared file

TEST(GoodsPreparedFile, BothEntryPointsAndTheirMessages) {
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  goods::GoodRec a, b;
  a.Code = 11;
  a.Price = 100;
  a.SetName("a");
  b.Code = 12;
  b.Price = 200;
  b.SetName("b");
  ASSERT_TRUE(base::WriteFileAtomic(rig.reg.File("goods.bin"), a.Encode() + b.Encode()));
  // One record of 70 bytes and one byte more: 71 is not a multiple of the record size, so the file
  // is refused, with its size in the message.
  ASSERT_TRUE(base::WriteFileAtomic(rig.reg.File("goods1.bin"), a.Encode() + "x"));
  ASSERT_TRUE(base::WriteFileAtomic(rig.reg.File("goods0.bin"), ""));
  const std::string good = rig.reg.File("goods.bin"), odd = rig.reg.File("goods1.bin");

  goods::WriteDialogData d;
  EXPECT_TRUE(rig.ops.PrepareFileSend(good, goods::PreparedFileCaller::kSendFileButton, d));
  EXPECT_EQ(d.PreparedCount, 2);
  // A fresh dialog, so that the count of 2 from the button's call cannot remain. The menu reports
  // the count in a message and leaves the field at 0.
  d = goods::WriteDialogData{};
  EXPECT_TRUE(rig.ops.PrepareFileSend(good, goods::PreparedFileCaller::kSendPreparedMenu, d));
  EXPECT_EQ(rig.reg.fb.dialogs.back(), std::make_pair(2, Cp("Кількість товарів для каси:: 2")));
  EXPECT_EQ(d.PreparedCount, 0);

  EXPECT_FALSE(rig.ops.PrepareFileSend(odd, goods::PreparedFileCaller::kSendFileButton, d));
  // The two callers' messages differ by one blank before the path, and both forms are kept as they
  // are.
  EXPECT_EQ(rig.reg.fb.dialogs.back().second, Cp("Неправильний файл ") + odd + "; fs=71");
  EXPECT_FALSE(rig.ops.PrepareFileSend(odd, goods::PreparedFileCaller::kSendPreparedMenu, d));
  EXPECT_EQ(rig.reg.fb.dialogs.back().second, Cp("Неправильний файл") + odd + "; fs=71");
  // The good file was prepared before this, so an empty list shows that a refused file also leaves
  // none of the earlier packets to be sent.
  EXPECT_TRUE(rig.ops.PacketList.empty());
  EXPECT_FALSE(rig.ops.PrepareFileSend(rig.reg.File("goods0.bin"),
                                       goods::PreparedFileCaller::kSendFileButton, d));
  EXPECT_EQ(rig.reg.fb.dialogs.back(), std::make_pair(1, std::string("No Data")));
  EXPECT_FALSE(rig.ops.PrepareFileSend(rig.reg.File("none.bin"),
                                       goods::PreparedFileCaller::kSendFileButton, d));
  EXPECT_EQ(rig.reg.fb.dialogs.back(), std::make_pair(1, Cp("Файл не знайдено")));

  // Has to be prepared again, because the refused files before it left no packets to write.
  ASSERT_TRUE(rig.ops.PrepareFileSend(good, goods::PreparedFileCaller::kSendFileButton, d));
  d.Execute(false, 0);
  auto r = rig.Write(d);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->list.sent, 2);
  EXPECT_EQ(ByCode(rig.Base()), ByCode({a, b}));
}

// -------------------------------------------------------- base parameters

TEST(GoodsBaseParams, WrittenAndReadBackOnBothFamilies) {
  for (int type : {1, 10}) {
    OpsRig rig(type);
    ASSERT_TRUE(rig.ready());
    rig.reg.Ok("add_plu;5;0;1;1.00;123;g;1;");
    goods::GoodsRegisterOps::BaseParams p;
    ASSERT_EQ(rig.ops.GetBaseParams(p), 0) << type;
    EXPECT_EQ(p.goods_count, "1");
    // The capacity comes from the table of model traits, so it differs between models, while the
    // count must reflect the one goods added above.
    EXPECT_EQ(p.goods_capacity, std::to_string(link::TraitsOf(type).max_goods));
    EXPECT_FALSE(p.recount_disabled);
    p.recount_disabled = true;
    p.first_code = 100;
    p.last_code = 250;
    ASSERT_EQ(rig.ops.SetBaseParams(p), 0);
    // Read into a separate object, so that the values checked come from the register and not from
    // what was just set in p.
    goods::GoodsRegisterOps::BaseParams q;
    ASSERT_EQ(rig.ops.GetBaseParams(q), 0);
    EXPECT_TRUE(q.recount_disabled);
    EXPECT_EQ(q.first_code, 100);
    EXPECT_EQ(q.last_code, 250);
    q.recount_disabled = false;
    ASSERT_EQ(rig.ops.SetBaseParams(q), 0);
    // Here p still holds true from the earlier write, so a false flag proves that it was read
    // anew. The flag is thus tested in both directions.
    ASSERT_EQ(rig.ops.GetBaseParams(p), 0);
    EXPECT_FALSE(p.recount_disabled);
  }
}

TEST(GoodsBaseParams, FirstFailureStopsAndAPortFailureDisconnects) {
  OpsRig rig(10);
  ASSERT_TRUE(rig.ready());
  rig.reg.sim->SetFaults({"nak=21@00"});
  goods::GoodsRegisterOps::BaseParams p;
  const size_t before = rig.reg.Received().size();
  // The write of table 15 refused: table 26 is not written.
  int r = rig.ops.SetBaseParams(p);
  EXPECT_NE(r, 0);
  EXPECT_EQ(rig.reg.fb.errors.back(), link::ErrorText(r));
  // Exactly one more frame than before: the refused one. A write that went on after the refusal
  // would leave the parameters half changed.
  EXPECT_EQ(rig.reg.Received().size(), before + 1);

  // Without a command after it, the silence applies to whatever is sent.
  rig.reg.sim->SetFaults({"silent"});
  EXPECT_EQ(rig.ops.GetBaseParams(p), link::kPortError);
  // One in total, so the refusal earlier in the test did not disconnect. A register that answers
  // with an error keeps its port; a lost answer closes it.
  EXPECT_EQ(rig.reg.fb.disconnects, 1);
  EXPECT_EQ(rig.reg.fb.errors.back(), link::ErrorText(link::kPortError));
}

}  // namespace
}  // namespace k720::test
