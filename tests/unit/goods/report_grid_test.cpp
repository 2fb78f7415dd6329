/*
 * Exercises an in-memory grid of strings and the exports built from it. Cells are addressed as
 * column, then row, with row 0 as the header, and a new grid is two by two. Setting a cell does
 * not enlarge the grid; the counts change through their own calls, while a column width of 0 hides
 * the column from the exports. Each test builds its own grid.
 */
#include "reports/report_grid.h"

#include <gtest/gtest.h>

#include "base/cp1251.h"

namespace k720 {
namespace {

TEST(ReportGrid, ClearThenAReaderAdding48Rows) {
  reports::ReportGrid g;
  g.SetColCount(5);
  g.SetCell(3, 7, "old");
  g.Clear();
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.ColCount(), 2);
  EXPECT_EQ(g.Cell(3, 7), "");
  // Every call adds one row, so 2 + 48 gives 50 and an empty row 49 stays below the last text.
  for (int r = 1; r <= 48; ++r) EXPECT_EQ(g.StringToGrid_incRow(0, r, std::to_string(r)), 0);
  EXPECT_EQ(g.RowCount(), 50);
  EXPECT_EQ(g.Cell(0, 48), "48");
  EXPECT_EQ(g.Cell(0, 49), "");
}

// The text is kept outside the visible rows and is still there once the row count reaches it.
TEST(ReportGrid, StatRowSetsCellsBeyondTheRowCount) {
  reports::ReportGrid g;
  g.StringToGrid_StatRow(1, 5, "later");
  EXPECT_EQ(g.RowCount(), 2);
  g.SetRowCount(6);
  EXPECT_EQ(g.Cell(1, 5), "later");
}

TEST(ReportGrid, TextExportPadsEachColumnWithZeroBytes) {
  reports::ReportGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  g.SetCell(0, 0, "abc");
  g.SetCell(0, 1, "x");
  g.SetCell(1, 0, "hidden");
  g.SetColWidth(1, 0);
  g.SetCell(2, 1, "Ї");
  // Cells are padded to the longest one in their column, so "x" gets two zero bytes under "abc".
  // "Ї" is the single CP1251 byte \xAF, which makes the last column one byte wide. The explicit
  // lengths are needed because a plain literal would end at its first zero byte.
  std::string expected = std::string("abc\t", 4) + std::string("\0\t", 2) + "\r\n" +
                         std::string("x\0\0\t", 4) + std::string("\xAF\t", 2) + "\r\n" +
                         std::string("\0\0\0\t", 4) + std::string("\0\t", 2) + "\r\n";
  EXPECT_EQ(g.TextExport(), expected);
}

// The cut changes the stored cells, not just the exported copy: 300 characters become 255.
TEST(ReportGrid, TextExportCutsLongCellsInTheGrid) {
  reports::ReportGrid g;
  g.SetCell(0, 1, std::string(300, 'a'));
  g.CutLongCells();  // what the export does first, also when its dialog is cancelled
  EXPECT_EQ(g.Cell(0, 1).size(), 255u);
  std::string text = g.TextExport();
  EXPECT_EQ(text.find(std::string(256, 'a')), std::string::npos);
}

TEST(ReportGrid, CsvAndClipboardTrimAndSkipHiddenColumns) {
  reports::ReportGrid g;
  g.SetColCount(3);
  g.SetCell(0, 0, "  Код ");
  g.SetCell(1, 0, "gone");
  g.SetCell(2, 0, "b");
  g.SetColWidth(1, 0);
  // A separator follows every visible cell, the last one too, so the empty second row becomes
  // ";;". The CSV is CP1251, while the clipboard text stays UTF-8.
  EXPECT_EQ(g.CsvExport(), base::Utf8ToCp1251("Код") + ";b;\r\n;;\r\n");
  EXPECT_EQ(g.ClipboardText(), "Код\tb\t\r\n\t\t\r\n");
}

// The CSV name gains its extension unless it is already there; the text name gains one regardless.
// Proposed names drop the folder and the last extension.
TEST(ReportGrid, ExportNames) {
  EXPECT_EQ(reports::ReportGrid::CsvExportFileName("report.dat"), "report.dat.csv");
  EXPECT_EQ(reports::ReportGrid::CsvExportFileName("report.csv"), "report.csv");
  EXPECT_EQ(reports::ReportGrid::CsvExportFileName("/tmp/a.b/report.csv"), "/tmp/a.b/report.csv");
  EXPECT_EQ(reports::ReportGrid::TextExportFileName("a.b.txt"), "a.b.txt.txt");
  EXPECT_EQ(reports::ReportGrid::TextExportFileName("report"), "report.txt");
  EXPECT_EQ(reports::ReportGrid::ProposedTextName("/w/x1.bin"), "x1");
  EXPECT_EQ(reports::ReportGrid::ProposedCsvName("/w/x1.bin"), "x1.csv");
}

TEST(ReportGrid, RowHeightBoxAndAutoSize) {
  reports::ReportGrid g;
  // Heights are held between 12 and 36, and empty text gives 15.
  EXPECT_EQ(g.SetRowHeightText("40"), 36);
  EXPECT_EQ(g.SetRowHeightText(""), 15);
  EXPECT_EQ(g.SetRowHeightText("5"), 12);
  EXPECT_EQ(g.SetRowHeightText("24"), 24);
  g.SetCell(0, 0, "abcd");
  g.SetCell(0, 1, "ab");
  auto measure = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
  // The widest cell measures 4 * 10; one more is for the grid line and 5 is spare, so without grid
  // lines the width is 45.
  EXPECT_EQ(g.AutoSizeColumn(0, measure), 40 + 1 + 5);
  g.SetGridLines(false);
  EXPECT_EQ(g.AutoSizeColumn(0, measure), 45);
  g.HideColumns(true, 0);
  // Hiding at column 0 takes column 1 with it.
  EXPECT_FALSE(g.IsColumnVisible(0));
  EXPECT_FALSE(g.IsColumnVisible(1));
}

TEST(ReportGrid, RowAndColumnTools) {
  reports::ReportGrid g;
  g.SetRowCount(4);
  g.SetCell(0, 1, "one");
  g.SetCell(0, 2, "two");
  g.InsertRow(2);
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(g.Cell(0, 1), "one");
  EXPECT_EQ(g.Cell(0, 2), "");
  EXPECT_EQ(g.Cell(0, 3), "two");
  g.InsertRow(0);  // never above the header row
  // Row 0 is treated as row 1, so "one" moves down to row 2, where the next call deletes it.
  EXPECT_EQ(g.Cell(0, 2), "one");
  g.DeleteRow(2);
  EXPECT_EQ(g.Cell(0, 2), "");
  g.AddColumn();
  EXPECT_EQ(g.ColCount(), 3);
  g.SetCell(2, 0, "last");
  g.DeleteLastColumn();
  EXPECT_EQ(g.ColCount(), 2);
  g.AddColumn();
  // Dropping a column discards its text: the column added back is empty, unlike the rows beyond
  // the count.
  EXPECT_EQ(g.Cell(2, 0), "");
}

}  // namespace
}  // namespace k720
