// The virtual register's goods base at full size (16 384 goods of a type 7 register): writes,
// reads and deletes through its command layer, as the frames from the PC drive them.
#include <benchmark/benchmark.h>

#include <string>

#include "sim/le_bytes.h"
#include "sim/register_commands.h"
#include "sim/register_state.h"

namespace {

using k720::sim::PutLe;

constexpr int kType = 7;
constexpr int kGoods = 16384;

std::string Good(int32_t code) {
  std::string r;
  k720::sim::PutLe(r, static_cast<uint32_t>(code), 4);
  r.push_back(0);
  r.push_back(static_cast<char>(code % 64));
  k720::sim::PutLe(r, static_cast<uint32_t>(code * 10), 4);
  k720::sim::PutLe(r, static_cast<uint64_t>(4820000000000LL + code), 8);
  r += k720::sim::FixedText("Goods " + std::to_string(code), 48);
  k720::sim::PutLe(r, 1000, 4);
  return r;
}

// Codes spread over the whole range, so that the base is not filled in code order.
int32_t CodeOf(int i) {
  return 1 + static_cast<int32_t>((static_cast<int64_t>(i) * 7919) % 999999);
}

struct Register {
  k720::sim::SimModel model{kType};
  k720::sim::RegisterState state{model, model.Name()};
  k720::sim::RegisterCommands commands{state};

  void Fill() {
    for (int i = 0; i < kGoods; ++i) commands.Execute("30" + Good(CodeOf(i)));
  }
};

std::string CodeArg(const char* op, int mode, int32_t code) {
  std::string d = op;
  d.push_back(static_cast<char>(mode));
  k720::sim::PutLe(d, static_cast<uint32_t>(code), 4);
  return d;
}

void BM_AddAll(benchmark::State& state) {
  for (auto _ : state) {
    Register r;
    r.Fill();
    benchmark::DoNotOptimize(r.state.goods().count());
  }
  state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_AddAll)->Unit(benchmark::kMillisecond);

// "32": the base overwritten from position 0, every code moving to a new place.
void BM_OverwriteAll(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Register r;
    r.Fill();
    state.ResumeTiming();
    std::string start = "32";
    start.push_back(2);
    k720::sim::PutLe(start, 0, 4);
    r.commands.Execute(start);
    for (int i = kGoods - 1; i >= 0; --i)
      r.commands.Execute(std::string("32") + '\0' + Good(CodeOf(i)));
    benchmark::DoNotOptimize(r.state.goods().count());
  }
  state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_OverwriteAll)->Unit(benchmark::kMillisecond);

// "57" over the whole range: every record read in code order.
void BM_ReadAll(benchmark::State& state) {
  Register r;
  r.Fill();
  std::string range = "57";
  k720::sim::PutLe(range, 1, 4);
  k720::sim::PutLe(range, 999999, 4);
  for (auto _ : state) benchmark::DoNotOptimize(r.commands.Execute(range).payload.size());
  state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond);

// "31" 02: the whole base deleted in one command, with the full answer.
void BM_DeleteAll(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Register r;
    r.Fill();
    std::string del = "31";
    del.push_back(2);
    state.ResumeTiming();
    benchmark::DoNotOptimize(r.commands.Execute(del).payload.size());
  }
  state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_DeleteAll)->Unit(benchmark::kMillisecond);

// "31" 00 and "31" 01: one code or one barcode a command, until the base is empty.
void BM_DeleteOneByOne(benchmark::State& state) {
  const bool by_barcode = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    Register r;
    r.Fill();
    state.ResumeTiming();
    for (int i = 0; i < kGoods; ++i) {
      const int32_t code = CodeOf(i);
      if (by_barcode) {
        std::string d = "31";
        d.push_back(1);
        k720::sim::PutLe(d, static_cast<uint64_t>(4820000000000LL + code), 8);
        r.commands.Execute(d);
      } else {
        r.commands.Execute(CodeArg("31", 0, code));
      }
    }
    if (r.state.goods().count() != 0) state.SkipWithError("goods left");
  }
  state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_DeleteOneByOne)->Arg(0)->Arg(1)->ArgName("barcode")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
