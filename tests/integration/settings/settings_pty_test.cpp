// The settings and receipt pages against the virtual register over a real
// pseudo-terminal: what a page writes is what it reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/cp1251.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "settings/receipt_sheet.h"
#include "settings/settings_sheet.h"
#include "sim/virtual_register.h"
#include "support/block_feedback.h"
#include "support/bytes.h"
#include "support/sim_register.h"

namespace k720::test {
namespace {

using Strings = std::vector<std::string>;

// Derives from SimLine, which brings the simulated register, the link, the interpreter and the
// feedback log. Tests check started first and then call Connect before they build a sheet on
// interp.
struct Bench : SimLine<BlockFeedback> {
  explicit Bench(int type, std::vector<std::string> faults = {})
      : SimLine(Options(type, std::move(faults))) {}
  // open_port refuses types 4 and 5; port_open and wof reach them.
  bool Connect(int type) {
    std::string reply;
    if (type == 4 || type == 5) {
      if (interp.Run("port_open;1;115200;", reply) != link::kOk) return false;
      // The result of wof is not looked at here; the comparison of link.ModelType below decides
      // whether the connection counts.
      interp.Run("wof;" + std::to_string(type) + ";", reply);
    } else if (interp.Run("open_port;1;115200;", reply) != link::kOk) {
      return false;
    }
    return link.ModelType == type;
  }
  // Frames the register got that write table t.
  int WritesTo(int32_t table) const {
    int n = 0;
    // The size test comes first so that substr has four bytes to take. Table 9 matches the bytes
    // "00" 09 00 00 00; the row index that follows is ignored, so writes to different rows of one
    // table add up.
    for (const std::string& c : sim->ReceivedCommands())
      n += c.size() >= 6 && c.compare(0, 2, "00") == 0 && c.substr(2, 4) == Le(table, 4);
    return n;
  }
  // Matches a whole command, not a prefix: an expected name must carry its padding, and a frame
  // with extra bytes behind it does not count.
  bool Received(const std::string& data) const {
    // A local copy, so that begin and end belong to the same vector.
    Strings all = sim->ReceivedCommands();
    return std::find(all.begin(), all.end(), data) != all.end();
  }

};

// Fills the page with values that differ from row to row, so that a row stored in the wrong place
// shows up in the comparison. The caller must pass no more cashiers than the array holds.
void FillSettings(settings::SettingsSheet& s, int cashiers) {
  s.dattim.dattime.datestr = "15.06.2031";
  s.dattim.dattime.timestr = "10:20:30";
  s.dattim.cb_dateset = s.dattim.cb_timeset = true;
  s.surdisc.discsurch = {"1250", "1", "75", "0"};
  // Payment rows 1 to 3 stay untouched. The flags vary by row: row 4 has pay and in, row 6 has
  // pay, return and in, row 8 has pay, in and out.
  for (int k = 4; k <= 8; ++k) {
    settings::OnePayment& p = s.payments.payments.row[k - 1];
    // The semicolon is also the separator of interpreter commands, so the names here and below
    // show that it survives the trip as text.
    p.Paymnt1 = Cp("Бонус;") + Cp("ґ") + std::to_string(k);
    p.PayEnabled = settings::Bit(k % 2 == 0);
    p.RetEnabled = settings::Bit(k % 3 == 0);
    p.InEnabled = "1";
    p.OutEnabled = settings::Bit(k == 8);
    p.factor = std::to_string(k);
    p.divider = "100";
  }
  s.payments.payments.combipay = "1";
  s.cashiers.cashiersN.CashrsNumEnbl = "5";
  for (int r = 1; r <= cashiers; ++r)
    s.cashiers.cashiersN.cashier[r - 1] = {Cp("Касир; Їжак ") + std::to_string(r),
                                           std::to_string(1000 + r)};
  for (int k = 1; k <= 64; ++k)
    s.departments.departm_rec.dept[k - 1] = Cp("Відділ №;") + std::to_string(k);
  // Replaces the numbered name of department 2 with one that leaves no room for padding.
  s.departments.departm_rec.dept[1] = Cp("АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУ");  // all 24 bytes
  s.pwd.pwd = {"4321", "87654"};
}

class SettingsRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(SettingsRoundTrip, WhatThePageWritesItReadsBack) {
  const int type = GetParam();
  Bench b(type);
  ASSERT_TRUE(b.started);
  ASSERT_TRUE(b.Connect(type));
  settings::SettingsSheet out(b.interp);
  // Taken from the page after connecting, so the fill and the comparison further down cover the
  // same rows.
  const int n = out.cashiers.Rows();
  FillSettings(out, n);
  out.page.ToggleAll();
  // The last log entry explains a failure; the empty check is needed because back() on an empty
  // log is undefined.
  ASSERT_EQ(out.page.Send(), link::kOk) << (b.fb.log.empty() ? "" : b.fb.log.back());
  EXPECT_TRUE(b.fb.errors.empty());

  // A second, fresh sheet: its values can only come from the register, not from what was typed
  // into the first.
  settings::SettingsSheet in(b.interp);
  in.page.ToggleAll();
  ASSERT_EQ(in.page.Get(), link::kOk) << (b.fb.log.empty() ? "" : b.fb.log.back());
  EXPECT_EQ(in.dattim.dattime.datestr, "15.06.2031");
  // The register's clock keeps running after the write, so the time may be up to half a minute
  // later. Comparing as text works because both sides are zero-padded HH:MM:SS.
  EXPECT_GE(in.dattim.dattime.timestr, "10:20:30");
  EXPECT_LT(in.dattim.dattime.timestr, "10:21:00");
  // FillSettings never sets this date, so it is the register's own.
  EXPECT_EQ(in.dattim.dattime.Srvdate, "31.12.2030");
  EXPECT_EQ(in.surdisc.discsurch, out.surdisc.discsurch);
  for (int k = 4; k <= 8; ++k)
    EXPECT_EQ(in.payments.payments.row[k - 1], out.payments.payments.row[k - 1]) << k;
  EXPECT_EQ(in.payments.payments.combipay, "1");
  EXPECT_EQ(in.cashiers.cashiersN.CashrsNumEnbl, "5");
  for (int r = 1; r <= n; ++r)
    EXPECT_EQ(in.cashiers.cashiersN.cashier[r - 1], out.cashiers.cashiersN.cashier[r - 1]) << r;
  EXPECT_EQ(in.departments.departm_rec, out.departments.departm_rec);
  EXPECT_EQ(in.pwd.pwd, out.pwd.pwd);
  // Names travel as their 24 bytes, padded with zero bytes.
  EXPECT_TRUE(b.Received(D("00", 1, 0) + Cp("Відділ №;1") + std::string(14, '\0')));
  EXPECT_TRUE(b.Received(D("00", 1, 1) + Cp("АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУ")));
  // The name is 13 bytes in CP1251, and 11 zero bytes bring it to 24. The frame ends there, so the
  // cashier's number is not part of it.
  EXPECT_TRUE(b.Received(D("00", 3, 0) + Cp("Касир; Їжак 1") + std::string(11, '\0')));
  // The departments' short time-outs are gone again.
  std::string reply;
  // Sent without values, the command changes nothing here and its reply carries the time-outs in
  // force, which must equal the ones the link saved.
  b.interp.Run("set_readtimeouts;", reply);
  EXPECT_EQ(reply, "0;" + std::to_string(b.link.SavedTotalTimeout) + ";" +
                       std::to_string(b.link.SavedInterTimeout) + ";");
}

// The flags argument picks one of two opposite settings, so that across both runs each flag is
// seen set and clear.
void FillReceipt(settings::ReceiptSheet& p, bool flags) {
  for (int i = 1; i <= 12; ++i)
    p.header.rcpthead.line[i - 1] = {Cp("Рядок; заголовка ") + std::to_string(i),
                                     std::to_string(i % 4), settings::Bit(i % 2 == 1)};
  p.header.rcpthead.line[6].HdMsg = Cp("ТОВ \"Їжачок; ґудзик\"");
  for (int i = 1; i <= 10; ++i)
    p.bottom.rcptbottom.msg[i - 1] = {Cp("Дякуємо; ") + std::to_string(i),
                                      i % 2 ? Cp("Друга лінія ") + std::to_string(i) : "",
                                      std::to_string((i + 1) % 4)};
  // The empty first line must still take up its place, or the second line would move into it; the
  // frame check in the test looks for this.
  p.bottom.rcptbottom.msg[2] = {"", Cp("Тільки другий рядок"), "2"};
  // Both lines at their full 32 characters, so nothing is padded.
  p.bottom.rcptbottom.msg[3] = {std::string(32, 'A'), std::string(32, 'B'), "3"};
  p.bottom.rcptbottom.ActMsg = flags ? "10" : "3";  // "-", or message 4
  p.rcptother = {"7",
                 "1234.56",
                 settings::Bit(flags),
                 settings::Bit(!flags),
                 Cp("Коментар; тест"),
                 settings::Bit(flags)};
}

INSTANTIATE_TEST_SUITE_P(Types, SettingsRoundTrip, ::testing::Values(8, 10),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "Type" + std::to_string(i.param);
                         });

// The journal-font flag goes through table 18 row 2 on types 7-11 and table 19
// row 1 on types 1-6; with the other flag set the other way round, each read
// shows that it came from its own table.
struct ReceiptCase {
  int type;
  // The index counts from 0: table 18 row 2 is index 1, table 19 row 1 is index 0.
  int32_t table, index;  // where the journal-font flag goes
  bool flags;
};

class ReceiptRoundTrip : public ::testing::TestWithParam<ReceiptCase> {};

TEST_P(ReceiptRoundTrip, WhatThePageWritesItReadsBack) {
  const ReceiptCase c = GetParam();
  Bench b(c.type);
  ASSERT_TRUE(b.started);
  ASSERT_TRUE(b.Connect(c.type));
  settings::ReceiptSheet out(b.interp);
  FillReceipt(out, c.flags);
  out.page.ToggleAll();
  ASSERT_EQ(out.page.Send(), link::kOk) << (b.fb.log.empty() ? "" : b.fb.log.back());

  settings::ReceiptSheet in(b.interp);
  in.page.ToggleAll();
  ASSERT_EQ(in.page.Get(), link::kOk) << (b.fb.log.empty() ? "" : b.fb.log.back());
  EXPECT_EQ(in.header.rcpthead, out.header.rcpthead);
  EXPECT_EQ(in.bottom.rcptbottom, out.bottom.rcptbottom);
  EXPECT_EQ(in.rcptother, out.rcptother);
  // The journal-font flag is filled with the opposite of flags, so a case with flags set expects a
  // zero byte here.
  EXPECT_TRUE(b.Received(D("00", c.table, c.index) + static_cast<char>(!c.flags)));
  EXPECT_TRUE(b.Received(D("00", 11, 0) + static_cast<char>(c.flags ? 10 : 3)));
  // Closing message 3: 32 blanks, then its second line.
  EXPECT_TRUE(b.Received(D("00", 10, 2) + std::string(32, ' ') + Cp("Тільки другий рядок") +
                         std::string(13, '\0')));
}

INSTANTIATE_TEST_SUITE_P(
    Types, ReceiptRoundTrip,
    ::testing::Values(ReceiptCase{8, 18, 1, true}, ReceiptCase{8, 18, 1, false},
                      ReceiptCase{4, 19, 0, true}, ReceiptCase{4, 19, 0, false},
                      ReceiptCase{10, 18, 1, true}, ReceiptCase{10, 18, 1, false}),
    [](const ::testing::TestParamInfo<ReceiptCase>& i) {
      // Each type occurs twice, so the suffix keeps the test names unique, as in Type8Set and
      // Type8Clear.
      return "Type" + std::to_string(i.param.type) + (i.param.flags ? "Set" : "Clear");
    });

TEST(VatPty, TheTestModeWriteIsReadBack) {
  // The page has five rows, but type 4 is checked for four levies and type 10 for five; both for
  // four VAT rates.
  const struct {
    int type;
    int vats, levies;
  } cases[] = {{4, 4, 4}, {10, 4, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Bench b(c.type);
    ASSERT_TRUE(b.started);
    ASSERT_TRUE(b.Connect(c.type));
    settings::SettingsSheet s(b.interp);
    ASSERT_EQ(s.tax.Read(), link::kOk);
    // A copy, because v below refers to the live record, which the next Read overwrites.
    settings::VatRecord before = s.tax.vat;
    settings::VatRecord& v = s.tax.vat;
    v.cbvatincl = "0";
    v.cbaddtax = "1";
    v.cbalgaddtax = "1";
    for (int k = 1; k <= 5; ++k) {
      // Row 1 gets a VAT rate of "3,50" and a levy of "1,10", row 5 gets "15,50" and "1,50".
      v.rate[k - 1].vat = std::to_string(k * 3) + ",50";
      v.rate[k - 1].tax = "1," + std::to_string(k) + "0";
      v.rate[k - 1].addtaxname = Cp("Збір ґ") + std::to_string(k);
    }
    s.tax.cb_VATput = true;
    ASSERT_EQ(s.tax.Write(), link::kOk) << (b.fb.log.empty() ? "" : b.fb.log.back());
    // Kept before reading back; comparing v with itself would prove nothing.
    settings::VatRecord sent = v;
    ASSERT_EQ(s.tax.Read(), link::kOk);
    EXPECT_NE(v.vatrecnum, before.vatrecnum) << "a new tax record";
    EXPECT_EQ(v.cbvatincl, "0");
    EXPECT_EQ(v.cbaddtax, "1");
    EXPECT_EQ(v.cbalgaddtax, "1");
    for (int k = 1; k <= c.vats; ++k) EXPECT_EQ(v.rate[k - 1].vat, sent.rate[k - 1].vat) << k;
    for (int k = 1; k <= c.levies; ++k) {
      EXPECT_EQ(v.rate[k - 1].tax, sent.rate[k - 1].tax) << k;
      EXPECT_EQ(v.rate[k - 1].addtaxname, sent.rate[k - 1].addtaxname) << k;
    }
    EXPECT_EQ(v.row6, c.type >= 7);
  }
}

// Sends the page with a fault on table writes: the date, which goes by another command, has
// already arrived, the first payment row fails, and nothing after it may be sent.
TEST(SettingsPagePty, ARegisterErrorInThePaymentTypesLeavesTheLaterBlocksUnsent) {
  // "00" is every table write: the payment types are the first block that writes one.
  const struct {
    std::string fault;
    int code;
  } cases[] = {{"nak=14@00", 14}, {"silent@00", link::kPortError}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    Bench b(8, {c.fault});
    ASSERT_TRUE(b.started);
    ASSERT_TRUE(b.Connect(8));
    settings::SettingsSheet s(b.interp);
    FillSettings(s, 32);
    s.page.ToggleAll();
    // Has to follow ToggleAll, which selects this block along with the others.
    s.page.SetSelected(settings::SettingsSheet::kSurDisc, false);
    EXPECT_EQ(s.page.Send(), c.code);
    // Day 15, month 6 and the year 2031 in two bytes: the date sent before the failure stays in
    // the register's record of commands.
    EXPECT_TRUE(b.Received("92" + std::string("\x0F\x06", 2) + Le(2031, 2)));
    // One frame out of the five filled rows: sending stops at the first failure, and a repeated
    // frame would be counted too.
    EXPECT_EQ(b.WritesTo(9), 1) << "row 4 only";
    for (int32_t later : {4, 3, 2, 1, 5, 33}) EXPECT_EQ(b.WritesTo(later), 0) << later;
    // A refusal by the register leaves the port open, while silence counts as a port error, which
    // disconnects once and closes it.
    EXPECT_EQ(b.fb.disconnects, c.code == link::kPortError ? 1 : 0);
    EXPECT_EQ(b.link.PortOpen, c.code != link::kPortError);
  }
}

}  // namespace
}  // namespace k720::test
