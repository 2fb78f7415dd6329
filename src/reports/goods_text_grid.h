#pragma once
// The goods text files that the reports page shows in its report grid: the
// ";"-separated goods lists (GoodsECR.csv and other Goods*.csv, Goods_out
// CSV) and the two fixed-length layouts (Goods_in*.dat with 58-character
// records, Goods_out*.txt with 59). Files are code page 1251; the grid holds
// UTF-8. Each reader starts from an emptied grid and grows it by one row a
// line or record, so the grid ends with one empty row, as the report readers
// leave it.
#include <cstddef>
#include <string>

#include "reports/report_grid.h"

namespace k720::reports {

inline constexpr size_t kGoodsInRecord = 58;
inline constexpr size_t kGoodsOutRecord = 59;

struct GoodsTextResult {
  bool read = false;    // false: the file is missing or cannot be read
  int rows = 0;         // rows listed
  size_t leftover = 0;  // fixed length: bytes after the last whole record, not shown
};

// Goods*.CSV: code;Addinf;department;price;barcode;name;quantity; under the
// titles " #", " Code", " Addinf", " Dep", " Price", " Barcode", " Name",
// " Qty"; every line with a field is a row, its fields trimmed into columns
// 1.. and its number in column 0, which is then hidden.
GoodsTextResult ReadGoodsCsvToGrid(const std::string& path, ReportGrid& grid);

// Goods_out CSV: 9 columns without titles; the first seven fields of each
// line, trimmed, in columns 1..7, the row number in column 0.
GoodsTextResult ReadGoodsOutCsvToGrid(const std::string& path, ReportGrid& grid);

// Goods_in*.dat: 58-character records under "#", "Code", "Name", "Group",
// "Tax", "Price", "Ctrl_Qty", "Quantity", "Sales" (positions 1-13, 14-36,
// 37-38, 39, 40-48, 49, 50-57, 58), each field trimmed.
GoodsTextResult ReadGoodsInFixedToGrid(const std::string& path, ReportGrid& grid);

// Goods_out*.txt: 59-character records, 8 columns without titles, columns 1..7
// from positions 1-57 as above (the 58th and 59th characters are not shown).
GoodsTextResult ReadGoodsOutFixedToGrid(const std::string& path, ReportGrid& grid);

}  // namespace k720::reports
