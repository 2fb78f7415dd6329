/*
 * Fills a grid from goods lists kept as text, either separated by semicolons or in fixed-width
 * records. Each reader clears the grid before loading, so a file that cannot be read leaves it
 * empty and the result without its read mark. Rows are numbered from 1 in column 0, row 0 is left
 * for titles, and the cells are trimmed and converted to UTF-8. The two fixed-width readers share
 * ReadFixed and differ in record size, field count and titles.
 */
#include "reports/goods_text_grid.h"

#include <string_view>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"

namespace k720::reports {

namespace {

bool Load(const std::string& path, std::string& data) {
  data.clear();
  return base::FileExists(path) && base::ReadFile(path, data);
}

// Lines ended by LF or CR LF; a last line without its end counts too.
std::vector<std::string_view> Lines(std::string_view data) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < data.size()) {
    size_t end = data.find('\n', at);
    // "a", CR LF, "b" gives two lines; "a" and LF gives one, with no empty line after it. The
    // results are views into data, which must outlive them.
    if (end == std::string_view::npos) end = data.size();
    std::string_view line = data.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    at = end + 1;
  }
  return out;
}

void Titles(ReportGrid& g, std::initializer_list<const char*> titles) {
  int c = 0;
  for (const char* t : titles) g.StringToGrid_StatRow(c++, 0, t);
}

std::string Field(std::string_view cp) {
  return base::Cp1251ToUtf8(base::Trim(cp));
}

struct Slice {
  // Positions count from 1, so ReadFixed subtracts 1 before cutting.
  size_t from;  // 1-based position
  size_t length;
};
// Positions 1-13 code, 14-36 name, 37-38 group, 39 tax, 40-48 price,
// 49 quantity control, 50-57 quantity, 58 sales flag.
constexpr Slice kFixedFields[] = {{1, 13}, {14, 23}, {37, 2}, {39, 1},
                                  {40, 9}, {49, 1},  {50, 8}, {58, 1}};

// The record must reach the start of the last field asked for, because substr throws when it
// begins past the end: all eight fields need at least 57 bytes.
GoodsTextResult ReadFixed(const std::string& path, ReportGrid& g, size_t record, int fields,
                          std::initializer_list<const char*> titles) {
  GoodsTextResult r;
  std::string data;
  g.Clear();
  if (!Load(path, data)) return r;
  r.read = true;
  g.SetColCount(fields + 1);
  Titles(g, titles);
  const size_t whole = data.size() / record;
  // Bytes after the last whole record are counted, not shown: with 60-byte records, 130 bytes give
  // 2 rows and a leftover of 10.
  r.leftover = data.size() % record;
  for (size_t i = 0; i < whole; ++i) {
    const std::string_view rec = std::string_view(data).substr(i * record, record);
    const int row = static_cast<int>(i) + 1;
    g.StringToGrid_incRow(0, row, std::to_string(row));
    for (int f = 0; f < fields; ++f)
      g.StringToGrid_StatRow(f + 1, row,
                             Field(rec.substr(kFixedFields[f].from - 1, kFixedFields[f].length)));
  }
  r.rows = static_cast<int>(whole);
  return r;
}

}  // namespace

GoodsTextResult ReadGoodsCsvToGrid(const std::string& path, ReportGrid& g) {
  GoodsTextResult r;
  std::string data;
  g.Clear();
  if (!Load(path, data)) return r;
  r.read = true;
  g.SetColCount(8);
  Titles(g, {" #", " Code", " Addinf", " Dep", " Price", " Barcode", " Name", " Qty"});
  for (std::string_view line : Lines(data)) {
    const std::vector<std::string> fields = base::SplitFields(";", line);
    // Skipped before the counter moves, so such a line leaves no gap in the row numbers.
    if (fields.empty()) continue;
    const int row = ++r.rows;
    g.StringToGrid_incRow(0, row, std::to_string(row));
    for (size_t f = 0; f < fields.size(); ++f)
      g.StringToGrid_StatRow(static_cast<int>(f) + 1, row, Field(fields[f]));
  }
  g.SetColWidth(0, 0);
  return r;
}

GoodsTextResult ReadGoodsOutCsvToGrid(const std::string& path, ReportGrid& g) {
  GoodsTextResult r;
  std::string data;
  g.Clear();
  if (!Load(path, data)) return r;
  r.read = true;
  g.SetColCount(9);
  for (std::string_view line : Lines(data)) {
    const std::vector<std::string> fields = base::SplitFields(";", line);
    const int row = ++r.rows;
    g.StringToGrid_incRow(0, row, std::to_string(row));
    // Fields after the seventh are dropped, which leaves the last of the nine columns unfilled.
    // This reader writes no titles, and it gives every line a row, even one without fields.
    for (size_t f = 0; f < fields.size() && f < 7; ++f)
      g.StringToGrid_StatRow(static_cast<int>(f) + 1, row, Field(fields[f]));
  }
  return r;
}

GoodsTextResult ReadGoodsInFixedToGrid(const std::string& path, ReportGrid& g) {
  return ReadFixed(path, g, kGoodsInRecord, 8,
                   {"#", "Code", "Name", "Group", "Tax", "Price", "Ctrl_Qty", "Quantity", "Sales"});
}

GoodsTextResult ReadGoodsOutFixedToGrid(const std::string& path, ReportGrid& g) {
  // Seven fields leave out the sales flag at position 58, and the empty title list leaves row 0
  // unwritten.
  return ReadFixed(path, g, kGoodsOutRecord, 7, {});
}

}  // namespace k720::reports
