/*
 * Holds the report table in memory and writes it out as text, CSV or clipboard content. Stored
 * cells and the visible size are kept apart: rows_ grows as cells are set, while row_count_ and
 * col_count_ say how much is shown, and Cell answers with an empty text for what was not stored. A
 * column width of 0 hides the column, and the exports skip it. Callers usually clear, reserve,
 * fill and then size the columns, as Clear drops the reserve and sizing measures the cells
 * present.
 */
#include "reports/report_grid.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "base/cp1251.h"
#include "base/text.h"

namespace k720::reports {
namespace {

// Cell returns a reference, so the empty text has to outlive the call.
const std::string kEmpty;

// Counts the bytes that begin a character; UTF-8 continuation bytes have the form 10xxxxxx and are
// passed over.
size_t Utf8Chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string Utf8Prefix(const std::string& s, size_t chars) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Cuts in front of a character's first byte, so no character is split.
      if (n == chars) return s.substr(0, i);
      ++n;
    }
  }
  return s;
}

int DefaultWidth(const std::string& s) {
  return static_cast<int>(Utf8Chars(s)) * 7;
}

// The comparison starts at the first full stop and minds case: "a.csv" stays, while "a.b.csv"
// becomes "a.b.csv.csv".
std::string WithExportExtension(const std::string& chosen, const std::string& ext) {
  std::string name = std::filesystem::path(chosen).filename().string();
  size_t dot = name.find('.');
  if (dot != std::string::npos && name.substr(dot) == ext) return chosen;
  return chosen + ext;
}

}  // namespace

ReportGrid::ReportGrid() {
  widths_.assign(static_cast<size_t>(col_count_), kDefaultColWidth);
}

// Lowering the count hides rows but keeps their cells, which show again when it grows.
void ReportGrid::SetRowCount(int n) {
  row_count_ = std::max(1, n);
}

void ReportGrid::Reserve(int rows, int cols) {
  if (rows > 0) rows_.reserve(static_cast<size_t>(rows));
  reserve_cols_ = std::max(cols, 0);
}

// The widths must stay as many as the columns, since ColWidth checks its index against col_count_
// alone. Cells of dropped columns stay stored.
void ReportGrid::SetColCount(int n) {
  col_count_ = std::max(1, n);
  widths_.resize(static_cast<size_t>(col_count_), kDefaultColWidth);
}

const std::string& ReportGrid::Cell(int col, int row) const {
  if (row < 0 || col < 0 || row >= static_cast<int>(rows_.size())) return kEmpty;
  const auto& r = rows_[static_cast<size_t>(row)];
  if (col >= static_cast<int>(r.size())) return kEmpty;
  return r[static_cast<size_t>(col)];
}

// Grows the storage but not the row or column count, and ignores a negative position.
void ReportGrid::SetCell(int col, int row, std::string utf8) {
  if (row < 0 || col < 0) return;
  if (row >= static_cast<int>(rows_.size())) rows_.resize(static_cast<size_t>(row) + 1);
  auto& r = rows_[static_cast<size_t>(row)];
  if (col >= static_cast<int>(r.size())) {
    // Room for the whole row at once: rows are filled a cell at a time.
    if (r.empty()) r.reserve(static_cast<size_t>(std::max({col + 1, col_count_, reserve_cols_})));
    r.resize(static_cast<size_t>(col) + 1);
  }
  r[static_cast<size_t>(col)] = std::move(utf8);
}

// The count grows by one whatever row is given, so this is meant for one call a row; further cells
// of that row go through SetCell.
int ReportGrid::StringToGrid_incRow(int col, int row, const std::string& text) {
  SetRowCount(row_count_ + 1);
  SetCell(col, row, text);
  return 0;
}

int ReportGrid::StringToGrid_StatRow(int col, int row, const std::string& text) {
  SetCell(col, row, text);
  return 0;
}

void ReportGrid::Clear() {
  rows_.clear();
  reserve_cols_ = 0;
  row_count_ = 2;
  // The first two columns keep the widths they had, because resizing touches just what is added or
  // dropped.
  SetColCount(2);
}

void ReportGrid::InsertRow(int at) {
  if (at < 1) at = 1;
  if (at > row_count_) at = row_count_;
  // A row past the stored ones has nothing to move, so raising the count is enough.
  if (at < static_cast<int>(rows_.size())) {
    rows_.insert(rows_.begin() + at, std::vector<std::string>());
  }
  row_count_ += 1;
}

void ReportGrid::DeleteRow(int at) {
  if (at < 0 || at >= row_count_ || row_count_ <= 1) return;
  if (at < static_cast<int>(rows_.size())) rows_.erase(rows_.begin() + at);
  row_count_ -= 1;
}

void ReportGrid::AddColumn() {
  SetColCount(col_count_ + 1);
}

void ReportGrid::DeleteLastColumn() {
  // Cleared before the count drops, or the old texts would show again when a column is added. With
  // a single column, its cells are emptied and the column stays.
  ClearColumn(col_count_ - 1);
  if (col_count_ > 1) SetColCount(col_count_ - 1);
}

void ReportGrid::ClearColumn(int col) {
  for (auto& r : rows_) {
    if (col >= 0 && col < static_cast<int>(r.size())) r[static_cast<size_t>(col)].clear();
  }
}

int ReportGrid::ColWidth(int col) const {
  if (col < 0 || col >= col_count_) return 0;
  return widths_[static_cast<size_t>(col)];
}

void ReportGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= col_count_) return;
  widths_[static_cast<size_t>(col)] = std::max(0, width);
}

int ReportGrid::SetRowHeightText(const std::string& text) {
  std::string t = base::Trim(text);
  int v = 15;
  if (!t.empty()) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // "20px" sets v to 20 but stops before the end of the text, so the default has to be put back.
    if (ec != std::errc() || p != t.data() + t.size()) v = 15;
  }
  row_height_ = std::clamp(v, 12, 36);
  return row_height_;
}

int ReportGrid::AutoSizeColumn(int col, const TextWidth& measure) {
  int widest = 0;
  for (int r = 0; r < row_count_; ++r) {
    const std::string& text = Cell(col, r);
    widest = std::max(widest, measure ? measure(text) : DefaultWidth(text));
  }
  // With grid lines on and no measure given, 10 characters make 70 + 1 + 5 = 76. Even an empty
  // column gets a width above 0, so sizing shows a hidden column again.
  int width = widest + grid_line_width_ + 5;
  SetColWidth(col, width);
  return width;
}

void ReportGrid::AutoSize(bool all, int current, const TextWidth& measure) {
  if (!all) {
    AutoSizeColumn(current, measure);
    return;
  }
  for (int c = 0; c < col_count_; ++c) AutoSizeColumn(c, measure);
}

void ReportGrid::HideColumns(bool all, int current) {
  if (!all) {
    SetColWidth(current, 0);
    return;
  }
  for (int c = 0; c < col_count_; ++c) SetColWidth(c, 0);
}

void ReportGrid::CutLongCells() {
  // Bounded by both sizes, as either the row count or the storage may be the larger. Hidden
  // columns are cut as well.
  for (int r = 0; r < std::min<int>(row_count_, static_cast<int>(rows_.size())); ++r) {
    for (auto& cell : rows_[static_cast<size_t>(r)]) {
      if (Utf8Chars(cell) > kMaxExportCell) cell = Utf8Prefix(cell, kMaxExportCell);
    }
  }
}

std::string ReportGrid::TextExport() {
  // Changes the grid itself, which is why this export is not const; the widths below are taken
  // from the cut cells.
  CutLongCells();
  std::vector<size_t> width(static_cast<size_t>(col_count_), 0);
  for (int c = 0; c < col_count_; ++c) {
    for (int r = 0; r < row_count_; ++r) {
      width[static_cast<size_t>(c)] =
          std::max(width[static_cast<size_t>(c)], Utf8Chars(Cell(c, r)));
    }
  }
  std::string out;
  for (int r = 0; r < row_count_; ++r) {
    for (int c = 0; c < col_count_; ++c) {
      if (!IsColumnVisible(c)) continue;
      std::string bytes = base::Utf8ToCp1251(Cell(c, r));
      // cp1251 has one byte a character, so a width counted in UTF-8 characters serves as the byte
      // length.
      bytes.resize(width[static_cast<size_t>(c)], '\0');
      out += bytes;
      out += '\t';
    }
    out += "\r\n";
  }
  return out;
}

std::string ReportGrid::CsvExport() const {
  std::string out;
  for (const std::string& line : CsvLines()) out += base::Utf8ToCp1251(line) + "\r\n";
  return out;
}

std::vector<std::string> ReportGrid::CsvLines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(row_count_));
  for (int r = 0; r < row_count_; ++r) {
    std::string line;
    AppendCsvLine(line, r);
    lines.push_back(std::move(line));
  }
  return lines;
}

void ReportGrid::AppendCsvLine(std::string& out, int row) const {
  for (int c = 0; c < col_count_; ++c) {
    if (!IsColumnVisible(c)) continue;
    // Trimmed in place: a copy a cell costs more than the line.
    std::string_view t = Cell(c, row);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 0x20) t.remove_suffix(1);
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 0x20) t.remove_prefix(1);
    out += t;
    out += ';';
  }
}

std::string ReportGrid::ClipboardText() const {
  std::string out;
  for (int r = 0; r < row_count_; ++r) {
    for (int c = 0; c < col_count_; ++c) {
      if (!IsColumnVisible(c)) continue;
      out += base::Trim(Cell(c, r));
      out += '\t';
    }
    out += "\r\n";
  }
  return out;
}

std::string ReportGrid::TextExportFileName(const std::string& chosen) {
  return WithExportExtension(chosen, ".txt");
}

std::string ReportGrid::CsvExportFileName(const std::string& chosen) {
  return WithExportExtension(chosen, ".csv");
}

std::string ReportGrid::ProposedTextName(const std::string& current_file) {
  return std::filesystem::path(current_file).stem().string();
}

// Here the extension starts at the last full stop, unlike in WithExportExtension: "a.b.txt" gives
// "a.b.csv".
std::string ReportGrid::ProposedCsvName(const std::string& current_file) {
  return std::filesystem::path(current_file).filename().replace_extension(".csv").string();
}

}  // namespace k720::reports
