// ".xlsx" sheets: the zip container through libzip, its XML parts through pugixml.
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <pugixml.hpp>

#include "goods/sheet_reader.h"
#include "goods/goods_texts.h"
#include "goods/utf8_walk.h"

namespace k720::goods {
namespace {

// No part of a goods workbook comes near this; a larger one is refused
// rather than unpacked into memory.
constexpr zip_uint64_t kMaxPartBytes = 256ull << 20;

// Matching by local name lets the lookups below work whatever namespace prefix the document uses:
// "x:row" gives "row", and an unprefixed name comes back whole. The view points into the caller's
// characters, so it lives no longer than they do.
std::string_view LocalName(const char* name) {
  std::string_view n(name);
  size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Direct children only. The type check skips text and other nodes that are not elements. With no
// match the result is a null node, which pugixml lets callers query further, so lookups can be
// chained without a test in between.
pugi::xml_node Child(const pugi::xml_node& parent, std::string_view name) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && LocalName(c.name()) == name) return c;
  }
  return {};
}

// Carries on from a node that Child found, passing over siblings of other names, so the pair makes
// a loop over equally named elements.
pugi::xml_node Next(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_node c = node.next_sibling(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && LocalName(c.name()) == name) return c;
  }
  return {};
}

// The value of an attribute by its local name ("r:id" for "id").
const char* Attr(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    if (LocalName(a.name()) == name) return a.value();
  }
  // A missing attribute reads like an empty one. Callers depend on never getting null here: they
  // dereference the result or build strings from it at once.
  return "";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Texts keep characters XML cannot carry as "_xHHHH_".
std::string Unescaped(const std::string& s) {
  // Text without the marker goes back as it is, with no scan character by character.
  if (s.find("_x") == std::string::npos) return s;
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // The escape is seven characters long, so its closing underscore at i + 6 must still lie
    // inside the text. For "_x000D_" the four digits give 13, which is appended as a single
    // character.
    if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
      int v = 0;
      bool hex = true;
      for (int k = 2; k < 6 && hex; ++k) {
        int d = HexDigit(s[i + k]);
        // A character that is no hex digit yields -1 and ends the loop. The value is then dropped
        // and the underscore is copied as ordinary text.
        hex = d >= 0;
        v = v * 16 + d;
      }
      if (hex) {
        base::AppendUtf8(out, static_cast<char32_t>(v));
        // Six here and one from the loop's own increment step over the whole escape.
        i += 6;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

// The text of a string item: its <t>, or the <t> of every run (not the
// phonetic runs).
std::string ItemText(const pugi::xml_node& item) {
  std::string out;
  if (pugi::xml_node t = Child(item, "t")) return Unescaped(t.text().get());
  for (pugi::xml_node r = Child(item, "r"); r; r = Next(r, "r")) {
    // The runs are joined raw and unescaped once at the end. A run without a <t> adds an empty
    // string.
    out += Child(r, "t").text().get();
  }
  return Unescaped(out);
}

// Column index from a reference such as "AB12" (A = 0); -1 when there is none.
int ColumnOf(const char* ref) {
  int col = 0;
  int letters = 0;
  for (const char* p = ref; *p; ++p) {
    char c = *p;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    // The letters are digits 1 to 26 with no zero, hence the + 1 here and the - 1 at the end. "AB"
    // runs 1, then 1 * 26 + 2 = 28, and returns 27.
    col = col * 26 + (c - 'A' + 1);
    // A fourth letter is past the last sheet column, and stopping here also keeps col far from
    // overflow. The caller sees the same -1 as for a reference without letters.
    if (++letters > 3) return -1;
  }
  return letters ? col - 1 : -1;
}

// Owns the libzip handle for one read-only archive and gives out whole parts by name. Has and Read
// pass the handle on unchecked, so they may be called only after Open has returned true.
class Zip {
 public:
  ~Zip() {
    // Nothing is ever written, so the archive is discarded rather than closed with a commit.
    if (z_) zip_discard(z_);
  }
  bool Open(const std::string& path, std::string* error) {
    int err = 0;
    z_ = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z_) {
      // A failed open leaves no archive to ask for a message, only a code, so a temporary error
      // object turns it into text. That text is copied into the result before the object is
      // released.
      zip_error_t ze;
      zip_error_init_with_code(&ze, err);
      if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + std::string(zip_error_strerror(&ze)) + ")";
      zip_error_fini(&ze);
    }
    return z_ != nullptr;
  }
  bool Has(const std::string& name) { return zip_name_locate(z_, name.c_str(), 0) >= 0; }
  bool Read(const std::string& name, std::string& out, std::string* error) {
    zip_int64_t index = zip_name_locate(z_, name.c_str(), 0);
    zip_stat_t st;
    // The sign is tested first, so a failed lookup is never cast to an unsigned index.
    if (index < 0 || zip_stat_index(z_, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
      if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + "no " + name + ")";
      return false;
    }
    // The size decides the allocation below, so it must be both known and within the limit before
    // anything is unpacked.
    if ((st.valid & ZIP_STAT_SIZE) == 0 || st.size > kMaxPartBytes) {
      if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + name + " is too large" + ")";
      return false;
    }
    zip_file_t* f = zip_fopen_index(z_, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
      if (error) *error = GoodsTextUtf8(GoodsText::kCannotReadPart) + " (" + name + ": " + zip_strerror(z_) + ")";
      return false;
    }
    out.assign(static_cast<size_t>(st.size), '\0');
    zip_uint64_t done = 0;
    // One read may deliver less than was asked for, so reading goes on until the declared size is
    // reached. An early end or an error leaves done short, and the check below then fails.
    while (done < st.size) {
      zip_int64_t n = zip_fread(f, out.data() + done, st.size - done);
      if (n <= 0) break;
      done += static_cast<zip_uint64_t>(n);
    }
    // The end must come exactly here: more data, or a checksum that fails
    // at the end, makes the part unreadable.
    char extra;
    bool ok = done == st.size && zip_fread(f, &extra, 1) == 0;
    // The message belongs to the open entry, so it is taken before the entry is closed.
    if (!ok && error) *error = GoodsTextUtf8(GoodsText::kCannotReadPart) + " (" + name + ": " + zip_file_strerror(f) + ")";
    zip_fclose(f);
    return ok;
  }

 private:
  zip_t* z_ = nullptr;
};

// pugixml's load_buffer copies the bytes it is given, so the document stays valid after the
// caller's data is gone. Load counts on this: its buffer is local, while the sheet document lives
// on.
bool Parse(pugi::xml_document& doc, const std::string& data, const std::string& name,
           std::string* error) {
  pugi::xml_parse_result r =
      doc.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_auto);
  if (!r && error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + name + ": " + r.description() + ")";
  return static_cast<bool>(r);
}

// "worksheets/sheet1.xml" relative to "xl/workbook.xml" is "xl/worksheets/sheet1.xml".
std::string ResolvePart(const std::string& from_part, const std::string& target) {
  // A leading slash means the path starts at the package root; zip entry names carry no such
  // slash, so it is cut off.
  if (!target.empty() && target[0] == '/') return target.substr(1);
  // Without a slash, npos + 1 wraps to 0 and the directory is empty, which is right for a part at
  // the root.
  std::string dir = from_part.substr(0, from_part.find_last_of('/') + 1);
  std::string path = dir + target;
  // Fold "a/../" and "./".
  std::vector<std::string> parts;
  size_t start = 0;
  // The last component ends at the end of the string, not at a slash. Setting slash to the size
  // there pushes start beyond it and ends the loop.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string p = path.substr(start, slash - start);
    if (p == "..") {
      // A ".." with nothing left to remove is dropped, so the result cannot climb above the
      // package root.
      if (!parts.empty()) parts.pop_back();
    } else if (!p.empty() && p != ".") {
      parts.push_back(p);
    }
    start = slash + 1;
  }
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// Relationship id -> part name, for the rels file of a part.
std::map<std::string, std::pair<std::string, std::string>> Relations(Zip& zip,
                                                                     const std::string& part) {
  std::map<std::string, std::pair<std::string, std::string>> out;
  const size_t slash = part.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "" : part.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
  // "xl/workbook.xml" leads to "xl/_rels/workbook.xml.rels". An empty part name leads to
  // "_rels/.rels", the relationships of the package itself.
  const std::string rels = dir + "_rels/" + file + ".rels";
  std::string data;
  pugi::xml_document doc;
  // An absent or unreadable rels part gives an empty map and no message; the caller then falls
  // back to the usual part names or reports the sheet as having no part.
  if (!zip.Has(rels) || !zip.Read(rels, data, nullptr) || !Parse(doc, data, rels, nullptr)) {
    return out;
  }
  for (pugi::xml_node r = Child(doc.document_element(), "Relationship"); r;
       r = Next(r, "Relationship")) {
    // The pair holds the resolved part name first and the relationship type second. A repeated id
    // keeps the last entry.
    out[Attr(r, "Id")] = {ResolvePart(part, Attr(r, "Target")), Attr(r, "Type")};
  }
  return out;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  // The length test comes first because the subtraction would wrap for a tail longer than the
  // text.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Load must succeed before NextRow is called. It parses the sheet and the shared strings
// completely, so the archive may be closed afterwards. row_ is only a handle into sheet_, and both
// live as long as the reader.
class XlsxSheet : public SheetReader {
 public:
  bool Load(Zip& zip, const std::string& sheet_part, const std::string& strings_part,
            std::string* error) {
    // A workbook need not have shared strings, so a missing part is no error here. A cell that
    // does refer to one fails later, in Cell.
    if (!strings_part.empty() && zip.Has(strings_part)) {
      std::string data;
      pugi::xml_document doc;
      if (!zip.Read(strings_part, data, error) || !Parse(doc, data, strings_part, error)) {
        return false;
      }
      for (pugi::xml_node si = Child(doc.document_element(), "si"); si; si = Next(si, "si")) {
        // Cells name strings by position, so an empty item must still take its place.
        strings_.push_back(ItemText(si));
      }
    }
    std::string data;
    if (!zip.Read(sheet_part, data, error) || !Parse(sheet_, data, sheet_part, error)) return false;
    pugi::xml_node sheet_data = Child(sheet_.document_element(), "sheetData");
    if (!sheet_data) {
      if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + sheet_part + ": no sheetData" + ")";
      return false;
    }
    // An empty sheetData leaves row_ null, and the first NextRow then reports the end.
    row_ = Child(sheet_data, "row");
    return true;
  }

  Status NextRow(uint32_t& row_number, std::vector<SheetCell>& cells, std::string* error) override {
    for (; row_; row_ = Next(row_, "row")) {
      const pugi::xml_node row = row_;
      const char* r = Attr(row, "r");
      // The row number is optional; without it the row follows the previous one.
      const long number = *r ? std::strtol(r, nullptr, 10) : static_cast<long>(last_row_) + 1;
      // Numbers must rise and stay within the format's 1048576 rows. last_row_ starts at 0, so row
      // 0 and text that strtol reads as 0 are refused too.
      if (number <= static_cast<long>(last_row_) || number > 1048576) {
        if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + "row " + std::string(r) + " is out of order" + ")";
        return Status::kError;
      }
      last_row_ = static_cast<uint32_t>(number);
      cells.clear();
      bool any = false;
      int next_col = 0;
      for (pugi::xml_node c = Child(row, "c"); c; c = Next(c, "c")) {
        int col = ColumnOf(Attr(c, "r"));
        // A cell without a usable reference stands right after the previous one: after "C5" it is
        // column 3, that is D.
        if (col < 0) col = next_col;
        // The last column, XFD, has index 16383. The limit also bounds the resize below.
        if (col >= 16384) {
          if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + "cell " + std::string(Attr(c, "r")) + " is outside the sheet" + ")";
          return Status::kError;
        }
        next_col = col + 1;
        SheetCell cell;
        if (!Cell(c, cell, error)) return Status::kError;
        // An empty cell has already moved next_col, so it keeps its place for the cells after it
        // without lengthening the row.
        if (cell.kind == SheetCell::Kind::kEmpty) continue;
        // The vector only grows, so cells may come in any column order, and a repeated column
        // keeps the last value.
        if (cells.size() <= static_cast<size_t>(col)) cells.resize(col + 1);
        cells[col] = std::move(cell);
        any = true;
      }
      // A row without values is passed over, so the reported numbers can jump.
      if (!any) continue;
      row_number = last_row_;
      // The position moves on before returning, or the next call would meet this row again.
      row_ = Next(row_, "row");
      return Status::kRow;
    }
    return Status::kEnd;
  }

 private:
  bool Cell(const pugi::xml_node& c, SheetCell& cell, std::string* error) {
    const std::string_view type = Attr(c, "t");
    const pugi::xml_node v = Child(c, "v");
    const char* text = v.text().get();
    // Inline text sits in <is> and not in <v>, so this case has to come before the test for a
    // missing value.
    if (type == "inlineStr") {
      pugi::xml_node is = Child(c, "is");
      if (is) cell = SheetCell::Text(ItemText(is));
      return true;
    }
    if (!v) return true;  // a formatted cell with no value
    if (type == "s") {
      char* end = nullptr;
      unsigned long i = std::strtoul(text, &end, 10);
      // The whole text must be an index inside the table. A negative number wraps to a huge one in
      // strtoul and is refused by the range test.
      if (end == text || *end || i >= strings_.size()) {
        if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + "cell " + std::string(Attr(c, "r")) + " names a missing string" + ")";
        return false;
      }
      cell = SheetCell::Text(strings_[i]);
    } else if (type == "str" || type == "d") {
      cell = SheetCell::Text(Unescaped(text));
    } else if (type == "b") {
      cell = SheetCell::Bool(std::strcmp(text, "0") != 0);
    } else if (type == "e") {
      // An error value (#N/A and the like) carries no data.
    } else {
      // Numbers land here, with or without a type attribute, as do types not named above.
      char* end = nullptr;
      double d = std::strtod(text, &end);
      if (end == text || *end) {
        cell = SheetCell::Text(text);  // let the field's conversion report it
      } else {
        cell = SheetCell::Number(d);
      }
    }
    return true;
  }

  std::vector<std::string> strings_;
  pugi::xml_document sheet_;
  pugi::xml_node row_;
  // Number of the last row accepted, counted from 1; 0 before the first.
  uint32_t last_row_ = 0;
};

}  // namespace

// Follows the package from its root relationships to the workbook, then from the sheet's name to
// its id and part. The status stays kCannotOpen on a failure of any kind but a missing sheet. The
// archive closes on return, which the finished reader no longer needs.
std::unique_ptr<SheetReader> OpenXlsxSheet(const std::string& path, const std::string& sheet_name,
                                           SheetOpen* status, std::string* error) {
  *status = SheetOpen::kCannotOpen;
  Zip zip;
  if (!zip.Open(path, error)) return nullptr;
  std::string book_part = "xl/workbook.xml";
  for (const auto& [id, rel] : Relations(zip, "")) {
    // The type is matched by its ending because the start of the URI differs between variants of
    // the format.
    if (EndsWith(rel.second, "/officeDocument")) book_part = rel.first;
  }
  std::string data;
  pugi::xml_document book;
  if (!zip.Read(book_part, data, error) || !Parse(book, data, book_part, error)) return nullptr;
  auto rels = Relations(zip, book_part);
  std::string strings_part;
  for (const auto& [id, rel] : rels) {
    if (EndsWith(rel.second, "/sharedStrings")) strings_part = rel.first;
  }
  // This is a guess at the usual name; Load checks that the part exists before reading it.
  if (strings_part.empty()) strings_part = ResolvePart(book_part, "sharedStrings.xml");
  pugi::xml_node sheets = Child(book.document_element(), "sheets");
  for (pugi::xml_node s = Child(sheets, "sheet"); s; s = Next(s, "sheet")) {
    if (!SameSheetName(Attr(s, "name"), sheet_name)) continue;
    // The sheet element carries only a relationship id; the workbook's relations turn it into a
    // part name.
    auto it = rels.find(Attr(s, "id"));
    if (it == rels.end()) {
      if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + sheet_name + " has no part" + ")";
      return nullptr;
    }
    auto sheet = std::make_unique<XlsxSheet>();
    if (!sheet->Load(zip, it->second.first, strings_part, error)) return nullptr;
    *status = SheetOpen::kOk;
    return sheet;
  }
  *status = SheetOpen::kNoSheet;
  if (error) *error = GoodsTextUtf8(GoodsText::kNoSheet) + " " + sheet_name;
  return nullptr;
}

}  // namespace k720::goods
