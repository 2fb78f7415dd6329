#pragma once
// One sheet of a workbook read row by row: ".xls" through FreeXL, ".xlsx"
// through libzip and pugixml, and the tab-separated clipboard text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace k720::goods {

struct SheetCell {
  enum class Kind { kEmpty, kText, kNumber, kBool };
  Kind kind = Kind::kEmpty;
  std::string text;   // UTF-8, for kText
  double number = 0;  // for kNumber, and 0/1 for kBool

  static SheetCell Text(std::string t) { return {Kind::kText, std::move(t), 0}; }
  static SheetCell Number(double v) { return {Kind::kNumber, {}, v}; }
  static SheetCell Bool(bool v) { return {Kind::kBool, {}, v ? 1.0 : 0.0}; }
};

class SheetReader {
 public:
  enum class Status { kRow, kEnd, kError };
  virtual ~SheetReader() = default;
  // The next row that has a cell: its number (from 1, as the sheet shows it)
  // and its cells from column A on. kError leaves a UTF-8 reason.
  virtual Status NextRow(uint32_t& row_number, std::vector<SheetCell>& cells,
                         std::string* error) = 0;
};

enum class SheetOpen { kOk, kCannotOpen, kNoSheet };

// Opens the sheet of that name (compared without regard to case) of the
// workbook at path: a zip as ".xlsx", a compound file as ".xls", anything
// else by its extension.
std::unique_ptr<SheetReader> OpenSheet(const std::string& path, const std::string& sheet_name,
                                       SheetOpen* status, std::string* error);
std::unique_ptr<SheetReader> OpenXlsSheet(const std::string& path, const std::string& sheet_name,
                                          SheetOpen* status, std::string* error);
std::unique_ptr<SheetReader> OpenXlsxSheet(const std::string& path, const std::string& sheet_name,
                                           SheetOpen* status, std::string* error);
// Tab-separated lines (CR LF, LF or CR), every cell a text cell.
std::unique_ptr<SheetReader> TabTextSheet(std::string utf8_text);

// True when two sheet names are the same without regard to case.
bool SameSheetName(const std::string& a_utf8, const std::string& b_utf8);

}  // namespace k720::goods
