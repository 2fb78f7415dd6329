// The settings page's blocks over the scripted register: the frames each read and
// write sends, what a reply fills in, and how failures are reported.
#include <gtest/gtest.h>

#include "link/args.h"
#include "link/result_codes.h"
#include "settings/cashiers_block.h"
#include "settings/date_time_block.h"
#include "settings/departments_block.h"
#include "settings/disc_surch_block.h"
#include "settings/passwords_block.h"
#include "settings/payments_block.h"
#include "settings/settings_texts.h"
#include "support/settings_fixture.h"

namespace k720::test {
namespace {

using Strings = std::vector<std::string>;

// The arguments run from hours to seconds, but the register's reply starts with the seconds.
// Clock(3, 4, 5, 9, 8, 2023) gives the bytes 5, 4, 3, 9, 8 and then the year in two bytes.
std::string Clock(int h, int mi, int s, int d, int mo, int y) {
  return std::string{static_cast<char>(s), static_cast<char>(mi), static_cast<char>(h),
                     static_cast<char>(d), static_cast<char>(mo)} +
         Le(y, 2);
}

// --- date and time ---

TEST(DateTimeBlock, ReadFillsTheClockAndTheServiceDate) {
  // The register has no separate mark for "no service date": 01.01.2000 stands for it and is shown
  // as "-".
  const struct {
    uint16_t packed;
    std::string shown;
  } cases[] = {{link::args::PackDate(15, 6, 2024), "15.06.2024"},
               {link::args::PackDate(1, 1, 2000), "-"}};  // the register's empty date
  for (const auto& c : cases) {
    ScriptedRig r;
    settings::DateTimeBlock b(r.io);
    r.AnswerAck(Clock(3, 4, 5, 9, 8, 2023));
    r.AnswerAck(Le(c.packed, 2));
    EXPECT_EQ(b.Read(), link::kOk);
    EXPECT_EQ(b.dattime.datestr, "09.08.2023");
    EXPECT_EQ(b.dattime.timestr, "03:04:05");
    EXPECT_EQ(b.dattime.Srvdate, c.shown);
    // The clock is asked for first, with its own command; the service date comes from a table
    // afterwards.
    EXPECT_EQ(r.Sent(), (Strings{"91", D("01", 16, 0)}));
  }
}

TEST(DateTimeBlock, AClockThatDoesNotParseKeepsThePickers) {
  ScriptedRig r;
  settings::DateTimeBlock b(r.io);
  // Recognisable values, to prove that a rejected reply leaves both pickers alone, even though its
  // time part was valid.
  b.dattime.datestr = "01.02.2003";
  b.dattime.timestr = "04:05:06";
  r.AnswerAck(Clock(3, 4, 5, 9, 13, 2023));  // month 13
  EXPECT_EQ(b.Read(), link::kDataError);
  EXPECT_EQ(b.dattime.datestr, "01.02.2003");
  EXPECT_EQ(b.dattime.timestr, "04:05:06");
  ASSERT_EQ(r.fb.errors.size(), 1u);
  // The message shows the date as it was received, with month 13, so the user sees what the
  // register holds.
  EXPECT_EQ(r.fb.errors[0],
            settings::SettingsString(settings::SettingsText::kBadDate) + "09.13.2023");
  EXPECT_EQ(r.Sent().size(), 1u) << "the service date is not asked for";
}

TEST(DateTimeBlock, WriteSendsWhatIsTicked) {
  // Differs from the pickers in every part, so a frame shows which of the two sources it was built
  // from.
  const base::LocalClock pc{2024, 3, 7, 22, 33, 44};
  const struct {
    // The timer flag matters only together with the time flag. It replaces the picker's 06:07:08
    // by the PC's 22:33:44, sent seconds first as 2C 21 16.
    bool date, time, timer;
    Strings sent;
  } cases[] = {
      {false, false, false, {}},
      {true, false, false, {"92" + std::string("\x05\x0B", 2) + Le(2025, 2)}},
      {false, true, false, {"90" + std::string("\x08\x07\x06", 3)}},
      // The PC's time at the start of the write, whatever the picker shows.
      {false, true, true, {"90" + std::string("\x2C\x21\x16", 3)}},
      {true,
       true,
       false,
       {"92" + std::string("\x05\x0B", 2) + Le(2025, 2), "90" + std::string("\x08\x07\x06", 3)}},
  };
  for (const auto& c : cases) {
    ScriptedRig r;
    settings::DateTimeBlock b(r.io);
    // The block takes the PC's time through this function, so a fixed one makes the expected bytes
    // repeatable.
    b.clock = [&] { return pc; };
    b.dattime.datestr = "05.11.2025";
    b.dattime.timestr = "06:07:08";
    b.cb_dateset = c.date;
    b.cb_timeset = c.time;
    b.cb_timer = c.timer;
    // Enough for the largest case; the others leave answers unused.
    r.AnswerWrites(2);
    EXPECT_EQ(b.Write(), link::kOk);
    EXPECT_EQ(r.Sent(), c.sent);
    // The success text stands for the date not written and for the time written.
    EXPECT_EQ(r.fb.NoErrors(), int{!c.date} + int{c.time});
  }
}

TEST(DateTimeBlock, ARefusedDateStopsBeforeTheTime) {
  ScriptedRig r;
  settings::DateTimeBlock b(r.io);
  b.cb_dateset = b.cb_timeset = true;
  // The date goes first, so this refusal answers the date frame and the time frame is never sent.
  r.AnswerNak(21);
  EXPECT_EQ(b.Write(), 21);
  EXPECT_EQ(r.Sent().size(), 1u);
  ASSERT_EQ(r.fb.errors.size(), 1u);
  EXPECT_EQ(r.fb.errors[0], link::ErrorText(21));
  // A refusal is an answer, so the connection stays; only a port failure ends it.
  EXPECT_EQ(r.fb.disconnects, 0);
}

// --- discount and surcharge ---

TEST(DiscSurchBlock, ReadAndWrite) {
  ScriptedRig r;
  settings::DiscSurchBlock b(r.io);
  // Two 4-byte rates in one reply, the surcharge first. They are shown as they come, 1250 as
  // "1250", with no decimal point put in.
  r.AnswerAck(Le(1250, 4) + Le(300, 4));
  r.AnswerAck(std::string("\x00\x01", 2));
  EXPECT_EQ(b.Read(), link::kOk);
  EXPECT_EQ(b.discsurch.Surch, "1250");
  EXPECT_EQ(b.discsurch.Discnt, "300");
  EXPECT_EQ(b.discsurch.SurchEnabled, "0");
  EXPECT_EQ(b.discsurch.DiscntEnabled, "1");
  // A read uses row -1 where the write below uses 2 for the same two tables.
  EXPECT_EQ(r.Sent(), (Strings{D("01", 6, -1), D("01", 7, -1)}));

  r.port.writes.clear();
  b.discsurch.Surch = "9999";
  b.discsurch.SurchEnabled = "1";
  r.AnswerWrites(2);
  EXPECT_EQ(b.Write(), link::kOk);
  // The discount was not edited, yet its 300 goes out again: both rates share one frame, so the
  // write needs the values left by the read.
  EXPECT_EQ(r.Sent(), (Strings{D("00", 6, 2) + Le(9999, 4) + Le(300, 4),
                               D("00", 7, 2) + std::string("\x01\x01", 2)}));
}

TEST(DiscSurchBlock, ANonNumericRateEndsTheRead) {
  ScriptedRig r;
  settings::DiscSurchBlock b(r.io);
  // The reply does hold a valid first value, 5. That "7" survives shows that the surcharge is not
  // stored until the second value has been read too.
  b.discsurch.Surch = "7";
  r.AnswerAck(Le(5, 4));  // one value only: the reply has no field 2
  EXPECT_NE(b.Read(), link::kOk);
  EXPECT_EQ(b.discsurch.Surch, "7");
  // The flags in table 7 are not asked for after the failure.
  EXPECT_EQ(r.Sent().size(), 1u);
}

// --- passwords ---

TEST(PasswordsBlock, WritesTheTextsWithoutTheirBlanks) {
  ScriptedRig r;
  settings::PasswordsBlock b(r.io);
  // Blanks and tabs at either end are removed before the text is turned into a 4-byte number.
  b.pwd.srvpwd = "  123 ";
  b.pwd.admpwd = "\t4567";
  r.AnswerWrites(2);
  EXPECT_EQ(b.Write(), link::kOk);
  EXPECT_EQ(r.Sent(), (Strings{D("00", 5, 0) + Le(123, 4), D("00", 33, 0) + Le(4567, 4)}));
}

TEST(PasswordsBlock, ASemicolonCannotSmuggleAnotherValue) {
  ScriptedRig r;
  settings::PasswordsBlock b(r.io);
  b.pwd.srvpwd = "12;34";  // unescaped, the register would get 12
  b.pwd.admpwd = "1";
  EXPECT_EQ(b.Write(), link::kBadParams);
  // The second password is valid, but it is not sent either.
  EXPECT_TRUE(r.Sent().empty());
}

TEST(PasswordsBlock, ReadFillsBoth) {
  ScriptedRig r;
  settings::PasswordsBlock b(r.io);
  r.AnswerAck(Le(111, 4));
  // The value is signed: four bytes holding -2 are shown as "-2", not as a large positive number.
  r.AnswerAck(Le(-2, 4));
  EXPECT_EQ(b.Read(), link::kOk);
  EXPECT_EQ(b.pwd.srvpwd, "111");
  EXPECT_EQ(b.pwd.admpwd, "-2");
}

// --- cashiers ---

std::string Names(int n, const std::string& prefix) {
  std::string p;
  for (int i = 1; i <= n; ++i) p += Pad(prefix + std::to_string(i), 24);
  return p;
}

TEST(CashiersBlock, ReadSendsTheModelsRowCountAndFillsThatMany) {
  // Type 7 has 32 cashiers and the other two types 8; both the requested count and the number of
  // rows filled depend on it.
  const struct {
    int type;
    int rows;
  } cases[] = {{1, 8}, {7, 32}, {10, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ScriptedRig r(c.type);
    settings::CashiersBlock b(r.io);
    // For 8 rows the mark sits just past the last one and must survive. With 32 rows no such row
    // is used, so the mark goes into row 0, where the read overwrites it.
    b.cashiersN.cashier[c.rows == 8 ? 8 : 0].Cashr1 = "untouched";
    r.AnswerChunked(Names(c.rows, Cp("Касир ")));
    std::string pwds;
    // Passwords run from 1001, so row 32 must show 1032. A shift by one row between names and
    // passwords would be noticed.
    for (int i = 1; i <= c.rows; ++i) pwds += Le(1000 + i, 4);
    r.AnswerChunked(pwds);
    EXPECT_EQ(b.ReadNames(), link::kOk);
    // Two requests, names before passwords, each for the model's full count.
    EXPECT_EQ(r.Sent(), (Strings{D("01", 3, c.rows), D("01", 2, c.rows)}));
    EXPECT_EQ(b.cashiersN.cashier[0].Cashr1, Cp("Касир 1"));
    EXPECT_EQ(b.cashiersN.cashier[c.rows - 1].Cashr1, Cp("Касир ") + std::to_string(c.rows));
    EXPECT_EQ(b.cashiersN.cashier[c.rows - 1].pwd1, std::to_string(1000 + c.rows));
    if (c.rows == 8) {
      EXPECT_EQ(b.cashiersN.cashier[8].Cashr1, "untouched");
    }
  }
}

TEST(CashiersBlock, ReadCountIsLimitedByTheModel) {
  // The answer is forced into the range from 1 to the model's limit: 20 stays 20 on type 7 but
  // becomes 8 on type 1, and 0 becomes 1.
  const struct {
    int type, answer;
    std::string shown;
  } cases[] = {{7, 20, "20"}, {1, 20, "8"}, {10, 32, "8"}, {8, 32, "32"}, {1, 0, "1"}};
  for (const auto& c : cases) {
    ScriptedRig r(c.type);
    settings::CashiersBlock b(r.io);
    r.AnswerAck(std::string(1, static_cast<char>(c.answer)));
    EXPECT_EQ(b.ReadCount(), link::kOk);
    EXPECT_EQ(b.cashiersN.CashrsNumEnbl, c.shown);
    EXPECT_EQ(r.Sent(), Strings{D("01", 4, 0)});
  }
}

TEST(CashiersBlock, WriteNamesSendsRawFramesThenThePasswords) {
  ScriptedRig r(1);
  settings::CashiersBlock b(r.io);
  for (int i = 0; i < 8; ++i) {
    b.cashiersN.cashier[i].Cashr1 = Cp("Іванна; ") + std::to_string(i + 1);
    b.cashiersN.cashier[i].pwd1 = std::to_string(10 + i);
  }
  b.cashiersN.cashier[0].Cashr1 = std::string(30, 'N');  // cut to 24
  b.cashiersN.cashier[2].pwd1 = "abc";                   // not a number: 0
  // Eight frames with one name each, and a single ninth frame that carries all the passwords.
  r.AnswerWrites(9);
  EXPECT_EQ(b.WriteNames(), link::kOk);
  Strings want;
  for (int i = 0; i < 8; ++i)
    want.push_back(D("00", 3, i) + Pad(b.cashiersN.cashier[i].Cashr1, 24));
  // The password frame names the number of rows, 8, where a name frame carries its row index; 8 *
  // 4 = 32 bytes of values follow.
  std::string pwds = D("00", 2, 8);
  for (int i = 0; i < 8; ++i) pwds += Le(i == 2 ? 0 : 10 + i, 4);
  // A password that is no number neither stops the write nor raises an error: row 2 simply goes as
  // 0.
  want.push_back(pwds);
  EXPECT_EQ(r.Sent(), want);
  EXPECT_TRUE(r.fb.errors.empty());
}

TEST(CashiersBlock, ARefusedFrameEndsTheWrite) {
  // A refused name: no password frame. A refused password frame is a failure too.
  const struct {
    int refused_at;  // 0-based frame
    size_t sent;
  } cases[] = {{3, 4}, {8, 9}};
  for (const auto& c : cases) {
    ScriptedRig r(1);
    settings::CashiersBlock b(r.io);
    r.AnswerWrites(c.refused_at);
    r.AnswerNak(36);
    EXPECT_EQ(b.WriteNames(), 36);
    EXPECT_EQ(r.Sent().size(), c.sent);
    // The code also stays on the link, not only in the return value.
    EXPECT_EQ(r.link.LastError, 36);
  }
}

TEST(CashiersBlock, APortFailureInTheNamesDisconnects) {
  ScriptedRig r(1);
  settings::CashiersBlock b(r.io);
  // The third name gets no answer. Unlike a refusal, this closes the port, and the window is told
  // exactly once.
  r.AnswerWrites(2);  // then silence
  EXPECT_EQ(b.WriteNames(), link::kPortError);
  EXPECT_EQ(r.Sent().size(), 3u);
  EXPECT_FALSE(r.link.PortOpen);
  EXPECT_EQ(r.fb.disconnects, 1);
}

TEST(CashiersBlock, WriteCountAndTheButtons) {
  ScriptedRig r(7);
  settings::CashiersBlock b(r.io);
  b.cashiersN.CashrsNumEnbl = "12";
  // An answer without data is a success for a write.
  r.AnswerNoData();
  EXPECT_EQ(b.WriteCount(), link::kOk);
  EXPECT_EQ(r.Sent(), Strings{D("00", 4, 0) + "\x0C"});

  // Fill takes the first cell as the prefix for all rows. With an empty cell the names are the
  // bare numbers.
  b.cashiersN.cashier[0].Cashr1 = "";
  b.Fill();
  EXPECT_EQ(b.cashiersN.cashier[0].Cashr1, "1");
  EXPECT_EQ(b.cashiersN.cashier[31].Cashr1, "32");
  EXPECT_EQ(b.cashiersN.cashier[31].pwd1, "0");
  // Reset before the second Fill, because the first one has overwritten this cell with "1".
  b.cashiersN.cashier[0].Cashr1 = "K";
  b.Fill();
  EXPECT_EQ(b.cashiersN.cashier[0].Cashr1, "K1");
  EXPECT_EQ(b.cashiersN.cashier[9].Cashr1, "K10");
  b.Clear();
  // Clear leaves one blank in each cell, not an empty string.
  EXPECT_EQ(b.cashiersN.cashier[5].Cashr1, " ");
  EXPECT_EQ(b.cashiersN.cashier[5].pwd1, " ");
}

TEST(CashiersBlock, AFailedPasswordReadIsReported) {
  ScriptedRig r(1);
  settings::CashiersBlock b(r.io);
  // The names arrive complete, so the failure belongs to the password request alone.
  r.AnswerChunked(Names(8, "C"));
  r.AnswerNak(21);
  EXPECT_EQ(b.ReadNames(), link::kDataError);  // read_table's code for a failed exchange
  ASSERT_EQ(r.fb.errors.size(), 1u);
  // The user sees the text for the general code, not the one for the register's own 21.
  EXPECT_EQ(r.fb.errors[0], link::ErrorText(link::kDataError));
}

// --- departments ---

TEST(DepartmentsBlock, ReadFillsAll64) {
  ScriptedRig r;
  settings::DepartmentsBlock b(r.io);
  std::string p;
  // 64 fields of 24 bytes, 1536 bytes in all, answered to a single request. The semicolon in each
  // name must not split it into two values.
  for (int k = 1; k <= 64; ++k) p += Pad(Cp("Відділ;") + std::to_string(k), 24);
  r.AnswerChunked(p);
  EXPECT_EQ(b.Read(), link::kOk);
  EXPECT_EQ(r.Sent(), Strings{D("01", 1, 64)});
  EXPECT_EQ(b.departm_rec.dept[0], Cp("Відділ;1"));
  EXPECT_EQ(b.departm_rec.dept[63], Cp("Відділ;64"));
  EXPECT_EQ(r.fb.NoErrors(), 1);
}

TEST(DepartmentsBlock, WriteSends24BytesARowUnderShortTimeouts) {
  ScriptedRig r;
  settings::DepartmentsBlock b(r.io);
  for (int k = 0; k < 64; ++k) b.departm_rec.dept[k] = "D" + std::to_string(k + 1);
  // The first four rows are the edge cases: plain text with a blank, a semicolon, an empty name,
  // and 30 characters that are cut to 24.
  b.departm_rec.dept[0] = "Ten chars!";
  b.departm_rec.dept[1] = Cp("М'ясо; риба");
  b.departm_rec.dept[2] = "";
  b.departm_rec.dept[3] = std::string(30, 'x');
  // The rig may have set timeouts while it was built; only the changes made by the write are to be
  // counted.
  r.port.timeout_history.clear();
  r.AnswerWrites(64);
  EXPECT_EQ(b.Write(), link::kOk);
  Strings sent = r.Sent();
  ASSERT_EQ(sent.size(), 64u);
  EXPECT_EQ(sent[0], D("00", 1, 0) + "Ten chars!" + std::string(14, '\0'));
  EXPECT_EQ(sent[1], D("00", 1, 1) + Pad(Cp("М'ясо; риба"), 24));
  // The empty name is sent as one blank followed by 23 zero bytes.
  EXPECT_EQ(sent[2], D("00", 1, 2) + " " + std::string(23, '\0'));
  EXPECT_EQ(sent[3], D("00", 1, 3) + std::string(24, 'x'));
  EXPECT_EQ(sent[63], D("00", 1, 63) + Pad("D64", 24));
  EXPECT_EQ(b.departm_rec.dept[2], " ") << "an empty name becomes a blank in the grid too";
  // One change before the first row and one after the last, not a pair for each of the 64 rows.
  ASSERT_EQ(r.port.timeout_history.size(), 2u);
  EXPECT_EQ(r.port.timeout_history[0], (std::pair<int, int>{300, 0}));
  EXPECT_EQ(r.port.timeout_history[1],
            (std::pair<int, int>{r.link.SavedTotalTimeout, r.link.SavedInterTimeout}));
  Strings panel = r.fb.Panel1();
  // "Dep64" is the progress text for the last row, not its name, which is "D64". The panel must be
  // empty again at the end.
  EXPECT_NE(std::find(panel.begin(), panel.end(), "Dep64"), panel.end());
  EXPECT_EQ(panel.back(), BlockFeedback::kCleared);
}

TEST(DepartmentsBlock, AFailingRowStopsAndTheTimeoutsComeBack) {
  ScriptedRig r;
  settings::DepartmentsBlock b(r.io);
  r.port.timeout_history.clear();
  // Rows 1 to 4 pass and row 5 is refused, so five frames were sent and the other 59 rows stay as
  // they were in the register.
  r.AnswerWrites(4);
  r.AnswerNak(21);
  EXPECT_EQ(b.Write(), 21);
  EXPECT_EQ(r.Sent().size(), 5u);
  ASSERT_EQ(r.fb.errors.size(), 1u);
  EXPECT_EQ(r.fb.errors[0], link::ErrorText(21));
  // The early exit has to restore the timeouts as well; otherwise every later exchange would run
  // under the short 300.
  ASSERT_EQ(r.port.timeout_history.size(), 2u);
  EXPECT_EQ(r.port.timeout_history.back(),
            (std::pair<int, int>{r.link.SavedTotalTimeout, r.link.SavedInterTimeout}));
  EXPECT_EQ(r.port.total_timeout(), r.link.SavedTotalTimeout);
}

TEST(DepartmentsBlock, ANameTheLanguageCannotCarryStopsEverything) {
  // Each of these breaks the command text: a doubled #, a line feed, a carriage return, and a #
  // before a semicolon.
  for (const std::string bad : {"a##b", "two\nlines", "cr\r", "x#;y"}) {
    ScriptedRig r;
    settings::DepartmentsBlock b(r.io);
    for (auto& d : b.departm_rec.dept) d = "ok";
    // In the middle of the table, so an empty Sent() proves that all names are checked before any
    // row goes out.
    b.departm_rec.dept[40] = bad;
    r.port.timeout_history.clear();
    EXPECT_EQ(b.Write(), link::kBadParams);
    EXPECT_TRUE(r.Sent().empty());
    // The check also comes before the timeouts are shortened, so there is nothing to restore on
    // this path.
    EXPECT_TRUE(r.port.timeout_history.empty());
    ASSERT_EQ(r.fb.errors.size(), 1u);
    // The user is told the row counted from 1: index 40 is shown as 41.
    EXPECT_EQ(r.fb.errors[0], settings::SettingsString(settings::SettingsText::kWhatDepartment) +
                                  "41" +
                                  settings::SettingsString(settings::SettingsText::kTextRefused));
  }
}

TEST(DepartmentsBlock, APortLostOnReadDisconnects) {
  ScriptedRig r;
  settings::DepartmentsBlock b(r.io);
  // No answer has been scripted, so the register stays silent.
  EXPECT_EQ(b.Read(), link::kDataError) << "read_table reports a failed exchange as 304";
  // The port has closed all the same, and the window must know.
  EXPECT_FALSE(r.link.PortOpen);
  EXPECT_EQ(r.fb.disconnects, 1);
  ASSERT_EQ(r.fb.errors.size(), 1u);
  EXPECT_EQ(r.fb.errors[0], link::ErrorText(link::kDataError));
}

TEST(DepartmentsBlock, Buttons) {
  ScriptedRig r;
  settings::DepartmentsBlock b(r.io);
  // The first cell is the prefix for every row, its own included.
  b.departm_rec.dept[0] = "Dep";
  b.Fill();
  EXPECT_EQ(b.departm_rec.dept[0], "Dep1");
  EXPECT_EQ(b.departm_rec.dept[63], "Dep64");
  b.Clear();
  EXPECT_EQ(b.departm_rec.dept[63], " ");
}

// --- payment types ---

std::string PaymentRow(const std::string& name, const std::string& flags, int factor, int divider) {
  return Pad(name, 16) + flags + Le(factor, 4) + Le(divider, 4);
}

TEST(PaymentsBlock, ReadFillsTheRowsAndTheCombinedPermission) {
  ScriptedRig r;
  settings::PaymentsBlock b(r.io);
  std::string p;
  for (int k = 1; k <= 8; ++k)
    p += PaymentRow(Cp("Оплата;") + std::to_string(k), std::string("\x01\x00\x01\x00", 4), k, 100);
  r.AnswerChunked(p);
  // The byte is 2, yet combipay is expected as "1": anything but zero means permitted.
  r.AnswerAck(std::string("\x02", 1));
  EXPECT_EQ(b.Read(), link::kOk);
  EXPECT_EQ(r.Sent(), (Strings{D("01", 9, 8), D("01", 38, 1)}));
  // user4 is the last of the eight rows, hence the name ending in 8 and the factor 8.
  const settings::OnePayment& u4 = b.payments.row[settings::PaymentsRecord::user4];
  EXPECT_EQ(u4.Paymnt1, Cp("Оплата;8"));
  EXPECT_EQ(u4.PayEnabled, "1");
  EXPECT_EQ(u4.RetEnabled, "0");
  EXPECT_EQ(u4.InEnabled, "1");
  EXPECT_EQ(u4.OutEnabled, "0");
  EXPECT_EQ(u4.factor, "8");
  EXPECT_EQ(u4.divider, "100");
  EXPECT_EQ(b.payments.combipay, "1");
}

TEST(PaymentsBlock, AShortReplyFillsWhatItHolds) {
  ScriptedRig r;
  settings::PaymentsBlock b(r.io);
  // Row index 3 is the first one the short reply does not reach, so its old name must remain.
  b.payments.row[3].Paymnt1 = "kept";
  std::string p;
  // Three rows of 28 bytes, 84 in all, where eight rows were asked for.
  for (int k = 1; k <= 3; ++k) p += PaymentRow("P" + std::to_string(k), std::string(4, '\1'), 1, 1);
  r.AnswerChunked(p);
  EXPECT_EQ(b.Read(), link::kDataError);
  // Rows are stored as they are read, so the three good ones stay although the read as a whole
  // fails.
  EXPECT_EQ(b.payments.row[2].Paymnt1, "P3");
  EXPECT_EQ(b.payments.row[3].Paymnt1, "kept");
  // The combined permission is not asked for after a short reply.
  EXPECT_EQ(r.Sent().size(), 1u);
  EXPECT_EQ(r.fb.errors.size(), 1u);
}

TEST(PaymentsBlock, AReadFailureShowsInTheStatusLineOnly) {
  ScriptedRig r;
  settings::PaymentsBlock b(r.io);
  r.AnswerNak(21);
  EXPECT_EQ(b.Read(), link::kDataError);  // read_table's code for a failed exchange
  // A failed exchange raises no error message here, whereas the short reply in the test above
  // raises one.
  EXPECT_TRUE(r.fb.errors.empty());
  const std::string line = settings::SettingsString(settings::SettingsText::kError) + " 304";
  EXPECT_EQ(r.fb.log, Strings{line});
  // The same line goes to the log and to the first field of the status line.
  EXPECT_EQ(r.fb.status.back(), (std::pair<int, std::string>{0, line}));
}

TEST(PaymentsBlock, WriteSendsRowsFourToEightThenThePermission) {
  ScriptedRig r;
  settings::PaymentsBlock b(r.io);
  for (int k = 0; k < 8; ++k) b.payments.row[k].Paymnt1 = "U" + std::to_string(k + 1);
  // The first row to be sent, left without a name to show that it goes out as one blank.
  b.payments.row[3].Paymnt1 = "";
  // The order is the name, the four flags, the factor and the divider.
  b.payments.row[4] = {Cp("Бонус;1"), "1", "0", "1", "0", "3", "7"};
  b.payments.combipay = "0";
  // Rows 4 to 8 make five frames and the permission is the sixth. The first three rows are filled
  // above but never sent.
  r.AnswerWrites(6);
  EXPECT_EQ(b.Write(), link::kOk);
  Strings sent = r.Sent();
  ASSERT_EQ(sent.size(), 6u);
  // The rest of this row was not touched, so the frame shows the defaults: all flags off, and
  // factor and divider both 1.
  EXPECT_EQ(sent[0], D("00", 9, 3) + Pad(" ", 16) + std::string(4, '\0') + Le(1, 4) + Le(1, 4));
  EXPECT_EQ(sent[1], D("00", 9, 4) + Pad(Cp("Бонус;1"), 16) + std::string("\1\0\1\0", 4) +
                         Le(3, 4) + Le(7, 4));
  // Only the head of the frame is compared, which is enough to prove that the last row sent is
  // index 7.
  EXPECT_EQ(sent[4].substr(0, 10), D("00", 9, 7));
  EXPECT_EQ(sent[5], D("00", 38, 0) + std::string(1, '\0'));
}

TEST(PaymentsBlock, AFailingRowSkipsTheRestButNotThePermission) {
  ScriptedRig r;
  settings::PaymentsBlock b(r.io);
  b.payments.combipay = "1";
  // The three answers are for row 4, row 5 and the permission. Rows 6 to 8 are skipped, so the
  // last answer must be taken by the permission frame.
  r.AnswerNoData();
  r.AnswerNak(14);  // row 5
  r.AnswerNoData();
  // The permission was accepted afterwards, but that success does not replace the code of the
  // failed row.
  EXPECT_EQ(b.Write(), 14);
  Strings sent = r.Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1].substr(0, 10), D("00", 9, 4));
  EXPECT_EQ(sent[2], D("00", 38, 0) + "\x01");
  EXPECT_EQ(r.fb.errors, Strings{link::ErrorText(14)});
}

}  // namespace
}  // namespace k720::test
