// libFuzzer: any bytes as a goods file from the register or a prepared file.
// The first byte picks the reader: the import into the table (Goods.bin),
// the text copy (GoodsECR.bin), the grid listing (plu.bin), the delete
// results (full and short) and the prepared-file loader. None may crash or
// read past the file; each keeps its word on what it took. A record the
// import took must build back into the same record, so it can be sent again.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "goods/good_rec.h"
#include "goods/goods_bin_builder.h"
#include "goods/goods_bin_readers.h"
#include "goods/goods_database.h"
#include "goods/goods_table.h"
#include "reports/report_grid.h"
#include "support/fuzz_check.h"
#include "support/scratch_dir.h"
#include "support/yes_feedback.h"

namespace {

using namespace k720;

// What a record means: its fields, the name without its padding.
std::string Fields(const goods::GoodRec& rec) {
  return std::to_string(rec.Code) + "|" + std::to_string(rec.Addinf) + "|" +
         std::to_string(rec.Deptmnt) + "|" + std::to_string(rec.Price) + "|" +
         std::to_string(rec.Barcode) + "|" + std::to_string(rec.Qty) + "|" + rec.NameText();
}

void CheckImport(const std::string& bytes) {
  static fuzz::YesFeedback feedback;
  static goods::GoodsDatabase* db = [] {
    auto* d = new goods::GoodsDatabase(feedback);
    d->set_work_dir(fuzz::ScratchDir());
    K720_FUZZ_CHECK(goods::GoodsTable::CreateEmptyFile(d->GoodsPath()));
    K720_FUZZ_CHECK(d->Connect());
    return d;
  }();
  K720_FUZZ_CHECK(base::WriteFileAtomic("Goods.bin", bytes));
  goods::PacketList packets;
  const bool ok = goods::ImportGoodsFile(*db, "Goods.bin", packets);
  // Whatever the file, the table is connected again afterwards.
  K720_FUZZ_CHECK(db->table().IsOpen());
  if (!ok) return;
  // Every record taken (the table was emptied first: the feedback said Yes).
  const size_t n = bytes.size() / goods::GoodRec::kSize;
  K720_FUZZ_CHECK(db->table().TotalCount() == static_cast<int64_t>(n));
  // The table shows them in its own order: compared as sets of records.
  std::vector<std::string> originals, rebuilt;
  for (size_t i = 0; i < n; ++i) {
    goods::GoodRec rec;
    K720_FUZZ_CHECK(
        goods::GoodRec::Decode(std::string_view(bytes).substr(i * goods::GoodRec::kSize), rec));
    originals.push_back(Fields(rec));
  }
  const bool read = db->table().ForEachActive([&](const goods::GoodsRow& row) {
    const goods::GoodRecBuild built = goods::BuildGoodRec(row, false);
    K720_FUZZ_CHECK(built.ok);
    rebuilt.push_back(Fields(built.rec));
    return true;
  });
  K720_FUZZ_CHECK(read);
  std::sort(originals.begin(), originals.end());
  std::sort(rebuilt.begin(), rebuilt.end());
  K720_FUZZ_CHECK(rebuilt == originals);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& dir = fuzz::ScratchDir();
  const uint8_t pick = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  base::NullFeedback feedback;
  switch (pick % 6) {
    case 0:
      CheckImport(bytes);
      break;
    case 1: {
      K720_FUZZ_CHECK(base::WriteFileAtomic("GoodsECR.bin", bytes));
      K720_FUZZ_CHECK(goods::WriteGoodsEcrCsv(dir, feedback));
      std::string csv;
      K720_FUZZ_CHECK(base::ReadFile("GoodsECR.csv", csv));
      break;
    }
    case 2: {
      K720_FUZZ_CHECK(base::WriteFileAtomic("plu.bin", bytes));
      reports::ReportGrid grid;
      const int n = goods::ReadGoodsFileToGrid("plu.bin", feedback, grid);
      K720_FUZZ_CHECK(n == static_cast<int>(bytes.size() / goods::GoodRec::kSize));
      break;
    }
    case 3:
    case 4: {
      K720_FUZZ_CHECK(base::WriteFileAtomic("del.bin", bytes));
      const bool short_answer = pick % 6 == 4;
      const bool ok = goods::ReadDeleteResult("del.bin", short_answer, dir, feedback, {});
      K720_FUZZ_CHECK(ok == (short_answer ? bytes.size() == 8 : bytes.size() % 5 == 0));
      break;
    }
    case 5: {
      K720_FUZZ_CHECK(base::WriteFileAtomic("prepared.bin", bytes));
      goods::PacketList packets;
      const auto caller = pick & 0x80 ? goods::PreparedFileCaller::kSendPreparedMenu
                                      : goods::PreparedFileCaller::kSendFileButton;
      const bool ok = goods::LoadPreparedFile("prepared.bin", caller, feedback, packets);
      K720_FUZZ_CHECK(ok == (bytes.size() % goods::GoodRec::kSize == 0));
      std::string joined;
      for (const std::string& p : packets) {
        K720_FUZZ_CHECK(p.size() == goods::GoodRec::kSize);
        joined += p;
      }
      K720_FUZZ_CHECK(joined == (ok ? bytes : std::string()));
      break;
    }
  }
  return 0;
}
