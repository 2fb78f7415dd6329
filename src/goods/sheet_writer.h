#pragma once
// One-sheet workbook output, the same calls for ".xls" (our BIFF8 writer) and
// ".xlsx" (libxlsxwriter). Cells go row by row, left to right. Nothing
// appears at the target path until Commit succeeds.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace k720::goods {

enum class SheetFormat { kXls, kXlsx };

class SheetWriter {
 public:
  virtual ~SheetWriter() = default;
  virtual uint32_t max_rows() const = 0;
  // A cell style for a number format code ("0.00"); 0 is the general style.
  virtual int NumberStyle(const std::string& format_code) = 0;
  virtual void SetColumnWidth(uint16_t column, double chars) = 0;
  virtual bool Text(uint32_t row, uint16_t column, std::string_view utf8) = 0;
  // A number cell; in ".xlsx" a value that needs all 17 digits of a double
  // is written as its exact text, since the library keeps 16.
  virtual bool Number(uint32_t row, uint16_t column, double value, int style = 0) = 0;
  virtual bool Boolean(uint32_t row, uint16_t column, bool value) = 0;
  // Writes the workbook beside the target and renames it over the target.
  virtual bool Commit(std::string* error) = 0;
};

// nullptr (with a reason) when the writer cannot start.
std::unique_ptr<SheetWriter> MakeSheetWriter(SheetFormat format, const std::string& path,
                                             const std::string& sheet_name, std::string* error);

}  // namespace k720::goods
