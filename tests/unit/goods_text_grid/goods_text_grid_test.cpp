// The goods text viewers of the report grid: the ";"-separated lists and the
// two fixed-length layouts, over small files written by each test.
#include "reports/goods_text_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

// Writes the text as CP1251 and returns its full path. A failed write is reported with EXPECT
// because gtest's ASSERT macros work only in functions that return void.
std::string Write(const TempDir& dir, const std::string& name, const std::string& utf8) {
  const std::string path = dir.File(name);
  EXPECT_TRUE(base::WriteFileAtomic(path, base::Utf8ToCp1251(utf8)));
  return path;
}

// A 58-character Goods_in record: code 13, name 23, group 2, tax 1, price 9,
// control 1, quantity 8, sales 1.
std::string GoodsIn(const char* code, const char* name, const char* group, const char* tax,
                    const char* price, const char* ctrl, const char* qty, const char* sales) {
  // Pads or cuts a value to its width. The conversion must come first, so that the width counts
  // one byte per letter: "Хліб" takes 8 bytes in UTF-8, and padding before converting would leave
  // the field 4 bytes short and shift everything after it.
  auto field = [](const char* s, size_t w) {
    std::string f = base::Utf8ToCp1251(s);
    f.resize(w, ' ');
    return f;
  };
  // The order sets the positions the reader cuts at; the price, for example, starts at offset 13 +
  // 23 + 2 + 1 = 39.
  return field(code, 13) + field(name, 23) + field(group, 2) + field(tax, 1) + field(price, 9) +
         field(ctrl, 1) + field(qty, 8) + field(sales, 1);
}

// The seven fields of a line go to columns 1 to 7, and column 0 takes the row number. Skipped
// empty lines are not numbered either, so the third line of the file becomes row 2.
TEST(GoodsTextGrid, GoodsCsvUnderItsTitlesWithTheRowNumbersHidden) {
  TempDir dir;
  const std::string path = Write(dir, "GoodsECR.csv",
                                 "1;0;1;25.00;4820000000001;Хліб;100.000;\r\n"
                                 "\r\n"
                                 " 3 ; 11 ;3;40.00;4820000000003;Пальне ;1.500;\r\n");
  reports::ReportGrid g;
  const reports::GoodsTextResult r = reports::ReadGoodsCsvToGrid(path, g);
  ASSERT_TRUE(r.read);
  EXPECT_EQ(r.rows, 2) << "the empty line is no row";
  EXPECT_EQ(g.ColCount(), 8);
  EXPECT_EQ(g.RowCount(), 4) << "two rows, the header and the empty one after them";
  const char* titles[] = {" #", " Code", " Addinf", " Dep", " Price", " Barcode", " Name", " Qty"};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(g.Cell(c, 0), titles[c]);
  EXPECT_EQ(g.Cell(0, 2), "2");
  EXPECT_EQ(g.Cell(1, 2), "3") << "trimmed";
  EXPECT_EQ(g.Cell(2, 2), "11");
  // The file is CP1251 but the cell compares equal to a UTF-8 literal: the reader converts on the
  // way in.
  EXPECT_EQ(g.Cell(6, 2), "Пальне");
  EXPECT_EQ(g.Cell(7, 1), "100.000");
  // The numbers are still stored in column 0; a width of 0 merely hides them.
  EXPECT_EQ(g.ColWidth(0), 0);
}

// Lines of uneven length are accepted: a line with two fields fills two columns, and a last line
// without a line end still counts as a row.
TEST(GoodsTextGrid, GoodsOutCsvShowsTheFirstSevenFields) {
  TempDir dir;
  const std::string path =
      Write(dir, "Goods_out1.csv", "1;2;3;4;5;6;7;8;9;\n10;11;\nlast without end");
  reports::ReportGrid g;
  const reports::GoodsTextResult r = reports::ReadGoodsOutCsvToGrid(path, g);
  ASSERT_TRUE(r.read);
  EXPECT_EQ(r.rows, 3);
  EXPECT_EQ(g.ColCount(), 9);
  EXPECT_TRUE(g.Cell(1, 0).empty()) << "no titles";
  EXPECT_EQ(g.Cell(7, 1), "7");
  // Column 8 exists, since the grid has nine columns, yet stays empty although the file has a
  // value for it.
  EXPECT_TRUE(g.Cell(8, 1).empty()) << "the eighth field is not shown";
  EXPECT_EQ(g.Cell(2, 2), "11");
  EXPECT_EQ(g.Cell(1, 3), "last without end");
  EXPECT_EQ(g.Cell(0, 3), "3");
}

// One file size for the fixed-length reader: two whole records followed by some stray bytes. The
// expected row count stays at 2 because a tail shorter than a record is no row.
struct FixedCase {
  const char* name;
  size_t extra;  // bytes after the whole records
  int rows;
};

class GoodsInFixed : public ::testing::TestWithParam<FixedCase> {};

TEST_P(GoodsInFixed, CutsRecordsByPositionAndNeverReadsPastTheEnd) {
  const FixedCase& c = GetParam();
  TempDir dir;
  // The first record has short values, which must come back without their padding. The second
  // fills the code and price to their full 13 and 9 characters, so a cut that is off by one would
  // lose a digit or pick up one from the neighbouring field.
  std::string data = GoodsIn("17", "Сіль кухонна", "3", "2", "12.50", "1", "2.500", "0") +
                     GoodsIn("4820000000001", "Хліб", "64", "6", "999999.99", "0", "100", "1");
  data += std::string(c.extra, 'x');
  const std::string path = dir.File(c.name);
  ASSERT_TRUE(base::WriteFileAtomic(path, data));
  reports::ReportGrid g;
  const reports::GoodsTextResult r = reports::ReadGoodsInFixedToGrid(path, g);
  ASSERT_TRUE(r.read);
  EXPECT_EQ(r.rows, c.rows);
  // The tail is not dropped silently: its length in bytes is returned, so the caller can tell that
  // the file does not end on a whole record.
  EXPECT_EQ(r.leftover, c.extra);
  EXPECT_EQ(g.ColCount(), 9);
  const char* titles[] = {"#",     "Code",     "Name",     "Group", "Tax",
                          "Price", "Ctrl_Qty", "Quantity", "Sales"};
  for (int col = 0; col < 9; ++col) EXPECT_EQ(g.Cell(col, 0), titles[col]);
  const char* first[] = {"1", "17", "Сіль кухонна", "3", "2", "12.50", "1", "2.500", "0"};
  for (int col = 0; col < 9; ++col) EXPECT_EQ(g.Cell(col, 1), first[col]) << col;
  EXPECT_EQ(g.Cell(1, 2), "4820000000001");
  EXPECT_EQ(g.Cell(3, 2), "64");
  EXPECT_EQ(g.Cell(5, 2), "999999.99");
  EXPECT_EQ(g.Cell(8, 2), "1");
  EXPECT_TRUE(g.Cell(1, 3).empty()) << "a partial record is not shown";
}

// The tails are none, the shortest possible, and 57 bytes, one less than the 58 of a record and so
// the longest that must not become a row.
INSTANTIATE_TEST_SUITE_P(Sizes, GoodsInFixed,
                         ::testing::Values(FixedCase{"Goods_in.dat", 0, 2},
                                           FixedCase{"Goods_in1.dat", 1, 2},
                                           FixedCase{"Goods_in2.dat", 57, 2}));

// The two records take 118 bytes. Reading them in steps of 58 would leave 2 bytes over and shift
// the second record by one, which the leftover of 0 and the cells of row 2 would both reveal.
TEST(GoodsTextGrid, GoodsOutTextHas59CharacterRecordsAndNoTitles) {
  TempDir dir;
  // The 58th and 59th characters are not shown.
  std::string data = GoodsIn("5", "Цукор", "1", "1", "30.00", "0", "1.000", "1") + "Z";
  data += GoodsIn("6", "Сир", "2", "3", "150.00", "1", "0.250", "0") + "Z";
  const std::string path = dir.File("Goods_out.txt");
  ASSERT_TRUE(base::WriteFileAtomic(path, data));
  reports::ReportGrid g;
  const reports::GoodsTextResult r = reports::ReadGoodsOutFixedToGrid(path, g);
  ASSERT_TRUE(r.read);
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(r.leftover, 0u);
  // The row number and the first seven fields; the sales character and the closing "Z" get no
  // column.
  EXPECT_EQ(g.ColCount(), 8);
  EXPECT_TRUE(g.Cell(1, 0).empty());
  const char* second[] = {"2", "6", "Сир", "2", "3", "150.00", "1", "0.250"};
  for (int col = 0; col < 8; ++col) EXPECT_EQ(g.Cell(col, 2), second[col]) << col;
  EXPECT_TRUE(g.Cell(8, 2).empty());
}

// The four readers report a file that is not there through the read flag, so a caller has to look
// at it before using the row count.
TEST(GoodsTextGrid, AMissingFileIsNotRead) {
  TempDir dir;
  reports::ReportGrid g;
  EXPECT_FALSE(reports::ReadGoodsCsvToGrid(dir.File("none.csv"), g).read);
  EXPECT_FALSE(reports::ReadGoodsOutCsvToGrid(dir.File("none.csv"), g).read);
  EXPECT_FALSE(reports::ReadGoodsInFixedToGrid(dir.File("none.dat"), g).read);
  EXPECT_FALSE(reports::ReadGoodsOutFixedToGrid(dir.File("none.txt"), g).read);
}

}  // namespace
}  // namespace k720::test
