// Writes killed with SIGKILL at random moments: a child process runs one
// write (a reply file, goods.cds through an import or a range read from a
// virtual register, the binary copy, an export over an existing file, a
// profile archive), the parent kills it after a
// seeded random delay somewhere inside that write, and then finds the file
// either as it was or as the write makes it, whole, and no temporary file that
// the next write of the same file leaves behind.
//
// K720_WRITE_TRIALS sets the trials per kind: 20 by default, 100 in the
// reliability_long run (ctest -C Long -L reliability_long). The outcomes are
// printed and kept as test properties.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <random>
#include <set>

#include "base/cp1251.h"
#include "base/feedback.h"
#include "base/file_util.h"
#include "goods/goods_columns.h"
#include "goods/goods_csv.h"
#include "goods/goods_database.h"
#include "goods/goods_export.h"
#include "goods/goods_import.h"
#include "goods/goods_register_ops.h"
#include "goods/goods_table.h"
#include "goods/sheet_reader.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "link/transfer.h"
#include "profiles/profile_archive.h"
#include "profiles/profile_store.h"
#include "sim/virtual_register.h"
#include "support/goods_samples.h"
#include "support/profile_samples.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int Trials() {
  const char* env = std::getenv("K720_WRITE_TRIALS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 20;
}

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

std::string Join(const std::set<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += n + " ";
  return s;
}

// What a goods file holds, as the next program to open it sees it: "bad: ..."
// unless SQLite's integrity check says "ok", else every row in file order.
std::string GoodsState(const std::string& path) {
  if (!base::FileExists(path)) return "bad: missing";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "open";
    sqlite3_close(db);
    return "bad: " + why;
  }
  std::string out;
  auto rows = [&](const char* sql, bool whole) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      out = std::string("bad: ") + sqlite3_errmsg(db);
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        out += t ? reinterpret_cast<const char*>(t) : "<null>";
        out += '|';
      }
      out += '\n';
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) out = std::string("bad: ") + sqlite3_errmsg(db);
    return rc == SQLITE_DONE && (whole || out == "ok|\n");
  };
  bool ok = rows("PRAGMA integrity_check", false);
  if (!ok && out.rfind("bad:", 0) != 0) out = "bad: integrity_check " + out;
  if (ok) {
    out.clear();
    rows("SELECT * FROM goods ORDER BY rowid", true);
  }
  sqlite3_close(db);
  return out;
}

// A workbook's cells, read as the import reads them ("bad: ..." when it cannot
// be): an .xlsx carries the time it was made, so two whole exports of the same
// table differ in their bytes.
std::string SheetState(const std::string& path) {
  goods::SheetOpen status;
  std::string error;
  std::unique_ptr<goods::SheetReader> sheet = goods::OpenSheet(path, "Goods", &status, &error);
  if (!sheet) return "bad: " + error;
  std::string out;
  uint32_t row = 0;
  std::vector<goods::SheetCell> cells;
  for (;;) {
    const goods::SheetReader::Status st = sheet->NextRow(row, cells, &error);
    if (st == goods::SheetReader::Status::kError) return "bad: " + error;
    if (st == goods::SheetReader::Status::kEnd) return out;
    out += std::to_string(row) + ":";
    for (const goods::SheetCell& c : cells)
      out += std::to_string(static_cast<int>(c.kind)) + "=" + c.text + "/" +
             std::to_string(c.number) + "|";
    out += "\n";
  }
}

std::string Bytes(const std::string& path) {
  std::string data;
  if (!base::ReadFile(path, data)) return "bad: missing";
  return data;
}

goods::GoodsRow Row(int64_t code, const std::string& name, double price) {
  goods::GoodsRow row = goods::GoodsRow::Blank();
  row.SetInt(goods::GoodsField::Code, code);
  row.SetText(goods::GoodsField::Name, name);
  row.SetReal(goods::GoodsField::Price, price);
  row.SetInt(goods::GoodsField::Dep, 1 + code % 16);
  row.SetInt(goods::GoodsField::Tax, code % 6);
  row.SetReal(goods::GoodsField::Qty, 1);
  row.SetInt(goods::GoodsField::Barcode, 4820000000000LL + code);
  row.SetBool(goods::GoodsField::Div, code % 3 == 0);
  row.SetBool(goods::GoodsField::Sldsbl, false);
  row.SetBool(goods::GoodsField::Recntdsbl, false);
  row.SetBool(goods::GoodsField::Snglsl, false);
  row.SetReal(goods::GoodsField::ChQty, 0);
  return row;
}

// One kind of write. The child calls ready() when what comes next is the
// write itself; the kills fall after it.
struct Kind {
  std::string name;
  std::string target;            // the file written
  std::set<std::string> files;   // what belongs in the target's folder
  std::function<void()> put_old;                             // in the parent
  std::function<bool(const std::function<void()>&)> write;   // in the child
  std::function<std::string()> state;                        // the target's contents
};

struct Outcome {
  int old_n = 0, new_n = 0;
  int leftovers = 0;  // trials that left a temporary file or a journal for the next write
};

// The folders and files every kind works with: "in" holds what is imported,
// "work" what is written, "reg" the reply files of the range read.
class Files {
 public:
  Files() {
    fs::create_directories(in);
    fs::create_directories(work);
    fs::create_directories(reg);
    std::vector<goods::GoodsRow> old_rows, new_rows;
    for (int i = 1; i <= 40; ++i) old_rows.push_back(Row(i, "Старий товар " + std::to_string(i), i));
    for (int i = 1; i <= 300; ++i)
      new_rows.push_back(Row(1000 + i, "Новий товар; \"№" + std::to_string(i) + "\"", 0.5 * i));
    MakeTable(old_rows, old_cds, "old");
    MakeTable(new_rows, new_cds, "new");
  }
  std::string In(const std::string& n) const { return in + "/" + n; }
  std::string Work(const std::string& n) const { return work + "/" + n; }

  TempDir dir;
  const std::string in = dir.File("in");
  const std::string work = dir.File("work");
  const std::string reg = dir.File("reg");
  const std::string old_cds = In("old.cds");
  const std::string new_cds = In("new.cds");

 private:
  // A goods file of rows, and its exports (in/<stem>.csv, .xml, .xls).
  void MakeTable(const std::vector<goods::GoodsRow>& rows, const std::string& cds,
                 const std::string& stem) {
    RecordingFeedback fb;
    fb.confirm = true;
    const std::string folder = dir.File("make-" + stem);
    fs::create_directories(folder);
    goods::GoodsDatabase db(fb);
    db.set_work_dir(folder);
    db.set_template_dir(std::string(K720_BIN_DIR) + "/EmptyDB");
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.table().Begin());
    for (const goods::GoodsRow& r : rows) ASSERT_TRUE(db.table().Insert(r));
    ASSERT_TRUE(db.table().Commit());
    ASSERT_TRUE(goods::ExportGoodsCsv(db.table(), fb, In(stem + ".csv")));
    ASSERT_TRUE(goods::ExportGoodsXml(db, In(stem + ".xml")));
    ASSERT_TRUE(goods::ExportGoodsExcelC(db, In(stem + ".xls"), goods::GoodsGridColumns(true)));
    ASSERT_TRUE(goods::ExportGoodsExcelC(db, In(stem + ".xlsx"), goods::GoodsGridColumns(true)));
    db.Disconnect();
    ASSERT_TRUE(goods::GoodsTable::CopyTableFile(db.GoodsPath(), cds));
  }
};

// A goods database on the work folder, as a window has it.
struct Db {
  explicit Db(const Files& f) : db(fb) {
    fb.confirm = true;
    db.set_work_dir(f.work);
    db.set_template_dir(std::string(K720_BIN_DIR) + "/EmptyDB");
  }
  RecordingFeedback fb;
  goods::GoodsDatabase db;
};

void PutFile(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(base::WriteFileAtomic(path, bytes));
}

void PutTable(const std::string& src, const std::string& dst) {
  std::string error;
  ASSERT_TRUE(goods::GoodsTable::CopyTableFile(src, dst, {}, &error)) << error;
}

// Uploads goods 1..n to the register (add/update).
bool LoadGoods(link::Link& link, int goods) {
  link::Transfer t(link);
  t.CommandBuffer = "30";
  for (int code = 1; code <= goods; ++code)
    t.PacketList.push_back(SampleGoodRec(code, static_cast<unsigned>(code % 6), 1000));
  return t.SendPacketList().sent == goods;
}

// get_plus into a reply file, against a type 7 virtual register of the
// child's own, loaded with goods first.
bool FetchGoods(const std::string& reply, int goods, const std::function<void()>& ready) {
  sim::SimOptions o;
  o.model_type = 7;
  o.kept_frames = 0;
  sim::VirtualRegister sim(o);
  if (!sim.Start()) return false;
  const std::string device = sim.DevicePath();
  link::PosixSerialPort port([&device](int) { return device; });
  base::NullFeedback fb;
  link::Link link(port, fb);
  link::Interpreter interp(link, fb);
  std::string out;
  if (interp.Run("open_port;1;115200;", out) != 0) return false;
  if (!LoadGoods(link, goods)) return false;
  if (ready) ready();
  const bool ok = interp.Run("get_plus;1;999999;" + base::Utf8ToCp1251(reply) + ";", out) == 0;
  interp.Run("close_port;", out);
  sim.Stop();
  return ok;
}

// bt_combGet as the goods page runs it: the range read ("57") of a type 7
// virtual register of the child's own on its worker into reg/plu.bin, then
// that file imported into goods.cds (the write), the table emptied first.
// The register keeps its goods in reg/state: the first child uploads them,
// the later ones start with them.
bool RangeReadIntoTable(const Files& f, int goods, const std::function<void()>& ready) {
  sim::SimOptions o;
  o.model_type = 7;
  o.kept_frames = 0;
  o.state_dir = f.reg + "/state";
  const std::string loaded = o.state_dir + "/loaded";
  fs::create_directories(o.state_dir);
  sim::VirtualRegister sim(o);
  if (!sim.Start()) return false;
  const std::string device = sim.DevicePath();
  link::PosixSerialPort port([&device](int) { return device; });
  RecordingFeedback fb;
  fb.confirm = true;  // "Очистити базу даних"
  link::Link link(port, fb);
  link::Interpreter interp(link, fb);
  std::string out;
  if (interp.Run("open_port;1;115200;", out) != 0) return false;
  if (!base::FileExists(loaded) && !LoadGoods(link, goods)) return false;
  goods::GoodsRegisterOps ops(interp);
  ops.set_work_dir(f.reg);
  std::promise<int> read;
  std::future<int> read_done = read.get_future();
  if (ops.StartReadToTable("1", "999999", [&read](int r) { read.set_value(r); }) !=
      goods::GoodsRegisterOps::Start::kStarted)
    return false;
  if (read_done.wait_for(std::chrono::seconds(60)) != std::future_status::ready ||
      read_done.get() != 0)
    return false;
  // The read's worker is still ending after its callback; the link must outlive it.
  link.WaitWorkers();
  // The register's teardown takes longer than the import: it goes first, so
  // that the kills fall inside the write.
  interp.Run("close_port;", out);
  sim.Stop();
  if (!base::FileExists(loaded) && !base::WriteFileAtomic(loaded, "")) return false;
  Db d(f);
  if (!d.db.Connect()) return false;
  ready();
  return ops.ImportRangeRead(d.db);
}

std::vector<Kind> Kinds(const Files& f) {
  std::vector<Kind> kinds;
  const Files* files = &f;
  const std::string old_cds = f.old_cds, new_cds = f.new_cds;
  const std::string goods = f.Work("goods.cds");
  auto goods_state = [goods] { return GoodsState(goods); };

  // Reply files.
  const std::string reply = f.Work("plu.bin");
  kinds.push_back({"reply file (get_plus)", reply, {"plu.bin"},
                   [=] { PutFile(reply, std::string(70 * 5, 'o')); },
                   [=](const std::function<void()>& ready) { return FetchGoods(reply, 400, ready); },
                   [=] { return Bytes(reply); }});
  const std::string big = f.Work("big.bin");
  auto pattern = [](char c) {
    std::string s(4 << 20, c);
    for (size_t i = 0; i < s.size(); i += 4096) s[i] = static_cast<char>(i / 4096);
    return s;
  };
  kinds.push_back({"WriteFileAtomic, 4 MiB",
                   big,
                   {"big.bin"},
                   [=] { PutFile(big, pattern('a')); },
                   [=](const std::function<void()>& ready) {
                     const std::string data = pattern('b');
                     ready();
                     return base::WriteFileAtomic(big, data);
                   },
                   [=] { return Bytes(big); }});

  // goods.cds: the imports into the open table, and "Імпорт із файлу бази".
  using Import = std::function<bool(goods::GoodsDatabase&)>;
  auto goods_kind = [&](const std::string& name, Import import) {
    kinds.push_back({name, goods, {"goods.cds"}, [=] { PutTable(old_cds, goods); },
                     [=](const std::function<void()>& ready) {
                       Db d(*files);
                       if (!d.db.Connect()) return false;
                       ready();
                       return import(d.db);
                     },
                     goods_state});
  };
  const std::string csv = f.In("new.csv"), xml = f.In("new.xml"), xls = f.In("new.xls");
  goods_kind("goods.cds, CSV import", [=](goods::GoodsDatabase& db) {
    base::NullFeedback fb;
    return goods::ImportGoodsCsv(db.table(), fb, csv).ok;
  });
  goods_kind("goods.cds, XML import",
             [=](goods::GoodsDatabase& db) { return goods::ImportGoodsXml(db, xml).ok; });
  goods_kind("goods.cds, XLS import",
             [=](goods::GoodsDatabase& db) { return goods::ImportGoodsSheet(db, xls).ok; });
  goods_kind("goods.cds, import from a base file",
             [=](goods::GoodsDatabase& db) { return db.ImportFromDbFile(new_cds); });

  // The binary copy: "Бінарний" (SaveActiveAs) and CopyTableFile, over an old copy.
  const std::string saved = f.Work("Data.cds");
  kinds.push_back({"binary copy (SaveBinary)", saved, {"goods.cds", "Data.cds"},
                   [=] {
                     PutTable(new_cds, goods);
                     PutTable(old_cds, saved);
                   },
                   [=](const std::function<void()>& ready) {
                     Db d(*files);
                     if (!d.db.Connect()) return false;
                     ready();
                     return d.db.SaveBinary("Data.cds");
                   },
                   [=] { return GoodsState(saved); }});
  const std::string copy = f.Work("copy.cds");
  kinds.push_back({"binary copy (CopyTableFile)",
                   copy,
                   {"copy.cds"},
                   [=] { PutTable(old_cds, copy); },
                   [=](const std::function<void()>& ready) {
                     ready();
                     return goods::GoodsTable::CopyTableFile(new_cds, copy);
                   },
                   [=] { return GoodsState(copy); }});

  // Exports of the new table over an export of the old one.
  using Export = std::function<bool(goods::GoodsDatabase&, const std::string&)>;
  auto export_kind = [&](const std::string& name, const std::string& ext, Export exp,
                         std::function<std::string(const std::string&)> read = Bytes) {
    const std::string out = f.Work("out." + ext);
    std::string old_bytes;
    base::ReadFile(f.In("old." + ext), old_bytes);
    kinds.push_back({name, out, {"goods.cds", "out." + ext},
                     [=] {
                       PutTable(new_cds, goods);
                       PutFile(out, old_bytes);
                     },
                     [=](const std::function<void()>& ready) {
                       Db d(*files);
                       if (!d.db.Connect()) return false;
                       ready();
                       return exp(d.db, out);
                     },
                     [=] { return read(out); }});
  };
  export_kind("CSV export over a file", "csv",
              [](goods::GoodsDatabase& db, const std::string& out) {
                base::NullFeedback fb;
                return goods::ExportGoodsCsv(db.table(), fb, out);
              });
  export_kind("XML export over a file", "xml",
              [](goods::GoodsDatabase& db, const std::string& out) {
                return goods::ExportGoodsXml(db, out);
              });
  export_kind("XLS export over a file", "xls",
              [](goods::GoodsDatabase& db, const std::string& out) {
                return goods::ExportGoodsExcelC(db, out, goods::GoodsGridColumns(true));
              });

  // A profile archive: page E between two versions, page A kept.
  profiles::ReceiptPageData e2 = SampleE();
  e2.rcptother.defcomment = Cp("Інший коментар, довший за перший: ") + std::string(40, 'x');
  std::string a, v1, v2, error;
  profiles::MakePageFile(SampleA(), a, error);
  profiles::MakePageFile(SampleE(), v1, error);
  profiles::MakePageFile(e2, v2, error);
  const profiles::ProfileIdentity id{"BRD080000001", "SN08"};
  const std::string work = f.work;
  const std::string archive = f.Work("BRD080000001.ZIP");
  kinds.push_back({"profile archive",
                   archive,
                   {"BRD080000001.ZIP"},
                   [=] {
                     base::NullFeedback fb;
                     profiles::ProfileStore store(fb, work);
                     ASSERT_TRUE(store.SavePages(id, {{profiles::ProfilePage::kA, a, {}},
                                                      {profiles::ProfilePage::kE, v1, {}}}));
                   },
                   [=](const std::function<void()>& ready) {
                     base::NullFeedback fb;
                     profiles::ProfileStore store(fb, work);
                     ready();
                     return store.SavePages(id, {{profiles::ProfilePage::kE, v2, {}}});
                   },
                   [=]() -> std::string {
                     std::string why, got_a, got_e;
                     std::unique_ptr<profiles::ProfileArchive> z =
                         profiles::ProfileArchive::Open(archive, why);
                     if (!z) return "bad: " + why;
                     if (!z->Read(z->Find("PgA.prf"), 1 << 20, got_a, why) ||
                         !z->Read(z->Find("PgE.prf"), 1 << 20, got_e, why))
                       return "bad: " + why;
                     if (got_a != a) return "bad: page A changed";
                     return got_e;
                   }});

  // The import also writes its text copy, plu.txt, beside goods.cds (after
  // the commit); the next write of both is that copy's too.
  const std::string plu_txt = f.Work("plu.txt");
  kinds.push_back({"goods.cds, range read into the table", goods, {"goods.cds", "plu.txt"},
                   [=] {
                     PutTable(old_cds, goods);
                     PutFile(plu_txt, "old");
                   },
                   [=](const std::function<void()>& ready) {
                     return RangeReadIntoTable(*files, 2000, ready);
                   },
                   goods_state});
  const std::string xlsx = f.In("new.xlsx");
  goods_kind("goods.cds, XLSX import",
             [=](goods::GoodsDatabase& db) { return goods::ImportGoodsSheet(db, xlsx).ok; });
  export_kind(
      "XLSX export over a file", "xlsx",
      [](goods::GoodsDatabase& db, const std::string& out) {
        // The existing file is asked about ("буде видалений", answered Yes) and
        // replaced by a rename, never deleted first.
        return goods::ExportGoodsExcel(db, out, goods::GoodsGridColumns());
      },
      SheetState);
  return kinds;
}

// Forks a child that runs write; kills it delay_us after it is ready (never,
// when delay_us is negative). True when the child was killed, false when it
// finished first (then it must have succeeded).
bool KillDuring(const Kind& k, long delay_us, const std::function<void()>& on_ready_parent = {}) {
  int ready[2];
  EXPECT_EQ(pipe(ready), 0);
  pid_t child = fork();
  EXPECT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    const bool ok = k.write([&] {
      if (write(ready[1], "r", 1) != 1) _exit(4);
    });
    _exit(ok ? 0 : 3);
  }
  close(ready[1]);
  char r;
  const bool started = read(ready[0], &r, 1) == 1;
  close(ready[0]);
  EXPECT_TRUE(started) << k.name << ": the writer did not start";
  if (on_ready_parent) on_ready_parent();
  if (started && delay_us >= 0) {
    usleep(static_cast<useconds_t>(delay_us));
    kill(child, SIGKILL);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status)) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << k.name << ": the writer failed by itself, status " << status;
  return false;
}

class InterruptedWrite : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedWrite, LeavesTheOldOrTheNewFileWhole) {
  Files f;
  std::vector<Kind> kinds = Kinds(f);
  ASSERT_LT(GetParam(), static_cast<int>(kinds.size()));
  const Kind& k = kinds[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(k.name);

  // The two contents, from a write that is let finish; and how long the
  // write takes from ready to its end, so that the kills fall inside it.
  k.put_old();
  const std::string old_state = k.state();
  ASSERT_EQ(old_state.rfind("bad:", 0), std::string::npos) << old_state;
  long write_us = 0;
  for (int n = 0; n < 3; ++n) {
    k.put_old();
    Clock::time_point began;
    ASSERT_FALSE(KillDuring(k, -1, [&] { began = Clock::now(); }));
    write_us = std::max<long>(write_us, std::chrono::duration_cast<std::chrono::microseconds>(
                                            Clock::now() - began)
                                            .count());
  }
  const std::string new_state = k.state();
  ASSERT_EQ(new_state.rfind("bad:", 0), std::string::npos) << new_state;
  ASSERT_NE(old_state, new_state);
  k.put_old();
  ASSERT_EQ(Names(f.work), k.files);

  const unsigned seed = 720u + static_cast<unsigned>(GetParam());
  std::mt19937 random(seed);
  // A little past the end too, so that the rename itself is covered.
  std::uniform_int_distribution<long> delay_us(0, write_us + write_us / 4 + 50);
  Outcome o;
  // On a loaded machine the kills of a short run can all fall on one side of
  // the rename; go on (up to five times as many) until both sides were hit.
  const int planned = Trials();
  int trials = 0;
  for (int trial = 0;
       trial < planned || ((o.old_n == 0 || o.new_n == 0) && trial < 5 * planned);
       ++trial, ++trials) {
    SCOPED_TRACE("trial " + std::to_string(trial) + ", seed " + std::to_string(seed));
    const bool killed = KillDuring(k, delay_us(random));
    const std::set<std::string> left = Names(f.work);
    o.leftovers += left != k.files;
    const std::string now = k.state();
    if (now == old_state) {
      ++o.old_n;
      EXPECT_TRUE(killed) << "the write finished and the file is the old one";
    } else if (now == new_state) {
      ++o.new_n;
    } else {
      ADD_FAILURE() << "neither the old nor the new contents: "
                    << (now.rfind("bad:", 0) == 0 ? now : std::to_string(now.size()) + " bytes");
    }
    // The next write of the file (the old contents again) leaves nothing else.
    k.put_old();
    ASSERT_EQ(Names(f.work), k.files) << "left after the kill: " << Join(left);
    if (HasFailure()) break;
  }
  std::cout << k.name << ": " << trials << " trials in a " << write_us
            << " us write; old " << o.old_n << " (" << o.leftovers
            << " left a temporary file or journal), new " << o.new_n << "\n";
  RecordProperty("trials", trials);
  RecordProperty("old", o.old_n);
  RecordProperty("new", o.new_n);
  RecordProperty("leftovers", o.leftovers);
  // Kills fell on both sides of the rename (or commit).
  EXPECT_GT(o.old_n, 0);
  EXPECT_GT(o.new_n, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InterruptedWrite, ::testing::Range(0, 15));

// Grid edits: every SetText is durable when it returns, so after a kill the
// rows edited are a prefix of the edits, at least those the child reported.
TEST(InterruptedGridEdits, EveryCommittedEditStays) {
  Files f;
  const std::string goods = f.Work("goods.cds");
  const int trials = Trials();
  std::mt19937 random(7200);
  auto edited = [](int64_t code) { return "Правка " + std::to_string(code); };
  struct Tally {
    int none = 0, some = 0, all = 0, one_more = 0;
  } tally;
  long loop_us = 0;
  for (int trial = 0; trial <= trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    PutTable(f.old_cds, goods);
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    Kind k;
    k.name = "grid edits";
    k.write = [&](const std::function<void()>& ready) {
      close(progress[0]);
      Db d(f);
      if (!d.db.Connect()) return false;
      goods::GoodsTable& t = d.db.table();
      const std::vector<int64_t> ids = t.ActiveIds();
      ready();
      for (int64_t id : ids) {
        goods::GoodsRow row;
        if (!t.ReadById(id, row) ||
            !t.SetText(id, goods::GoodsField::Name, edited(*row.Int(goods::GoodsField::Code))))
          return false;
        if (write(progress[1], "e", 1) != 1) return false;
      }
      return true;
    };
    // Trial 0 runs the loop to its end and times it.
    Clock::time_point began;
    const long delay = trial == 0 ? -1 : std::uniform_int_distribution<long>(0, loop_us)(random);
    const bool killed = KillDuring(k, delay, [&] { began = Clock::now(); });
    if (trial == 0) loop_us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count();
    close(progress[1]);
    int reported = 0;
    char buf[256];
    for (ssize_t n; (n = read(progress[0], buf, sizeof buf)) > 0;) reported += static_cast<int>(n);
    close(progress[0]);

    const std::string state = GoodsState(goods);
    ASSERT_EQ(state.rfind("bad:", 0), std::string::npos) << state;
    Db d(f);
    ASSERT_TRUE(d.db.Connect());
    std::vector<goods::GoodsRow> rows;
    ASSERT_TRUE(d.db.table().ReadWindow(0, d.db.table().Count(), rows));
    ASSERT_EQ(rows.size(), 40u);
    int done = 0;
    while (done < 40 && rows[done].Name() == edited(*rows[done].Int(goods::GoodsField::Code)))
      ++done;
    for (int i = done; i < 40; ++i)
      ASSERT_EQ(rows[i].Name(), "Старий товар " + std::to_string(i + 1)) << "row " << i;
    // What was reported done is there; at most the edit under way besides.
    EXPECT_GE(done, reported);
    EXPECT_LE(done, reported + 1);
    if (!killed) {
      EXPECT_EQ(done, 40);
    }
    if (trial == 0) continue;
    tally.none += done == 0;
    tally.all += done == 40;
    tally.some += done > 0 && done < 40;
    tally.one_more += done == reported + 1;
    // The next edit leaves nothing beside the table.
    ASSERT_TRUE(d.db.table().SetText(d.db.table().ActiveIds().front(), goods::GoodsField::Name,
                                     rows[0].Name() + "!"));
    d.db.Disconnect();
    ASSERT_EQ(Names(f.work), (std::set<std::string>{"goods.cds"}));
    if (HasFailure()) break;
  }
  std::cout << "grid edits: " << trials << " trials in a " << loop_us << " us loop of 40 edits; "
            << "none " << tally.none << ", a prefix " << tally.some << ", all " << tally.all
            << "; the edit under way was kept " << tally.one_more << " times\n";
  RecordProperty("trials", trials);
  RecordProperty("prefix", tally.some);
  EXPECT_GT(tally.some, 0);
}

// What killed copies and imports leave beside a table, made on purpose: a
// copy's file and journal whose writer is gone, and a journal whose header was
// never synced. The next copy over the table takes them away and succeeds.
TEST(LeftBesideATable, TheNextCopyRemovesIt) {
  Files f;
  const std::string goods = f.Work("goods.cds");
  PutTable(f.old_cds, goods);
  pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string stale = goods + ".tmp" + std::to_string(gone) + "_0";
  PutFile(stale, Bytes(f.new_cds).substr(0, 4096));
  PutFile(stale + "-journal", std::string(512, '\x01'));
  // A live writer's copy stays: its rename is still to come.
  const std::string live = goods + ".tmp1_0";
  PutFile(live, "x");
  // A zero header: SQLite leaves such a journal, and the file is unchanged.
  PutFile(goods + "-journal", std::string(512, '\0') + std::string(4096, '\x5a'));
  const std::string before = GoodsState(goods);
  ASSERT_EQ(before.rfind("bad:", 0), std::string::npos) << before;
  ASSERT_TRUE(base::FileExists(goods + "-journal"));

  std::string error;
  ASSERT_TRUE(goods::GoodsTable::CopyTableFile(f.new_cds, goods, {}, &error)) << error;
  EXPECT_EQ(GoodsState(goods), GoodsState(f.new_cds));
  EXPECT_EQ(Names(f.work), (std::set<std::string>{"goods.cds", "goods.cds.tmp1_0"}));
}

}  // namespace
}  // namespace k720::test
