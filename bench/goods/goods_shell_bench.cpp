// k720-cli goods build / list side by side with the sqlite3 shell reading
// the same rows from the same goods.cds (100 000 goods). Each iteration runs
// both programs once, one after the other, so that both meet the same state
// of the machine; the counters give the mean wall time of each and the ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "bench_table.h"

extern char** environ;

namespace {

using k720::bench::Folder;
using k720::bench::TablePath;

struct RunTime {
  bool ok = false;
  double wall_ms = 0;
  double cpu_ms = 0;
};

// Runs argv with its output thrown away; the child's wall and CPU time.
RunTime Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  RunTime t;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return t;
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid) return t;
  auto end = std::chrono::steady_clock::now();
  t.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
  auto ms = [](const timeval& tv) { return tv.tv_sec * 1000.0 + tv.tv_usec / 1000.0; };
  t.cpu_ms = ms(ru.ru_utime) + ms(ru.ru_stime);
  // The build exits 1 when it refused records; that is a finished run too.
  t.ok = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
  return t;
}

bool HaveShell() {
  return std::system("sqlite3 -version >/dev/null 2>&1") == 0;
}

const std::string& Cli() {
  static const std::string path = k720::base::JoinPath(k720::base::ProgramDir(), "k720-cli");
  return path;
}

constexpr const char* kColumns =
    "rowid, X, Code, Dep, Price, Barcode, Name, Qty, Tax, Div, Sldsbl, Recntdsbl, Snglsl, ChQty";
constexpr const char* kCompound =
    "Code > 1000 and Qty < 10 and (Tax = 2 or Dep >= 30) and not Div or Price / 2 > 450";

void SideBySide(benchmark::State& state, const std::vector<std::string>& ours,
                const std::string& sql) {
  if (!HaveShell()) {
    state.SkipWithError("no sqlite3 shell (apt-get install sqlite3)");
    return;
  }
  const std::string table = TablePath();
  const std::vector<std::string> shell = {"sqlite3", "-readonly", "-separator", "\t", table, sql};
  // Warm the page cache for both.
  Run(ours);
  Run(shell);
  double cli_wall = 0, cli_cpu = 0, shell_wall = 0, shell_cpu = 0;
  int64_t n = 0;
  for (auto _ : state) {
    RunTime a = Run(ours);
    RunTime b = Run(shell);
    if (!a.ok || !b.ok) {
      state.SkipWithError("a program failed");
      return;
    }
    cli_wall += a.wall_ms;
    cli_cpu += a.cpu_ms;
    shell_wall += b.wall_ms;
    shell_cpu += b.cpu_ms;
    state.SetIterationTime((a.wall_ms + b.wall_ms) / 1000.0);
    ++n;
  }
  if (n == 0) return;
  state.counters["k720_ms"] = cli_wall / n;
  state.counters["shell_ms"] = shell_wall / n;
  state.counters["ratio"] = cli_wall / shell_wall;
  state.counters["k720_cpu_ms"] = cli_cpu / n;
  state.counters["shell_cpu_ms"] = shell_cpu / n;
  state.counters["cpu_ratio"] = cli_cpu / shell_cpu;
}

// 16 384 records (a type 7 register's room) out of 100 000, in code order.
void BM_BuildType7VsShell(benchmark::State& state) {
  SideBySide(state, {Cli(), "--workdir", Folder(), "goods", "build", "--type", "7"},
             std::string("SELECT ") + kColumns + " FROM goods ORDER BY Code LIMIT 16384;");
}
BENCHMARK(BM_BuildType7VsShell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ListCompoundFilterVsShell(benchmark::State& state) {
  SideBySide(
      state, {Cli(), "--workdir", Folder(), "goods", "list", "--filter", kCompound},
      std::string("SELECT ") + kColumns + " FROM goods WHERE " + kCompound + " ORDER BY Code;");
}
BENCHMARK(BM_ListCompoundFilterVsShell)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  k720::bench::RemoveFolder();
  return 0;
}
