/*
 * Writes one sheet as .xls or .xlsx behind a common interface. MakeSheetWriter picks the class,
 * the caller adds styles, widths and cells, and Commit brings the file to its path; until then
 * nothing is written there. The .xls writer hands over the finished book in one piece, while the
 * .xlsx writer works in a temporary file beside the target and renames it at the end. Style
 * numbers belong to the writer that gave them out.
 */
#include "goods/sheet_writer.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/file_util.h"
#include "goods/biff8_writer.h"
#include "goods/goods_number.h"
#include "goods/goods_texts.h"

namespace k720::goods {
namespace {

class XlsWriter : public SheetWriter {
 public:
  XlsWriter(std::string path, const std::string& sheet) : path_(std::move(path)), book_(sheet) {}
  uint32_t max_rows() const override { return Biff8Writer::kMaxRows; }
  int NumberStyle(const std::string& code) override { return book_.NumberStyle(code); }
  void SetColumnWidth(uint16_t column, double chars) override {
    book_.SetColumnWidth(column, chars);
  }
  bool Text(uint32_t row, uint16_t column, std::string_view utf8) override {
    return book_.Text(row, column, utf8);
  }
  bool Number(uint32_t row, uint16_t column, double value, int style) override {
    return book_.Number(row, column, value, Style(style));
  }
  bool Boolean(uint32_t row, uint16_t column, bool value) override {
    return book_.Boolean(row, column, value);
  }
  bool Commit(std::string* error) override {
    std::string why;
    if (base::WriteFileAtomic(path_, book_.Finish(), &why)) return true;
    if (error) *error = GoodsCannotWrite(path_, why);
    return false;
  }

 private:
  static uint16_t Style(int style) {
    // Zero or a negative number means no style of its own.
    return style > 0 ? static_cast<uint16_t>(style) : Biff8Writer::kGeneral;
  }
  std::string path_;
  Biff8Writer book_;
};

bool SurvivesSixteenDigits(double v) {
  if (!std::isfinite(v)) return false;
  char buf[64];
  // Prints and reads back: 0.1 returns unchanged, but 0.1 + 0.2 is 0.30000000000000004, prints as
  // 0.3 and fails the comparison.
  std::snprintf(buf, sizeof buf, "%.16G", v);
  return std::strtod(buf, nullptr) == v;
}

class XlsxWriter : public SheetWriter {
 public:
  XlsxWriter(std::string path, const std::string& sheet) : path_(std::move(path)) {
    tmp_ = base::TempPathBeside(path_);
    lxw_workbook_options options = {};
    // In this mode the library drops a row once a later one begins, so cells must arrive in
    // ascending row order.
    options.constant_memory = LXW_TRUE;  // rows go straight to a temporary file
    book_ = workbook_new_opt(tmp_.c_str(), &options);
    if (book_) sheet_ = workbook_add_worksheet(book_, sheet.c_str());
  }
  ~XlsxWriter() override {
    // Still set when Commit was never called or refused because of an earlier failed cell.
    if (book_) {
      // Abandoned: nothing was written at the target, and nothing stays beside it.
      lxw_workbook_free(book_);
      ::unlink(tmp_.c_str());
    }
  }
  bool ok() const { return book_ && sheet_; }
  uint32_t max_rows() const override { return LXW_ROW_MAX; }
  int NumberStyle(const std::string& code) override {
    // The same code gets its old number back. Numbers start at 1, leaving 0 for no style: the
    // first code is 1 and its format is formats_[0], so codes_ and formats_ must grow together.
    for (size_t i = 0; i < codes_.size(); ++i) {
      if (codes_[i] == code) return static_cast<int>(i + 1);
    }
    lxw_format* f = workbook_add_format(book_);
    format_set_num_format(f, code.c_str());
    codes_.push_back(code);
    formats_.push_back(f);
    return static_cast<int>(formats_.size());
  }
  void SetColumnWidth(uint16_t column, double chars) override {
    worksheet_set_column(sheet_, column, column, chars, nullptr);
  }
  bool Text(uint32_t row, uint16_t column, std::string_view utf8) override {
    // A string_view need not end in a zero byte, which the library's C interface requires.
    std::string s(utf8);
    return Check(worksheet_write_string(sheet_, row, column, s.c_str(), nullptr));
  }
  bool Number(uint32_t row, uint16_t column, double value, int style) override {
    // The library writes 16 significant digits; a value that needs 17 would
    // come back changed, so it goes in as its exact text instead.
    if (!SurvivesSixteenDigits(value)) return Text(row, column, PlainDecimal(value));
    lxw_format* f =
        style > 0 && static_cast<size_t>(style) <= formats_.size() ? formats_[style - 1] : nullptr;
    return Check(worksheet_write_number(sheet_, row, column, value, f));
  }
  bool Boolean(uint32_t row, uint16_t column, bool value) override {
    return Check(worksheet_write_boolean(sheet_, row, column, value ? 1 : 0, nullptr));
  }
  bool Commit(std::string* error) override {
    // One failed cell is enough to refuse the whole file, even if the caller ignored the false it
    // got. The destructor then removes the temporary file.
    if (failed_ != LXW_NO_ERROR) {
      if (error) *error = lxw_strerror(failed_);
      return false;
    }
    lxw_error rc = workbook_close(book_);
    // workbook_close frees the book even when it fails, so the pointer is cleared before anything
    // else; the destructor would otherwise free it again.
    book_ = nullptr;
    if (rc != LXW_NO_ERROR) {
      ::unlink(tmp_.c_str());
      if (error) *error = GoodsCannotWrite(path_, lxw_strerror(rc));
      return false;
    }
    std::string why;
    // The rename comes last, when the workbook is complete and closed, so a failure before this
    // leaves an existing file at the path as it was.
    if (base::RenameOver(tmp_, path_, &why)) return true;
    if (error) *error = GoodsCannotWrite(path_, why);
    return false;
  }

 private:
  bool Check(lxw_error rc) {
    // Keeps the first error; later ones are often only its consequence, and a later success does
    // not clear it.
    if (rc != LXW_NO_ERROR && failed_ == LXW_NO_ERROR) failed_ = rc;
    return rc == LXW_NO_ERROR;
  }
  std::string path_;
  std::string tmp_;
  lxw_workbook* book_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  std::vector<std::string> codes_;
  std::vector<lxw_format*> formats_;
  lxw_error failed_ = LXW_NO_ERROR;
};

}  // namespace

std::unique_ptr<SheetWriter> MakeSheetWriter(SheetFormat format, const std::string& path,
                                             const std::string& sheet_name, std::string* error) {
  if (format == SheetFormat::kXls) return std::make_unique<XlsWriter>(path, sheet_name);
  auto w = std::make_unique<XlsxWriter>(path, sheet_name);
  // The constructor cannot report failure itself, so a missing book or sheet is caught here,
  // before any method uses the null pointers.
  if (!w->ok()) {
    if (error) *error = GoodsTextUtf8(GoodsText::kCannotStartWorkbook) + " " + path;
    return nullptr;
  }
  return w;
}

}  // namespace k720::goods
