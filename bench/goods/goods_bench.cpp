// The goods table at shop size: 100 000 goods.
#include <benchmark/benchmark.h>

#include <string>

#include "base/feedback.h"
#include "bench_table.h"
#include "goods/goods_bin_builder.h"
#include "goods/goods_table.h"

namespace {

using k720::bench::Folder;
using k720::bench::kGoods;
using k720::bench::Must;
using k720::bench::TablePath;
using k720::goods::GoodsField;
using k720::goods::GoodsRow;
using k720::goods::GoodsTable;

// TablePath() is called before the loop, so filling the table on first use is not timed. Each
// iteration makes and destroys its own GoodsTable, so closing counts as well as opening.
void BM_Open(benchmark::State& state) {
  const std::string& path = TablePath();
  for (auto _ : state) {
    k720::goods::GoodsTable t;
    Must(t.Open(path), "open the goods table");
    t.SetOrder(k720::goods::GoodsField::Code, true);  // as Connect leaves it
    benchmark::DoNotOptimize(t.Count());
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_FilterCompound(benchmark::State& state) {
  k720::goods::GoodsTable t;
  Must(t.Open(TablePath()), "open the goods table");
  t.SetOrder(k720::goods::GoodsField::Code, true);
  int64_t n = 0;
  for (auto _ : state) {
    Must(t.SetFilter("Code > 1000 and Qty < 10 and (Tax = 2 or Dep >= 30) and not Div or "
                     "Price / 2 > 450") == k720::goods::FilterExpr::Status::kOk,
         "set the filter");
    // Count() is inside the loop and so part of the measured time. The counter shows the number
    // from the last iteration, the same each time as filter and table do not change.
    n = t.Count();
  }
  state.counters["active"] = static_cast<double>(n);
}
BENCHMARK(BM_FilterCompound)->Unit(benchmark::kMillisecond);

void BM_SortByName(benchmark::State& state) {
  k720::goods::GoodsTable t;
  Must(t.Open(TablePath()), "open the goods table");
  bool up = true;
  for (auto _ : state) {
    t.SetOrder(k720::goods::GoodsField::Name, up);
    // The direction flips so that no iteration asks for the order that is already set, which could
    // leave nothing to sort.
    up = !up;
    benchmark::DoNotOptimize(t.Count());
  }
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);

void BM_SortByPrice(benchmark::State& state) {
  k720::goods::GoodsTable t;
  Must(t.Open(TablePath()), "open the goods table");
  bool up = true;
  for (auto _ : state) {
    t.SetOrder(k720::goods::GoodsField::Price, up);
    up = !up;
    benchmark::DoNotOptimize(t.Count());
  }
}
BENCHMARK(BM_SortByPrice)->Unit(benchmark::kMillisecond);

// What a grid does when it scrolls: one screen of rows somewhere in the middle.
void BM_ReadVisibleWindow(benchmark::State& state) {
  k720::goods::GoodsTable t;
  Must(t.Open(TablePath()), "open the goods table");
  t.SetOrder(k720::goods::GoodsField::Name, true);
  // The offsets below are worked out from kGoods, so a table supplied through K720_BENCH_TABLE
  // must have exactly that many rows too.
  Must(t.Count() == kGoods, "count the goods");
  std::vector<k720::goods::GoodsRow> rows;
  int64_t at = 0;
  for (auto _ : state) {
    Must(t.ReadWindow(at, 40, rows), "read a window");
    // The remainder by 99 960 keeps all 40 rows inside the table: 99 700 + 997 = 100 697 wraps to
    // 737.
    at = (at + 997) % (kGoods - 40);
  }
}
BENCHMARK(BM_ReadVisibleWindow)->Unit(benchmark::kMicrosecond);

void BM_BuildGoodsBin16384(benchmark::State& state) {
  k720::goods::GoodsTable t;
  Must(t.Open(TablePath()), "open the goods table");
  t.SetOrder(k720::goods::GoodsField::Code, true);
  // FillGoods draws Tax from 0 to 6, so this filter passes every generated row: the build runs
  // with a filter set, but max_goods alone limits the result.
  Must(t.SetFilter("Tax < 7") == k720::goods::FilterExpr::Status::kOk, "set the filter");
  k720::base::NullFeedback fb;
  k720::goods::TableBuildOptions options;
  options.max_goods = 16384;
  options.work_dir = Folder();
  k720::goods::PacketList packets;
  for (auto _ : state) {
    auto r = k720::goods::BuildGoodsBin(t, fb, options, packets);
    // With 100 000 goods passing the filter the cap must be met exactly; any other number means a
    // different amount of work was timed.
    if (r.prepared != 16384) state.SkipWithError("not 16384 records");
  }
}
BENCHMARK(BM_BuildGoodsBin16384)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The tables are locals of their benchmarks, so all are closed by now. RemoveFolder() ignores a
  // failed removal, and the exit code stays 0.
  k720::bench::RemoveFolder();
  return 0;
}
