#pragma once
// The goods CSV: cp1251, one record a line ended by CR LF, no header, twelve
// fields each followed by ";" (Code;Name;Price;Dep;Tax;Qty;Div;Barcode;
// Recntdsbl;Sldsbl;Snglsl;ChQty;), a ";" in a name written "\;", decimals
// written with "." and read with "." or ",".
#include <cstdint>
#include <string>

#include "base/feedback.h"

namespace k720 {

class GoodsTable;

// The text of the active records in their order.
std::string GoodsCsvText(GoodsTable& table, Feedback* log = nullptr);

// Export: writes path (".csv" forced, "Data.csv" when empty); returns the
// name written in *written. Shows "Файл збережений".
bool ExportGoodsCsv(GoodsTable& table, Feedback& feedback, const std::string& path,
                    std::string* written = nullptr);

struct CsvImportResult {
  bool ok = false;
  int64_t added = 0;
  int64_t skipped = 0;  // lines of 10 fields or fewer
  std::string error;    // cp1251, the conversion error that stopped it
};

// Import: adds one row per line of 11 or more fields (ChQty 0 with 11);
// shorter lines are skipped. A value the table cannot take stops the import;
// the rows added before stay.
CsvImportResult ImportGoodsCsv(GoodsTable& table, Feedback& feedback, const std::string& path);

}  // namespace k720
