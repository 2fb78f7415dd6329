/*
 * Writes the active goods records out as XML, HTML, a workbook or clipboard text. An entry
 * function first runs Start, and a file export then stores its target name with set_current_file,
 * because the question and the result messages read the name back from there. The rows come from
 * the table in one pass, and a failed read shows only in read_error(), so that is looked at before
 * a result is saved or handed back. Both workbook exports run through ExportSheet and differ by
 * the Layout they pass.
 */
#include "goods/goods_export.h"

#include <cmath>
#include <ctime>
#include <filesystem>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "goods/goods_database.h"
#include "goods/goods_format_texts.h"
#include "goods/goods_html.h"
#include "goods/goods_texts.h"
#include "goods/goods_xml.h"
#include "goods/text_shorthands.h"

namespace k720::goods {
namespace {

using namespace goods_shorthands;

std::string Extension(const std::string& name) {
  return std::filesystem::path(name).extension().string();
}

// Only the last extension is exchanged, and a name without one gets it added: "a.b.txt" gives
// "a.b.xls" and "goods" gives "goods.xls".
std::string WithExtension(const std::string& name, const char* ext) {
  return std::filesystem::path(name).replace_extension(ext).string();
}

// Trimming serves the test alone: a name of blanks counts as empty, but a real name is returned
// with its blanks.
std::string OrDefault(const std::string& chosen, const char* fallback) {
  return base::Trim(chosen).empty() ? std::string(fallback) : chosen;
}

// The checks every export starts with; false when the table is closed.
bool Start(GoodsDatabase& db) {
  // Cleared before the check, so that whatever the check reports is not wiped with the old
  // messages.
  db.feedback().ClrStsAll();
  return db.CheckOpen();
}

void Saved(GoodsDatabase& db) {
  db.feedback().DlgVM(base::Feedback::kInformation,
                      T(GoodsText::kFileSaved) + ": " + Cp(db.current_file()));
}

// `why` must be UTF-8, since it goes through Cp on its way to Feedback; a text from T or F is in
// cp1251 already and would be converted twice.
void NotSaved(GoodsDatabase& db, const std::string& why) {
  db.feedback().DlgVM(base::Feedback::kError,
                      F(FormatText::kCannotSave) + ": " + Cp(db.current_file()) + "; " + Cp(why));
}

// The question before a workbook replaces a file; false when declined.
bool MayReplace(GoodsDatabase& db, const std::string& path) {
  if (!base::FileExists(path)) return true;
  base::Feedback& fb = db.feedback();
  const std::string name = Cp(db.current_file());
  if (!fb.DlgVM(base::Feedback::kConfirmation, name + " " + F(FormatText::kWillBeDeleted))) {
    // A refusal is both shown and put in the status, and ExportSheet then leaves before a writer
    // exists, so the old workbook is not touched.
    fb.DlgVM(4, T(GoodsText::kOperationCancelled));
    fb.putSts(1, T(GoodsText::kOperationCancelled));
    return false;
  }
  // Nothing is deleted first: the new workbook is renamed over the old one.
  fb.putSts(1, name + " " + F(FormatText::kWillBeReplaced));
  return true;
}

// Callers dereference `field` of every column left here, so the ordnum column has to be gone by
// then. The order is kept, which makes the index in the result the column number in the sheet.
std::vector<GoodsColumn> WithoutOrdnum(const std::vector<GoodsColumn>& columns) {
  std::vector<GoodsColumn> out;
  for (const GoodsColumn& c : columns) {
    if (!c.is_ordnum()) out.push_back(c);
  }
  return out;
}

// Decides the sheet's name, its header texts and the kind of cell WriteValue makes.
enum class Layout { kExcel, kExcelC };

// Doubles hold every whole number up to 2^53 exactly; larger codes stay text.
constexpr int64_t kExactInDouble = int64_t{1} << 53;

// False means that the writer refused the cell. A null or an empty text writes no cell and still
// counts as success.
bool WriteValue(SheetWriter& w, Layout layout, uint32_t r, uint16_t c, const GoodsRow& row,
                GoodsField f, int style) {
  // Must come first: the integer and real cases below dereference the value without another test.
  if (row.IsNull(f)) return true;
  if (layout == Layout::kExcel) {
    const std::string text = FieldText(row, f);
    return text.empty() || w.Text(r, c, text);
  }
  switch (FieldInfo(f).type) {
    case GoodsFieldType::kBool:
      return w.Boolean(r, c, row.Bool(f));
    case GoodsFieldType::kInteger: {
      const int64_t v = *row.Int(f);
      // The limit is 9007199254740992. One more, 9007199254740993, has no exact double and would
      // come back as a different code, so it goes out as text, without the number style.
      if (v > kExactInDouble || v < -kExactInDouble) return w.Text(r, c, FieldText(row, f));
      return w.Number(r, c, static_cast<double>(v), style);
    }
    case GoodsFieldType::kReal:
      return w.Number(r, c, *row.Real(f), style);
    case GoodsFieldType::kText: {
      const std::string text = FieldText(row, f);
      return text.empty() || w.Text(r, c, text);
    }
  }
  return true;
}

// Takes name, question, writer, rows and commit in that order. Every return before Commit succeeds
// gives false, and the caller gets true only for a finished workbook.
bool ExportSheet(GoodsDatabase& db, const std::string& chosen,
                 const std::vector<GoodsColumn>& visible, Layout layout) {
  if (!Start(db)) return false;
  SheetFormat format;
  // Set before MayReplace, whose question shows this name. The same call picks the format from the
  // extension.
  db.set_current_file(SheetExportName(chosen, &format));
  const std::string path = base::JoinPath(db.work_dir(), db.current_file());
  if (!MayReplace(db, path)) return false;
  base::Feedback& fb = db.feedback();
  fb.putSts(1, F(FormatText::kWorking));

  GoodsTable& table = db.table();
  const auto count = static_cast<size_t>(table.Count());
  const std::vector<GoodsColumn> columns = WithoutOrdnum(visible);
  std::string error;
  auto writer = MakeSheetWriter(format, path, layout == Layout::kExcel ? "goods" : "Goods", &error);
  if (!writer) {
    NotSaved(db, error);
    return false;
  }
  // The added one is the header row. With a limit of 65536 rows, 65535 records fit, 65536 are
  // refused, and the message gives 65535 as the maximum.
  if (count + 1 > writer->max_rows()) {
    fb.DlgVM(base::Feedback::kError, T(GoodsText::kTooMuchData) + ". " + T(GoodsText::kMaxRecords) +
                                         " = " + std::to_string(writer->max_rows() - 1));
    return false;
  }
  // Columns without a number format keep style 0.
  std::vector<int> styles(columns.size(), 0);
  bool ok = true;
  for (size_t i = 0; i < columns.size() && ok; ++i) {
    const uint16_t c = static_cast<uint16_t>(i);
    if (layout == Layout::kExcel) {
      ok = writer->Text(0, c, columns[i].field_name());
      continue;
    }
    const std::string code = ExcelCNumberFormat(*columns[i].field);
    if (!code.empty()) styles[i] = writer->NumberStyle(code);
    if (*columns[i].field == GoodsField::Name) writer->SetColumnWidth(c, 30);
    // A column without a title leaves its header cell unwritten, which is no failure.
    ok = columns[i].title.empty() || writer->Text(0, c, columns[i].title);
  }
  // Row 0 holds the header.
  uint32_t r = 1;
  // One read transaction for all the rows (a lock and a look for a journal
  // a row would cost more than the row).
  if (ok) {
    // A failed read stays in read_error(), looked at below.
    static_cast<void>(table.ForEachActive([&](const GoodsRow& row) {
      // `ok` is shared with the code outside the callback: the first refused cell ends this loop,
      // is returned to ForEachActive, and is still false when the result is judged below.
      for (size_t i = 0; i < columns.size() && ok; ++i) {
        ok = WriteValue(*writer, layout, r, static_cast<uint16_t>(i), row, *columns[i].field,
                        styles[i]);
      }
      ++r;
      return ok;
    }));
  }
  // The cell calls give only a bool, so a refused header or value gets this general reason, in
  // UTF-8 for NotSaved.
  if (!ok) error = GoodsTextUtf8(GoodsText::kCellNotWritten);
  // A damaged table must not pass for a shorter one: nothing is committed.
  if (ok && !table.read_error().empty()) {
    ok = false;
    error = table.read_error();
  }
  // Commit runs only when all cells were written and the read was whole. If it fails itself, it
  // fills `error`, so both cases share one message.
  if (!ok || !writer->Commit(&error)) {
    NotSaved(db, error);
    return false;
  }
  Saved(db);
  fb.putSts(1, T(GoodsText::kOperationDone));
  return true;
}

}  // namespace

// The extension is always set anew, so even "DATA.XML" becomes "DATA.xml", unlike the HTML and
// sheet names, which keep a fitting extension as typed.
std::string XmlExportName(const std::string& chosen) {
  return WithExtension(OrDefault(chosen, "Data.xml"), ".xml");
}

std::string HtmlExportName(const std::string& chosen) {
  const std::string name = OrDefault(chosen, "goods.htm");
  const std::string ext = Extension(name);
  if (base::EqualsNoCase(ext, ".htm") || base::EqualsNoCase(ext, ".html")) return name;
  return WithExtension(name, ".htm");
}

// `format` may be null when only the name is wanted. "Book.XLSX" is kept and gives kXlsx;
// "book.ods" becomes "book.xls" and gives kXls.
std::string SheetExportName(const std::string& chosen, SheetFormat* format) {
  const std::string name = OrDefault(chosen, "goods.xls");
  const std::string ext = Extension(name);
  if (base::EqualsNoCase(ext, ".xlsx")) {
    if (format) *format = SheetFormat::kXlsx;
    return name;
  }
  if (format) *format = SheetFormat::kXls;
  return base::EqualsNoCase(ext, ".xls") ? name : WithExtension(name, ".xls");
}

std::string NowStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // With a four-digit year the stamp takes 19 characters and a terminator, so 32 bytes hold it.
  char buf[32];
  std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &tm);
  return buf;
}

// A "#" shows a digit only where it is significant, so a price of 12.50 appears as 12.5.
// ExportSheet takes an empty result as no style.
std::string ExcelCNumberFormat(GoodsField field) {
  switch (field) {
    case GoodsField::Code:
      return "######";
    case GoodsField::Price:
      return "##########.##";
    case GoodsField::Qty:
      return "##########.###";
    case GoodsField::Barcode:
      return "###################";
    case GoodsField::ChQty:
      return "##########.###0";
    default:
      return {};
  }
}

bool ExportGoodsXml(GoodsDatabase& db, const std::string& chosen) {
  if (!Start(db)) return false;
  db.set_current_file(XmlExportName(chosen));
  std::string error;
  const std::string text = GoodsXmlText(db.table());
  // GoodsXmlText returns text even after a failed read, so this test must stand before the write,
  // or a shortened list would replace a good file.
  if (!db.table().read_error().empty()) {
    NotSaved(db, db.table().read_error());
    return false;
  }
  const std::string path = base::JoinPath(db.work_dir(), db.current_file());
  if (!base::WriteFileAtomic(path, text, &error)) {
    NotSaved(db, GoodsCannotWrite(path, error));
    return false;
  }
  Saved(db);
  return true;
}

bool ExportGoodsHtml(GoodsDatabase& db, const std::string& chosen,
                     const std::vector<GoodsColumn>& columns, const std::string& stamp) {
  if (!Start(db)) return false;
  db.set_current_file(HtmlExportName(chosen));
  // Passing the Feedback logs the record lines while the page is built, so they appear in the log
  // even if saving fails afterwards.
  const auto lines = GoodsHtmlLines(db.table(), columns, stamp, &db.feedback());
  if (!db.table().read_error().empty()) {
    NotSaved(db, db.table().read_error());
    return false;
  }
  std::string error;
  const std::string path = base::JoinPath(db.work_dir(), db.current_file());
  if (!base::WriteFileAtomic(path, GoodsHtmlBytes(lines), &error)) {
    NotSaved(db, GoodsCannotWrite(path, error));
    return false;
  }
  Saved(db);
  return true;
}

bool ExportGoodsExcel(GoodsDatabase& db, const std::string& chosen,
                      const std::vector<GoodsColumn>& columns) {
  return ExportSheet(db, chosen, columns, Layout::kExcel);
}

bool ExportGoodsExcelC(GoodsDatabase& db, const std::string& chosen,
                       const std::vector<GoodsColumn>& columns) {
  return ExportSheet(db, chosen, columns, Layout::kExcelC);
}

std::string GoodsClipboardText(GoodsTable& table, const std::vector<GoodsColumn>& visible) {
  const std::vector<GoodsColumn> columns = WithoutOrdnum(visible);
  std::string out;
  // The tab follows the last value too: code 7 and name Tea give "7", tab, "Tea", tab, CR LF.
  for (const GoodsColumn& c : columns) out += c.title + "\t";
  out += "\r\n";
  // A failed read stays in read_error(), for the caller.
  static_cast<void>(table.ForEachActive([&](const GoodsRow& row) {
    for (const GoodsColumn& c : columns) out += FieldText(row, *c.field) + "\t";
    out += "\r\n";
    return true;
  }));
  return out;
}

std::optional<std::string> ExportGoodsClipboard(GoodsDatabase& db,
                                                const std::vector<GoodsColumn>& columns) {
  if (!Start(db)) return std::nullopt;
  std::string text = GoodsClipboardText(db.table(), columns);
  // Part of the records must not reach the clipboard as if they were all, so the text is dropped.
  if (!db.table().read_error().empty()) {
    NotSaved(db, db.table().read_error());
    return std::nullopt;
  }
  db.feedback().msg_put(std::to_string(db.table().Count()) + " " + F(FormatText::kChosenForSaving));
  db.feedback().DlgVM(base::Feedback::kInformation, F(FormatText::kClipboardSaved));
  return text;
}

}  // namespace k720::goods
