/*
 * Carries the cells of an ".xls" sheet between two processes as a byte string. DumpXlsSheet takes
 * the workbook stream out of the file, repacks it into a temporary container, lets FreeXL read
 * that and serializes the matching sheet. XlsCellsReader checks the first byte of such a dump and
 * hands the rest to a DumpReader, which decodes one row per NextRow call. Writer and reader must
 * agree on the layout byte for byte, so a change to one needs the same change in the other.
 */
#include "goods/xls_cells.h"
#include "goods/goods_texts.h"

#include <freexl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/file_util.h"
#include "goods/compound_file.h"

namespace k720::goods {
namespace {

// The dump: 'K' (the sheet follows), 'N' (no such sheet) or 'X' + reason;
// after 'K' rows of 'R' u32 number u32 count and the cells, each a kind
// byte ('t' u32 length bytes, 'n' 8-byte double, 'b' one byte, '-' empty);
// 'E' ends it.
void Put32(std::string& o, uint32_t v) {
  // Lowest byte first, as U32 reads it back: 258 is stored as 02 01 00 00.
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads the dump in order with a bounds check before each read. A failed read returns false and
// leaves the position where it was. It only refers to the string, which must outlive it.
class Cursor {
 public:
  explicit Cursor(const std::string& d) : d_(d) {}
  bool Byte(char& c) {
    if (at_ + 1 > d_.size()) return false;
    c = d_[at_++];
    return true;
  }
  bool U32(uint32_t& v) {
    if (at_ + 4 > d_.size()) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(static_cast<unsigned char>(d_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  bool F64(double& v) {
    if (at_ + 8 > d_.size()) return false;
    // The double is copied in the machine's own byte order, which works because the dump is
    // written the same way on the same machine.
    std::memcpy(&v, d_.data() + at_, 8);
    at_ += 8;
    return true;
  }
  bool Bytes(uint32_t n, std::string& out) {
    // Compared by subtraction: at_ never passes the size, so the difference cannot wrap, however
    // large n is.
    if (n > d_.size() - at_) return false;
    out.assign(d_, at_, n);
    at_ += n;
    return true;
  }

 private:
  const std::string& d_;
  size_t at_ = 0;
};

class DumpReader : public SheetReader {
 public:
  explicit DumpReader(std::string dump) : dump_(std::move(dump)), cur_(dump_) {
    char c;
    cur_.Byte(c);  // 'K', checked by the caller
  }
  Status NextRow(uint32_t& row_number, std::vector<SheetCell>& cells, std::string* error) override {
    char tag;
    // Running out of bytes before 'E' counts as damage, so a dump cut short is not mistaken for a
    // shorter sheet.
    if (!cur_.Byte(tag) || (tag != 'R' && tag != 'E')) return Damaged(error);
    if (tag == 'E') return Status::kEnd;
    uint32_t count;
    // The count is limited before the cells are allocated, so a damaged one cannot ask for
    // gigabytes.
    if (!cur_.U32(row_number) || !cur_.U32(count) || count > 65536) return Damaged(error);
    cells.assign(count, SheetCell{});
    for (SheetCell& cell : cells) {
      char kind;
      if (!cur_.Byte(kind)) return Damaged(error);
      if (kind == 't') {
        uint32_t n;
        std::string text;
        if (!cur_.U32(n) || !cur_.Bytes(n, text)) return Damaged(error);
        cell = SheetCell::Text(std::move(text));
      } else if (kind == 'n') {
        double v;
        if (!cur_.F64(v)) return Damaged(error);
        cell = SheetCell::Number(v);
      } else if (kind == 'b') {
        char b;
        if (!cur_.Byte(b)) return Damaged(error);
        cell = SheetCell::Bool(b != 0);
      } else if (kind != '-') {
        // Only '-' may leave the cell at its default; an unknown kind has an unknown length, so
        // nothing after it could be read.
        return Damaged(error);
      }
    }
    return Status::kRow;
  }

 private:
  static Status Damaged(std::string* error) {
    if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + "cells" + ")";
    return Status::kError;
  }
  // Must stay declared before cur_, which binds to it during construction. A default copy or move
  // would leave the new cursor pointing at the old object's string.
  std::string dump_;
  Cursor cur_;
};

bool SameName(const char* a, const std::string& b) {
  return a && SameSheetName(a, b);
}

}  // namespace

SheetOpen DumpXlsSheet(const std::string& path, const std::string& sheet_name, std::string& out,
                       std::string* error) {
  out.clear();
  // FreeXL also trusts the container's directory (a damaged one makes it
  // read past its buffers), so the workbook stream is taken out by a careful
  // reader of our own and handed over in a container of our own making.
  std::string file, name, stream;
  if (!base::ReadFile(path, file, error) ||
      !ReadCompoundStream(file, {"Workbook", "Book"}, name, stream, error)) {
    return SheetOpen::kCannotOpen;
  }
  file.clear();
  // mkstemp writes the final name over the X's, so it needs a mutable buffer, and temp holds the
  // real path afterwards.
  std::string temp = (std::filesystem::temp_directory_path() / "k720-xls-XXXXXX").string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    if (error) *error = GoodsTextUtf8(GoodsText::kNoTempFile);
    return SheetOpen::kCannotOpen;
  }
  ::close(fd);
  // Declared before Close and so destroyed after it: the workbook is closed first, then the file
  // is deleted, on every return path below.
  struct Remove {
    std::string path;
    ~Remove() { ::unlink(path.c_str()); }
  } remove{temp};
  if (!base::WriteFileAtomic(temp, CompoundFileWithStream(name, std::move(stream)), error)) {
    return SheetOpen::kCannotOpen;
  }
  const void* h = nullptr;
  int rc = freexl_open(temp.c_str(), &h);
  struct Close {
    const void* h;
    ~Close() {
      if (h) freexl_close(h);
    }
  } close{h};
  if (rc != FREEXL_OK) {
    if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookUnreadable) + " (" + std::to_string(rc) + ")";
    return SheetOpen::kCannotOpen;
  }
  unsigned int count = 0;
  if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) count = 0;
  // The index is narrowed to 16 bits; without the second test, sheet 65536 would wrap round to 0.
  for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
    const char* sheet = nullptr;
    const auto index = static_cast<unsigned short>(i);
    // A sheet whose name cannot be read is passed over like one that does not match; the first
    // match is the one dumped.
    if (freexl_get_worksheet_name(h, index, &sheet) != FREEXL_OK || !SameName(sheet, sheet_name)) {
      continue;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(h, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &rows, &columns) != FREEXL_OK) {
      if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + "sheet" + ")";
      return SheetOpen::kCannotOpen;
    }
    out.push_back('K');
    std::string row_cells;
    // Trailing empty cells are cut off. A number, an empty cell, the text "ab" and another empty
    // cell take 9 + 1 + 7 + 1 bytes; last is 3 and keep is 17, so the final '-' is dropped.
    for (unsigned int r = 0; r < rows; ++r) {
      row_cells.clear();
      uint32_t last = 0;  // cells up to the last one with a value
      size_t keep = 0;    // and their bytes
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) {
          if (error) {
            *error =
                "cell " + std::to_string(r + 1) + ":" + std::to_string(c + 1) + " cannot be read";
          }
          // Rows already written are discarded, so the caller never gets part of a sheet along
          // with an error.
          out.clear();
          return SheetOpen::kCannotOpen;
        }
        switch (v.type) {
          case FREEXL_CELL_INT:
          case FREEXL_CELL_DOUBLE: {
            // Integers are widened to double, which holds each 32-bit value exactly, so the dump
            // needs one number kind.
            const double d = v.type == FREEXL_CELL_INT ? v.value.int_value : v.value.double_value;
            row_cells.push_back('n');
            row_cells.append(reinterpret_cast<const char*>(&d), sizeof d);
            last = c + 1u;
            keep = row_cells.size();
            break;
          }
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME: {
            // FreeXL hands dates and times over as text, so they travel as strings. A null text
            // becomes an empty string but still counts as a value.
            const std::string t = v.value.text_value ? v.value.text_value : "";
            row_cells.push_back('t');
            Put32(row_cells, static_cast<uint32_t>(t.size()));
            row_cells += t;
            last = c + 1u;
            keep = row_cells.size();
            break;
          }
          default:
            row_cells.push_back('-');
        }
      }
      // Rows without values are left out, which is why each written row carries its own number,
      // counted from 1.
      if (last == 0) continue;
      out.push_back('R');
      Put32(out, r + 1);
      Put32(out, last);
      out.append(row_cells, 0, keep);
    }
    out.push_back('E');
    return SheetOpen::kOk;
  }
  if (error) *error = GoodsTextUtf8(GoodsText::kNoSheet) + " " + sheet_name;
  return SheetOpen::kNoSheet;
}

std::unique_ptr<SheetReader> XlsCellsReader(std::string dump, SheetOpen* status,
                                            std::string* error) {
  *status = SheetOpen::kCannotOpen;
  // An empty dump means that the helper ended before it wrote anything. status must not be null
  // here, while error may be.
  if (dump.empty()) {
    if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookUnreadable) + " (" + "no answer from the reader" + ")";
    return nullptr;
  }
  if (dump[0] == 'N') {
    *status = SheetOpen::kNoSheet;
    if (error) *error = dump.substr(1);
    return nullptr;
  }
  if (dump[0] != 'K') {
    if (error) *error = dump[0] == 'X' ? dump.substr(1) : GoodsTextUtf8(GoodsText::kWorkbookUnreadable) + " (" + "the reader's answer is damaged" + ")";
    return nullptr;
  }
  *status = SheetOpen::kOk;
  // Only the first byte has been checked so far; damage further on shows up as an error from
  // NextRow.
  return std::make_unique<DumpReader>(std::move(dump));
}

std::string XlsCellsHelperPath() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("K720_XLS_CELLS"); env && *env) return env;
  return base::JoinPath(base::ProgramDir(), "k720-xls-cells");
}

}  // namespace k720::goods
