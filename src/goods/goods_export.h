#pragma once
// The exports of the save menu (XML, Html, Excel, ExcelC, the clipboard),
// each of the active records in their order, after the window's save dialog:
// `chosen` is the name the dialog gave, relative to the working directory.
// Every file is built beside its target and renamed over it, so a failure
// leaves an existing file as it was. Messages go to the database's Feedback.
#include <optional>
#include <string>
#include <vector>

#include "goods/goods_columns.h"
#include "goods/sheet_writer.h"

namespace k720::goods {

class GoodsDatabase;
class GoodsTable;

// The names the exports write: the default when chosen is empty, and the
// extension each format gives ("Data.xml"; "goods.htm", ".html" kept;
// "goods.xls", ".xlsx" kept and written as such).
std::string XmlExportName(const std::string& chosen);
std::string HtmlExportName(const std::string& chosen);
std::string SheetExportName(const std::string& chosen, SheetFormat* format);

// The date and time of now as the HTML title shows them.
std::string NowStamp();

bool ExportGoodsXml(GoodsDatabase& db, const std::string& chosen);
bool ExportGoodsHtml(GoodsDatabase& db, const std::string& chosen,
                     const std::vector<GoodsColumn>& columns,
                     const std::string& stamp = NowStamp());
// "Excel": sheet "goods", a header of the visible columns' field names
// (ordnum left out), every value a text cell. Asks before replacing a file.
bool ExportGoodsExcel(GoodsDatabase& db, const std::string& chosen,
                      const std::vector<GoodsColumn>& columns);
// "ExcelC": sheet "Goods" laid out as the clipboard text, numbers as number
// cells with the columns' formats, flags as boolean cells. Asks before
// replacing a file.
bool ExportGoodsExcelC(GoodsDatabase& db, const std::string& chosen,
                       const std::vector<GoodsColumn>& columns);

// The clipboard text (UTF-8): a line of the visible columns' titles, then a
// line per record; every value followed by a tab, lines ended by CR LF.
std::string GoodsClipboardText(GoodsTable& table, const std::vector<GoodsColumn>& columns);
// "Буфер обміну": the text for the window to put on the clipboard, after the
// count is logged and the notice shown; nullopt when the table is closed.
std::optional<std::string> ExportGoodsClipboard(GoodsDatabase& db,
                                                const std::vector<GoodsColumn>& columns);

// The number format of a field's column in "ExcelC" ("." as the decimal
// sign); empty for the columns without one.
std::string ExcelCNumberFormat(GoodsField field);

}  // namespace k720::goods
