// Imports and exports of a shop-size table: 100 000 goods (65 535 for .xls,
// the most one sheet of it holds).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/feedback.h"
#include "bench_table.h"
#include "goods/goods_columns.h"
#include "goods/goods_database.h"
#include "goods/goods_export.h"
#include "goods/goods_import.h"

namespace {

using namespace k720;

constexpr int kGoods = 100000;

// Separate from bench::Folder(), which this program never calls. The "source" and "target" halves
// keep an import, which replaces the goods table, away from the table that the exports read.
const std::string& Folder() {
  static const std::string dir = [] {
    auto p = std::filesystem::temp_directory_path() /
             ("k720-formats-bench-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(p / "source");
    std::filesystem::create_directories(p / "target");
    return p.string();
  }();
  return dir;
}

// The source table, made once per run; exports read it, imports replace the
// table of the "target" folder.
goods::GoodsDatabase& Source() {
  static base::NullFeedback fb;
  // Never deleted, so the database stays connected until the process ends; fb is static so that it
  // lasts as long.
  static goods::GoodsDatabase* db = [] {
    auto* d = new goods::GoodsDatabase(fb);
    d->set_work_dir(Folder() + "/source");
    bench::Must(goods::GoodsTable::CreateEmptyFile(d->GoodsPath()), "create a goods table");
    d->Connect();
    goods::GoodsTable& t = d->table();
    // Unscrambled codes run from 1 to 100 000 without gaps, which LimitForXls relies on. The
    // separator puts a semicolon and a space in every name, as in "Хліб; 17".
    bench::FillGoods(t, kGoods, false, "; ");
    d->Disconnect();
    d->Connect();
    return d;
  }();
  return *db;
}

// Starts without rows. The first import meets an empty table, and each later one meets what the
// import before it left.
goods::GoodsDatabase& Target() {
  static base::NullFeedback fb;
  static goods::GoodsDatabase* db = [] {
    auto* d = new goods::GoodsDatabase(fb);
    d->set_work_dir(Folder() + "/target");
    bench::Must(goods::GoodsTable::CreateEmptyFile(d->GoodsPath()), "create a goods table");
    d->Connect();
    return d;
  }();
  return *db;
}

// Exports are given a bare name, but imports need the full path because they run on Target(),
// whose work folder is a different one.
std::string SourceFile(const std::string& name) {
  return Folder() + "/source/" + name;
}

void LimitForXls(goods::GoodsDatabase& db, bool on) {
  if (on) {
    // Source() numbers its goods from 1, so this keeps codes 1 to 65 535, exactly 65 535 rows.
    // With scrambled codes the same condition would keep far fewer.
    bench::Must(db.table().SetFilter("Code < 65536") == goods::FilterExpr::Status::kOk,
                "set the filter");
  } else {
    db.table().SetFilterOff();
  }
}

// Exports answer the replace question with yes.
class YesFeedback : public base::NullFeedback {
 public:
  // From the second iteration on, the file of the one before is already there, so the answer has
  // to be yes for the export to write it again.
  bool DlgVM(int, const std::string&) override { return true; }
};

void BM_ExportXml(benchmark::State& state) {
  goods::GoodsDatabase& db = Source();
  for (auto _ : state) {
    if (!goods::ExportGoodsXml(db, "goods.xml")) state.SkipWithError("export failed");
  }
  // Source() never gets a filter, since the .xls limit is set on other database objects, so each
  // export covers all kGoods rows.
  state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_ExportXml)->Unit(benchmark::kMillisecond);

void BM_ExportHtml(benchmark::State& state) {
  goods::GoodsDatabase& db = Source();
  for (auto _ : state) {
    if (!goods::ExportGoodsHtml(db, "goods.htm", goods::GoodsGridColumns()))
      state.SkipWithError("failed");
  }
  state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);

// Opens a second database on the source folder, because the feedback is fixed at construction and
// Source() was made with a NullFeedback. Its filter stays on this object and does not reach
// Source().
void ExportSheet(benchmark::State& state, const char* file, bool excelc, bool xls) {
  YesFeedback yes;
  goods::GoodsDatabase db(yes);
  db.set_work_dir(Folder() + "/source");
  db.Connect();
  LimitForXls(db, xls);
  // Counted after the filter is set, so the items per second refer only to the goods that pass it.
  const int64_t n = db.table().Count();
  for (auto _ : state) {
    bool ok = excelc ? goods::ExportGoodsExcelC(db, file, goods::GoodsGridColumns())
                     : goods::ExportGoodsExcel(db, file, goods::GoodsGridColumns());
    if (!ok) state.SkipWithError("export failed");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ExportXls(benchmark::State& state) {
  // The last flag only sets the row limit; the exporter learns of the .xls format from nothing but
  // the file name.
  ExportSheet(state, "goods.xls", false, true);
}
BENCHMARK(BM_ExportXls)->Unit(benchmark::kMillisecond);

void BM_ExportXlsx(benchmark::State& state) {
  ExportSheet(state, "goods.xlsx", false, false);
}
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond);

void BM_ExportExcelCXlsx(benchmark::State& state) {
  ExportSheet(state, "goodsc.xlsx", true, false);
}
BENCHMARK(BM_ExportExcelCXlsx)->Unit(benchmark::kMillisecond);

// Times only the reading: callers write the file before they call this, outside the loop.
void Import(benchmark::State& state, const std::string& file, bool sheet) {
  goods::GoodsDatabase& db = Target();
  int64_t added = 0;
  for (auto _ : state) {
    goods::GoodsImportResult r =
        sheet ? goods::ImportGoodsSheet(db, file) : goods::ImportGoodsXml(db, file);
    if (!r.ok) state.SkipWithError("import failed");
    added = r.added;
  }
  // Multiplying the last count by the iterations holds because every iteration reads the same file
  // into the same database.
  state.SetItemsProcessed(state.iterations() * added);
}

void BM_ImportXml(benchmark::State& state) {
  goods::ExportGoodsXml(Source(), "goods.xml");
  Import(state, SourceFile("goods.xml"), false);
}
BENCHMARK(BM_ImportXml)->Unit(benchmark::kMillisecond);

void BM_ImportXls(benchmark::State& state) {
  YesFeedback yes;
  goods::GoodsDatabase db(yes);
  db.set_work_dir(Folder() + "/source");
  db.Connect();
  // The limit applies to the export, so the file, and with it each timed import, has no more rows
  // than one sheet takes.
  LimitForXls(db, true);
  goods::ExportGoodsExcel(db, "import.xls", goods::GoodsGridColumns());
  Import(state, SourceFile("import.xls"), true);
}
BENCHMARK(BM_ImportXls)->Unit(benchmark::kMillisecond);

void BM_ImportXlsx(benchmark::State& state) {
  YesFeedback yes;
  goods::GoodsDatabase db(yes);
  db.set_work_dir(Folder() + "/source");
  db.Connect();
  goods::ExportGoodsExcel(db, "import.xlsx", goods::GoodsGridColumns());
  Import(state, SourceFile("import.xlsx"), true);
}
BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // bench::RemoveFolder() would remove the other folder, so this one is removed here. The error
  // code form does not throw, and a failure leaves the exit code at 0.
  std::filesystem::remove_all(Folder(), ec);
  return 0;
}
