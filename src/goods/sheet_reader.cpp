#include "goods/sheet_reader.h"

#include <freexl.h>

#include <cmath>
#include <filesystem>

#include "base/cp1251.h"
#include "base/text.h"
#include "goods/utf8_walk.h"

namespace k720 {
namespace {

// Folds letter case where code page 1251 knows the letter (Latin and
// Cyrillic); other characters stay as they are.
std::u32string Folded(const std::string& utf8) {
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t u = NextCodePoint(utf8, i);
    int b = UnicodeToCp1251(u);
    if (b >= 0) u = Cp1251ToUnicode(Cp1251Upper(static_cast<unsigned char>(b)));
    out.push_back(u);
  }
  return out;
}

class XlsSheet : public SheetReader {
 public:
  explicit XlsSheet(const void* handle) : handle_(handle) {}
  ~XlsSheet() override { freexl_close(handle_); }

  bool Select(unsigned short index, std::string* error) {
    if (freexl_select_active_worksheet(handle_, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &rows_, &columns_) != FREEXL_OK) {
      if (error) *error = "the sheet cannot be read";
      return false;
    }
    return true;
  }

  Status NextRow(uint32_t& row_number, std::vector<SheetCell>& cells,
                 std::string* error) override {
    while (next_ < rows_) {
      const unsigned int row = next_++;
      cells.assign(columns_, SheetCell{});
      bool any = false;
      for (unsigned short c = 0; c < columns_; ++c) {
        FreeXL_CellValue v;
        int rc = freexl_get_cell_value(handle_, row, c, &v);
        if (rc != FREEXL_OK) {
          if (error) {
            *error = "cell " + std::to_string(row + 1) + ":" + std::to_string(c + 1) +
                     " cannot be read (" + std::to_string(rc) + ")";
          }
          return Status::kError;
        }
        SheetCell& cell = cells[c];
        switch (v.type) {
          case FREEXL_CELL_INT:
            cell = SheetCell::Number(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            cell = SheetCell::Number(v.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            cell = SheetCell::Text(v.value.text_value ? v.value.text_value : "");
            break;
          default:
            break;
        }
        any = any || cell.kind != SheetCell::Kind::kEmpty;
      }
      if (!any) continue;
      row_number = row + 1;
      return Status::kRow;
    }
    return Status::kEnd;
  }

 private:
  const void* handle_;
  unsigned int rows_ = 0;
  unsigned short columns_ = 0;
  unsigned int next_ = 0;
};

class TabText : public SheetReader {
 public:
  explicit TabText(std::string text) : text_(std::move(text)) {}
  Status NextRow(uint32_t& row_number, std::vector<SheetCell>& cells, std::string*) override {
    while (at_ < text_.size()) {
      size_t end = text_.find_first_of("\r\n", at_);
      if (end == std::string::npos) end = text_.size();
      std::string_view line(text_.data() + at_, end - at_);
      at_ = end;
      if (at_ < text_.size()) {
        const bool crlf = text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n';
        at_ += crlf ? 2 : 1;
      }
      ++line_;
      cells.clear();
      bool any = false;
      size_t start = 0;
      while (start <= line.size()) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) tab = line.size();
        std::string t(line.substr(start, tab - start));
        any = any || !t.empty();
        cells.push_back(t.empty() ? SheetCell{} : SheetCell::Text(std::move(t)));
        start = tab + 1;
      }
      if (!any) continue;
      row_number = line_;
      return Status::kRow;
    }
    return Status::kEnd;
  }

 private:
  std::string text_;
  size_t at_ = 0;
  uint32_t line_ = 0;
};

}  // namespace

bool SameSheetName(const std::string& a, const std::string& b) {
  return Folded(a) == Folded(b);
}

std::unique_ptr<SheetReader> OpenXlsSheet(const std::string& path, const std::string& sheet_name,
                                          SheetOpen* status, std::string* error) {
  *status = SheetOpen::kCannotOpen;
  const void* handle = nullptr;
  int rc = freexl_open(path.c_str(), &handle);
  if (rc != FREEXL_OK) {
    if (handle) freexl_close(handle);
    if (error) *error = "not a readable .xls workbook (" + std::to_string(rc) + ")";
    return nullptr;
  }
  auto sheet = std::make_unique<XlsSheet>(handle);
  unsigned int count = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) count = 0;
  for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK ||
        !name || !SameSheetName(name, sheet_name)) {
      continue;
    }
    if (!sheet->Select(static_cast<unsigned short>(i), error)) return nullptr;
    *status = SheetOpen::kOk;
    return sheet;
  }
  *status = SheetOpen::kNoSheet;
  if (error) *error = "no sheet " + sheet_name;
  return nullptr;
}

std::unique_ptr<SheetReader> OpenSheet(const std::string& path, const std::string& sheet_name,
                                       SheetOpen* status, std::string* error) {
  std::string ext = std::filesystem::path(path).extension().string();
  if (EqualsNoCase(ext, ".xlsx")) return OpenXlsxSheet(path, sheet_name, status, error);
  return OpenXlsSheet(path, sheet_name, status, error);
}

std::unique_ptr<SheetReader> TabTextSheet(std::string utf8_text) {
  return std::make_unique<TabText>(std::move(utf8_text));
}

}  // namespace k720
