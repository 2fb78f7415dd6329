// The first byte picks the reader; the rest is the file. Every reader must
// end with a row, the end or an error, never crash or hang.
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "goods/compound_file.h"
#include "goods/goods_xml.h"
#include "goods/sheet_reader.h"
#include "goods/xls_cells.h"
#include "support/scratch_dir.h"

namespace {

void ReadAll(k720::goods::SheetReader& sheet) {
  uint32_t row = 0;
  std::vector<k720::goods::SheetCell> cells;
  std::string error;
  for (int i = 0; i < 100000; ++i) {
    if (sheet.NextRow(row, cells, &error) != k720::goods::SheetReader::Status::kRow) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  switch (data[0] % 4) {
    case 0: {
      static const std::string path = k720::fuzz::ScratchDir() + "/sheet.xlsx";
      if (!k720::base::WriteFileAtomic(path, body)) return 0;
      k720::goods::SheetOpen status;
      auto sheet = k720::goods::OpenSheet(path, "Goods", &status, &error);
      if (sheet) ReadAll(*sheet);
      break;
    }
    case 1: {
      // Our side of an .xls import: the container reader, and the reader of
      // the helper's answer (FreeXL itself runs in the helper process).
      std::string name, stream;
      k720::goods::ReadCompoundStream(body, {"Workbook", "Book"}, name, stream, &error);
      k720::goods::SheetOpen status;
      auto sheet = k720::goods::XlsCellsReader(body, &status, &error);
      if (sheet) ReadAll(*sheet);
      break;
    }
    case 2:
      k720::goods::ReadGoodsXml(
          body, [](const k720::goods::GoodsRow&) { return true; }, &error);
      break;
    case 3: {
      auto sheet = k720::goods::TabTextSheet(body);
      ReadAll(*sheet);
      break;
    }
  }
  return 0;
}
