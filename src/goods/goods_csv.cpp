#include "goods/goods_csv.h"

#include <filesystem>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "goods/goods_table.h"
#include "goods/goods_texts.h"
#include "goods/utf8_walk.h"

namespace k720::goods {
namespace {

const std::string& T(GoodsText id) {
  return GoodsTextOf(id);
}

constexpr GoodsField kCsvOrder[] = {GoodsField::Code,   GoodsField::Name,    GoodsField::Price,
                                    GoodsField::Dep,    GoodsField::Tax,     GoodsField::Qty,
                                    GoodsField::Div,    GoodsField::Barcode, GoodsField::Recntdsbl,
                                    GoodsField::Sldsbl, GoodsField::Snglsl,  GoodsField::ChQty};

// Splits at ";", "\;" being a ";" inside a field. The ";" that ends the line
// makes no empty last field. The strings of fields are reused from line to
// line; returns how many hold this line's fields.
size_t SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
  size_t n = 0;
  auto field = [&]() -> std::string& {
    if (n == fields.size()) fields.emplace_back();
    std::string& f = fields[n++];
    f.clear();
    return f;
  };
  size_t i = 0;
  while (i < line.size()) {
    std::string& cur = field();
    for (;;) {
      // The plain bytes up to the next ";" in one piece (a loop: fields are
      // too short for memchr to pay).
      size_t j = i;
      while (j < line.size() && line[j] != ';') ++j;
      if (j > i && j < line.size() && line[j - 1] == '\\') {
        cur.append(line.data() + i, j - 1 - i);
        cur.push_back(';');
        i = j + 1;
        if (i == line.size()) return n;  // "\;" ended the line: the field stays open
        continue;
      }
      cur.append(line.data() + i, j - i);
      i = j + 1;
      break;
    }
  }
  return n;
}

bool IsValidUtf8(std::string_view s, bool* ascii) {
  *ascii = true;
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) *ascii = false;
    const char32_t u = NextCodePoint(s, i);
    // The walker gives U+DC80.. for a byte that starts no valid sequence;
    // a valid sequence never decodes to a surrogate.
    if (u >= 0xDC80 && u <= 0xDCFF) return false;
  }
  return true;
}

// A name that ends in "\" (blanks after it allowed) would run into the ";"
// after it and read as "\;": the export adds one blank, the import takes
// one away, so every name comes back as it was.
bool EndsInBackslash(const std::string& name) {
  size_t end = name.size();
  while (end > 0 && name[end - 1] == ' ') --end;
  return end > 0 && name[end - 1] == '\\';
}

// The next line from pos on (ended by CR, LF or CR LF); false at the end. A
// last line without an ending counts only when it is not empty.
bool NextLine(std::string_view text, size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  size_t end = pos;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  if (end == text.size()) {
    line = text.substr(pos);
    pos = text.size();
    return true;
  }
  line = text.substr(pos, end - pos);
  pos = end + 1;
  if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  return true;
}

}  // namespace

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// True when the bytes are to be read as UTF-8 (see DecodeGoodsCsv).
bool ReadsAsUtf8(std::string_view data) {
  bool ascii = true;
  const bool valid = IsValidUtf8(data, &ascii);
  return valid && !ascii;  // a BOM is not ASCII
}

// Each cp1251 byte's UTF-8 form (one to three bytes).
struct Utf8Of1251 {
  char bytes[256][3];
  unsigned char size[256];
  Utf8Of1251() {
    for (int c = 0; c < 256; ++c) {
      const char32_t u = base::Cp1251ToUnicode(static_cast<unsigned char>(c));
      char* b = bytes[c];
      if (u < 0x80) {
        b[0] = static_cast<char>(u);
        size[c] = 1;
      } else if (u < 0x800) {
        b[0] = static_cast<char>(0xC0 | (u >> 6));
        b[1] = static_cast<char>(0x80 | (u & 0x3F));
        size[c] = 2;
      } else {
        b[0] = static_cast<char>(0xE0 | (u >> 12));
        b[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        b[2] = static_cast<char>(0x80 | (u & 0x3F));
        size[c] = 3;
      }
    }
  }
};

// cp1251 bytes as UTF-8, in place of what out held.
void Cp1251AsUtf8(std::string& out, std::string_view cp1251) {
  static const Utf8Of1251 table;
  out.resize(cp1251.size() * 3);
  char* p = out.data();
  for (char ch : cp1251) {
    const auto c = static_cast<unsigned char>(ch);
    const unsigned n = table.size[c];
    p[0] = table.bytes[c][0];
    if (n > 1) {
      p[1] = table.bytes[c][1];
      if (n > 2) p[2] = table.bytes[c][2];
    }
    p += n;
  }
  out.resize(static_cast<size_t>(p - out.data()));
}

}  // namespace

std::string DecodeGoodsCsv(std::string_view data, bool* utf8) {
  const bool as_utf8 = ReadsAsUtf8(data);
  if (utf8) *utf8 = as_utf8;
  if (!as_utf8) return base::Cp1251ToUtf8(data);
  const bool bom = data.substr(0, kBom.size()) == kBom;
  return std::string(bom ? data.substr(kBom.size()) : data);
}

bool GoodsCsvText(GoodsTable& table, std::string& out, base::Feedback* log, std::string* error) {
  out.clear();
  std::vector<std::string> names;
  const bool ok = table.ForEachActive(
      [&](const GoodsRow& row) {
        for (GoodsField f : kCsvOrder) {
          std::string text = base::Utf8ToCp1251(FieldText(row, f));
          if (f == GoodsField::Name) {
            text = base::ReplaceAll(text, ";", "\\;");
            if (log) names.push_back(text + " 3");
            if (EndsInBackslash(text)) text += ' ';
          }
          out += text;
          out += ';';
        }
        out += "\r\n";
        return true;
      },
      error);
  if (!ok) {
    out.clear();
    return false;
  }
  // Logged once the table was read whole, so a failed read logs no rows.
  for (const std::string& line : names) log->msg_put(line);
  return true;
}

bool ExportGoodsCsv(GoodsTable& table, base::Feedback& feedback, const std::string& path,
                    std::string* written) {
  feedback.ClrStsAll();
  if (!table.IsOpen()) {
    feedback.DlgVM(base::Feedback::kError, T(GoodsText::kDbNotConnected));
    feedback.putSts(1, T(GoodsText::kDbNotConnected));
    return false;
  }
  std::string name = base::Trim(path).empty() ? std::string("Data.csv") : path;
  name = std::filesystem::path(name).replace_extension(".csv").string();
  if (written) *written = name;
  std::string error;
  std::string text;
  if (!GoodsCsvText(table, text, &feedback, &error)) {
    // Nothing is written: an existing file keeps what it had.
    feedback.ShowerrWind(T(GoodsText::kError) + ": " + base::Utf8ToCp1251(error));
    return false;
  }
  if (!base::WriteFileAtomic(name, text, &error)) {
    feedback.DlgVM(base::Feedback::kError, T(GoodsText::kError) + ": " + base::Utf8ToCp1251(name) +
                                               "; " +
                                               base::Utf8ToCp1251(GoodsCannotWrite(name, error)));
    return false;
  }
  feedback.DlgVM(base::Feedback::kInformation,
                 T(GoodsText::kFileSaved) + ": " + base::Utf8ToCp1251(name));
  return true;
}

CsvImportResult ImportGoodsCsv(GoodsTable& table, base::Feedback& feedback,
                               const std::string& path) {
  CsvImportResult result;
  if (!table.IsOpen()) {
    feedback.DlgVM(base::Feedback::kError, T(GoodsText::kDbNotConnected));
    feedback.putSts(1, T(GoodsText::kDbNotConnected));
    result.error = T(GoodsText::kDbNotConnected);
    return result;
  }
  std::string data;
  if (!base::ReadFile(path, data)) {
    result.error = T(GoodsText::kFileNotFound) + " " + base::Utf8ToCp1251(path);
    feedback.DlgVM(base::Feedback::kError, result.error);
    return result;
  }
  feedback.putSts(1, base::Utf8ToCp1251(path));
  // As DecodeGoodsCsv reads it, but a line at a time: a copy of a whole
  // shop's file costs more in fresh memory than its conversion.
  result.utf8 = ReadsAsUtf8(data);
  std::string_view text = data;
  if (result.utf8 && text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  std::string converted;
  std::string error;
  if (!table.Begin(&error)) {
    result.error = T(GoodsText::kImportStopped) + ": " + base::Utf8ToCp1251(error);
    feedback.ShowerrWind(result.error);
    return result;
  }
  result.ok = true;
  bool table_failed = false;
  // Rows wait to be stored a group at a time; the line of the first of them
  // names where a refused group began.
  std::vector<GoodsRow> pending;
  pending.reserve(GoodsTable::kInsertGroup);
  size_t pending_line = 0;
  auto store = [&]() {
    if (pending.empty()) return true;
    const bool stored = table.InsertMany(pending, &error);
    if (stored) {
      result.added += static_cast<int64_t>(pending.size());
    } else {
      result.error = T(GoodsText::kImportStopped) + ", " + T(GoodsText::kLineWord) + " " +
                     std::to_string(pending_line) + ": " + base::Utf8ToCp1251(error);
      table_failed = true;
    }
    pending.clear();
    return stored;
  };
  std::vector<std::string> fields;
  const std::string zero = "0";
  std::string_view line;
  size_t pos = 0;
  for (size_t n = 0; NextLine(text, pos, line); ++n) {
    if (!result.utf8) {
      // Line ends are the same bytes in both encodings.
      Cp1251AsUtf8(converted, line);
      line = converted;
    }
    const size_t count = SplitCsvLine(line, fields);
    if (count <= 10) {
      // Blank lines are no records that went missing.
      if (!base::Trim(line).empty()) ++result.skipped;
      continue;
    }
    GoodsRow row = GoodsRow::Blank();
    bool ok = true;
    for (size_t i = 0; i < 12 && ok; ++i) {
      const GoodsField f = kCsvOrder[i];
      if (f == GoodsField::Name && i < count && EndsInBackslash(fields[i]) &&
          fields[i].back() == ' ')
        fields[i].pop_back();
      const std::string& value = i < count ? fields[i] : zero;
      if (!ValueFromText(f, value, row.Get(f))) {
        result.bad_line = static_cast<int64_t>(n + 1);
        result.error = T(GoodsText::kBadValue) + ", " + T(GoodsText::kLineWord) + " " +
                       std::to_string(n + 1) + ", " + T(GoodsText::kFieldWord) + " " +
                       FieldName(f) + ": '" + base::Utf8ToCp1251(value) + "'";
        ok = false;
      }
    }
    if (!ok) {
      // The rows before the bad value stay (unless the table refuses them).
      store();
      result.ok = false;
      break;
    }
    if (pending.empty()) pending_line = n + 1;
    pending.push_back(std::move(row));
    if (pending.size() == GoodsTable::kInsertGroup && !store()) {
      result.ok = false;
      break;
    }
  }
  if (result.ok && !store()) result.ok = false;
  if (table_failed) {
    // The table refused a row (a full disk, a file-size limit): nothing of
    // this import is kept, and the message says why.
    table.Rollback();
    result.added = 0;
    result.error += ". " + T(GoodsText::kNothingAdded);
  } else if (!table.Commit(&error)) {
    // Rows added before a bad value stay, unless they cannot be written.
    table.Rollback();
    result.ok = false;
    result.added = 0;
    result.error = T(GoodsText::kImportStopped) + ": " + base::Utf8ToCp1251(error) + ". " +
                   T(GoodsText::kNothingAdded);
  }
  feedback.msg_put(T(GoodsText::kLinesAdded) + ": " + std::to_string(result.added) + "; " +
                   T(GoodsText::kShortLinesSkipped) + ": " + std::to_string(result.skipped));
  if (!result.ok) feedback.ShowerrWind(result.error);
  return result;
}

}  // namespace k720::goods
