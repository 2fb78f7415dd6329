// A full goods base uploaded (add/update) to the virtual register of each
// type over a real pseudo-terminal, with the register's pause after every
// frame (50 ms on types 1-6 and 9-11), and read back. Minutes per type on
// the paused ones; run by hand:
//   build/bin/goods_upload_bench --benchmark_filter=Upload/1/
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "base/feedback.h"
#include "base/file_util.h"
#include "goods/goods_database.h"
#include "goods/goods_register_ops.h"
#include "link/connect.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/model_traits.h"
#include "link/port_settings.h"
#include "link/posix_serial_port.h"
#include "sim/virtual_register.h"

namespace {

using namespace k720;

// Makes a fresh temporary directory the current one for its lifetime. Upload names no folder for
// the goods database or for back.bin, so it must create this object before them; being declared
// first, it is also destroyed last, after the database.
class Folder {
 public:
  Folder() {
    std::string t = (std::filesystem::temp_directory_path() / "k720-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so t holds the real name afterwards.
    if (mkdtemp(t.data())) path_ = t;
    old_ = base::CurrentDir();
    base::SetCurrentDir(path_);
  }
  ~Folder() {
    // Steps out of the directory before it is removed.
    base::SetCurrentDir(old_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_, old_;
};

// Waits for one done callback of a worker.
template <class T>
class Wait {
 public:
  std::function<void(const T&)> Callback() {
    // The callback keeps a pointer to this object, so the Wait must live until the worker has
    // called it; blocking in Get() sees to that.
    return [this](const T& v) {
      std::lock_guard<std::mutex> l(m_);
      value_ = v;
      done_ = true;
      // Notified with the lock held, so Get() cannot return, and its caller destroy this object,
      // while the notification is still under way.
      cv_.notify_all();
    };
  }
  T Get() {
    std::unique_lock<std::mutex> l(m_);
    // Testing done_ covers a callback that came before Get() was called: the wait then ends at
    // once.
    cv_.wait(l, [this] { return done_; });
    done_ = false;
    return value_;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  T value_{};
};

// Fills a goods table to the register's full capacity, then times building the records, uploading
// them and reading them back as one iteration.
void Upload(benchmark::State& state) {
  const int type = static_cast<int>(state.range(0));
  Folder folder;
  sim::SimOptions o;
  o.model_type = type;
  sim::VirtualRegister sim(o);
  std::string error;
  if (!sim.Start(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string path = sim.DevicePath();
  // The port number is ignored, as there is one device; path is held by reference and must outlive
  // the port.
  link::PosixSerialPort port([&path](int) { return path; });
  base::NullFeedback fb;
  link::Link link(port, fb);
  link::Interpreter interp(link, fb);
  // Connected as the window connects (types 4 and 5 too, which open_port refuses).
  link.settings.SetIndices(link::BaudIndex(115200), 0, 3, 0);
  if (link::ConnectRegister(link).type != type) {
    state.SkipWithError("no register");
    return;
  }
  link.MaxGoods = link::TraitsOf(type).max_goods;
  goods::GoodsDatabase db(fb);
  if (!db.Connect()) {
    state.SkipWithError("no goods table");
    return;
  }
  const int n = link::TraitsOf(type).max_goods;
  // One transaction around all inserts spares a commit for each good.
  if (!db.table().Begin()) {
    state.SkipWithError("goods table: no transaction");
    return;
  }
  for (int i = 0; i < n; ++i) {
    goods::GoodsRow row = goods::GoodsRow::Blank();
    row.SetInt(goods::GoodsField::Code, i + 1);
    row.SetText(goods::GoodsField::Name, "Товар " + std::to_string(i));
    row.SetReal(goods::GoodsField::Price, 1.5);
    row.SetInt(goods::GoodsField::Dep, 1);
    row.SetInt(goods::GoodsField::Tax, 1);
    row.SetReal(goods::GoodsField::Qty, 10);
    row.SetInt(goods::GoodsField::Barcode, 0);
    if (!db.table().Insert(row)) {
      state.SkipWithError("goods table: insert failed");
      return;
    }
  }
  if (!db.table().Commit()) {
    state.SkipWithError("goods table: commit failed");
    return;
  }
  goods::GoodsRegisterOps ops(interp);
  for (auto _ : state) {
    goods::WriteDialogData dialog;
    ops.BuildFromTable(db, dialog);
    dialog.Execute(false, 0);
    Wait<goods::GoodsRegisterOps::UploadResult> up;
    ops.StartWrite(dialog, up.Callback());
    // Blocks until the upload has reported, so the read-back never runs beside it.
    auto r = up.Get();
    // The table has exactly as many goods as the register has room for, so each must be sent and
    // none refused.
    if (r.list.sent != n || r.list.refused != 0) state.SkipWithError("upload incomplete");
    Wait<int> down;
    ops.StartReadToFile("1", "999999", "back.bin", down.Callback());
    if (down.Get() != 0) state.SkipWithError("read-back failed");
  }
  state.counters["goods"] = n;
  // The time behind this rate includes the build and the read-back: 10 000 goods in 50 s show as
  // 200, though the upload alone was faster.
  state.counters["goods/s"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate);
  // A callback can arrive before its worker has finished, so the workers are awaited before the
  // link, interpreter and database they use are destroyed.
  link.WaitWorkers();
}

// Type 3 is a model the tool does not serve.
BENCHMARK(Upload)
    ->Arg(1)
    ->Arg(2)
    ->DenseRange(4, 11)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

// Each Upload clears its own folder through Folder's destructor, so nothing remains to be removed
// after the run and the stock main is enough.
BENCHMARK_MAIN();
