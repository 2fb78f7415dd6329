#pragma once
// ".xls" sheets are read by FreeXL in a helper process (k720-xls-cells,
// beside the program): FreeXL trusts lengths inside a workbook, and a damaged
// or crafted file must not take the program down with it. The helper writes
// the sheet's cells in a small binary form that the program reads back.
#include <memory>
#include <string>

#include "goods/sheet_reader.h"

namespace k720::goods {

// In the helper: reads the sheet named sheet_name (any case) of the workbook
// at path with FreeXL and writes its cells into out.
SheetOpen DumpXlsSheet(const std::string& path, const std::string& sheet_name, std::string& out,
                       std::string* error);
// In the program: the reader over the helper's output; nullptr (with a
// reason and status) when the output says so or is damaged.
std::unique_ptr<SheetReader> XlsCellsReader(std::string dump, SheetOpen* status,
                                            std::string* error);
// Where the helper is looked for: $K720_XLS_CELLS, else beside the program.
std::string XlsCellsHelperPath();

}  // namespace k720::goods
