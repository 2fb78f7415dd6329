/*
 * Builds a one-sheet workbook in memory. Each cell call checks its position and appends a finished
 * record to one buffer, while texts, number formats and widths gather in tables of their own.
 * Finishing writes the workbook globals, then the sheet with the buffered cells, and wraps both as
 * one stream of a compound file. Cells refer to strings and styles by position, so those tables
 * may grow but must not be reordered. A number style has to be requested before a cell can use it.
 */
#include "goods/biff8_writer.h"

#include <algorithm>
#include <cstring>

#include "goods/compound_file.h"
#include "goods/utf16_text.h"

namespace k720::goods {
namespace {

// Record types.
constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kCodepage = 0x0042;
constexpr uint16_t kWindow1 = 0x003D;
constexpr uint16_t kDateMode = 0x0022;
constexpr uint16_t kFont = 0x0031;
constexpr uint16_t kFormat = 0x041E;
constexpr uint16_t kXf = 0x00E0;
constexpr uint16_t kStyle = 0x0293;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kSst = 0x00FC;
constexpr uint16_t kContinue = 0x003C;
constexpr uint16_t kExtSst = 0x00FF;
constexpr uint16_t kColInfo = 0x007D;
constexpr uint16_t kDimensions = 0x0200;
constexpr uint16_t kLabelSst = 0x00FD;
constexpr uint16_t kNumber = 0x0203;
constexpr uint16_t kBoolErr = 0x0205;
constexpr uint16_t kWindow2 = 0x023E;

// Counts the data alone, without the 4-byte type and length header. Only the string table is split
// against this limit.
constexpr size_t kMaxRecordData = 8224;
// Excel keeps the lower numbers for its built-in formats.
constexpr uint16_t kFirstCustomFormat = 164;
// Must stay equal to kGeneral: cells name an XF by its position, and the first cell XF comes right
// after these.
constexpr int kStyleXfs = 15;  // the built-in style XFs before the first cell XF

void U8(std::string& o, uint8_t v) {
  o.push_back(static_cast<char>(v));
}
void U16(std::string& o, uint16_t v) {
  o.push_back(static_cast<char>(v & 0xFF));
  o.push_back(static_cast<char>(v >> 8));
}
void U32(std::string& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// The bits are taken out and written low byte first, so the result does not depend on the host's
// byte order.
void F64(std::string& o, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) o.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// The length field has 16 bits and nothing is split here, so callers must keep the data within the
// record limit.
void Record(std::string& o, uint16_t type, const std::string& data) {
  U16(o, type);
  U16(o, static_cast<uint16_t>(data.size()));
  o += data;
}

// A single character from 0x100 up, such as a Cyrillic letter, makes the whole string two bytes a
// character. An empty string counts as one-byte.
bool IsCompressible(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x100; });
}

// The characters of a string: one byte each when every one fits, else two.
void AppendChars(std::string& o, std::u16string_view s, bool high) {
  for (char16_t c : s) {
    if (high) {
      U16(o, c);
    } else {
      U8(o, static_cast<uint8_t>(c));
    }
  }
}

// A string with a 16-bit length (FORMAT), or an 8-bit one (FONT, BOUNDSHEET).
std::string UnicodeString(std::u16string_view s, bool short_length) {
  // The length counts UTF-16 units, not bytes. With the short form it must fit in 8 bits, which is
  // why the sheet name is cut before it comes here.
  std::string o;
  const bool high = !IsCompressible(s);
  if (short_length) {
    U8(o, static_cast<uint8_t>(s.size()));
  } else {
    U16(o, static_cast<uint16_t>(s.size()));
  }
  U8(o, high ? 1 : 0);
  AppendChars(o, s, high);
  return o;
}

// The kind tells which part of the stream begins: 0x0005 the workbook globals, 0x0010 a worksheet.
std::string Bof(uint16_t kind) {
  std::string d;
  U16(d, 0x0600);
  U16(d, kind);
  U16(d, 0x0DBB);  // build
  U16(d, 0x07CC);  // year
  U32(d, 0);
  U32(d, 0x06);
  return d;
}

std::string Font() {
  std::string d;
  U16(d, 200);  // 10 points
  U16(d, 0);
  U16(d, 0x7FFF);  // automatic colour
  U16(d, 400);     // normal weight
  U16(d, 0);
  U8(d, 0);
  U8(d, 0);
  U8(d, 0);
  U8(d, 0);
  d += UnicodeString(u"Arial", true);
  return d;
}

std::string Xf(uint16_t font, uint16_t format, bool style, uint8_t used) {
  std::string d;
  U16(d, font);
  U16(d, format);
  U16(d, style ? 0xFFF5 : 0x0001);  // locked; a style XF has no parent
  U8(d, 0x20);                      // bottom-aligned
  U8(d, 0);
  U8(d, 0);
  U8(d, used);
  U32(d, 0);
  U32(d, 0);
  U16(d, 0x20C0);  // automatic colours
  return d;
}

// The shared string table as SST and CONTINUE records, split where a record
// would pass 8224 bytes. `base` is the stream offset of the SST record; the
// offsets of every `bucket`-th string go to EXTSST.
struct SstOut {
  std::string bytes;
  std::vector<std::pair<uint32_t, uint16_t>> marks;  // stream offset, offset in record
};

SstOut BuildSst(const std::vector<std::u16string>& strings, uint32_t total_refs, uint32_t base,
                size_t bucket) {
  SstOut out;
  std::string rec;  // data of the record being built
  // All references come first, then the distinct strings: cells "a", "b", "a" give 3 and 2.
  U32(rec, total_refs);
  U32(rec, static_cast<uint32_t>(strings.size()));
  uint16_t rec_type = kSst;
  // Closes the current record. The first one goes out as SST, and each later one as CONTINUE.
  auto flush = [&] {
    Record(out.bytes, rec_type, rec);
    rec.clear();
    rec_type = kContinue;
  };
  for (size_t n = 0; n < strings.size(); ++n) {
    const std::u16string& s = strings[n];
    const bool high = !IsCompressible(s);
    const size_t char_size = high ? 2 : 1;
    // The length and flags stay with the first character.
    if (kMaxRecordData - rec.size() < 3 + char_size) flush();
    // Marked only after the possible flush above, so that the mark names the record the string
    // really starts in. The 4 skips the header of the record still being built: with base 1000,
    // the first string follows 8 bytes of counts and gets stream offset 1012 and record offset 12.
    if (n % bucket == 0) {
      const uint32_t rec_start = base + static_cast<uint32_t>(out.bytes.size());
      out.marks.emplace_back(rec_start + 4 + static_cast<uint32_t>(rec.size()),
                             static_cast<uint16_t>(4 + rec.size()));
    }
    U16(rec, static_cast<uint16_t>(s.size()));
    U8(rec, high ? 1 : 0);
    size_t i = 0;
    while (i < s.size()) {
      // Room is counted in whole characters, so a two-byte character is never split: with 3 bytes
      // left it is 1, and one byte stays unused.
      size_t room = (kMaxRecordData - rec.size()) / char_size;
      if (room == 0) {
        flush();
        U8(rec, high ? 1 : 0);  // a continued string repeats its flags
        room = (kMaxRecordData - rec.size()) / char_size;
      }
      const size_t take = std::min(room, s.size() - i);
      AppendChars(rec, std::u16string_view(s).substr(i, take), high);
      i += take;
    }
  }
  // Runs for an empty table too, which then still gets its SST record with the zero counts.
  flush();
  return out;
}

}  // namespace

Biff8Writer::Biff8Writer(std::string sheet_name_utf8) : sheet_name_(std::move(sheet_name_utf8)) {}

// formats_ and cell_styles_ grow in step, so a format's position gives its style. The first code
// gets format 164 and style 16, the second 165 and 17; asking for the first again finds i = 0 and
// returns 16.
uint16_t Biff8Writer::NumberStyle(const std::string& format_code) {
  for (size_t i = 0; i < formats_.size(); ++i) {
    if (formats_[i].second == format_code) {
      return static_cast<uint16_t>(kGeneral + 1 + i);
    }
  }
  const uint16_t index = static_cast<uint16_t>(kFirstCustomFormat + formats_.size());
  formats_.emplace_back(index, format_code);
  cell_styles_.push_back(index);
  return static_cast<uint16_t>(kGeneral + cell_styles_.size());
}

void Biff8Writer::SetColumnWidth(uint16_t column, double chars) {
  // The clamp keeps the result within 16 bits: 255 characters give 65280, and 10.5 give 2688.
  const double w = std::clamp(chars, 0.0, 255.0) * 256.0;
  widths_.emplace_back(column, static_cast<uint16_t>(w));
}

// Changes the state only when the cell is accepted, so a refused cell does not disturb later ones.
// After row 3, column 5, the same cell and row 2 are refused, while row 3, column 6 and row 4,
// column 0 are accepted.
bool Biff8Writer::Place(uint32_t row, uint16_t column) {
  if (row >= kMaxRows || column >= kMaxColumns) return false;
  if (any_cell_ && (row < last_row_ || (row == last_row_ && column <= last_column_))) return false;
  any_cell_ = true;
  last_row_ = row;
  last_column_ = column;
  max_row_ = std::max(max_row_, row);
  max_column_ = std::max(max_column_, column);
  return true;
}

bool Biff8Writer::Text(uint32_t row, uint16_t column, std::string_view utf8, uint16_t style) {
  std::u16string s = Utf8ToUtf16(utf8);
  if (s.size() > 32767) s.resize(32767);  // the longest text a cell holds
  // Comes before the string table is touched, so a refused cell leaves neither a string nor a
  // reference behind.
  if (!Place(row, column)) return false;
  // The index offered is the next free slot in strings_. A text already known keeps its first
  // index, and then strings_ must not grow.
  auto [it, added] = string_index_.try_emplace(s, static_cast<uint32_t>(strings_.size()));
  if (added) strings_.push_back(s);
  ++string_refs_;
  std::string d;
  U16(d, static_cast<uint16_t>(row));
  U16(d, column);
  U16(d, style);
  U32(d, it->second);
  Record(cells_, kLabelSst, d);
  return true;
}

bool Biff8Writer::Number(uint32_t row, uint16_t column, double value, uint16_t style) {
  if (!Place(row, column)) return false;
  std::string d;
  U16(d, static_cast<uint16_t>(row));
  U16(d, column);
  U16(d, style);
  F64(d, value);
  Record(cells_, kNumber, d);
  return true;
}

bool Biff8Writer::Boolean(uint32_t row, uint16_t column, bool value, uint16_t style) {
  if (!Place(row, column)) return false;
  std::string d;
  U16(d, static_cast<uint16_t>(row));
  U16(d, column);
  U16(d, style);
  U8(d, value ? 1 : 0);
  U8(d, 0);  // a boolean, not an error code
  Record(cells_, kBoolErr, d);
  return true;
}

// The result's length must not depend on the offset passed in, because Finish measures one pass to
// get the offset for the next.
std::string Biff8Writer::Globals(uint32_t sheet_offset) const {
  std::string g;
  Record(g, kBof, Bof(0x0005));
  {
    std::string d;
    U16(d, 1200);  // texts are UTF-16
    Record(g, kCodepage, d);
  }
  {
    std::string d;
    U16(d, 0);
    U16(d, 0);
    U16(d, 0x4000);
    U16(d, 0x2000);
    U16(d, 0x0038);
    U16(d, 0);
    U16(d, 0);
    U16(d, 1);
    U16(d, 600);
    Record(g, kWindow1, d);
  }
  {
    std::string d;
    U16(d, 0);  // dates from 1900
    Record(g, kDateMode, d);
  }
  // Readers expect fonts 0 to 3 and 5 (there is no font 4).
  for (int i = 0; i < 5; ++i) Record(g, kFont, Font());
  // The index written here is the one cell_styles_ holds, which ties each cell XF below to its
  // format code.
  for (const auto& [index, code] : formats_) {
    std::string d;
    U16(d, index);
    d += UnicodeString(Utf8ToUtf16(code), false);
    Record(g, kFormat, d);
  }
  for (int i = 0; i < kStyleXfs; ++i) {
    const uint16_t font = (i == 1 || i == 2) ? 1 : (i == 3 || i == 4) ? 2 : 0;
    Record(g, kXf, Xf(font, 0, true, i == 0 ? 0x00 : 0xF4));
  }
  // This is XF 15, the kGeneral style, and must directly follow the style XFs.
  Record(g, kXf, Xf(0, 0, false, 0x00));
  // These become XF 16, 17 and so on, matching what NumberStyle returned. The 0x04 marks the
  // number format as the cell's own.
  for (uint16_t format : cell_styles_) Record(g, kXf, Xf(0, format, false, 0x04));
  {
    std::string d;
    U16(d, 0x8000);  // built-in style on XF 0
    U8(d, 0);        // "Normal"
    U8(d, 0xFF);
    Record(g, kStyle, d);
  }
  {
    std::string d;
    U32(d, sheet_offset);
    U8(d, 0);  // visible
    U8(d, 0);  // worksheet
    std::u16string name = Utf8ToUtf16(sheet_name_);
    // Excel allows 31 characters in a sheet name.
    if (name.size() > 31) name.resize(31);
    d += UnicodeString(name, true);
    Record(g, kBoundSheet, d);
  }
  // Holds the marks to 128 at most, so EXTSST fits in one record: 10000 strings give a bucket of
  // 79 and 127 marks, while short tables use 8.
  const size_t bucket = std::max<size_t>(8, strings_.size() / 128 + 1);
  // The current size of g serves as the base of the string offsets, so nothing may be put between
  // this point and the append below.
  SstOut sst = BuildSst(strings_, string_refs_, static_cast<uint32_t>(g.size()), bucket);
  g += sst.bytes;
  {
    std::string d;
    U16(d, static_cast<uint16_t>(bucket));
    for (const auto& [stream_offset, in_record] : sst.marks) {
      U32(d, stream_offset);
      U16(d, in_record);
      U16(d, 0);
    }
    Record(g, kExtSst, d);
  }
  Record(g, kEof, std::string());
  return g;
}

std::string Biff8Writer::Sheet() const {
  std::string s;
  Record(s, kBof, Bof(0x0010));
  for (const auto& [column, width] : widths_) {
    std::string d;
    // The first and last column of a range; each record covers a single column.
    U16(d, column);
    U16(d, column);
    U16(d, width);
    U16(d, kGeneral);
    U16(d, 0);
    U16(d, 0);
    Record(s, kColInfo, d);
  }
  {
    std::string d;
    U32(d, 0);
    // One past the last used row, so a sheet whose last row is 9 stores 10, and an empty sheet
    // stores 0. The column field below works the same way.
    U32(d, any_cell_ ? max_row_ + 1 : 0);
    U16(d, 0);
    U16(d, any_cell_ ? static_cast<uint16_t>(max_column_ + 1) : 0);
    U16(d, 0);
    Record(s, kDimensions, d);
  }
  s += cells_;
  {
    std::string d;
    U16(d, 0x06B6);  // grid lines, headers, zeros, selected, shown
    U16(d, 0);
    U16(d, 0);
    U16(d, 0x40);
    U16(d, 0);
    U16(d, 0);
    U16(d, 0);
    U16(d, 0);
    U16(d, 0);
    Record(s, kWindow2, d);
  }
  Record(s, kEof, std::string());
  return s;
}

std::string Biff8Writer::Finish() const {
  // The sheet's offset is a fixed-size field, so a first pass gives the size.
  const std::string probe = Globals(0);
  // The length of the globals is also where the sheet begins, so Sheet() must follow them with
  // nothing in between.
  std::string stream = Globals(static_cast<uint32_t>(probe.size()));
  stream += Sheet();
  return CompoundFileWithStream("Workbook", std::move(stream));
}

}  // namespace k720::goods
