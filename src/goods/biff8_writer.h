#pragma once
// A workbook of one sheet in the Excel 97-2003 form (".xls"): a BIFF8 stream
// in a compound file. Only what the goods exports need: text cells through
// the shared string table, number cells with custom number formats, and
// boolean cells. Cells are added row by row, left to right.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace k720::goods {

class Biff8Writer {
 public:
  static constexpr uint32_t kMaxRows = 65536;
  static constexpr uint32_t kMaxColumns = 256;
  // Style of the cells written without a number format.
  static constexpr uint16_t kGeneral = 15;

  explicit Biff8Writer(std::string sheet_name_utf8);

  // A style showing numbers with this format code (e.g. "0.00"); the same
  // code gives the same style.
  uint16_t NumberStyle(const std::string& format_code);
  // Column width in characters.
  void SetColumnWidth(uint16_t column, double chars);

  // False when the cell is outside the sheet or out of order.
  bool Text(uint32_t row, uint16_t column, std::string_view utf8, uint16_t style = kGeneral);
  bool Number(uint32_t row, uint16_t column, double value, uint16_t style = kGeneral);
  bool Boolean(uint32_t row, uint16_t column, bool value, uint16_t style = kGeneral);

  // The whole file.
  std::string Finish() const;

 private:
  bool Place(uint32_t row, uint16_t column);
  std::string Globals(uint32_t sheet_offset_placeholder) const;
  std::string Sheet() const;

  std::string sheet_name_;
  std::vector<std::u16string> strings_;  // shared strings, in order of first use
  std::unordered_map<std::u16string, uint32_t> string_index_;
  uint32_t string_refs_ = 0;
  std::vector<std::pair<uint16_t, std::string>> formats_;  // index, code
  std::vector<uint16_t> cell_styles_;                      // format index per extra style
  std::vector<std::pair<uint16_t, uint16_t>> widths_;      // column, 1/256 characters
  std::string cells_;
  bool any_cell_ = false;
  uint32_t last_row_ = 0;
  int32_t last_column_ = -1;
  uint32_t max_row_ = 0;
  uint16_t max_column_ = 0;
};

}  // namespace k720::goods
