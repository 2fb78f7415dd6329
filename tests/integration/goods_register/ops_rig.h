#pragma once
// The goods operations against a virtual register of one type on a real pty:
// the link connected through open_port, a goods table on a real SQLite file
// in the rig's own folder, and helpers that wait for the workers with a
// time-out, so that a fault fails a test instead of hanging it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "goods/good_rec.h"
#include "goods/goods_database.h"
#include "goods/goods_register_ops.h"
#include "support/sim_register.h"

namespace k720::test {

// Row i of a test table: every field varies, names hold Ukrainian letters and ";".
inline goods::GoodsRow TestRow(int i, int32_t code) {
  goods::GoodsRow row = goods::GoodsRow::Blank();
  row.SetInt(goods::GoodsField::Code, code);
  row.SetText(goods::GoodsField::Name, "Товар №" + std::to_string(i) + "; сир «Ї»");
  row.SetReal(goods::GoodsField::Price, (i * 137 % 9999999) / 100.0);
  row.SetInt(goods::GoodsField::Dep, 1 + i % 64);
  row.SetInt(goods::GoodsField::Tax, i % 7);
  row.SetReal(goods::GoodsField::Qty, (i % 1000) + 0.125);
  row.SetInt(goods::GoodsField::Barcode, 4820000000000LL + i);
  row.SetBool(goods::GoodsField::Div, i & 1);
  row.SetBool(goods::GoodsField::Sldsbl, (i & 2) != 0);
  row.SetBool(goods::GoodsField::Recntdsbl, (i & 4) != 0);
  row.SetBool(goods::GoodsField::Snglsl, (i & 8) != 0);
  row.SetReal(goods::GoodsField::ChQty, 0);
  return row;
}

// The records of a goods file.
inline std::vector<goods::GoodRec> Records(const std::string& path) {
  std::string data;
  base::ReadFile(path, data);
  std::vector<goods::GoodRec> out;
  for (size_t at = 0; at + goods::GoodRec::kSize <= data.size(); at += goods::GoodRec::kSize) {
    goods::GoodRec r;
    goods::GoodRec::Decode(std::string_view(data).substr(at), r);
    out.push_back(r);
  }
  return out;
}

inline std::map<int32_t, std::string> ByCode(const std::vector<goods::GoodRec>& recs) {
  std::map<int32_t, std::string> out;
  for (const goods::GoodRec& r : recs) out[r.Code] = r.Encode();
  return out;
}

// Waits for a worker's done callback; the promise is shared with it.
template <class T>
class Await {
 public:
  std::function<void(const T&)> Callback() {
    auto p = promise_;
    return [p](const T& v) { p->set_value(v); };
  }
  std::optional<T> Get(std::chrono::seconds limit = std::chrono::seconds(120)) {
    if (future_.wait_for(limit) != std::future_status::ready) {
      ADD_FAILURE() << "the worker did not end in time";
      return std::nullopt;
    }
    return future_.get();
  }

 private:
  std::shared_ptr<std::promise<T>> promise_ = std::make_shared<std::promise<T>>();
  std::future<T> future_ = promise_->get_future();
};

class OpsRig {
 public:
  using Start = goods::GoodsRegisterOps::Start;
  using UploadResult = goods::GoodsRegisterOps::UploadResult;

  explicit OpsRig(int type) : reg(type), db(reg.fb), ops(reg.interp) {
    // The virtual register needs no pause after a frame; the real one gets
    // its 50 ms in the programs and in bench/.
    reg.link.write_pause_ms = 0;
    db.set_template_dir(std::string(K720_BIN_DIR) + "/EmptyDB");
    ops.set_progress([this](const goods::TransferProgress& p) {
      {
        std::lock_guard<std::mutex> lock(m_);
        progress.push_back(p);
      }
      if (on_progress) on_progress(p);
    });
  }

  bool ready() const { return reg.opened; }

  // A table of n goods with codes first, first + step, ...
  void Fill(int n, int32_t first = 1, int32_t step = 1) {
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.table().Begin());
    for (int i = 0; i < n; ++i) ASSERT_TRUE(db.table().Insert(TestRow(i, first + i * step)));
    ASSERT_TRUE(db.table().Commit());
  }

  // bt_combPut and the dialog's choice; the result of the whole upload.
  std::optional<UploadResult> Put(bool base_write = false, int32_t offset = 0) {
    goods::WriteDialogData dialog;
    goods::TableBuildResult built = ops.BuildFromTable(db, dialog);
    EXPECT_TRUE(built.ok);
    dialog.Execute(base_write, offset);
    return Write(dialog);
  }
  std::optional<UploadResult> Write(const goods::WriteDialogData& dialog) {
    Await<UploadResult> a;
    Start s = ops.StartWrite(dialog, a.Callback());
    if (s != Start::kStarted) {
      ADD_FAILURE() << "write not started: " << static_cast<int>(s);
      return std::nullopt;
    }
    return a.Get();
  }
  std::optional<UploadResult> Continue() {
    Await<UploadResult> a;
    Start s = ops.Continue(a.Callback());
    if (s != Start::kStarted) {
      ADD_FAILURE() << "continue not started: " << static_cast<int>(s);
      return std::nullopt;
    }
    return a.Get();
  }
  std::optional<UploadResult> Qty() {
    Await<UploadResult> a;
    Start s = ops.StartQtySend(db, a.Callback());
    if (s != Start::kStarted) {
      ADD_FAILURE() << "quantity send not started: " << static_cast<int>(s);
      return std::nullopt;
    }
    return a.Get();
  }
  // The register's goods base, read into a file of the rig's folder.
  std::vector<goods::GoodRec> Base(const std::string& first = "1",
                                   const std::string& last = "999999") {
    Await<int> a;
    Start s = ops.StartReadToFile(first, last, "base.bin", a.Callback());
    EXPECT_EQ(s, Start::kStarted);
    if (s != Start::kStarted) return {};
    auto r = a.Get();
    EXPECT_EQ(r.value_or(-1), 0);
    auto recs = Records(reg.File("base.bin"));
    base::RemoveFile(reg.File("base.bin"));
    return recs;
  }
  std::vector<int32_t> BaseCodes() {
    std::vector<int32_t> out;
    for (const goods::GoodRec& r : Base()) out.push_back(r.Code);
    return out;
  }
  // How often the log holds the line (read once the workers are done).
  size_t LogCount(const std::string& utf8) const {
    const std::string cp = base::Utf8ToCp1251(utf8);
    return static_cast<size_t>(std::count(reg.fb.log.begin(), reg.fb.log.end(), cp));
  }
  // Log lines that begin with the text.
  std::vector<std::string> LogStarting(const std::string& utf8) const {
    const std::string cp = base::Utf8ToCp1251(utf8);
    std::vector<std::string> out;
    for (const auto& l : reg.fb.log)
      if (l.compare(0, cp.size(), cp) == 0) out.push_back(base::Cp1251ToUtf8(l));
    return out;
  }
  std::vector<goods::TransferProgress> Progress() const {
    std::lock_guard<std::mutex> lock(m_);
    return progress;
  }

  SimRegister<RecordingFeedback> reg;
  goods::GoodsDatabase db;
  goods::GoodsRegisterOps ops;
  std::function<void(const goods::TransferProgress&)> on_progress;  // on the worker

 private:
  mutable std::mutex m_;
  std::vector<goods::TransferProgress> progress;
};

}  // namespace k720::test
