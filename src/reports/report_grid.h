#pragma once
// The report grid without a widget: text cells (UTF-8), one header row, column
// widths (0 hides a column), and the exports (tab text, CSV, clipboard text).
// The readers and builders fill and read it; the window's grid shows it.
#include <functional>
#include <string>
#include <vector>

namespace k720::reports {

class ReportGrid {
 public:
  // Width in pixels of a text in the grid's font.
  using TextWidth = std::function<int(const std::string& utf8)>;

  static constexpr int kDefaultColWidth = 64;
  static constexpr int kDefaultRowHeight = 18;
  static constexpr int kMaxExportCell = 255;

  ReportGrid();

  int RowCount() const { return row_count_; }
  int ColCount() const { return col_count_; }
  void SetRowCount(int n);
  // Room for `rows` rows of `cols` cells, for a grid about to be filled row by row.
  void Reserve(int rows, int cols);
  void SetColCount(int n);

  // "" for a cell never set. Cells beyond the row count may be set; they show
  // once the row count grows.
  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, std::string utf8);

  // One more row, then the cell; returns 0.
  int StringToGrid_incRow(int col, int row, const std::string& text);
  // The cell only; returns 0.
  int StringToGrid_StatRow(int col, int row, const std::string& text);

  // "Очистити": every cell empty, 2 rows and 2 columns.
  void Clear();
  // An empty row at `at` (never above row 1); the rows below move down.
  void InsertRow(int at);
  void DeleteRow(int at);
  void AddColumn();
  void DeleteLastColumn();
  void ClearColumn(int col);

  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  bool IsColumnVisible(int col) const { return ColWidth(col) > 0; }
  int grid_line_width() const { return grid_line_width_; }
  void SetGridLines(bool shown) { grid_line_width_ = shown ? 1 : 0; }
  int row_height() const { return row_height_; }
  // The row-height box: empty -> 15, below 12 -> 12, above 36 -> 36.
  // Returns the height set; the font size is the height - 8.
  int SetRowHeightText(const std::string& text);

  // Widest text of the column (pixels) + grid-line width + 5.
  int AutoSizeColumn(int col, const TextWidth& measure = {});
  // All columns, or only `current` when all is false.
  void AutoSize(bool all, int current, const TextWidth& measure = {});
  void HideColumns(bool all, int current);

  // The tab-separated text (cp1251 bytes, CR LF lines): every visible column
  // cut or padded with zero bytes to the width of its longest text, then a
  // tab. Cells over 255 characters are first cut in the grid itself.
  void CutLongCells();
  std::string TextExport();
  // Trimmed visible cells, each followed by ";" (cp1251, CR LF lines).
  std::string CsvExport() const;
  // The same lines in UTF-8, one a row, without line ends.
  std::vector<std::string> CsvLines() const;
  // One of those lines (row from 0), appended to out.
  void AppendCsvLine(std::string& out, int row) const;
  // Trimmed visible cells, each followed by a tab, lines ended by CR LF (UTF-8).
  std::string ClipboardText() const;

  // Export names: ".txt" / ".csv" appended unless the name (folder aside),
  // from its first full stop on, is exactly that extension.
  static std::string TextExportFileName(const std::string& chosen);
  static std::string CsvExportFileName(const std::string& chosen);
  // Proposals from the current file: without folder and extension, or
  // without folder with ".csv".
  static std::string ProposedTextName(const std::string& current_file);
  static std::string ProposedCsvName(const std::string& current_file);

 private:
  int row_count_ = 2;
  int col_count_ = 2;
  int grid_line_width_ = 1;
  int row_height_ = kDefaultRowHeight;
  std::vector<std::vector<std::string>> rows_;  // rows_[row][col]
  int reserve_cols_ = 0;
  std::vector<int> widths_;
};

}  // namespace k720::reports
