/*
 * Loads goods records from XML, a workbook sheet or pasted text into the table. The sources meet
 * in InTransaction, which wraps the reading: XML feeds rows through a callback, while sheets and
 * pasted text both go through ReadSheetRows. A value that does not fit its field is left empty and
 * reported, but a failed read or insert undoes the whole load. The two file imports replace the
 * content and reconnect afterwards; a paste adds to it.
 */
#include "goods/goods_import.h"

#include <cmath>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "goods/goods_columns.h"
#include "goods/goods_database.h"
#include "goods/goods_format_texts.h"
#include "goods/goods_number.h"
#include "goods/goods_texts.h"
#include "goods/goods_xml.h"
#include "goods/text_shorthands.h"

namespace k720::goods {
namespace {

using namespace goods_shorthands;

const char* kBr = "\n\r";
// Only wording for the message about a missing sheet; no query is run with it.
const char* kSheetQuery = "SELECT * FROM [Goods$]";

// The text a number cell stands for: whole numbers without a fraction.
std::string NumberText(double d) {
  // 5.0 gives "5", while 2.5 goes to PlainDecimal. The bound lies just under the largest int64_t,
  // about 9.22e18, so the cast cannot overflow; infinities and NaN are kept from it too.
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) {
    return std::to_string(static_cast<int64_t>(d));
  }
  return PlainDecimal(d);
}

// A cell's value for a field; false (with the text shown) when it does not fit.
bool CellValue(GoodsField f, const SheetCell& cell, GoodsValue& out, std::string& shown) {
  const GoodsFieldType type = FieldInfo(f).type;
  switch (cell.kind) {
    case SheetCell::Kind::kEmpty:
      out = std::monostate{};
      return true;
    case SheetCell::Kind::kText:
      // Set before the conversion, so that a failure can quote the cell.
      shown = cell.text;
      return ValueFromText(f, cell.text, out);
    case SheetCell::Kind::kBool:
      if (type == GoodsFieldType::kBool) {
        out = static_cast<int64_t>(cell.number != 0 ? 1 : 0);
        return true;
      }
      // In a field that is not a flag, the cell is tried as a word, by the same conversion as
      // typed text.
      shown = cell.number != 0 ? "True" : "False";
      return ValueFromText(f, shown, out);
    case SheetCell::Kind::kNumber:
      // Only real fields take the double as it is. For the others a 12.0 becomes "12" and passes
      // the same conversion as a text cell.
      if (type == GoodsFieldType::kReal && std::isfinite(cell.number)) {
        out = cell.number;
        return true;
      }
      shown = NumberText(cell.number);
      return ValueFromText(f, shown, out);
  }
  return false;
}

// Connects only when the table is closed. On failure it fills the error and shows no box itself.
bool EnsureOpen(GoodsDatabase& db, GoodsImportResult& result) {
  if (db.table().IsOpen() || db.Connect()) return true;
  result.error = T(GoodsText::kDbNotConnected);
  return false;
}

// Works on its own copy of the result and zeroes `added`, since rows counted before a failure were
// rolled back. The box text must be cp1251, the reason UTF-8; the reason goes to the log.
GoodsImportResult Refused(GoodsDatabase& db, GoodsImportResult result, const std::string& box,
                          const std::string& reason_utf8) {
  result.ok = false;
  result.added = 0;
  result.error = box;
  if (!reason_utf8.empty()) db.feedback().msg_put(Cp(reason_utf8));
  db.feedback().DlgVM(base::Feedback::kError, box);
  return result;
}

std::string BadFile(const std::string& file) {
  return T(GoodsText::kBadFile) + " " + Cp(file);
}

// Reads the header and every row of the sheet into the open table, inside a
// transaction of the caller's.
bool ReadSheetRows(GoodsTable& table, SheetReader& sheet, GoodsImportResult& result,
                   std::string& reason) {
  uint32_t number = 0;
  std::vector<SheetCell> cells;
  SheetReader::Status st = sheet.NextRow(number, cells, &reason);
  if (st == SheetReader::Status::kError) return false;
  std::vector<std::optional<GoodsField>> fields;
  bool any_field = false;
  // An empty sheet skips this block and is refused below like a sheet without known columns.
  if (st == SheetReader::Status::kRow) {
    bool used[kGoodsFieldCount] = {};
    for (const SheetCell& c : cells) {
      std::optional<GoodsField> f;
      if (c.kind == SheetCell::Kind::kText) {
        // The header may hold field names or column titles; names are tried first.
        f = FieldByName(c.text);
        if (!f) f = FieldByTitle(c.text);
      }
      // A second column of the same field is ignored.
      if (f && used[static_cast<int>(*f)]) f.reset();
      if (f) used[static_cast<int>(*f)] = any_field = true;
      // Unknown and repeated columns are stored as empty entries, so that fields[i] still belongs
      // to cells[i].
      fields.push_back(f);
    }
  }
  if (!any_field) {
    // A sheet without one goods column would only empty the table.
    reason = GoodsTextUtf8(GoodsText::kNoGoodsField);
    return false;
  }
  while (true) {
    st = sheet.NextRow(number, cells, &reason);
    if (st == SheetReader::Status::kError) return false;
    if (st == SheetReader::Status::kEnd) return true;
    GoodsRow row;
    bool any = false;
    // Rows may be shorter or longer than the header; cells beyond it are ignored.
    for (size_t i = 0; i < fields.size() && i < cells.size(); ++i) {
      if (!fields[i] || cells[i].kind == SheetCell::Kind::kEmpty) continue;
      // Set before the conversion, so a row whose only value is bad is still inserted and not
      // counted as skipped.
      any = true;
      const GoodsField f = *fields[i];
      std::string shown;
      if (!CellValue(f, cells[i], row.Get(f), shown)) {
        // A bad value costs only its field: it is made null and noted with its row number, and the
        // row goes on.
        row.SetNull(f);
        result.conversion_errors.push_back("ConversionError, " + F(FormatText::kRow) + " : " +
                                           std::to_string(number) + " " + T(GoodsText::kBadValue) +
                                           " " + FieldName(f) + ": '" + Cp(shown) + "' ");
      }
    }
    if (!any) {
      ++result.skipped;
      continue;
    }
    // A refused insert ends the reading, and the caller's transaction takes back the rows before
    // it.
    if (!table.Insert(row, nullptr, &reason)) return false;
    ++result.added;
  }
}

// Replaces (or adds to) the table's content with what fill writes, in one
// transaction; nothing changes unless fill and the commit succeed.
bool InTransaction(GoodsTable& table, bool replace, const std::function<bool()>& fill,
                   std::string& reason) {
  if (!table.Begin(&reason)) return false;
  // The order matters: old rows go first, then fill writes, and Commit is reached only if both
  // succeeded. Any false leads to Rollback, which also brings the deleted rows back. After a
  // failed Begin there is nothing to roll back.
  bool ok = (!replace || table.DeleteAll(&reason)) && fill() && table.Commit(&reason);
  if (!ok) table.Rollback();
  return ok;
}

void ReportConversions(GoodsDatabase& db, const GoodsImportResult& result) {
  if (result.conversion_errors.empty()) return;
  // The details go to the log line by line, and a single box then points to the messages page.
  for (const std::string& line : result.conversion_errors) db.feedback().msg_put(line);
  db.feedback().DlgVM(base::Feedback::kError,
                      F(FormatText::kConversionError) + kBr + F(FormatText::kMessagesPage));
}

void Reconnect(GoodsDatabase& db) {
  db.Disconnect();
  db.Connect();
}

}  // namespace

GoodsImportResult ImportGoodsXml(GoodsDatabase& db, const std::string& file) {
  GoodsImportResult result;
  db.table().SetFilterOff();
  db.feedback().SetCheck("cbfltronoff", false);
  db.set_current_file(file);
  std::string data;
  std::string reason;
  // The whole file is in memory before the transaction starts, so an unreadable file never touches
  // the table.
  if (!base::ReadFile(base::JoinPath(db.work_dir(), file), data, &reason)) {
    return Refused(db, result, T(GoodsText::kFileNotFound) + " " + Cp(file), reason);
  }
  if (!EnsureOpen(db, result)) return result;
  GoodsTable& table = db.table();
  const bool ok = InTransaction(
      table, true,
      [&] {
        return ReadGoodsXml(
            data,
            [&](const GoodsRow& row) {
              // Insert has put its reason in `reason`; false stops the XML reading and becomes the
              // failure of the transaction.
              if (!table.Insert(row, nullptr, &reason)) return false;
              ++result.added;
              return true;
            },
            &reason);
      },
      reason);
  if (!ok) return Refused(db, result, BadFile(file) + kBr + Cp(reason), reason);
  result.ok = true;
  Reconnect(db);
  return result;
}

GoodsImportResult ImportGoodsFromSheet(GoodsDatabase& db, SheetReader& sheet,
                                       const std::string& file) {
  GoodsImportResult result;
  if (!EnsureOpen(db, result)) return result;
  std::string reason;
  const bool ok = InTransaction(
      db.table(), true, [&] { return ReadSheetRows(db.table(), sheet, result, reason); }, reason);
  if (!ok) {
    // The noted values belong to rows that were rolled back, so their lines are dropped and only
    // the failure is reported.
    result.conversion_errors.clear();
    return Refused(db, result, BadFile(file) + kBr + Cp(reason), reason);
  }
  result.ok = true;
  ReportConversions(db, result);
  Reconnect(db);
  return result;
}

GoodsImportResult ImportGoodsSheet(GoodsDatabase& db, const std::string& file) {
  GoodsImportResult result;
  db.table().SetFilterOff();
  db.feedback().SetCheck("cbfltronoff", false);
  db.set_current_file(file);
  db.feedback().msg_put(F(FormatText::kConnectTo) + " " + Cp(file));
  SheetOpen status;
  std::string reason;
  auto sheet = OpenSheet(base::JoinPath(db.work_dir(), file), "Goods", &status, &reason);
  if (!sheet) {
    // A file without the sheet gets a different message from one that could not be opened.
    if (status == SheetOpen::kNoSheet) {
      return Refused(db, result, F(FormatText::kCannotQuery) + kSheetQuery + "!", reason);
    }
    return Refused(db, result, F(FormatText::kCannotConnect) + ": " + Cp(file), reason);
  }
  return ImportGoodsFromSheet(db, *sheet, file);
}

GoodsImportResult PasteGoodsText(GoodsDatabase& db, const std::string& utf8_text) {
  GoodsImportResult result;
  db.feedback().ClrStsAll();
  // Unlike the imports, a paste does not try to connect; it needs a table that is already open.
  if (!db.CheckOpen()) {
    result.error = T(GoodsText::kDbNotConnected);
    return result;
  }
  auto sheet = TabTextSheet(utf8_text);
  std::string reason;
  // `false` keeps the present records and adds the pasted ones after a successful commit.
  const bool ok = InTransaction(
      db.table(), false, [&] { return ReadSheetRows(db.table(), *sheet, result, reason); }, reason);
  if (!ok) {
    result.conversion_errors.clear();
    return Refused(db, result, T(GoodsText::kBadValue) + kBr + Cp(reason), reason);
  }
  result.ok = true;
  ReportConversions(db, result);
  db.feedback().msg_put(std::to_string(result.added) + " " + T(GoodsText::kRecords));
  return result;
}

}  // namespace k720::goods
