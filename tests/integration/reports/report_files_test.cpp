// The report readers over small files made here: every size a layout refuses,
// the value forms, the messages, and what each reader leaves in the grid.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "link/models.h"
#include "reports/fiscal_reports.h"
#include "reports/journal.h"
#include "reports/report_grid.h"
#include "reports/x_reports.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"
#include "support/bytes.h"

namespace k720::test {
namespace {

void Put(std::string& s, size_t at, uint64_t v, int width) {
  // The length of s stays the same as long as the field lies inside it. Negative values are passed
  // as uint64_t and cut to the width, so -5 in 4 bytes reads back as a signed -5.
  s.replace(at, width, Le(v, width));
}

// Runs each test inside a temporary directory, so readers can be given bare file names. The
// members are built in declared order: cx needs grid and fb, and the constructor body needs dir.
class Files : public ::testing::Test {
 protected:
  Files() : cx(grid, fb) {
    old_dir_ = base::CurrentDir();
    base::SetCurrentDir(dir.path());
    Model(2);
    // Something a reader must clear, or leave, as the case is.
    grid.SetColCount(9);
    grid.SetRowCount(9);
    grid.SetCell(8, 8, "old");
  }
  // The old directory is restored before the members, and dir among them, are destroyed.
  ~Files() override { base::SetCurrentDir(old_dir_); }

  void Model(int type) {
    // Type and name change together, because refusal messages start with the model's name while
    // the readers choose a layout by its type.
    cx.model_type = type;
    cx.model_name = link::ModelTableName(type);
  }
  void Write(const std::string& name, const std::string& bytes) {
    // A failed ASSERT leaves just this function; the test that called it goes on and fails at its
    // own checks.
    ASSERT_TRUE(base::WriteFileAtomic(dir.File(name), bytes));
  }
  std::vector<std::string> Csv() const { return grid.CsvLines(); }
  // True while the marker cell and the nine columns set by the constructor are both still there. A
  // test that has already listed something must set them again before it asks.
  bool Untouched() const { return grid.Cell(8, 8) == "old" && grid.ColCount() == 9; }
  bool Checked(const std::string& box, bool on) const {
    // Searches all recorded changes, not the last state of the box, so a box that was cleared and
    // then ticked answers true for both values.
    for (const auto& c : fb.checks)
      if (c.first == box && c.second == on) return true;
    return false;
  }

  TempDir dir;
  RecordingFeedback fb;
  reports::ReportGrid grid;
  reports::ReaderContext cx;

 private:
  std::string old_dir_;
};

using Reader = reports::ReadResult (*)(reports::ReaderContext&, const std::string&);

// One size of one file and the status the reader must give for it. File and size together form the
// test's name, so a pair may occur once.
struct SizeCase {
  const char* file;
  Reader read;
  size_t size;
  reports::ReadStatus status;
};
class FileSize : public Files, public ::testing::WithParamInterface<SizeCase> {};

// A file of the wrong size is refused with its name and size in the log and an
// empty grid (X6 keeps its header); a file of the right size lists quietly.
TEST_P(FileSize, RefusedWithItsNameAndSize) {
  // The content is all zeros, so the result depends on the size alone.
  const SizeCase c = GetParam();
  Write(c.file, std::string(c.size, '\0'));
  reports::ReadResult r = c.read(cx, c.file);
  EXPECT_EQ(r.status, c.status);
  EXPECT_FALSE(Untouched()) << "the grid was cleared";
  if (c.status == reports::ReadStatus::kListed) {
    // An accepted file may still leave a log line, such as the one of x5.bin about cashiers
    // without data, but not one that names the file.
    EXPECT_TRUE(fb.log.empty() || fb.log.back().find(c.file) == std::string::npos);
    EXPECT_TRUE(r.message.empty());
    return;
  }
  ASSERT_FALSE(fb.log.empty());
  EXPECT_EQ(fb.log.back(), r.message);
  EXPECT_NE(r.message.find(c.file), std::string::npos) << r.message;
  // The blanks around the size keep it from matching digits inside a longer number.
  EXPECT_NE(r.message.find(" " + std::to_string(c.size) + " "), std::string::npos) << r.message;
  // A cut file is left out here: the empty grid of two rows is required for a wrong size only.
  if (c.status == reports::ReadStatus::kBadSize) {
    EXPECT_EQ(grid.RowCount(), 2);
    const bool header = std::string(c.file) == "x6.bin";
    EXPECT_EQ(grid.Cell(1, 0), header ? "Період (час)" : "");
    EXPECT_EQ(grid.Cell(0, 1), "");
  }
}

// The fixed sizes are whole tables: x2.bin is 64 departments of 24 bytes, x5.bin 8 cashiers of
// 264, x6.bin 24 hours of 12. For x1.bin 339 to 513 is accepted. For x3.bin 1 is the flag byte
// alone, 64 lacks a byte of the first record, 65 is one whole record and 66 has one byte too many.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FileSize,
    ::testing::Values(SizeCase{"x1.bin", reports::ReadX1Bin, 338, reports::ReadStatus::kBadSize},
                      SizeCase{"x1.bin", reports::ReadX1Bin, 339, reports::ReadStatus::kListed},
                      SizeCase{"x1.bin", reports::ReadX1Bin, 340, reports::ReadStatus::kListed},
                      SizeCase{"x1.bin", reports::ReadX1Bin, 513, reports::ReadStatus::kListed},
                      SizeCase{"x1.bin", reports::ReadX1Bin, 514, reports::ReadStatus::kBadSize},
                      SizeCase{"x1.bin", reports::ReadX1Bin, 0, reports::ReadStatus::kBadSize},
                      SizeCase{"x2.bin", reports::ReadX2Bin, 1535, reports::ReadStatus::kBadSize},
                      SizeCase{"x2.bin", reports::ReadX2Bin, 1536, reports::ReadStatus::kListed},
                      SizeCase{"x2.bin", reports::ReadX2Bin, 1537, reports::ReadStatus::kBadSize},
                      SizeCase{"x5.bin", reports::ReadX5Bin, 2111, reports::ReadStatus::kBadSize},
                      SizeCase{"x5.bin", reports::ReadX5Bin, 2112, reports::ReadStatus::kListed},
                      SizeCase{"x5.bin", reports::ReadX5Bin, 2113, reports::ReadStatus::kBadSize},
                      SizeCase{"x6.bin", reports::ReadX6Bin, 287, reports::ReadStatus::kBadSize},
                      SizeCase{"x6.bin", reports::ReadX6Bin, 288, reports::ReadStatus::kListed},
                      SizeCase{"x6.bin", reports::ReadX6Bin, 289, reports::ReadStatus::kBadSize},
                      // x3.bin: flag byte 0, records of 64 bytes; a part record is not shown.
                      SizeCase{"x3.bin", reports::ReadX3Bin, 1, reports::ReadStatus::kListed},
                      SizeCase{"x3.bin", reports::ReadX3Bin, 64, reports::ReadStatus::kCut},
                      SizeCase{"x3.bin", reports::ReadX3Bin, 65, reports::ReadStatus::kListed},
                      SizeCase{"x3.bin", reports::ReadX3Bin, 66, reports::ReadStatus::kCut}),
    [](const auto& i) {
      return std::string(i.param.file).substr(0, 2) + "_" + std::to_string(i.param.size);
    });

TEST_F(Files, MissingFilesLeaveTheGridAsItWas) {
  struct Case {
    const char* file;
    Reader read;
    std::string message;
  };
  const Case cases[] = {
      {"x1.bin", reports::ReadX1Bin, Cp("Файл не знайдено: x1.bin")},
      {"x2.bin", reports::ReadX2Bin, Cp("Звіт x2.bin - Файл не знайдено")},
      {"x3.bin", reports::ReadX3Bin, Cp("Звіт x3.bin - Файл не знайдено")},
      {"x5.bin", reports::ReadX5Bin, Cp("Звіт x5.bin - Файл не знайдено")},
      {"x6.bin", reports::ReadX6Bin, Cp("Звіт x6.bin - Файл не знайдено")},
      {"ej.bin", reports::OpenJournal, Cp("Файл не знайдено: ej.bin")},
  };
  // One grid serves all the cases, so a reader that cleared it would also fail the cases after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    reports::ReadResult r = c.read(cx, c.file);
    EXPECT_EQ(r.status, reports::ReadStatus::kNoFile);
    EXPECT_EQ(fb.log.back(), c.message);
    EXPECT_TRUE(Untouched());
  }
}

// x1.bin: 48 rows of number, caption and value, and the empty row after them.
TEST_F(Files, X1RowsAndValueForms) {
  std::string d(339, '\0');
  // Each field gets a value that shows its width and sign. The record number is signed and lists
  // as -5, while the flags byte 200 and the Z number 65535 are unsigned and must not turn
  // negative.
  Put(d, 0, static_cast<uint64_t>(-5), 4);
  d[4] = 5;
  d[5] = 3;
  Put(d, 6, 2013, 2);
  d[8] = static_cast<char>(200);
  // Rates are in hundredths of a percent: 2000 lists as 20.00 and 150 as 1.50.
  Put(d, 9, 2000, 2);
  Put(d, 11, 150, 2);
  d.replace(33, 8, "  Levy  ");  // group 2's name keeps its blanks
  Put(d, 89, 65535, 2);
  // From offset 91 there are 30 amounts of 8 bytes, up to 330, listed in rows 17 to 46. Index 0 is
  // row 17 with -1.50.
  Put(d, 91, static_cast<uint64_t>(-150), 8);
  Put(d, 91 + 8 * 4, UINT64_MAX, 8);  // sales turnover N5: FF..FF is -0.01
  // The last of the 30 amounts: 323 is 91 + 8 * 29, so it lands in row 46. The value is too big
  // for 32 bits, so a reader that narrowed it would show another sum.
  Put(d, 291 + 8 * 4, 123456789012LL, 8);
  Put(d, 331, 7, 4);
  Put(d, 335, static_cast<uint64_t>(-1), 4);
  // Bytes past the layout are not read.
  d += std::string(100, '\x7F');
  Write("x1.bin", d);

  ASSERT_TRUE(reports::ReadX1Bin(cx, "x1.bin").ok());
  EXPECT_EQ(grid.ColCount(), 3);
  // The header, 48 parameters and the empty row.
  EXPECT_EQ(grid.RowCount(), 50);
  const std::vector<std::string> rows = Csv();
  ASSERT_EQ(rows.size(), 50u);
  const std::vector<std::string> expected = {
      "#;Назва параметра;Значення;",
      "1;Номер запису про податки;-5;",
      "2;Дата запису ставок ПДВ;05.03.2013;",
      "3;Прапорці ПДВ;200;",
      "4;Значення ставки ПДВ, N1;20.00;",
      "5;Значення ставки додаткового збору N1;1.50;",
      "6;Назва додаткового збору N1;;",
      "7;Значення ставки ПДВ N2;0.00;",
      "8;Значення ставки додаткового збору N2;0.00;",
      "9;Назва додаткового збору N2;Levy;",
  };
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << i;
  // The cell keeps the blanks, while the CSV line above has the name without them, so both forms
  // are checked.
  EXPECT_EQ(grid.Cell(2, 9), "  Levy  ") << "levy names are not trimmed";
  EXPECT_EQ(rows[15], "15;Назва додаткового збору N4;;");
  EXPECT_EQ(rows[16], "16;Номер поточного Z звіту;65535;");
  EXPECT_EQ(rows[17], "17;Оборот, продаж, ставка N1;-1.50;");
  EXPECT_EQ(rows[21], "21;Оборот, продаж, ставка N5;-0.01;");
  EXPECT_EQ(rows[22], "22;Податок, продаж, ставка N1;0.00;");
  EXPECT_EQ(rows[46], "46;Збір, повернення, ставка N5;1234567890.12;");
  EXPECT_EQ(rows[47], "47;Кількість чеків, продаж;7;");
  EXPECT_EQ(rows[48], "48;Кількість чеків , повернення;-1;");
  EXPECT_EQ(rows[49], ";;;");
}

TEST_F(Files, X1AndX3AreNotReadByTypes7To11) {
  Write("x1.bin", std::string(339, '\0'));
  for (int type = 7; type <= 11; ++type) {
    SCOPED_TRACE(type);
    Model(type);
    // Each type must start with no dialogs, as the checks below go by index.
    fb.dialogs.clear();
    reports::ReadResult r = reports::ReadX1Bin(cx, "x1.bin");
    EXPECT_EQ(r.status, reports::ReadStatus::kNotSupported);
    EXPECT_EQ(fb.log.back(), Cp("Не підтримується"));
    ASSERT_EQ(fb.dialogs.size(), 1u);
    EXPECT_EQ(fb.dialogs[0].first, base::Feedback::kInformation);
    EXPECT_EQ(fb.dialogs[0].second, std::string(link::ModelTableName(type)) + "; View report X1 " +
                                        Cp("Не підтримується"));
    EXPECT_TRUE(Untouched());
    // This call raises a dialog of its own, which is why the next line looks at index 1.
    EXPECT_FALSE(reports::ModelReadsReport(cx, "X3"));
    EXPECT_EQ(fb.dialogs[1].second, std::string(link::ModelTableName(type)) + "\n\r" + Cp("Звіт") +
                                        " \"X3\". \n\r" + Cp("Не підтримується") + ".");
  }
  // Type 6 is the last one below the refused range, so both reports must be read again.
  Model(6);
  EXPECT_TRUE(reports::ModelReadsReport(cx, "X3"));
  EXPECT_TRUE(reports::ReadX1Bin(cx, "x1.bin").ok());
}

TEST_F(Files, X2ListsDepartmentsWithFigures) {
  Write("x2.bin", std::string(1536, '\0'));
  reports::ReadResult r = reports::ReadX2Bin(cx, "x2.bin");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(Csv(),
            (std::vector<std::string>{
                "Відділ;Сума(продаж);Сума(повернення);Кількість(продаж);Кількість(повернення);",
                ";;;;;"}))
      << "all zero: the header alone";
  EXPECT_TRUE(r.departments.empty());

  std::string d(1536, '\0');
  // A department takes 24 bytes, so department 3 starts at 48. Offset 0 is the sales sum, 16 the
  // quantity sold and 20 the quantity returned, in thousandths: 1500 at offset 20 lists as 1.500
  // in the last column.
  Put(d, 24 * 2, static_cast<uint64_t>(-150), 8);  // department 3
  Put(d, 24 * 2 + 20, 1500, 4);
  // One non-zero field is enough for a row, and the smallest quantity, 1, lists as 0.001.
  Put(d, 24 * 63 + 16, 1, 4);  // department 64: only a quantity
  Write("x2.bin", d);
  r = reports::ReadX2Bin(cx, "x2.bin");
  ASSERT_TRUE(r.ok());
  const std::vector<std::string> rows = Csv();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], "3;-1.50;0.00;0.000;1.500;");
  EXPECT_EQ(rows[2], "64;0.00;0.00;0.001;0.000;");
  // The series holds the same departments as the rows, in raw units: -150 where the grid says
  // -1.50.
  ASSERT_EQ(r.departments.size(), 2u);
  EXPECT_EQ(r.departments[0].department, 3);
  EXPECT_EQ(r.departments[0].sales, -150);
  EXPECT_EQ(r.departments[1].department, 64);
  EXPECT_EQ(r.departments[1].sold, 1);
}

TEST_F(Files, X3ColumnsFollowTheFlagByte) {
  // Builds a record as the flags ask: code and price, then the name for bit 1, the barcode for bit
  // 2 and the stock for bit 4, then the sales and returns figures. Without options it has 8 + 56 =
  // 64 bytes; the options add 48, 8 and 4, which gives 124 for flags 7.
  auto record = [](unsigned flags, int32_t code) {
    std::string r = Le(code, 4) + Le(1999, 4);
    if (flags & 1) {
      std::string name = " \xD5\xEB\xB3\xE1 \x01\x02";  // " Хліб" and control bytes
      // The name field has a fixed width of 48 bytes. A shorter one would shift the fields after
      // it.
      name.resize(48, ' ');
      r += name;
    }
    if (flags & 2) r += Le(4820000000001, 8);
    // The stock is signed and in thousandths, so -250 lists as -0.250.
    if (flags & 4) r += Le(static_cast<uint64_t>(-250), 4);
    r += Le(1500, 4) + Le(10, 8) + Le(20, 8) + Le(2999, 8);
    r += Le(1000, 4) + Le(0, 8) + Le(0, 8) + Le(static_cast<uint64_t>(-1999), 8);
    return r;
  };
  struct Case {
    unsigned flags;
    size_t size;
    int columns;
    std::string header;
    std::string row;
  };
  const std::string tail =
      "Кількість (продаж);Націнка (продаж);Знижка (продаж);Оборот (продаж);Кількість "
      "(повернення);Націнка (повернення);Знижка (повернення);Оборот (повернення);";
  const std::string figures = "1.500;0.10;0.20;29.99;1.000;0.00;0.00;-19.99;";
  const Case cases[] = {
      {0, 64, 11, "#;Код;Ціна;" + tail, "1;7;19.99;" + figures},
      {1, 112, 12, "#;Код;Ціна;Найменування товару;" + tail, "1;7;19.99;Хліб;" + figures},
      {6, 76, 13, "#;Код;Ціна;Штрих-код;Залишок;" + tail,
       "1;7;19.99;4820000000001;-0.250;" + figures},
      {7, 124, 14, "#;Код;Ціна;Найменування товару;Штрих-код;Залишок;" + tail,
       "1;7;19.99;Хліб;4820000000001;-0.250;" + figures},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(reports::X3RecordSize(c.flags), c.size);
    const std::string rec = record(c.flags, 7);
    ASSERT_EQ(rec.size(), c.size);
    // The second record, with code 8, shows that the reader steps by the right size: a wrong step
    // would put other bytes in its code column.
    Write("x3.bin", std::string(1, static_cast<char>(c.flags)) + rec + record(c.flags, 8));
    ASSERT_TRUE(reports::ReadX3Bin(cx, "x3.bin").ok());
    EXPECT_EQ(grid.ColCount(), c.columns);
    const std::vector<std::string> rows = Csv();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], c.header);
    EXPECT_EQ(rows[1], c.row);
    EXPECT_EQ(rows[2].substr(0, 4), "2;8;");
    if (c.flags & 1) {
      // The CSV line drops the leading blank, so the cell itself is looked at. The control bytes
      // at the end of the name are gone along with the padding.
      EXPECT_EQ(grid.Cell(3, 1), " Хліб") << "trimmed on the right only";
    }
  }
  // An empty file: nothing to list, the grid as it was.
  Write("x3.bin", "");
  // The listings above have replaced the marker, so it is set again.
  grid.SetColCount(9);
  grid.SetCell(8, 8, "old");
  EXPECT_EQ(reports::ReadX3Bin(cx, "x3.bin").status, reports::ReadStatus::kNoData);
  EXPECT_EQ(fb.log.back(), Cp("Немає даних"));
  EXPECT_TRUE(Untouched());
}

TEST_F(Files, X5ListsCashiersWithDataAndTicksTheirBoxes) {
  std::string d(2112, '\0');
  // A cashier has 264 bytes: 32 amounts of 8, then counts at 256 and 260. Cashier 8 starts at
  // 1848, and this single count in the last field of the file must be enough to list the cashier.
  Put(d, 264 * 7 + 260, 1, 4);  // cashier 8: only the second count
  Write("x5.bin", d);
  ASSERT_TRUE(reports::ReadX5Bin(cx, "x5.bin").ok());
  // Row number, cashier number, 32 amounts and 2 counts.
  EXPECT_EQ(grid.ColCount(), 36);
  const std::vector<std::string> rows = Csv();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].substr(0, 14), "#;[1];[2];[3];");
  EXPECT_EQ(grid.Cell(35, 0), " [35]");
  std::string row = "1;8;";
  for (int k = 0; k < 32; ++k) row += "0.00;";
  EXPECT_EQ(rows[1], row + "0;1;");
  // The reader first clears all eight boxes and then ticks those with data, so box 8 has both
  // changes on record and the others just the first.
  for (int c = 1; c <= 8; ++c) EXPECT_TRUE(Checked(reports::CashierBoxName(c), false)) << c;
  EXPECT_TRUE(Checked("cb_cshr8", true));
  for (int c = 1; c <= 7; ++c) EXPECT_FALSE(Checked(reports::CashierBoxName(c), true)) << c;
  EXPECT_TRUE(Checked(reports::kAllColumnsBox, true));
  EXPECT_EQ(fb.log.back(), Cp("Касири:  8,  є дані"));

  // Cashier 8 loses its data, cashier 1 gets a first amount and cashier 3 a negative last one. A
  // negative amount counts as data too. Cashier 3 is the second one listed, so it is in row 2, and
  // its 32nd amount is in column 33.
  Put(d, 264 * 7 + 260, 0, 4);
  Put(d, 0, 100, 8);
  Put(d, 264 * 2 + 8 * 31, static_cast<uint64_t>(-1), 8);
  Write("x5.bin", d);
  ASSERT_TRUE(reports::ReadX5Bin(cx, "x5.bin").ok());
  EXPECT_EQ(fb.log.back(), Cp("Касири:  1, 3,  є дані"));
  EXPECT_EQ(grid.Cell(1, 2), "3");
  EXPECT_EQ(grid.Cell(33, 2), "-0.01");

  Write("x5.bin", std::string(2112, '\0'));
  ASSERT_TRUE(reports::ReadX5Bin(cx, "x5.bin").ok());
  EXPECT_EQ(fb.log.back(), Cp("Немає даних по касирам"));
  EXPECT_EQ(Csv()[0], "#;" + std::string(35, ';')) << "no column captions without a row";
}

TEST_F(Files, X6PeriodsAndTheHourlySeries) {
  std::string d(288, '\0');
  // An hour has 12 bytes, the turnover in 8 and the receipts in 4. Hour 24 starts at 276, so its
  // count is at 284.
  Put(d, 0, 2500, 8);
  Put(d, 8, 1, 4);
  Put(d, 12 * 23 + 8, 3, 4);  // hour 24: receipts but no turnover
  Write("x6.bin", d);
  // Set to false beforehand so that the reader's change to true can be seen.
  cx.all_columns = false;
  reports::ReadResult r = reports::ReadX6Bin(cx, "x6.bin");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(Csv(),
            (std::vector<std::string>{"#;Період (час);Оборот;Кількість чеків;;",
                                      "1;00 - 01;25.00;1;;", "2;23 - 24;0.00;3;;", ";;;;;"}));
  EXPECT_TRUE(cx.all_columns);
  EXPECT_TRUE(Checked(reports::kAllColumnsBox, true));
  // Idle hours stay in the series, so hour h is at index h - 1. The grid numbers the listed rows
  // instead: hour 24 is row 2 there.
  ASSERT_EQ(r.hours.size(), 24u);
  EXPECT_EQ(r.hours[0].hour, 1);
  EXPECT_EQ(r.hours[0].turnover, 2500);
  EXPECT_EQ(r.hours[23].receipts, 3);
  EXPECT_GT(grid.ColWidth(3), 0) << "auto-sized";
}

// A daily record of types 1-6: number, date, 30 totals, two counts, 8 bytes more.
std::string Daily264(int32_t number, int day, int month, int year, int64_t first_total) {
  std::string r(264, '\0');
  Put(r, 0, static_cast<uint64_t>(number), 4);
  r[4] = static_cast<char>(day);
  r[5] = static_cast<char>(month);
  Put(r, 6, static_cast<uint64_t>(year), 2);
  Put(r, 8, static_cast<uint64_t>(first_total), 8);
  Put(r, 248, 2, 4);
  Put(r, 252, 1, 4);
  // The filler is not zero, so a reader that took these bytes for fields would add something after
  // the last count.
  r.replace(256, 8, std::string(8, '\x55'));  // not the page's
  return r;
}
std::string Daily312(int32_t number, int64_t first_total) {
  // A daily record of types 7-11: number and date, 36 amounts from offset 8 to 295, two counts,
  // two single bytes and a time. Only the first amount is set.
  std::string r(312, '\0');
  Put(r, 0, static_cast<uint64_t>(number), 4);
  r[4] = 5;
  r[5] = 3;
  Put(r, 6, 2013, 2);
  Put(r, 8, static_cast<uint64_t>(first_total), 8);
  Put(r, 296, 4, 4);
  Put(r, 300, 0, 4);
  r[304] = 9;
  r[305] = 1;
  // Lists as 01:00:00, so the field counts two-second steps: 1800 * 2 = 3600 seconds.
  Put(r, 306, 1800, 2);
  return r;
}

TEST_F(Files, FiscalMemoryTypes1To6ListOneReportARow) {
  Write("FMTbl3_2560.bin", Daily264(1, 5, 3, 2013, 12345) + Daily264(2, 6, 3, 2013, -1));
  reports::ReadResult r = reports::OpenDailyReports(cx, "FMTbl3_2560.bin");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(fb.log.front(), Cp("Файл: FMTbl3_2560.bin"));
  EXPECT_EQ(grid.ColCount(), reports::kFmGridColumns);
  const std::vector<std::string> rows = Csv();
  ASSERT_EQ(rows.size(), 4u);
  // The first "1" is the row number, the second the number of the record.
  EXPECT_EQ(rows[1].substr(0, 25), "1;1;05.03.2013;123.45;0.0");
  EXPECT_EQ(rows[2].substr(0, 21), "2;2;06.03.2013;-0.01;");
  EXPECT_EQ(rows[1].substr(rows[1].size() - 5), ";2;1;") << "no bytes of 256-263";
  const std::pair<int, const char*> captions[] = {
      {0, "  #"},
      {1, "Запис номер"},
      {2, "Дата"},
      {3, "Оборот по ставці А, продаж"},
      {7, "Оборот по ставці Д, продаж"},
      {8, "ПДВ А, продаж"},
      {13, "Додатковий збір А, продаж"},
      {17, "Додатковий збір Д, продаж"},
      {18, "Оборот по ставці А, повернення"},
      {24, "ПДВ Б, повернення"},
      {32, "Додатковий збір Д, повернення"},
      {33, "Кількість чеків, продаж"},
      {34, "Кількість чеків, повернення"},
  };
  // Columns 3 to 17 are turnover, VAT and levy of sales, five rates each, and 18 to 32 the same
  // for returns. The captions checked include both ends of these blocks, where a shift by one
  // would show.
  for (const auto& [col, caption] : captions) EXPECT_EQ(grid.Cell(col, 0), caption) << col;
  EXPECT_FALSE(base::FileExists(dir.File(reports::kFmLinesFile)));
}

// A file that is no whole number of records stops at its short record: the
// error window names the file, nothing is listed.
TEST_F(Files, FiscalMemoryShortRecords) {
  struct Case {
    int type;
    size_t size;
  };
  // Sizes on both sides of the two record lengths, 264 and 312. 528 is two whole records for type
  // 2 but not for type 10, and 313 is one whole record and a byte: even then the good record is
  // not listed.
  for (const Case c : {Case{2, 300}, Case{10, 300}, Case{2, 263}, Case{10, 528}, Case{10, 313}}) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.size));
    Model(c.type);
    fb.errors.clear();
    // The bytes are not zero, so anything listed from them would be visible in the grid.
    Write("FMTbl3_9.bin", std::string(c.size, '\1'));
    reports::ReadResult r = reports::OpenDailyReports(cx, "FMTbl3_9.bin");
    EXPECT_EQ(r.status, reports::ReadStatus::kBadSize);
    ASSERT_EQ(fb.errors.size(), 1u);
    EXPECT_NE(fb.errors[0].find("FMTbl3_9.bin"), std::string::npos);
    EXPECT_NE(fb.errors[0].find(std::to_string(c.size)), std::string::npos);
    EXPECT_EQ(grid.ColCount(), reports::kFmGridColumns);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(1, 0), "");
    EXPECT_EQ(grid.Cell(1, 1), "");
    EXPECT_FALSE(base::FileExists(dir.File(reports::kFmLinesFile)));
  }
}

TEST_F(Files, FiscalMemoryTypes7To11GoToAbcTxt) {
  Model(10);
  Write("FMTbl3_2560.bin", Daily312(1, 4500) + Daily312(2, -4500));
  reports::ReadResult r = reports::OpenDailyReports(cx, "FMTbl3_2560.bin");
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.lines.size(), 2u);
  // The record has 36 amounts; the first is given and the other 35 are zero.
  std::string zeros;
  for (int k = 0; k < 35; ++k) zeros += "0.00;";
  EXPECT_EQ(r.lines[0], "1;05.03.2013;45.00;" + zeros + "4;0;9;1;01:00:00;");
  EXPECT_EQ(r.lines[1].substr(0, 20), "2;05.03.2013;-45.00;");
  ASSERT_FALSE(fb.dialogs.empty());
  EXPECT_EQ(fb.dialogs.back(),
            std::make_pair(int{base::Feedback::kInformation}, std::string("Empty...")));
  std::string abc;
  ASSERT_TRUE(base::ReadFile(dir.File(reports::kFmLinesFile), abc));
  // The file has the same lines as the result, each closed with CR LF, the last one too.
  EXPECT_EQ(abc, r.lines[0] + "\r\n" + r.lines[1] + "\r\n");
  EXPECT_EQ(grid.ColCount(), reports::kFmGridColumns);
  EXPECT_EQ(grid.RowCount(), 2) << "no rows";
  EXPECT_EQ(grid.Cell(1, 0), "") << "no header";

  // Without a model nothing is read; the grid is cleared to 35 columns.
  base::RemoveFile(dir.File(reports::kFmLinesFile));
  Model(0);
  r = reports::OpenDailyReports(cx, "FMTbl3_2560.bin");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(grid.ColCount(), reports::kFmGridColumns);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_FALSE(base::FileExists(dir.File(reports::kFmLinesFile)));
  // The type is still 0 here, and a missing file is reported as missing all the same.
  EXPECT_EQ(reports::OpenDailyReports(cx, "nothing.bin").status, reports::ReadStatus::kNoFile);
  EXPECT_EQ(fb.log.back(), Cp("Файл не знайдено: nothing.bin"));
}

TEST_F(Files, JournalInTheGrid) {
  // One flags byte, then records that start with status and kind: 00 FA with the number 1 in two
  // bytes, 7E FA, and 00 F4. The status 7E makes the second one unidentified, so it is listed
  // without fields and reading goes on right after its two bytes. The length is given because the
  // data contains zero bytes.
  std::string ej = std::string("\x00\x00\xFA\x01\x00\x7E\xFA\x00\xF4", 9);
  Write("ej.bin", ej);
  reports::ReadResult r = reports::OpenJournal(cx, "ej.bin");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(grid.Cell(0, 0), " #");
  EXPECT_EQ(grid.Cell(1, 0), "Код ; статус; запис рядка операції;");
  EXPECT_EQ(grid.Cell(0, 1), "1");
  EXPECT_EQ(grid.Cell(1, 1), "0; Flags(Hex)");
  EXPECT_EQ(grid.Cell(1, 2), "FA;0;1;");
  EXPECT_EQ(grid.Cell(1, 3), "FA;7E;-?- Запис неможливо ідентифікувати;");
  EXPECT_EQ(grid.Cell(0, 4), "4");
  EXPECT_EQ(grid.Cell(1, 4), "F4;0;");
  // The header, the flags line, three records and the empty row.
  EXPECT_EQ(grid.RowCount(), 6);
  EXPECT_EQ(fb.beeps, (std::vector<std::pair<int, int>>{{150, 30}}));

  // Cut mid-record: listed up to the cut, which the last line and the log name.
  Write("ej2.bin", ej + std::string("\x00\xFC\x01\x02\x03", 5));
  r = reports::OpenJournal(cx, "ej2.bin");
  EXPECT_EQ(r.status, reports::ReadStatus::kCut);
  EXPECT_EQ(fb.log.back(), r.message);
  EXPECT_EQ(r.message.find("ej2.bin: "), 0u);
  EXPECT_EQ(grid.Cell(1, 4), "F4;0;");
  EXPECT_EQ(grid.Cell(1, 5).substr(0, 9), "FC;0;-!- ");
  EXPECT_EQ(grid.RowCount(), 7);

  grid.SetColCount(9);
  grid.SetCell(8, 8, "old");
  Write("ej3.bin", "");
  EXPECT_EQ(reports::OpenJournal(cx, "ej3.bin").status, reports::ReadStatus::kNoData);
  EXPECT_TRUE(Untouched());
}

// The journal printed whole (k720-cli report) skips the grid: its rows are
// the very lines a new grid gives after OpenJournal, with the same result,
// message and beeps, for whole, cut, unidentified and test-mode listings.
TEST_F(Files, JournalRowsWithoutTheGridAreTheGridsRows) {
  const std::string ej = std::string("\x00\x00\xFA\x01\x00\x7E\xFA\x00\xF4", 9);
  struct Case {
    const char* name;
    std::string bytes;
    bool test_mode;
  };
  const std::vector<Case> cases = {
      {"whole", ej, false},
      {"test mode", ej, true},
      {"cut", ej + std::string("\x00\xFC\x01\x02\x03", 5), false},
      {"header cut", ej + std::string("\x00", 1), true},
      {"names and barcodes", std::string("\x60\x00\xFA\x01\x00", 5), false},
      {"missing", "", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The "missing" case uses a name that is never written; the others overwrite one shared file.
    const std::string file = std::string(c.name) == "missing" ? "ej-none.bin" : "ej-case.bin";
    if (file == "ej-case.bin") Write(file, c.bytes);
    // Each way gets its own grid and feedback, both new, so logs and beeps can be compared whole
    // and nothing is left over from the fixture or an earlier case.
    RecordingFeedback grid_fb, rows_fb;
    reports::ReportGrid fresh, unused;
    reports::ReaderContext in_grid(fresh, grid_fb), in_rows(unused, rows_fb);
    in_grid.model_type = in_rows.model_type = 6;
    in_grid.test_mode = in_rows.test_mode = c.test_mode;
    const reports::ReadResult a = reports::OpenJournal(in_grid, file);
    std::vector<std::string> rows;
    // The callback gets a view of the row, so each row is copied into a string of its own before
    // the call returns.
    const reports::ReadResult b = reports::JournalGridCsv(
        in_rows, file, [&](std::string_view row) { rows.emplace_back(row); });
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.message, b.message);
    EXPECT_EQ(grid_fb.log, rows_fb.log);
    EXPECT_EQ(grid_fb.beeps, rows_fb.beeps);
    // Without a listing there are no rows to compare; status, message, log and beeps have been
    // compared by then.
    if (a.status == reports::ReadStatus::kNoFile || a.status == reports::ReadStatus::kNoData)
      continue;
    EXPECT_EQ(rows, fresh.CsvLines());
    // At least the header, the flags line and the empty row, so that two empty lists can't pass as
    // equal.
    EXPECT_GE(rows.size(), 3u);
  }
}

}  // namespace
}  // namespace k720::test
