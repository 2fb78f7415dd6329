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
std::string Fields(const GoodRec& rec) {
  return std::to_string(rec.Code) + "|" + std::to_string(rec.Addinf) + "|" +
         std::to_string(rec.Deptmnt) + "|" + std::to_string(rec.Price) + "|" +
         std::to_string(rec.Barcode) + "|" + std::to_string(rec.Qty) + "|" + rec.NameText();
}

void CheckImport(const std::string& bytes) {
  static fuzz::YesFeedback feedback;
  static GoodsDatabase* db = [] {
    auto* d = new GoodsDatabase(feedback);
    d->set_work_dir(fuzz::ScratchDir());
    K720_FUZZ_CHECK(GoodsTable::CreateEmptyFile(d->GoodsPath()));
    K720_FUZZ_CHECK(d->Connect());
    return d;
  }();
  K720_FUZZ_CHECK(WriteFileAtomic("Goods.bin", bytes));
  PacketList packets;
  const bool ok = ImportGoodsFile(*db, "Goods.bin", packets);
  // Whatever the file, the table is connected again afterwards.
  K720_FUZZ_CHECK(db->table().IsOpen());
  if (!ok) return;
  // Every record taken (the table was emptied first: the feedback said Yes).
  const size_t n = bytes.size() / GoodRec::kSize;
  K720_FUZZ_CHECK(db->table().TotalCount() == static_cast<int64_t>(n));
  // The table shows them in its own order: compared as sets of records.
  std::vector<std::string> originals, rebuilt;
  for (size_t i = 0; i < n; ++i) {
    GoodRec rec;
    K720_FUZZ_CHECK(GoodRec::Decode(std::string_view(bytes).substr(i * GoodRec::kSize), rec));
    originals.push_back(Fields(rec));
  }
  const bool read = db->table().ForEachActive([&](const GoodsRow& row) {
    const GoodRecBuild built = BuildGoodRec(row, false);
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
  NullFeedback feedback;
  switch (pick % 6) {
    case 0:
      CheckImport(bytes);
      break;
    case 1: {
      K720_FUZZ_CHECK(WriteFileAtomic("GoodsECR.bin", bytes));
      K720_FUZZ_CHECK(WriteGoodsEcrCsv(dir, feedback));
      std::string csv;
      K720_FUZZ_CHECK(ReadFile("GoodsECR.csv", csv));
      break;
    }
    case 2: {
      K720_FUZZ_CHECK(WriteFileAtomic("plu.bin", bytes));
      ReportGrid grid;
      const int n = ReadGoodsFileToGrid("plu.bin", feedback, grid);
      K720_FUZZ_CHECK(n == static_cast<int>(bytes.size() / GoodRec::kSize));
      break;
    }
    case 3:
    case 4: {
      K720_FUZZ_CHECK(WriteFileAtomic("del.bin", bytes));
      const bool short_answer = pick % 6 == 4;
      const bool ok = ReadDeleteResult("del.bin", short_answer, dir, feedback, {});
      K720_FUZZ_CHECK(ok == (short_answer ? bytes.size() == 8 : bytes.size() % 5 == 0));
      break;
    }
    case 5: {
      K720_FUZZ_CHECK(WriteFileAtomic("prepared.bin", bytes));
      PacketList packets;
      const auto caller =
          pick & 0x80 ? PreparedFileCaller::kSendPreparedMenu : PreparedFileCaller::kSendFileButton;
      const bool ok = LoadPreparedFile("prepared.bin", caller, feedback, packets);
      K720_FUZZ_CHECK(ok == (bytes.size() % GoodRec::kSize == 0));
      std::string joined;
      for (const std::string& p : packets) {
        K720_FUZZ_CHECK(p.size() == GoodRec::kSize);
        joined += p;
      }
      K720_FUZZ_CHECK(joined == (ok ? bytes : std::string()));
      break;
    }
  }
  return 0;
}
