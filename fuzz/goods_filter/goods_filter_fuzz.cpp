// libFuzzer: any filter text, parsed and run against a real goods table,
// must neither crash nor change the table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "goods/goods_table.h"
#include "support/fuzz_check.h"
#include "support/scratch_dir.h"

namespace {

k720::goods::GoodsTable& Table() {
  static k720::goods::GoodsTable* table = [] {
    std::string path = k720::fuzz::ScratchDir() + "/goods.cds";
    if (!k720::goods::GoodsTable::CreateEmptyFile(path)) std::abort();
    auto* t = new k720::goods::GoodsTable;
    if (!t->Open(path)) std::abort();
    for (int i = 1; i <= 20; ++i) {
      k720::goods::GoodsRow row = k720::goods::GoodsRow::Blank();
      row.SetInt(k720::goods::GoodsField::Code, i);
      row.SetText(k720::goods::GoodsField::Name, i % 2 ? "Хліб" : "x' or 1=1 --");
      row.SetReal(k720::goods::GoodsField::Price, i * 1.5);
      row.SetInt(k720::goods::GoodsField::Tax, i % 7);
      if (!t->Insert(row)) std::abort();
    }
    return t;
  }();
  return *table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  k720::goods::GoodsTable& t = Table();
  std::string text(reinterpret_cast<const char*>(data), size);
  if (t.SetFilter(text) == k720::goods::FilterExpr::Status::kOk) {
    std::vector<k720::goods::GoodsRow> rows;
    // A filter that parsed reads its rows.
    K720_FUZZ_CHECK(t.ReadWindow(0, 5, rows));
  }
  t.SetFilterOff();
  K720_FUZZ_CHECK(t.Count() == 20);
  return 0;
}
