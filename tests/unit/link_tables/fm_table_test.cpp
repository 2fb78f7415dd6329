// Fiscal-memory tables, their reply files and the personalisation command, over the
// scripted port.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/platform.h"
#include "base/text.h"
#include "link/args.h"
#include "link/daily_record.h"
#include "support/link_fixture.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

using std::string_literals::operator""s;

// Day and month take one byte each and the year two, low byte first, so a date is always 4 bytes.
std::string Date(int d, int m, int y) {
  return std::string(1, static_cast<char>(d)) + static_cast<char>(m) + Le(y, 2);
}

// A daily report of the model: number n, 5 March 2013, totals n*1000+k, counts.
std::string DailyRecord(int model, int n) {
  size_t size = link::DailyRecordSize(model);
  // The record size picks the layout: 312 bytes hold 36 totals and 264 hold 30. Either way the
  // fields built below end 4 bytes short of the size, and the resize fills those with zeros.
  int totals = size == 312 ? 36 : 30;
  std::string r = Le(n, 4) + Date(5, 3, 2013);
  for (int k = 0; k < totals; ++k) r += Le(n * 1000 + k, 8);
  r += Le(10 + n, 4) + Le(n, 4);
  r += "\x07\x08"s + Le(3600, 2);  // two bytes and 02:00:00
  r.resize(size, '\0');
  return r;
}

// Builds a 116-byte record: 12 bytes of head, five rates of 20 bytes and 4 closing bytes. The
// names vector must hold at least five entries, as it is indexed without a check. The 0xEE byte
// and the closing "tail" must not show up in the reply.
std::string TaxRecord(int n, const std::vector<std::string>& names) {
  std::string r = Le(n, 4) + Date(1, 1, 2020 + n) + "\x01\x02\x03"s + "\xEE"s;
  // Both values are in hundredths: k = 4 gives 2004 and 2000, which the reply prints as 20.04 and
  // 20.00. The name is converted before it is padded, so the 16 counts CP1251 bytes and not UTF-8
  // ones.
  for (size_t k = 0; k < 5; ++k) r += Le(2000 + k, 2) + Le(500 * k, 2) + Pad(Cp(names[k]), 16);
  r += "tail";
  return r;
}

// One command line with the scripted answer and everything expected back. The answer and payload
// fields work together: without answer, payload is ignored and nothing is queued.
struct FmCase {
  const char* name;
  int model;
  std::string line;
  bool answer;          // an ACK with payload follows the frame
  std::string payload;  // empty with answer: a no-data ACK
  std::string sent;     // empty: nothing may go out
  std::string reply;    // UTF-8
  int code;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name and line of a
// failing case instead of a dump of the raw object.
void PrintTo(const FmCase& c, std::ostream* os) {
  *os << c.name << ": " << c.line;
}

class FmWire : public ::testing::TestWithParam<FmCase> {};

// Each case gets a new fixture, so no queued answer or error code carries over. The answer is
// queued before Exec, because the whole exchange happens inside that call.
TEST_P(FmWire, SendsAndFormats) {
  const FmCase& c = GetParam();
  LinkFixture f(c.model);
  if (c.answer) {
    if (c.payload.empty())
      f.AnswerNoData();
    else
      AnswerChunked(f, c.payload);
  }
  std::string reply = f.Exec(Cp(c.line));
  std::vector<std::string> sent = f.Sent();
  if (c.sent.empty()) {
    EXPECT_TRUE(sent.empty());
  } else {
    // Stops the test here if the count is wrong, since sent[0] below needs an element. Frames are
    // compared as hex to keep a mismatch in binary data readable.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0]), Hex(c.sent));
  }
  // The command answers in CP1251, while the expected text in the table is UTF-8.
  EXPECT_EQ(base::Cp1251ToUtf8(reply), c.reply);
  EXPECT_EQ(f.last_code, c.code);
}

std::vector<FmCase> FmCases() {
  // 24 bytes: number, date, twelve characters and a last integer. The reply does not show that 9.
  // Models with the long form need 28 bytes, and t0_long shows that the extra four are read as a
  // signed number, here -3.
  std::string board = Le(77, 4) + Date(5, 3, 2013) + "AB12345678XY" + Le(9, 4);
  // 36 bytes, with the flag at offset 8, twelve characters from 9, ten from 21 and five closing
  // bytes that the reply leaves out. The s suffix matters for the zero flag: a plain "\0" literal
  // would append nothing and shift all that follows.
  std::string reg =
      Le(3, 4) + Date(6, 4, 2014) + "\0"s + "123456789012" + "4000123456" + "\x01\x02\x03\x04\x05"s;
  std::string reg_id = reg;
  // Offset 8 is the flag after number and date. Setting it to 1 changes only the label before the
  // twelve characters in the reply.
  reg_id[8] = 1;
  // 28 bytes. The packed date is (day - 1) + 31 * (month - 1) + 372 * (year - 2000), so 30 + 341 +
  // 11160 = 11531 reads back as 31.12.2030. The time is in 2-second units: 23400 gives 13:00:00.
  std::string pers = Le(2, 4) + Date(7, 5, 2015) + Pad("K720PERS", 10, ' ') +
                     Le(30 + 31 * 11 + 372 * 30, 2) + Le(3600 * 13 / 2, 2) + "\1\2\3\4\5\6"s;
  // Expected lines come from the same formatter that daily_record_test.cpp checks field by field,
  // so the cases here only test how lines are joined and prefixed. Conversion to UTF-8 matches the
  // reply column.
  std::string line1 = base::Cp1251ToUtf8(link::DailyRecordLine(DailyRecord(1, 1), 1));
  // A row normally goes out as row - 1, and -1 asks for the whole table. Tables 1, 2 and 5 also
  // take one row past their last as "all": 15, 19 and 20 go out as -1. In table 3 row 0 goes out
  // as -1, and row 2 is refused unless a file name argument is given. An empty answer gives "0;"
  // for tables 1 and 3 but 304 for table 2. Payload lengths that do not fit give 304, except that
  // table 5 gives 302 when the payload is too long.
  return {
      {"t0_short", 1, "read_fm_table;0;1;", true, board, D("04", 0, 0),
       "0;77;05.03.2013;AB12345678XY;", 0},
      {"t0_long", 9, "read_fm_table;0;1;", true, board + Le(-3, 4), D("04", 0, 0),
       "0;77;05.03.2013;AB12345678XY;-3;", 0},
      {"t0_long_wrong", 9, "read_fm_table;0;1;", true, board, D("04", 0, 0), "304;", 304},
      {"t0_all", 1, "read_fm_table;0;-1;", true, board, D("04", 0, -1),
       "0;77;05.03.2013;AB12345678XY;", 0},
      {"t0_three_args", 1, "read_fm_table;0;1;x;", false, "", "", "303;", 303},
      {"t1_tax_number", 1, "read_fm_table;1;-1;", true, reg, D("04", 1, -1),
       "0;3;06.04.2014;0;ПН 123456789012;4000123456;", 0},
      {"t1_id_number", 1, "read_fm_table;1;2;", true, reg_id, D("04", 1, 1),
       "0;3;06.04.2014;1;ІД” 123456789012;4000123456;", 0},
      {"t1_row14", 1, "read_fm_table;1;14;", true, reg, D("04", 1, 13),
       "0;3;06.04.2014;0;ПН 123456789012;4000123456;", 0},
      {"t1_row15_all", 1, "read_fm_table;1;15;", true, reg, D("04", 1, -1),
       "0;3;06.04.2014;0;ПН 123456789012;4000123456;", 0},
      {"t1_no_data", 1, "read_fm_table;1;-1;", true, "", D("04", 1, -1), "0;", 0},
      {"t1_short", 1, "read_fm_table;1;-1;", true, reg.substr(0, 35), D("04", 1, -1), "304;", 304},
      {"t2_row18", 1, "read_fm_table;2;18;", true, std::string(115, '\1'), D("04", 2, 17), "304;",
       304},
      {"t2_row19_all", 1, "read_fm_table;2;19;", true, std::string(233, '\1'), D("04", 2, -1),
       "304;", 304},
      {"t2_no_data", 1, "read_fm_table;2;1;", true, "", D("04", 2, 0), "304;", 304},
      {"t3_last", 1, "read_fm_table;3;0;", true, DailyRecord(1, 1), D("04", 3, -1), "0;" + line1,
       0},
      {"t3_first", 1, "read_fm_table;3;1;", true, DailyRecord(1, 1), D("04", 3, 0), "0;" + line1,
       0},
      {"t3_row2", 1, "read_fm_table;3;2;", false, "", "", "302;", 302},
      {"t3_no_data", 1, "read_fm_table;3;0;", true, "", D("04", 3, -1), "0;", 0},
      {"t3_ragged", 1, "read_fm_table;3;0;", true, DailyRecord(1, 1) + "x", D("04", 3, -1), "304;",
       304},
      {"t3_two_in_memory", 1, "read_fm_table;3;0;", true, DailyRecord(1, 1) + DailyRecord(1, 2),
       D("04", 3, -1),
       "0;" + line1 + base::Cp1251ToUtf8(link::DailyRecordLine(DailyRecord(1, 2), 1)), 0},
      {"t5", 2, "read_fm_table;5;1;", true, pers, D("04", 5, 0),
       "0;2;07.05.2015;K720PERS;31.12.2030;13:00:00;", 0},
      {"t5_row20_all", 6, "read_fm_table;5;20;", true, pers, D("04", 5, -1),
       "0;2;07.05.2015;K720PERS;31.12.2030;13:00:00;", 0},
      {"t5_long", 4, "read_fm_table;5;1;", true, pers + "x", D("04", 5, 0), "302;", 302},
      {"t5_short", 5, "read_fm_table;5;1;", true, pers.substr(0, 27), D("04", 5, 0), "304;", 304},
      {"t5_model_without", 1, "read_fm_table;5;1;", false, "", "", "307;Не підтримується", 307},
      {"t5_model_long", 10, "read_fm_table;5;1;", false, "", "", "307;Не підтримується", 307},
      {"t6_memory", 1, "read_fm_table;6;1;", true, "abc", D("04", 6, 0), "0;", 0},
      {"t7_unknown", 1, "read_fm_table;7;1;", false, "", "", "307;", 307},
      {"t_minus_unknown", 1, "read_fm_table;-2;1;", false, "", "", "307;", 307},
      {"t4_two_args", 1, "read_fm_table;4;1;", false, "", "", "303;", 303},
      {"one_arg", 1, "read_fm_table;3;", false, "", "", "303;", 303},
      {"four_args", 1, "read_fm_table;3;1;a;b;", false, "", "", "303;", 303},
      {"bad_table", 1, "read_fm_table;x;1;", false, "", "", "302;", 302},
      {"bad_row", 1, "read_fm_table;0;1.5;", false, "", "", "302;", 302},
      // Rows at the ends of the 32-bit range.
      {"t0_row_min_all", 1, "read_fm_table;0;-2147483648;", true, board, D("04", 0, -1),
       "0;77;05.03.2013;AB12345678XY;", 0},
      {"t1_row_max_all", 1, "read_fm_table;1;2147483647;", true, reg, D("04", 1, -1),
       "0;3;06.04.2014;0;ПН 123456789012;4000123456;", 0},
      {"t2_row_max_all", 1, "read_fm_table;2;2147483647;", true, "", D("04", 2, -1), "304;", 304},
      {"t6_row_max_memory", 1, "read_fm_table;6;2147483647;", false, "", "", "302;", 302},
      // A file name of blanks only is no name.
      {"t3_blank_name", 1, "read_fm_table;3;5;   ;", false, "", "", "302;", 302},
      {"t4_blank_name", 1, "read_fm_table;4;5; \t;", false, "", "", "302;", 302},
      {"t5_blank_name", 2, "read_fm_table;5;1;  ;", false, "", "", "302;", 302},
  };
}

// The name becomes part of the test name, so it must be unique in the list and hold only letters,
// digits and underscores.
std::string FmName(const ::testing::TestParamInfo<FmCase>& i) {
  return i.param.name;
}
INSTANTIATE_TEST_SUITE_P(Fm, FmWire, ::testing::ValuesIn(FmCases()), FmName);

TEST(FmTaxRates, ThreeRecordsListInOrder) {
  LinkFixture f(1);
  std::vector<std::string> names = {"ПДВ А", "ПДВ Б", "Без ПДВ", "Акциз", "Д"};
  // Three records make 348 bytes, so they arrive as packets of 200 and 148 and the second record
  // is split between them. The command must join the packets before it cuts records.
  AnswerChunked(f, TaxRecord(1, names) + TaxRecord(2, names) + TaxRecord(3, names));
  std::string reply = f.Exec("read_fm_table;2;-1;");
  EXPECT_EQ(Hex(f.Sent()[0]), Hex(D("04", 2, -1)));
  std::vector<std::string> fields = base::SplitFields(";", reply);
  // The code, then per record 5 fields and 3 per rate.
  ASSERT_EQ(fields.size(), 1u + 3 * (5 + 5 * 3));
  for (int n = 1; n <= 3; ++n) {
    // Each record takes 20 fields after the leading code, so records start at 1, 21 and 41. Offset
    // 5 is the first rate and offset 17 the fifth, 5 + 3 * 4.
    size_t at = 1 + (n - 1) * 20;
    EXPECT_EQ(fields[at], std::to_string(n));
    EXPECT_EQ(fields[at + 1], "01.01." + std::to_string(2020 + n));
    EXPECT_EQ(fields[at + 2], "1");
    EXPECT_EQ(fields[at + 4], "3");
    EXPECT_EQ(fields[at + 5], "20.00");
    EXPECT_EQ(fields[at + 6], "0.00");
    EXPECT_EQ(fields[at + 7], Cp("ПДВ А"));
    EXPECT_EQ(fields[at + 17], "20.04");
    EXPECT_EQ(fields[at + 18], "20.00");
    EXPECT_EQ(fields[at + 19], Cp("Д"));
  }
}

TEST(FmTaxRates, LongRecordsCarrySixRatesOfTwentyCharacters) {
  // Model 10 uses the long layout: 12 bytes of head, six rates of 24 bytes and 4 closing bytes,
  // 160 in all.
  LinkFixture f(10);
  std::string r = Le(4, 4) + Date(2, 2, 2024) + "\x00\x01\x02\x03"s;
  // The text is 19 characters in CP1251 and the digit makes 20, so the name fills its field with
  // no zero after it. A reader that relied on a terminator would run into the next rate. The -250
  // checks that the second value is signed.
  for (int k = 0; k < 6; ++k)
    r += Le(k * 100 + 5, 2) + Le(-250, 2) + Pad(Cp("Ставка довга назва ") + std::to_string(k), 20);
  r += Le(0, 4);
  ASSERT_EQ(r.size(), 160u);
  AnswerChunked(f, r);
  std::string reply = f.Exec("read_fm_table;2;1;");
  std::vector<std::string> fields = base::SplitFields(";", reply);
  ASSERT_EQ(fields.size(), 1u + 5 + 6 * 3);
  EXPECT_EQ(fields[6], "0.05");
  EXPECT_EQ(fields[7], "-2.50");
  EXPECT_EQ(fields[8], Cp("Ставка довга назва 0"));
  // Fields 21 to 23 belong to the sixth rate, 6 + 3 * 5, whose first value is 505 hundredths.
  EXPECT_EQ(fields[21], "5.05");
  EXPECT_EQ(fields[23], Cp("Ставка довга назва 5"));
  // A short-family record size is no whole number of long records.
  AnswerChunked(f, std::string(116 * 2, '\0'));
  // 232 bytes is one long record and 72 bytes over. The same length would be two whole records on
  // model 1.
  EXPECT_EQ(f.Exec("read_fm_table;2;1;"), "304;");
}

// Reply files land in the current directory; each test gets its own.
class FmFiles : public ::testing::Test {
 protected:
  // The current directory belongs to the whole process, so these tests cannot share a process with
  // others running at the same time. The old path must be saved before the change, or TearDown
  // would have nothing to return to.
  void SetUp() override {
    old_ = base::CurrentDir();
    ASSERT_TRUE(base::SetCurrentDir(dir_.path()));
  }
  // Runs before the members are destroyed, so the process has left the temporary directory by the
  // time dir_ goes away.
  void TearDown() override { base::SetCurrentDir(old_); }
  // A file that cannot be read fails the test under its name but does not stop it.
  std::string Contents(const std::string& name) {
    std::string data;
    EXPECT_TRUE(base::ReadFile(dir_.File(name), data)) << name;
    return data;
  }
  TempDir dir_;
  std::string old_;
};

TEST_F(FmFiles, OneDailyReportGivesItsLine) {
  LinkFixture f(1);
  std::string rec = DailyRecord(1, 1);
  AnswerChunked(f, rec);
  // The empty third argument asks for a file under the default name. It also changes the row rule:
  // 2560 goes out as given, not as 2559. With one record the reply is its line, yet the raw record
  // is still saved.
  EXPECT_EQ(f.Exec("read_fm_table;3;2560;;"), "0;" + link::DailyRecordLine(rec, 1));
  EXPECT_EQ(Hex(f.Sent()[0]), Hex(D("04", 3, 2560)));
  EXPECT_EQ(Contents("FMTbl3_2560.bin"), rec);
}

TEST_F(FmFiles, SeveralDailyReportsGiveTheFileAndItsSize) {
  LinkFixture f(1);
  std::string recs = DailyRecord(1, 1) + DailyRecord(1, 2);
  AnswerChunked(f, recs);
  // With more than one record the reply gives the file name and the byte count, 2 * 264 = 528, in
  // place of the lines.
  EXPECT_EQ(f.Exec("read_fm_table;3;2560;;"), "0;FMTbl3_2560.bin;528;");
  EXPECT_EQ(Contents("FMTbl3_2560.bin"), recs);
}

TEST_F(FmFiles, BufferedModelsNameTheFileOnce) {
  LinkFixture f(8);
  std::string recs = DailyRecord(8, 1) + DailyRecord(8, 2);
  AnswerChunked(f, recs);
  // Two records of 312 bytes make 624. The name and size appear once, not once per record.
  EXPECT_EQ(f.Exec("read_fm_table;3;2560;;"), "0;FMTbl3_2560.bin;624;");
  EXPECT_EQ(Contents("FMTbl3_2560.bin"), recs);

  std::string one = DailyRecord(8, 3);
  AnswerChunked(f, one);
  // Unlike model 1, a single record here gives name, size and line together.
  EXPECT_EQ(f.Exec("read_fm_table;3;7;;"), "0;FMTbl3_7.bin;312;" + link::DailyRecordLine(one, 8));
}

TEST_F(FmFiles, NoReportsLeaveTheOldFile) {
  // An older file is put in place first, to prove that an empty answer neither truncates nor
  // removes it.
  ASSERT_TRUE(base::WriteFileAtomic(dir_.File("FMTbl3_2560.bin"), "old"));
  LinkFixture f(1);
  f.AnswerNoData();
  EXPECT_EQ(f.Exec("read_fm_table;3;2560;;"), "0;");
  EXPECT_EQ(Contents("FMTbl3_2560.bin"), "old");
}

TEST_F(FmFiles, NamesFromTheLine) {
  struct Case {
    int model;
    std::string line;  // UTF-8
    int32_t table, index;
    std::string file;  // UTF-8, as on disk
    std::string reply;
  };
  std::string pers =
      Le(2, 4) + Date(7, 5, 2015) + Pad("P", 10) + Le(0, 2) + Le(0, 2) + std::string(6, '\0');
  // Each table builds its file name differently. Table 3 joins name and row with an underscore and
  // raises -4 to 0, both in the frame and in the name. Table 4 appends the table number and the
  // index directly, so row 1 gives "fmtbl40.bin" and -1 gives "x4-1.bin". Table 6 sends row 3 as
  // 3, where the same table without a file turns row 1 into index 0. The reply column is not used
  // for table 3.
  const Case cases[] = {
      {1, "read_fm_table;3;5;rep;", 3, 5, "rep_5.bin", ""},
      {1, "read_fm_table;3;-4;звіт;", 3, 0, "звіт_0.bin", ""},
      {1, "read_fm_table;4;1;;", 4, 0, "fmtbl40.bin", "0;"},
      {1, "read_fm_table;4;-1;x;", 4, -1, "x4-1.bin", "0;"},
      {1, "read_fm_table;6;3;;", 6, 3, "FMTbl_3.bin", "0;"},
      {2, "read_fm_table;5;1;;", 5, 0, "personalization.bin",
       "0;2;07.05.2015;P;01.01.2000;00:00:00;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LinkFixture f(c.model);
    // Table 3 gets two records so that its reply names the file. Tables 4 and 6 get bytes with no
    // structure, which must be saved as they are.
    std::string payload = c.table == 5   ? pers
                          : c.table == 3 ? DailyRecord(1, 1) + DailyRecord(1, 2)
                                         : "data";
    AnswerChunked(f, payload);
    std::string reply = f.Exec(Cp(c.line));
    EXPECT_EQ(f.last_code, 0);
    EXPECT_EQ(Hex(f.Sent()[0]), Hex(D("04", c.table, c.index)));
    EXPECT_EQ(Contents(c.file), payload);
    if (c.table == 3)
      EXPECT_EQ(reply, "0;" + Cp(c.file) + ";528;");
    else
      EXPECT_EQ(reply, c.reply);
  }
}

// --- mk_pers ---

std::string Registration() {
  // The ten characters "FN40001234" are the part that must reappear in the final frame.
  return Le(3, 4) + Date(6, 4, 2014) + "\0"s + "123456789012" + "FN40001234" +
         "\x01\x02\x03\x04\x05"s;
}
std::string Board() {
  return Le(77, 4) + Date(5, 3, 2013) + "BOARD0000001" + Le(9, 4);
}

// The command reads table 1, then table 0, then sends one frame built from both. The answers are
// queued in that order, and the last one is a plain ACK.
TEST(MkPers, SendsIdRegistrationBoardClockAndText) {
  LinkFixture f(1);
  AnswerChunked(f, Registration());
  AnswerChunked(f, Board());
  f.AnswerAck("");
  // With the prefix off a successful command must answer with an empty string, and it must leave
  // the flag as it found it although it runs two reads of its own.
  f.interp.ReplyPrefix = false;
  // The frame carries the clock, so it is read on both sides of the call. If the second changes in
  // between, one of the two stamps still matches.
  base::LocalClock before = base::Now();
  std::string reply = f.Exec(Cp("mk_pers;ID42;Магазин;"));
  base::LocalClock after = base::Now();
  EXPECT_EQ(reply, "");
  EXPECT_EQ(f.last_code, 0);
  EXPECT_FALSE(f.interp.ReplyPrefix);
  EXPECT_EQ(f.interp.LastEvent, Cp("mk_pers;ID42;Магазин;"));
  std::vector<std::string> sent = f.Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(Hex(sent[0]), Hex(D("04", 1, -1)));
  EXPECT_EQ(Hex(sent[1]), Hex(D("04", 0, -1)));
  auto stamp = [](const base::LocalClock& t) {
    return Le(link::args::PackDate(t.day, t.month, t.year), 2) +
           Le(link::args::PackTime(t.hour, t.minute, t.second), 2);
  };
  // Two letters of code, then 10 + 10 + 12 characters, 4 bytes of date and time and 32 of text: 70
  // bytes.
  std::string head = "AU" + Pad("ID42", 10) + "FN40001234" + "BOARD0000001";
  std::string tail = Pad(Cp("Магазин"), 32);
  std::string with_before = head + stamp(before) + tail;
  std::string with_after = head + stamp(after) + tail;
  EXPECT_TRUE(sent[2] == with_before || sent[2] == with_after) << Hex(sent[2]);
  EXPECT_EQ(sent[2].size(), 70u);
  EXPECT_TRUE(f.feedback.dialogs.empty());
}

TEST(MkPers, EmptyTextGoesOutAsZeros) {
  LinkFixture f(10);
  AnswerChunked(f, Registration());
  // Model 10 expects the 28-byte board record, hence the extra integer.
  AnswerChunked(f, Board() + Le(1, 4));
  f.AnswerAck("");
  EXPECT_EQ(f.Exec("mk_pers;ABCDEFGHIJKLMN;;"), "0;");
  ASSERT_EQ(f.Sent().size(), 3u);
  const std::string au = f.Sent()[2];
  // The first argument has fourteen characters, and those after the tenth are dropped.
  EXPECT_EQ(au.substr(2, 10), "ABCDEFGHIJ");
  // The text starts at 2 + 10 + 10 + 12 + 4 = 38.
  EXPECT_EQ(au.substr(38), std::string(32, '\0'));
}

TEST(MkPers, StopsAtTheFirstMissingPiece) {
  struct Case {
    const char* what;
    bool registration_refused;
    bool registration_empty;
    bool board_refused;
    std::string box;  // UTF-8
    int kind;
    std::string reply;
    size_t frames;
  };
  // A refusal passes the register's code on and shows an error box. An empty registration has no
  // code of its own, so it gives 304 and a warning. The frame count proves the stop: one frame if
  // the registration fails, two if the board does, and in no case the third.
  const Case cases[] = {
      {"registration refused", true, false, false, "Помилка 50(fm_table;1;-1;)",
       base::Feedback::kError, "50;", 1},
      {"no registration", false, true, false, "No Data ", base::Feedback::kWarning, "304;", 1},
      {"board refused", false, false, true, "Помилка 50(Board number)", base::Feedback::kError,
       "50;", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkFixture f(1);
    if (c.registration_refused)
      f.AnswerNak(50);
    else if (c.registration_empty)
      f.AnswerNoData();
    else
      AnswerChunked(f, Registration());
    // Queued after the registration, so the second request receives it.
    if (c.board_refused) f.AnswerNak(50);
    EXPECT_EQ(f.Exec("mk_pers;1;x;"), c.reply);
    EXPECT_EQ(f.Sent().size(), c.frames);
    ASSERT_EQ(f.feedback.dialogs.size(), 1u);
    EXPECT_EQ(f.feedback.dialogs[0].first, c.kind);
    EXPECT_EQ(base::Cp1251ToUtf8(f.feedback.dialogs[0].second), c.box);
    EXPECT_EQ(f.interp.LastEvent, "mk_pers;1;x;");
  }
}

TEST(MkPers, NeedsTwoArguments) {
  LinkFixture f(1);
  EXPECT_EQ(f.Exec("mk_pers;1;"), "303;");
  EXPECT_EQ(f.Exec("mk_pers;1;2;3;"), "303;");
  // Checked after both calls: a wrong argument count must be found before the first read goes out.
  EXPECT_TRUE(f.Sent().empty());
}

}  // namespace
}  // namespace k720::test
