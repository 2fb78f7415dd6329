#pragma once
// The imports of the load menu that replace the whole table (XML, the Excel
// sheet "Goods") and the paste of clipboard text, after the window's open
// dialog: `file` is the chosen file, relative to the working directory.
// The new content is written in one transaction that replaces the old only
// when the whole file was read: a file that fails half-way leaves goods.cds
// exactly as it was. Messages go to the database's Feedback.
#include <cstdint>
#include <string>
#include <vector>

#include "goods/sheet_reader.h"

namespace k720::goods {

class GoodsDatabase;

struct GoodsImportResult {
  bool ok = false;      // the table holds what was read
  int64_t added = 0;    // records written
  int64_t skipped = 0;  // sheet rows with no value in any goods column
  // "ConversionError, Рядок : N message " lines (cp1251), one per value
  // that was left empty because its field could not take it.
  std::vector<std::string> conversion_errors;
  std::string error;  // cp1251, why nothing changed
};

// "Імпорт із файлу XML".
GoodsImportResult ImportGoodsXml(GoodsDatabase& db, const std::string& file);
// "Імпорт із електронної таблиці Excel": ".xls" or ".xlsx" by the extension.
GoodsImportResult ImportGoodsSheet(GoodsDatabase& db, const std::string& file);
// The same from a sheet already opened (file names the messages).
GoodsImportResult ImportGoodsFromSheet(GoodsDatabase& db, SheetReader& sheet,
                                       const std::string& file);
// Ctrl+V: the rows of a clipboard text (a header line of titles or field
// names, tab-separated values) are added to the table.
GoodsImportResult PasteGoodsText(GoodsDatabase& db, const std::string& utf8_text);

}  // namespace k720::goods
