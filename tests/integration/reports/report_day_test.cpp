// A day of trade on the virtual register over a real pseudo-terminal, fetched
// with the report command lines and read back through the report readers: the
// grids add up to what was sold, the journal lists every operation in order,
// and a Z report leaves one more daily record that the fiscal-memory fetch shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "reports/fiscal_reports.h"
#include "reports/journal.h"
#include "reports/report_grid.h"
#include "reports/x_reports.h"
#include "support/bytes.h"
#include "support/sim_register.h"
#include "support/trade_day.h"

namespace k720::test {
namespace {

// "123.45" -> 12345; the readers print money with two decimals.
int64_t Hundredths(const std::string& text) {
  // Text without a point records a failure and gives 0, so the caller's sum goes on. The check is
  // an EXPECT because a function that returns a value can't use ASSERT.
  const size_t dot = text.find('.');
  EXPECT_NE(dot, std::string::npos) << text;
  if (dot == std::string::npos) return 0;
  // The sign comes from the text, as the whole part alone would lose it: "-0.01" has whole 0 and
  // cents 1, and gives -1.
  const bool minus = text[0] == '-';
  const int64_t whole = std::stoll(text.substr(minus ? 1 : 0, dot - (minus ? 1 : 0)));
  const int64_t cents = std::stoll(text.substr(dot + 1));
  // With one decimal "1.5" would count as 105 instead of 150, so the number of decimals is checked
  // too.
  EXPECT_EQ(text.size() - dot - 1, 2u) << text;
  return (minus ? -1 : 1) * (whole * 100 + cents);
}

// The column under a header caption; -1 for none.
int Column(const reports::ReportGrid& g, const std::string& caption) {
  // Captions stand in row 0 and are compared as written in the source, without the Cp conversion
  // that the log messages need.
  for (int c = 0; c < g.ColCount(); ++c)
    if (g.Cell(c, 0) == caption) return c;
  return -1;
}

// A register with a grid and a reader context of its own. The base is built first, so its fb
// exists when cx takes it, and grid is declared before cx for the same reason. Keep that order.
class Day : public SimRegister<> {
 public:
  explicit Day(int type) : SimRegister(type), cx(grid, fb) {
    cx.model_type = type;
    cx.model_name = link::ModelTableName(type);
  }

  // Two receipts under cashier 1: goods 1 and 2 paid in cash, goods 3 and 4 by payment type 2. The
  // kByGroup, kByCode, kByDepartment and kDaySales figures are compared with just these sales, so
  // a change here has to be carried into them and into the journal lines below.
  void Trade() {
    // The barcode is derived from the code: good 1 gets 4820000000001, which the journal test
    // looks for in its full listing.
    for (const Good& g : kGoods)
      Ok("add_plu;" + std::to_string(g.code) + ";" + std::to_string(g.info) + ";" +
         std::to_string(g.department) + ";" + g.price + ";" +
         std::to_string(4820000000000 + g.code) + ";" + Cp(g.name) + ";100;");
    Ok("Cashier_registration;1;0;");
    Ok("Sale_PLU;0;2;1;");
    Ok("Sale_PLU;0;1;2;");
    // The receipt comes to 150.00, so 200.00 in cash is answered with the 50.00 of change as a
    // negative amount.
    EXPECT_EQ(Ok("pay;0;200;"), (std::vector<std::string>{"-50.00"}));
    Ok("Sale_PLU;0;1.5;3;");
    Ok("Sale_PLU;0;3;4;");
    Ok("pay;2;90;");
  }

  reports::ReportGrid grid;
  reports::ReaderContext cx;
};

TEST(DayOfTrade, Type2DailyAndGoodsReports) {
  Day r(2);
  // A constructor can't stop the test, so each test checks opened before it sends a command.
  ASSERT_TRUE(r.opened);
  r.Trade();

  r.Ok("get_report;0;");
  ASSERT_TRUE(reports::ReadX1Bin(r.cx, "x1.bin").ok());
  const char* const groups[] = {"N1", "N2", "N3", "N4", "N5"};
  for (int g = 0; g < 5; ++g) {
    SCOPED_TRACE(g);
    // Rows 17 to 21 hold the sales turnover of the five groups. Tax and levy rows of sales follow,
    // five each, so the returns turnover of the same group is 15 rows lower: 17 for N1 sales, 32
    // for N1 returns.
    const int row = 17 + g;
    EXPECT_EQ(r.grid.Cell(1, row), std::string("Оборот, продаж, ставка ") + groups[g]);
    EXPECT_EQ(Hundredths(r.grid.Cell(2, row)), kByGroup[g]);
    EXPECT_EQ(Hundredths(r.grid.Cell(2, row + 15)), 0) << "no returns";
  }
  EXPECT_EQ(r.grid.Cell(2, 47), "2") << "sales receipts";
  EXPECT_EQ(r.grid.Cell(2, 4), "20.00") << "the VAT rate of group 1";

  r.Ok("get_report;3;7;1;999999;");
  ASSERT_TRUE(reports::ReadX3Bin(r.cx, "x3.bin").ok());
  // The optional columns of x3.bin shift the ones after them, so columns are found by caption.
  // Column 0 is the row number, so a result above 0 also rules out the -1 of a missing caption.
  const int turnover = Column(r.grid, "Оборот (продаж)");
  const int name = Column(r.grid, "Найменування товару");
  ASSERT_GT(turnover, 0);
  ASSERT_GT(name, 0);
  std::map<int, int64_t> by_code;
  // The listing ends with an empty row, which stops the loop. Keying by code makes the comparison
  // independent of row order.
  for (int row = 1; !r.grid.Cell(1, row).empty(); ++row)
    by_code[std::stoi(r.grid.Cell(1, row))] = Hundredths(r.grid.Cell(turnover, row));
  EXPECT_EQ(by_code, kByCode);
  EXPECT_EQ(r.grid.Cell(name, 3), "Пальне");
  EXPECT_EQ(r.grid.Cell(Column(r.grid, "Кількість (продаж)"), 3), "1.500");
}

class DepartmentsAndHours : public ::testing::TestWithParam<int> {};

TEST_P(DepartmentsAndHours, AddUpToTheDaysSales) {
  Day r(GetParam());
  ASSERT_TRUE(r.opened);
  r.Trade();

  r.Ok("get_report;2;");
  reports::ReadResult x2 = reports::ReadX2Bin(r.cx, "x2.bin");
  ASSERT_TRUE(x2.ok());
  // The map would hide a department listed twice, since the later row overwrites the earlier one.
  // The running sum counts both rows and would then differ from kDaySales.
  std::map<int, int64_t> by_department;
  int64_t grid_sum = 0;
  for (int row = 1; !r.grid.Cell(0, row).empty(); ++row) {
    by_department[std::stoi(r.grid.Cell(0, row))] = Hundredths(r.grid.Cell(1, row));
    grid_sum += Hundredths(r.grid.Cell(1, row));
  }
  EXPECT_EQ(by_department, kByDepartment);
  EXPECT_EQ(grid_sum, kDaySales);
  // The reader also returns its totals as integers in hundredths, so this sum checks them apart
  // from the text in the grid.
  int64_t series = 0;
  for (const reports::DepartmentTotal& d : x2.departments) series += d.sales;
  EXPECT_EQ(series, kDaySales);

  r.Ok("get_report;5;");
  reports::ReadResult x6 = reports::ReadX6Bin(r.cx, "x6.bin");
  ASSERT_TRUE(x6.ok());
  grid_sum = 0;
  int receipts = 0;
  for (int row = 1; !r.grid.Cell(0, row).empty(); ++row) {
    grid_sum += Hundredths(r.grid.Cell(2, row));
    receipts += std::stoi(r.grid.Cell(3, row));
  }
  EXPECT_EQ(grid_sum, kDaySales);
  EXPECT_EQ(receipts, 2);
  // The series has an entry for each hour of the day, with idle hours as zero, while the grid
  // lists just the hours that have figures.
  ASSERT_EQ(x6.hours.size(), 24u);
  series = 0;
  for (const reports::HourTotal& h : x6.hours) series += h.turnover;
  EXPECT_EQ(series, kDaySales);
}

INSTANTIATE_TEST_SUITE_P(Types, DepartmentsAndHours, ::testing::Values(2, 10),
                         [](const auto& i) { return "type" + std::to_string(i.param); });

// Kind and status of each listed record, the flags line left out.
std::vector<std::string> Heads(const reports::ReportGrid& g) {
  // Row 1 is the flags line, so records start at row 2. "FC;0;1;2.000;..." becomes "FC;0"; a row
  // with fewer than two fields is kept whole, so an unexpected line shows up in the comparison.
  std::vector<std::string> heads;
  for (int row = 2; !g.Cell(1, row).empty(); ++row) {
    const std::vector<std::string> f = base::SplitFields(";", g.Cell(1, row));
    heads.push_back(f.size() >= 2 ? f[0] + ";" + f[1] : g.Cell(1, row));
  }
  return heads;
}

TEST(DayOfTrade, TheJournalListsEveryOperationInOrder) {
  Day r(2);
  ASSERT_TRUE(r.opened);
  r.Trade();
  // Entry i of this list stands in grid row i + 2: the first FC is entry 2 and is read from row 4,
  // the F6 of receipt 2 is entry 9 and is read from row 11.
  const std::vector<std::string> day = {
      "FD;0",                                  // cashier 1 signs on
      "FA;0", "FC;0", "FC;0", "F6;0", "F8;0",  // receipt 1, cash
      "FA;0", "FC;0", "FC;0", "F6;0", "F8;0",  // receipt 2, credit
  };

  r.Ok("get_ej;");
  ASSERT_TRUE(reports::OpenJournal(r.cx, "ej.bin").ok());
  EXPECT_EQ(r.grid.Cell(1, 1), "1; Flags(Hex)");
  EXPECT_EQ(Heads(r.grid), day);
  EXPECT_EQ(r.grid.Cell(1, 4), "FC;0;1;2.000;1;1;0;25.00;0;") << "line 1: 2 x code 1 at 25.00";
  EXPECT_EQ(r.grid.Cell(1, 6), "F6;0;1;0;200.00;") << "receipt 1 paid 200.00 cash";
  EXPECT_EQ(r.grid.Cell(1, 7).substr(0, 10), "F8;0;1;1; ");
  EXPECT_EQ(base::SplitFields(";", r.grid.Cell(1, 7)).back(), "150.00") << "receipt 1 total";
  EXPECT_EQ(r.grid.Cell(1, 11), "F6;0;2;2;90.00;");

  // The fetch of the journal parameters dialog: the whole journal with names and
  // barcodes, through the packet-list send.
  reports::JournalParams p;
  p.names = p.barcodes = true;
  link::Transfer t(r.link);
  reports::PrepareJournalFetch(t, p);
  link::Transfer::ListResult sent = t.SendPacketList();
  EXPECT_EQ(sent.last_error, 0);
  // Test mode puts a caption row before each record, so entry i of the day has its caption in row
  // 2 + 2i and its record in row 3 + 2i. The first sale, entry 2, is therefore in rows 6 and 7.
  r.cx.test_mode = true;
  ASSERT_TRUE(reports::OpenJournal(r.cx, reports::kJournalFile).ok());
  EXPECT_EQ(r.grid.Cell(1, 1), "60; Flags(Hex)");
  EXPECT_EQ(r.grid.Cell(1, 2), "Регистрация кассира");
  EXPECT_EQ(r.grid.Cell(1, 6), "Продажа товара ($fc00)");
  EXPECT_EQ(r.grid.Cell(1, 7), "FC;0;1;2.000;1;1;0;25.00;0;4820000000001;Хліб;");

  // Receipt 2 alone, by receipts.
  p = reports::JournalParams();
  p.mode = reports::JournalParams::kByReceipts;
  p.first = p.last = 2;
  reports::PrepareJournalFetch(t, p);
  EXPECT_EQ(t.SendPacketList().last_error, 0);
  // Caption rows would get into the list made by Heads, so test mode goes off before the next
  // listing.
  r.cx.test_mode = false;
  ASSERT_TRUE(reports::OpenJournal(r.cx, reports::kJournalFile).ok());
  // The sign-on and the five records of receipt 1 are skipped, which leaves the five of receipt 2.
  EXPECT_EQ(Heads(r.grid), std::vector<std::string>(day.begin() + 6, day.end()));
}

class ZReport : public ::testing::TestWithParam<int> {};

TEST_P(ZReport, AddsOneDailyRecordThatTheFetchShows) {
  Day r(GetParam());
  ASSERT_TRUE(r.opened);
  const bool long_records = link::IsLongFamily(r.type);

  // Before the first Z report the fetch has to end with kNoData and a log line, not with an empty
  // listing.
  reports::ReadResult none = reports::FetchDailyReports(r.cx, r.interp, reports::kFmMaxReports);
  EXPECT_EQ(none.status, reports::ReadStatus::kNoData);
  EXPECT_EQ(r.fb.log.back(), Cp("Фіскальні звіти відсутні"));

  r.Trade();
  r.Ok("Execute_Z_report;0;");
  reports::ReadResult one = reports::FetchDailyReports(r.cx, r.interp, reports::kFmMaxReports);
  ASSERT_TRUE(one.ok()) << base::Cp1251ToUtf8(one.message);
  EXPECT_EQ(one.current_file, "FMTbl3_2560.csv");
  std::string csv;
  ASSERT_TRUE(base::ReadFile("FMTbl3_2560.csv", csv));
  const std::vector<std::string> csv_lines = base::SplitFields("\r\n", csv);
  ASSERT_EQ(csv_lines.size(), 1u);
  const std::vector<std::string> f = base::SplitFields(";", csv_lines[0]);
  // Both sizes have number and date first. Long records add 36 amounts and 5 closing fields, 43 in
  // all; short ones add 30 amounts and 2 counts, 34 in all. The receipt count thus follows the
  // amounts, at index 38 or 32.
  ASSERT_EQ(f.size(), long_records ? 43u : 34u) << "records of the model's size";
  EXPECT_EQ(f[0], "1");
  int64_t sold = 0;
  for (int g = 0; g < (long_records ? 6 : 5); ++g) sold += Hundredths(f[2 + g]);
  EXPECT_EQ(sold, kDaySales);
  EXPECT_EQ(f[long_records ? 38 : 32], "2") << "sales receipts";

  if (long_records) {
    // The grid's columns do not fit these records: "Empty..." and abc.txt.
    EXPECT_EQ(one.lines, csv_lines);
    EXPECT_EQ(r.fb.dialogs.back().second, "Empty...");
    std::string abc;
    ASSERT_TRUE(base::ReadFile(reports::kFmLinesFile, abc));
    EXPECT_EQ(abc, csv);
    EXPECT_EQ(r.grid.Cell(1, 1), "");
  } else {
    EXPECT_EQ(r.grid.Cell(1, 1), "1");
    // Column 0 of the grid is the row number, so a field of the CSV line sits one column further
    // right: field 2 is in column 3, field 32 in column 33.
    EXPECT_EQ(Hundredths(r.grid.Cell(3, 1)), kByGroup[0]);
    EXPECT_EQ(r.grid.Cell(33, 1), "2");
    EXPECT_EQ(r.grid.Cell(0, 2), "") << "one report, one row";
  }

  // The next Z report, of a day without sales, adds the second record.
  r.Ok("Execute_Z_report;0;");
  reports::ReadResult two = reports::FetchDailyReports(r.cx, r.interp, reports::kFmMaxReports);
  ASSERT_TRUE(two.ok());
  ASSERT_TRUE(base::ReadFile("FMTbl3_2560.csv", csv));
  // The fetch brings the whole list again, so the file now has both records and the new one is
  // second.
  ASSERT_EQ(base::SplitFields("\r\n", csv).size(), 2u);
  EXPECT_EQ(base::SplitFields(";", base::SplitFields("\r\n", csv)[1])[0], "2");
  if (!long_records) {
    EXPECT_EQ(r.grid.Cell(1, 2), "2");
  }

  // Open reads the fetched file the same way.
  reports::ReadResult opened = reports::OpenDailyReports(r.cx, "FMTbl3_2560.bin");
  ASSERT_TRUE(opened.ok());
  if (long_records) {
    EXPECT_EQ(opened.lines.size(), 2u);
  } else {
    EXPECT_EQ(r.grid.Cell(1, 2), "2");
  }
}

INSTANTIATE_TEST_SUITE_P(Types, ZReport, ::testing::Values(2, 7, 10),
                         [](const auto& i) { return "type" + std::to_string(i.param); });

}  // namespace
}  // namespace k720::test
