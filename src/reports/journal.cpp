/*
 * Turns the raw bytes of a journal file into text lines, and builds the request that fetches such
 * a file. ListJournal walks the records: RuleOf picks a row of kRules by kind and status, the
 * row's form string gives the payload length through FormSize, and Decode writes the fields from
 * the same string, so length and text cannot drift apart. Lines leave through a sink, which lets
 * OpenJournal collect them for the grid and JournalGridCsv pass them on one at a time.
 * ListJournalFile sits between these two and the walker and turns load failures and cut files into
 * refusals.
 */
#include "reports/journal.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "base/cp1251.h"
#include "base/text.h"
#include "link/args.h"
#include "reports/report_texts.h"

namespace k720::reports {
namespace {

using namespace report_text;
using namespace reader_detail;
using link::args::GetI32;
using link::args::GetI64;
using link::args::GetU16;
using link::args::GetU8;

// Upper-case hex without leading zeros: 0x0A gives "A", and 0 gives "0" because the loop body runs
// before its test. Digits are filled in from the end of the buffer, whose 8 places hold a 32-bit
// value.
std::string Hex(unsigned v) {
  static const char kDigits[] = "0123456789ABCDEF";
  char b[8];
  char* p = b + sizeof b;
  do {
    *--p = kDigits[v & 15];
    v >>= 4;
  } while (v != 0);
  return std::string(p, b + sizeof b);
}

// Bytes <= 0x20 off both ends.
std::string_view TrimView(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
  return s;
}

// text(n): cp1251, trimmed, zero bytes give no character (FieldText, appended).
void AppendTextForm(std::string& out, std::string_view b) {
  // Trimming comes first, so zero bytes that pad the end go with the blanks; the test below is for
  // zeros between characters.
  for (char ch : TrimView(b)) {
    if (ch == '\0') continue;
    base::AppendUtf8(out, base::Cp1251ToUnicode(static_cast<unsigned char>(ch)));
  }
}

// raw(n): each byte the character of the same code, no code page.
std::string RawForm(std::string_view b) {
  std::string out;
  for (char ch : TrimView(b)) {
    const unsigned c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Codes 80 to FF take two bytes in UTF-8: E9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Little-endian: 01 02 00 with n = 3 gives 513. n must be at most 8, or the shift would pass the
// width of the result.
uint64_t Unsigned(std::string_view b, size_t at, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= uint64_t{GetU8(b, at + i)} << (8 * i);
  return v;
}

// The payload forms, one letter (or a letter and a width) each:
//   w u16   i i32   b byte   f byte as 1/0   s a byte not decoded   d date   t time
//   q qty   3 u24   4 money4   5 money5   8 money8   r rate   B barcode (i64)
//   E 32 bytes in decimal as one field   # u16 between "#"   c "crc16=" u16
//   Tn text(n)   Rn raw(n), the comment that ends the line without ";"
// The fixed-width forms: letter, bytes, field text.
struct FixedForm {
  char letter;
  size_t width;
  // Appends the field's text (without its ";"): a journal has a million fields,
  // so no string of its own each.
  void (*append)(std::string& line, std::string_view p, size_t at);
};

// A whole number straight into the line.
void AppendNumber(std::string& line, int64_t v) {
  // The longest 64-bit number has 20 characters with its sign, so the conversion cannot run out of
  // room and its error code is not looked at.
  char b[24];
  const auto r = std::to_chars(b, b + sizeof b, v);
  line.append(b, r.ptr);
}

using P = std::string_view;
using L = std::string&;
// T and R are absent because their width stands in the form string itself; FieldWidth and Decode
// handle them apart.
constexpr FixedForm kFixedForms[] = {
    {'w', 2, [](L l, P p, size_t at) { AppendNumber(l, GetU16(p, at)); }},
    {'i', 4, [](L l, P p, size_t at) { AppendNumber(l, GetI32(p, at)); }},
    {'b', 1, [](L l, P p, size_t at) { AppendNumber(l, GetU8(p, at)); }},
    {'f', 1, [](L l, P p, size_t at) { l += GetU8(p, at) ? '1' : '0'; }},
    {'d', 2, [](L l, P p, size_t at) { l += " " + link::args::PackedDateText(GetU16(p, at)); }},
    {'t', 2, [](L l, P p, size_t at) { l += link::args::PackedTimeText(GetU16(p, at)); }},
    {'q', 4, [](L l, P p, size_t at) { l += link::args::Quantity(GetI32(p, at)); }},
    {'3', 3,
     [](L l, P p, size_t at) { AppendNumber(l, static_cast<int64_t>(Unsigned(p, at, 3))); }},
    {'4', 4, [](L l, P p, size_t at) { l += link::args::Money(GetI32(p, at)); }},
    {'5', 5,
     [](L l, P p, size_t at) { l += link::args::Money(static_cast<int64_t>(Unsigned(p, at, 5))); }},
    {'8', 8, [](L l, P p, size_t at) { l += link::args::Money(GetI64(p, at)); }},
    {'r', 2, [](L l, P p, size_t at) { l += link::args::Rate(GetU16(p, at)); }},
    {'B', 8, [](L l, P p, size_t at) { AppendNumber(l, GetI64(p, at)); }},
    {'#', 2,
     [](L l, P p, size_t at) {
       l += '#';
       AppendNumber(l, GetU16(p, at));
       l += '#';
     }},
    {'c', 2,
     [](L l, P p, size_t at) {
       l += "crc16=";
       AppendNumber(l, GetU16(p, at));
     }},
    {'E', 32,
     [](L l, P p, size_t at) {
       for (size_t i = 0; i < 32; ++i) AppendNumber(l, GetU8(p, at + i));
     }},
    {'s', 1, nullptr},  // a byte not decoded
};

const FixedForm* FixedFormOf(char letter) {
  // Looked up for every field of every record: by the letter's code, not a search.
  static const std::array<const FixedForm*, 256> kByLetter = [] {
    // Letters without an entry stay null, which sends FieldWidth and Decode on to their T and R
    // cases.
    std::array<const FixedForm*, 256> t{};
    for (const FixedForm& f : kFixedForms) t[static_cast<unsigned char>(f.letter)] = &f;
    return t;
  }();
  return kByLetter[static_cast<unsigned char>(letter)];
}

// The bytes the field at form[k] takes; past a width's digits, k stands on the last.
size_t FieldWidth(std::string_view form, size_t& k) {
  if (const FixedForm* f = FixedFormOf(form[k])) return f->width;
  if (form[k] != 'T' && form[k] != 'R') return 0;
  size_t w = 0;
  // In "T10T32" with k on the first T, this reads 10 and leaves k on the "0", so the caller's ++k
  // lands on the next T.
  while (k + 1 < form.size() && form[k + 1] >= '0' && form[k + 1] <= '9')
    w = w * 10 + static_cast<size_t>(form[++k] - '0');
  return w;
}

// Returns the bytes the form takes.
size_t FormSize(std::string_view form) {
  // For "wqb3b4b" the sum is 2 + 4 + 1 + 3 + 1 + 4 + 1 = 16.
  size_t n = 0;
  for (size_t k = 0; k < form.size(); ++k) n += FieldWidth(form, k);
  return n;
}

// Appends the fields of a payload that holds FormSize(form) bytes.
void Decode(std::string_view form, std::string_view p, std::string& line) {
  size_t at = 0;
  for (size_t k = 0; k < form.size(); ++k) {
    // The letter is read before FieldWidth, which may move k past it onto the width's digits.
    const char f = form[k];
    const size_t w = FieldWidth(form, k);
    const FixedForm* fixed = FixedFormOf(f);
    // An "s" byte has no append function, so it leaves nothing in the line, not even a ";".
    if (fixed && fixed->append) {
      fixed->append(line, p, at);
      line += ';';
    } else if (f == 'T') {
      // substr throws when its start lies past the end, hence the min.
      AppendTextForm(line, p.substr(std::min(at, p.size()), w));
      line += ';';
    } else if (f == 'R') {
      line += RawForm(p.substr(std::min(at, p.size()), w));
    }
    // Undecoded bytes are stepped over too, which keeps the later fields at their places.
    at += w;
  }
}

// An empty form means a record without payload, while a null one makes ListJournal use
// kClosingForm.
struct KindRule {
  unsigned char kind;
  bool takes_deleted;  // status 7F is accepted
  bool takes_7e;       // status 7E is accepted
  const char* form;    // sale kinds: the fixed part; the rest follows the flags
  const char* description;
  const char* deleted_description;  // for status 7F; null: the same
  size_t sale_name;                 // name width of a sale kind; 0 for the others
};

// Closing record: 500 bytes.
const std::string kClosingForm = [] {
  // The widths must add up to the 500 bytes: 6 + 208 + 16 + 160 + 4 = 394 here, 4 x 20 = 80 from
  // the loop, and 26 from the tail.
  std::string f = "iw" + std::string(26, '8') + "iiii" + std::string(20, '8') + "#d";
  for (int g = 0; g < 4; ++g) f += "rrT16";
  return f + "iidtdtwwic";
}();

const KindRule kRules[] = {
    {0xEC, false, true, "wwdtT10T32dt", kEjPersonalisation, nullptr, 0},
    {0xED, false, true, "wwdtwwfs", kEjConfirmation, nullptr, 0},
    {0xEE, false, true, "wE", kEjServiceData, nullptr, 0},
    {0xEF, false, true, "wwdtii", kEjReceiptCopy, nullptr, 0},
    {0xF0, false, true, "wqb3b4b", kEjSaleF0, nullptr, 12},
    {0xF1, false, true, "wqb3b4b", kEjSaleF1, nullptr, 24},
    {0xF2, false, true, "wbR28s", kEjComment, nullptr, 0},
    {0xF3, false, true, "", kEjArchiveMark, nullptr, 0},
    {0xF4, false, true, "", kEjEmpty, nullptr, 0},
    {0xF5, false, true, "wwdtbs", kEjReport, nullptr, 0},
    {0xF6, true, true, "wb5", kEjPayment, nullptr, 0},
    {0xF7, false, true, "wwdt", kEjCancel, nullptr, 0},
    {0xF8, false, true, "wwdti5s", kEjClose, nullptr, 0},
    {0xF9, true, true, "w", kEjReturnOpen, kEjReturnOpenDeleted, 0},
    {0xFA, true, false, "w", kEjOpen, kEjOpenDeleted, 0},
    {0xFB, true, true, "wb545s", kEjAdjustment, nullptr, 0},
    {0xFC, false, true, "wqb3b4b", kEjSaleFC, nullptr, 48},
    {0xFD, false, true, "wwdt", kEjCashier, nullptr, 0},
    {0xFE, false, true, "wwdtb5", kEjCashMove, nullptr, 0},
    {0xFF, false, true, nullptr, kEjClosing, nullptr, 0},
};

// Statuses 00, FE and FF are accepted for each listed kind; 7E and 7F depend on the row. A kind
// has one row, so a refused status ends the search: kind FA with status 7E gives null.
const KindRule* RuleOf(unsigned status, unsigned kind) {
  for (const KindRule& r : kRules) {
    if (r.kind != kind) continue;
    const bool accepted = status == 0x00 || status == 0xFE || status == 0xFF ||
                          (status == 0x7E && r.takes_7e) || (status == 0x7F && r.takes_deleted);
    return accepted ? &r : nullptr;
  }
  return nullptr;
}

// The offset is where the record's header starts. For a cut header, have and want count header
// bytes; for a cut payload, the payload bytes alone.
std::string CutMessage(size_t offset, size_t have, size_t want) {
  return std::string(kCutRecord) + ", " + kAtOffset + " " + std::to_string(offset) + ": " +
         std::to_string(have) + " " + kBytes + ", " + kExpected + " " + std::to_string(want);
}

// from_chars takes a minus but not a plus, so a leading plus is stepped over. The end test refuses
// trailing characters, as in "12x". v may be changed even when the result is false.
bool ParseNumber(const std::string& text, int64_t lo, int64_t hi, int64_t& v) {
  const std::string t = base::Trim(text);
  if (t.empty()) return false;
  const char* b = t.data();
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, t.data() + t.size(), v);
  return ec == std::errc() && p == t.data() + t.size() && v >= lo && v <= hi;
}

}  // namespace

// The mode fills the two low bits and the switches have bits of their own, so the parts combine
// without overlap: mode 2 with names gives 42 hex.
uint8_t JournalParams::Flags() const {
  return static_cast<uint8_t>(mode | (barcodes ? kBarcodes : 0) | (names ? kNames : 0) |
                              (receipts_only ? kReceiptsOnly : 0));
}

std::string JournalParams::Packet() const {
  std::string p(1, static_cast<char>(Flags()));
  if (mode == kByReceipts || mode == kByRecords) {
    link::args::PutI32(p, first);
    link::args::PutI32(p, last);
  }
  return p;
}

// Fills a local object and assigns out at the end, so a refusal leaves out as it was. The flags
// text is decimal: "66" is 42 hex, mode 2 with names.
bool JournalParams::FromTexts(const std::string& flags, const std::string& first,
                              const std::string& last, JournalParams& out, std::string& bad) {
  int64_t f;
  if (!ParseNumber(flags, 0, 255, f) || (f & 3) == 3) {
    bad = flags;
    return false;
  }
  JournalParams p;
  p.mode = static_cast<Mode>(f & 3);
  p.barcodes = f & kBarcodes;
  p.names = f & kNames;
  p.receipts_only = f & kReceiptsOnly;
  // In kWhole the range texts are not looked at, so whatever they hold cannot cause a refusal.
  if (p.mode != kWhole) {
    int64_t a, b;
    if (!ParseNumber(first, 0, kMaxNumber, a)) {
      bad = first;
      return false;
    }
    if (!ParseNumber(last, 0, kMaxNumber, b)) {
      bad = last;
      return false;
    }
    p.first = static_cast<int32_t>(a);
    p.last = static_cast<int32_t>(b);
  }
  out = p;
  return true;
}

void PrepareJournalFetch(link::Transfer& t, const JournalParams& p) {
  t.CommandBuffer = kJournalCommand;
  t.PacketList = {p.Packet()};
  t.TransferFile = kJournalFile;
}

// After the flags byte, the bytes 00 FA 05 00 are status 00, kind FA and the form "w", and give
// the line "FA;0;5;"; the next header is then read 4 bytes on.
JournalListing ListJournal(std::string_view data, bool test_mode, const JournalLineSink& sink) {
  JournalListing out;
  if (data.empty()) return out;
  const unsigned flags = GetU8(data, 0);
  sink(Hex(flags) + ";" + kEjFlags);
  const size_t sale_extra = flags & JournalParams::kBarcodes ? 8 : 0;
  const bool names = flags & JournalParams::kNames;

  size_t at = 1;
  // Each pass moves at by at least 2 or leaves the loop, so the walk ends whatever the bytes are.
  while (at < data.size()) {
    if (data.size() - at < 2) {
      out.cut = true;
      out.message = CutMessage(at, data.size() - at, 2);
      sink("-!- " + out.message + ";");
      break;
    }
    const unsigned status = GetU8(data, at), kind = GetU8(data, at + 1);
    std::string line = Hex(kind);
    line += ';';
    line += Hex(status);
    line += ';';
    const KindRule* rule = RuleOf(status, kind);
    if (!rule) {
      // Without a rule the payload length is unknown. Payload bytes may then be taken for headers
      // and add further unidentified lines until the walk meets a known header.
      sink(line + "-?- " + kUnidentified + ";");
      ++out.unidentified;
      at += 2;  // no payload is skipped
      continue;
    }
    std::string form = rule->form ? rule->form : kClosingForm;
    // The file's flags byte decides for the sale records together, and the barcode comes before
    // the name. Kind F0 with both has the form "wqb3b4bBT12", 16 + 8 + 12 = 36 bytes.
    if (rule->sale_name) {
      if (sale_extra) form += "B";
      if (names) form += "T" + std::to_string(rule->sale_name);
    }
    const size_t length = FormSize(form);
    line.reserve(16 + 2 * length);  // a record's line in one allocation
    // Cannot wrap below zero: the test at the top of the loop made sure of the two header bytes.
    const size_t have = data.size() - at - 2;
    if (have < length) {
      out.cut = true;
      out.message = CutMessage(at, have, length);
      sink(line + "-!- " + out.message + ";");
      break;
    }
    if (test_mode) {
      // The description goes out as a line of its own, after the cut test, so a cut record gets
      // none.
      const bool deleted = status == 0x7F && rule->deleted_description;
      sink(deleted ? rule->deleted_description : rule->description);
    }
    Decode(form, data.substr(at + 2, length), line);
    sink(std::move(line));
    at += 2 + length;
  }
  return out;
}

JournalListing ListJournal(std::string_view data, bool test_mode) {
  std::vector<std::string> lines;
  // The sink form leaves its own lines empty, so they are gathered aside and moved in afterwards.
  JournalListing out = ListJournal(
      data, test_mode, [&lines](std::string&& line) { lines.push_back(std::move(line)); });
  out.lines = std::move(lines);
  return out;
}

namespace {

ReadResult ListJournalFile(ReaderContext& cx, const std::string& file,
                           const JournalLineSink& sink) {
  std::string data;
  if (!Load(file, data))
    return Refuse(cx, ReadStatus::kNoFile, Cp(kFileNotFound) + ": " + NameCp(file));
  if (data.empty())
    return Refuse(cx, ReadStatus::kNoData, NameCp(file) + ": " + Cp(report_text::kNoData));
  JournalListing listing = ListJournal(data, cx.test_mode, sink);
  // The count is known once the walk is over, so the beeps follow the listing. They come before
  // the cut test and sound for a cut file too.
  for (int i = 0; i < listing.unidentified; ++i) cx.feedback.Beep(150, 30);
  if (listing.cut) return Refuse(cx, ReadStatus::kCut, NameCp(file) + ": " + Cp(listing.message));
  return {};
}

// Returns a view into the caller's text, trimmed by the same rule as ReportGrid::AppendCsvLine, so
// both ways to CSV give the same cells.
std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= 0x20) t.remove_suffix(1);
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= 0x20) t.remove_prefix(1);
  return t;
}

}  // namespace

ReadResult EJRdToHTxtW(ReaderContext& cx, const std::string& file,
                       std::vector<std::string>& lines) {
  lines.clear();
  return ListJournalFile(cx, file,
                         [&lines](std::string&& line) { lines.push_back(std::move(line)); });
}

ReadResult OpenJournal(ReaderContext& cx, const std::string& file) {
  std::vector<std::string> lines;
  ReadResult r = EJRdToHTxtW(cx, file, lines);
  // A cut file goes on: the lines up to the cut, with its message line, are still shown, and r
  // carries the refusal to the caller.
  if (r.status == ReadStatus::kNoFile || r.status == ReadStatus::kNoData) return r;
  ReportGrid& g = cx.grid;
  g.Clear();
  // Must follow Clear, which resets the column reserve. The extra row is the header.
  g.Reserve(static_cast<int>(lines.size()) + 1, 2);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    // Adds one to the row count, which Clear left at 2: three lines give 5 rows, namely the
    // header, rows 1 to 3 and an empty one.
    g.StringToGrid_incRow(0, row, std::to_string(row));
    g.SetCell(1, row, std::move(lines[i]));  // a line is shown once: no copy
  }
  Header(g, {" #", kEjHeader});
  AutoSize(cx);
  return r;
}

ReadResult JournalGridCsv(ReaderContext& cx, const std::string& file,
                          const std::function<void(std::string_view row)>& row) {
  // One buffer serves the rows in turn, so the view given to row holds until the next put; a
  // receiver must copy what it keeps.
  std::string csv;
  const auto put = [&](std::string_view number, std::string_view cell) {
    csv.clear();
    csv += Trimmed(number);
    csv += ';';
    csv += Trimmed(cell);
    csv += ';';
    row(csv);
  };
  // Goes out before the file is loaded, so even a missing file is refused after this row has been
  // handed over.
  put(" #", kEjHeader);
  int n = 0;
  ReadResult r = ListJournalFile(cx, file, [&](std::string&& line) {
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, ++n).ptr;
    put(std::string_view(number, static_cast<size_t>(end - number)), line);
  });
  // The grid's last row is always an empty one.
  if (r.status != ReadStatus::kNoFile && r.status != ReadStatus::kNoData) put("", "");
  return r;
}

}  // namespace k720::reports
