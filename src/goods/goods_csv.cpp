#include "goods/goods_csv.h"

#include <filesystem>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "goods/goods_table.h"
#include "goods/goods_texts.h"

namespace k720 {
namespace {

const std::string& T(GoodsText id) {
  return GoodsTextOf(id);
}

constexpr GoodsField kCsvOrder[] = {GoodsField::Code,   GoodsField::Name,    GoodsField::Price,
                                    GoodsField::Dep,    GoodsField::Tax,     GoodsField::Qty,
                                    GoodsField::Div,    GoodsField::Barcode, GoodsField::Recntdsbl,
                                    GoodsField::Sldsbl, GoodsField::Snglsl,  GoodsField::ChQty};

// Splits at ";", "\;" being a ";" inside a field. The ";" that ends the line
// makes no empty last field.
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  std::string cur;
  bool open = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == ';') {
      cur.push_back(';');
      open = true;
      ++i;
    } else if (c == ';') {
      fields.push_back(std::move(cur));
      cur.clear();
      open = false;
    } else {
      cur.push_back(c);
      open = true;
    }
  }
  if (open) fields.push_back(std::move(cur));
  return fields;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(cur));
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) lines.push_back(std::move(cur));
  return lines;
}

}  // namespace

std::string GoodsCsvText(GoodsTable& table, Feedback* log) {
  std::string out;
  const std::vector<int64_t> ids = table.ActiveIds();
  for (int64_t id : ids) {
    GoodsRow row;
    if (!table.ReadById(id, row)) continue;
    for (GoodsField f : kCsvOrder) {
      std::string text = Utf8ToCp1251(FieldText(row, f));
      if (f == GoodsField::Name) {
        text = ReplaceAll(text, ";", "\\;");
        if (log) log->msg_put(text + " 3");
      }
      out += text;
      out += ';';
    }
    out += "\r\n";
  }
  return out;
}

bool ExportGoodsCsv(GoodsTable& table, Feedback& feedback, const std::string& path,
                    std::string* written) {
  feedback.ClrStsAll();
  if (!table.IsOpen()) {
    feedback.DlgVM(Feedback::kError, T(GoodsText::kDbNotConnected));
    feedback.putSts(1, T(GoodsText::kDbNotConnected));
    return false;
  }
  std::string name = Trim(path).empty() ? std::string("Data.csv") : path;
  name = std::filesystem::path(name).replace_extension(".csv").string();
  if (written) *written = name;
  std::string error;
  if (!WriteFileAtomic(name, GoodsCsvText(table, &feedback), &error)) {
    feedback.DlgVM(Feedback::kError,
                   T(GoodsText::kError) + ": " + Utf8ToCp1251(name) + "; " + Utf8ToCp1251(error));
    return false;
  }
  feedback.DlgVM(Feedback::kInformation, T(GoodsText::kFileSaved) + ": " + Utf8ToCp1251(name));
  return true;
}

CsvImportResult ImportGoodsCsv(GoodsTable& table, Feedback& feedback, const std::string& path) {
  CsvImportResult result;
  if (!table.IsOpen()) {
    feedback.DlgVM(Feedback::kError, T(GoodsText::kDbNotConnected));
    feedback.putSts(1, T(GoodsText::kDbNotConnected));
    result.error = T(GoodsText::kDbNotConnected);
    return result;
  }
  std::string data;
  if (!ReadFile(path, data)) {
    result.error = T(GoodsText::kFileNotFound) + " " + Utf8ToCp1251(path);
    feedback.DlgVM(Feedback::kError, result.error);
    return result;
  }
  feedback.putSts(1, Utf8ToCp1251(path));
  table.Begin();
  result.ok = true;
  for (const std::string& line : SplitLines(data)) {
    std::vector<std::string> fields = SplitCsvLine(line);
    if (fields.size() <= 10) {
      ++result.skipped;
      continue;
    }
    GoodsRow row = GoodsRow::Blank();
    bool ok = true;
    for (size_t i = 0; i < 12 && ok; ++i) {
      const GoodsField f = kCsvOrder[i];
      const std::string text = i < fields.size() ? Cp1251ToUtf8(fields[i]) : std::string("0");
      if (!ValueFromText(f, text, row.Get(f))) {
        result.error = T(GoodsText::kBadValue) + " " + FieldName(f) + ": '" + fields[i] + "'";
        ok = false;
      }
    }
    std::string error;
    if (ok && !table.Insert(row, nullptr, &error)) {
      result.error = T(GoodsText::kError) + ": " + Utf8ToCp1251(error);
      ok = false;
    }
    if (!ok) {
      result.ok = false;
      break;
    }
    ++result.added;
  }
  // Rows added before a bad value stay.
  std::string error;
  if (!table.Commit(&error)) {
    table.Rollback();
    result.ok = false;
    result.added = 0;
    result.error = T(GoodsText::kError) + ": " + Utf8ToCp1251(error);
  }
  if (!result.ok) feedback.ShowerrWind(result.error);
  return result;
}

}  // namespace k720
