// libFuzzer: any bytes as a goods CSV to import. The import must not crash,
// must count what it added, and what it added must survive the program's own
// round trip: exported, imported again into an empty table and exported once
// more, the text is the same.
#include <cstdint>
#include <string>

#include "base/feedback.h"
#include "base/file_util.h"
#include "goods/goods_csv.h"
#include "goods/goods_table.h"
#include "support/fuzz_check.h"
#include "support/scratch_dir.h"

namespace {

k720::goods::GoodsTable& Table() {
  static k720::goods::GoodsTable* table = [] {
    const std::string path = k720::fuzz::ScratchDir() + "/goods.cds";
    K720_FUZZ_CHECK(k720::goods::GoodsTable::CreateEmptyFile(path));
    auto* t = new k720::goods::GoodsTable;
    K720_FUZZ_CHECK(t->Open(path));
    return t;
  }();
  return *table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace k720;
  goods::GoodsTable& table = Table();
  base::NullFeedback feedback;
  K720_FUZZ_CHECK(table.DeleteAll());
  K720_FUZZ_CHECK(
      base::WriteFileAtomic("in.csv", std::string_view(reinterpret_cast<const char*>(data), size)));
  const goods::CsvImportResult first = goods::ImportGoodsCsv(table, feedback, "in.csv");
  K720_FUZZ_CHECK(table.TotalCount() == first.added);
  K720_FUZZ_CHECK(first.ok == (first.bad_line == 0));

  std::string text1;
  K720_FUZZ_CHECK(goods::GoodsCsvText(table, text1));
  bool utf8 = false;
  goods::DecodeGoodsCsv(text1, &utf8);
  // An export is code page 1251; one that also reads as UTF-8 is taken for
  // UTF-8 on import (the file carries no mark of its encoding): no round trip
  // to hold there.
  if (utf8) return 0;
  K720_FUZZ_CHECK(table.DeleteAll());
  K720_FUZZ_CHECK(base::WriteFileAtomic("out.csv", text1));
  const goods::CsvImportResult second = goods::ImportGoodsCsv(table, feedback, "out.csv");
  K720_FUZZ_CHECK(second.ok);
  K720_FUZZ_CHECK(second.skipped == 0);
  K720_FUZZ_CHECK(second.added == first.added);
  std::string text2;
  K720_FUZZ_CHECK(goods::GoodsCsvText(table, text2));
  K720_FUZZ_CHECK(text2 == text1);
  return 0;
}
