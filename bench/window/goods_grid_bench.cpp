// The goods grid scrolling over 100 000 goods (K720_BENCH_TABLE, or a table
// made here): each step moves the view and paints it at once, as a user's
// scroll does. Counters: the rows the model read from the table a step
// against the rows the view shows, and the time of a step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "app/goods_grid.h"
#include "app/goods_model.h"
#include "base/feedback.h"
#include "bench_table.h"
#include "goods/goods_table.h"
#include "link/args.h"
#include "link/connect.h"
#include "link/link.h"
#include "link/posix_serial_port.h"
#include "link/transfer.h"
#include "sim/virtual_register.h"

namespace {

using namespace k720;

struct Grid {
  goods::GoodsTable table;
  std::unique_ptr<app::GoodsModel> model;
  std::unique_ptr<app::GoodsGrid> view;
  bool ok = false;

  Grid() {
    if (!table.Open(bench::TablePath())) return;
    table.SetOrder(goods::GoodsField::Code, true);  // as the page opens it
    model = std::make_unique<app::GoodsModel>(table);
    model->Refresh();
    view = std::make_unique<app::GoodsGrid>();
    view->setGoodsModel(model.get());
    view->resize(1000, 560);  // the goods page's grid at 1024 x 700
    view->show();
    QApplication::processEvents();
    ok = model->rowCount() == bench::kGoods;
  }
  int Shown() const {
    const int h = view->verticalHeader()->defaultSectionSize();
    return h > 0 ? view->viewport()->height() / h + 1 : 0;
  }
  // Moves to the row and paints what is then in view.
  void Show(int first) {
    view->verticalScrollBar()->setValue(first);
    view->viewport()->repaint();
  }
};

using Clock = std::chrono::steady_clock;

void Report(benchmark::State& state, Grid& g, int64_t fetched, Clock::time_point since) {
  const double steps = static_cast<double>(state.iterations());
  if (steps <= 0) return;
  state.counters["rows_read_a_step"] = static_cast<double>(fetched) / steps;
  state.counters["rows_shown"] = g.Shown();
  state.counters["ms_a_step"] =
      std::chrono::duration<double, std::milli>(Clock::now() - since).count() / steps;
}

// A page down at a time from the top, as Page Down or the scroll bar's track.
void BM_PageDown(benchmark::State& state) {
  Grid g;
  if (!g.ok) {
    state.SkipWithError("no goods table");
    return;
  }
  const int page = g.view->verticalScrollBar()->pageStep();
  int at = 0;
  g.model->resetRowsFetched();
  const auto since = Clock::now();
  for (auto _ : state) {
    at = (at + page) % (bench::kGoods - page);
    g.Show(at);
  }
  Report(state, g, g.model->rowsFetched(), since);
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond)->UseRealTime();

// A row at a time, as the wheel or the arrow key: mostly rows already read.
void BM_RowDown(benchmark::State& state) {
  Grid g;
  if (!g.ok) {
    state.SkipWithError("no goods table");
    return;
  }
  int at = 0;
  g.model->resetRowsFetched();
  const auto since = Clock::now();
  for (auto _ : state) {
    at = (at + 3) % (bench::kGoods - 100);
    g.Show(at);
  }
  Report(state, g, g.model->rowsFetched(), since);
}
BENCHMARK(BM_RowDown)->Unit(benchmark::kMillisecond)->UseRealTime();

// The thumb dragged anywhere: every step lands on rows not read yet.
void BM_Jump(benchmark::State& state) {
  Grid g;
  if (!g.ok) {
    state.SkipWithError("no goods table");
    return;
  }
  std::mt19937 rng(1);
  g.model->resetRowsFetched();
  const auto since = Clock::now();
  for (auto _ : state) g.Show(static_cast<int>(rng() % (bench::kGoods - 40)));
  Report(state, g, g.model->rowsFetched(), since);
}
BENCHMARK(BM_Jump)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same page-down steps while a goods upload runs on a worker, as the
// window runs it: 1 024 goods through the link's packet-list send to a type 7
// virtual register on a pty paced at 115 200 baud. (The goods page's upload
// button itself is not on this branch; this is the work it starts.)
void BM_PageDownWhileUploading(benchmark::State& state) {
  Grid g;
  if (!g.ok) {
    state.SkipWithError("no goods table");
    return;
  }
  sim::SimOptions o;
  o.model_type = 7;
  o.line_rate = true;
  o.kept_frames = 0;
  sim::VirtualRegister sim(o);
  std::string error;
  if (!sim.Start(&error)) {
    state.SkipWithError("no virtual register");
    return;
  }
  const std::string path = sim.DevicePath();
  link::PosixSerialPort port([&path](int) { return path; });
  base::NullFeedback fb;
  link::Link link(port, fb);
  link.settings.Port = 1;
  link.settings.SetIndices(16, 0, 3, 0);
  if (!link::ConnectRegister(link).opened) {
    state.SkipWithError("the register did not connect");
    return;
  }
  link::Transfer t(link);
  t.CommandBuffer = "30";
  for (int i = 0; i < 1024; ++i) {
    std::string r;
    link::args::PutI32(r, 1 + i * 37);
    link::args::PutU8(r, 0);
    link::args::PutU8(r, 1);
    link::args::PutI32(r, 100 + i);
    link::args::PutI64(r, 4820000000000LL + i);
    r += link::args::Text("Goods " + std::to_string(i), 48);
    link::args::PutI32(r, 1000);
    t.PacketList.push_back(r);
  }
  std::atomic<bool> done{false};
  std::thread worker([&] {
    t.SendPacketList();
    done = true;
  });
  const int page = g.view->verticalScrollBar()->pageStep();
  int at = 0;
  int64_t steps_during = 0;
  g.model->resetRowsFetched();
  const auto since = Clock::now();
  for (auto _ : state) {
    at = (at + page) % (bench::kGoods - page);
    g.Show(at);
    if (!done) ++steps_during;
  }
  Report(state, g, g.model->rowsFetched(), since);
  state.counters["steps_while_uploading"] = static_cast<double>(steps_during);
  worker.join();
  link.ClosePort();
  sim.Stop();
}
BENCHMARK(BM_PageDownWhileUploading)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::RemoveFolder();
  return 0;
}
