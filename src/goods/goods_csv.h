#pragma once
// The goods CSV: cp1251, one record a line ended by CR LF, no header, twelve
// fields each followed by ";" (Code;Name;Price;Dep;Tax;Qty;Div;Barcode;
// Recntdsbl;Sldsbl;Snglsl;ChQty;), a ";" in a name written "\;", decimals
// written with "." and read with "." or ",".
#include <cstdint>
#include <string>
#include <string_view>

#include "base/feedback.h"

namespace k720::goods {

class GoodsTable;

// The text of the active records in their order; false (with the reason in
// error) when the table could not be read to the end.
bool GoodsCsvText(GoodsTable& table, std::string& out, base::Feedback* log = nullptr,
                  std::string* error = nullptr);

// Export: writes path (".csv" forced, "Data.csv" when empty); returns the
// name written in *written. Shows "Файл збережений".
bool ExportGoodsCsv(GoodsTable& table, base::Feedback& feedback, const std::string& path,
                    std::string* written = nullptr);

// A goods CSV's bytes as UTF-8: a file that is valid UTF-8 (with or without
// a byte-order mark, which is dropped) and not plain ASCII is UTF-8, any other
// is code page 1251. utf8 (optional) tells which it was.
std::string DecodeGoodsCsv(std::string_view data, bool* utf8 = nullptr);

struct CsvImportResult {
  bool ok = false;
  int64_t added = 0;
  int64_t skipped = 0;   // short lines (10 fields or fewer; blank lines not counted)
  int64_t bad_line = 0;  // the line (from 1) whose value ended the import; 0: none
  bool utf8 = false;     // the file was read as UTF-8
  std::string error;     // cp1251: what stopped it, with its line and field
};

// Import: adds one row per line of 11 or more fields (ChQty 0 with 11);
// shorter lines are skipped. A value the table cannot take ends the import;
// the rows added before stay. A row the table cannot store (a full disk, a
// file-size limit) ends it too, and then nothing of it is kept. Logs the
// lines added and the short lines skipped.
CsvImportResult ImportGoodsCsv(GoodsTable& table, base::Feedback& feedback,
                               const std::string& path);

}  // namespace k720::goods
