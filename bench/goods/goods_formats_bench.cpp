// Imports and exports of a shop-size table: 100 000 goods (65 535 for .xls,
// the most one sheet of it holds).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "base/feedback.h"
#include "bench_must.h"
#include "goods/goods_columns.h"
#include "goods/goods_database.h"
#include "goods/goods_export.h"
#include "goods/goods_import.h"

namespace {

using namespace k720;

constexpr int kGoods = 100000;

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
GoodsDatabase& Source() {
  static NullFeedback fb;
  static GoodsDatabase* db = [] {
    auto* d = new GoodsDatabase(fb);
    d->set_work_dir(Folder() + "/source");
    bench::Must(GoodsTable::CreateEmptyFile(d->GoodsPath()), "create a goods table");
    d->Connect();
    GoodsTable& t = d->table();
    std::mt19937 rng(42);
    static const char* kWords[] = {"Хліб", "молоко", "Сир",  "ґречка", "Цукор", "кава",
                                   "Чай",  "олія",   "Сіль", "яблука", "Bread", "milk"};
    bench::Must(t.Begin(), "begin the fill");
    for (int i = 1; i <= kGoods; ++i) {
      GoodsRow row = GoodsRow::Blank();
      row.SetInt(GoodsField::Code, i);
      row.SetText(GoodsField::Name,
                  std::string(kWords[rng() % 12]) + "; " + std::to_string(rng() % 1000));
      row.SetReal(GoodsField::Price, static_cast<double>(rng() % 100000) / 100.0);
      row.SetInt(GoodsField::Dep, 1 + rng() % 64);
      row.SetInt(GoodsField::Tax, rng() % 7);
      row.SetReal(GoodsField::Qty, static_cast<double>(rng() % 100000) / 1000.0);
      row.SetInt(GoodsField::Barcode, 4820000000000LL + i);
      row.SetBool(GoodsField::Div, rng() % 2);
      row.SetBool(GoodsField::Sldsbl, false);
      row.SetBool(GoodsField::Recntdsbl, false);
      row.SetBool(GoodsField::Snglsl, false);
      bench::Must(t.Insert(row), "insert a good");
    }
    bench::Must(t.Commit(), "commit the fill");
    d->Disconnect();
    d->Connect();
    return d;
  }();
  return *db;
}

GoodsDatabase& Target() {
  static NullFeedback fb;
  static GoodsDatabase* db = [] {
    auto* d = new GoodsDatabase(fb);
    d->set_work_dir(Folder() + "/target");
    bench::Must(GoodsTable::CreateEmptyFile(d->GoodsPath()), "create a goods table");
    d->Connect();
    return d;
  }();
  return *db;
}

std::string SourceFile(const std::string& name) {
  return Folder() + "/source/" + name;
}

void LimitForXls(GoodsDatabase& db, bool on) {
  if (on) {
    bench::Must(db.table().SetFilter("Code < 65536") == FilterExpr::Status::kOk, "set the filter");
  } else {
    db.table().SetFilterOff();
  }
}

// Exports answer the replace question with yes.
class YesFeedback : public NullFeedback {
 public:
  bool DlgVM(int, const std::string&) override { return true; }
};

void BM_ExportXml(benchmark::State& state) {
  GoodsDatabase& db = Source();
  for (auto _ : state) {
    if (!ExportGoodsXml(db, "goods.xml")) state.SkipWithError("export failed");
  }
  state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_ExportXml)->Unit(benchmark::kMillisecond);

void BM_ExportHtml(benchmark::State& state) {
  GoodsDatabase& db = Source();
  for (auto _ : state) {
    if (!ExportGoodsHtml(db, "goods.htm", GoodsGridColumns())) state.SkipWithError("failed");
  }
  state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);

void ExportSheet(benchmark::State& state, const char* file, bool excelc, bool xls) {
  YesFeedback yes;
  GoodsDatabase db(yes);
  db.set_work_dir(Folder() + "/source");
  db.Connect();
  LimitForXls(db, xls);
  const int64_t n = db.table().Count();
  for (auto _ : state) {
    bool ok = excelc ? ExportGoodsExcelC(db, file, GoodsGridColumns())
                     : ExportGoodsExcel(db, file, GoodsGridColumns());
    if (!ok) state.SkipWithError("export failed");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ExportXls(benchmark::State& state) {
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

void Import(benchmark::State& state, const std::string& file, bool sheet) {
  GoodsDatabase& db = Target();
  int64_t added = 0;
  for (auto _ : state) {
    GoodsImportResult r = sheet ? ImportGoodsSheet(db, file) : ImportGoodsXml(db, file);
    if (!r.ok) state.SkipWithError("import failed");
    added = r.added;
  }
  state.SetItemsProcessed(state.iterations() * added);
}

void BM_ImportXml(benchmark::State& state) {
  ExportGoodsXml(Source(), "goods.xml");
  Import(state, SourceFile("goods.xml"), false);
}
BENCHMARK(BM_ImportXml)->Unit(benchmark::kMillisecond);

void BM_ImportXls(benchmark::State& state) {
  YesFeedback yes;
  GoodsDatabase db(yes);
  db.set_work_dir(Folder() + "/source");
  db.Connect();
  LimitForXls(db, true);
  ExportGoodsExcel(db, "import.xls", GoodsGridColumns());
  Import(state, SourceFile("import.xls"), true);
}
BENCHMARK(BM_ImportXls)->Unit(benchmark::kMillisecond);

void BM_ImportXlsx(benchmark::State& state) {
  YesFeedback yes;
  GoodsDatabase db(yes);
  db.set_work_dir(Folder() + "/source");
  db.Connect();
  ExportGoodsExcel(db, "import.xlsx", GoodsGridColumns());
  Import(state, SourceFile("import.xlsx"), true);
}
BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
  return 0;
}
