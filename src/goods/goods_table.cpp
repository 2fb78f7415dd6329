#include "goods/goods_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <limits>
#include <type_traits>
#include <utility>

#include "base/file_util.h"
#include "base/text.h"
#include "goods/goods_collation.h"
#include "goods/goods_texts.h"
#include "goods/mapped_read.h"
#include "goods/sqlite_db.h"
#include "goods/sqlite_stmt.h"
#include "goods/utf8_walk.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace k720::goods {
namespace {

constexpr int kApplicationId = 0x4B373230;  // "K720"

// One record's place in an order: its value of the order field and its id.
// Trivial for plain values: a buffer of them is not cleared before the
// readers fill it (see Uncleared).
template <typename V>
struct Keyed {
  V value;
  int64_t id;
  bool null;
};

// Leaves an element as it is on resize: the pages of a large buffer are met
// first by the readers that fill it, side by side, not all by one thread.
template <typename T>
struct Uncleared : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = Uncleared<U>;
  };
  Uncleared() = default;
  template <typename U>
  Uncleared(const Uncleared<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};
template <typename V>
using KeyList = std::vector<Keyed<V>, Uncleared<Keyed<V>>>;

// Which file a path names now (device and inode), where the system says.
std::optional<FileId> CurrentFileId(const std::string& path) {
#ifndef _WIN32
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0)
    return FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
#else
  (void)path;
#endif
  return std::nullopt;
}

}  // namespace

// The two SQL functions of the ordered read (FirstByNumber), so that SQLite
// hands over only what is wanted instead of a row at a time through step:
// k720_keys(rowid, value), an aggregate, gathers the keys of the first scan;
// k720_wanted(rowid) says whether a row is in the batch being read.
struct GoodsScanHooks {
  int want = SQLITE_INTEGER;
  bool other_type = false;  // a value not of the column's type: SQLite sorts
  KeyList<int64_t>* ints = nullptr;
  KeyList<double>* reals = nullptr;
  // Or a stretch of a buffer, room places long (the slice's span of rowids:
  // no rowid comes twice), filled from its start.
  Keyed<int64_t>* int_at = nullptr;
  Keyed<double>* real_at = nullptr;
  size_t room = 0;
  size_t count = 0;
  // The batch's ids ascending, each with its place; the rows come in rowid
  // order, so the search goes on from the last match.
  const std::pair<int64_t, int64_t>* batch = nullptr;
  size_t batch_size = 0;
  size_t next = 0;
  int64_t last_id = 0;
};

namespace {

void KeysStep(sqlite3_context* ctx, int /*argc*/, sqlite3_value** argv) {
  auto* h = static_cast<GoodsScanHooks*>(sqlite3_user_data(ctx));
  if (!h->ints && !h->reals && !h->int_at && !h->real_at) {
    sqlite3_result_error(ctx, "k720_keys outside a scan", -1);
    return;
  }
  const int type = sqlite3_value_type(argv[1]);
  if (type != SQLITE_NULL && type != h->want) {
    h->other_type = true;
    sqlite3_result_error(ctx, "k720_keys: value of another type", -1);
    return;
  }
  const int64_t id = sqlite3_value_int64(argv[0]);
  const bool null = type == SQLITE_NULL;
  if (h->int_at || h->real_at) {
    if (h->count == h->room) {
      sqlite3_result_error(ctx, "k720_keys: more rows than places", -1);
      return;
    }
    if (h->real_at)
      h->real_at[h->count++] = {null ? 0.0 : sqlite3_value_double(argv[1]), id, null};
    else
      h->int_at[h->count++] = {null ? 0 : sqlite3_value_int64(argv[1]), id, null};
  } else if (h->reals) {
    h->reals->push_back({null ? 0.0 : sqlite3_value_double(argv[1]), id, null});
  } else {
    h->ints->push_back({null ? 0 : sqlite3_value_int64(argv[1]), id, null});
  }
}

void KeysFinal(sqlite3_context* ctx) {
  sqlite3_result_null(ctx);
}

void Wanted(sqlite3_context* ctx, int /*argc*/, sqlite3_value** argv) {
  auto* h = static_cast<GoodsScanHooks*>(sqlite3_user_data(ctx));
  if (!h->batch) {
    sqlite3_result_error(ctx, "k720_wanted outside a scan", -1);
    return;
  }
  const auto* b = h->batch;
  const int64_t id = sqlite3_value_int64(argv[0]);
  if (id < h->last_id) h->next = 0;  // not in rowid order after all
  h->last_id = id;
  while (h->next < h->batch_size && b[h->next].first < id) ++h->next;
  sqlite3_result_int(ctx, h->next < h->batch_size && b[h->next].first == id ? 1 : 0);
}

// Direct use only: a view or trigger of the file cannot call them.
bool AddScanFunctions(sqlite3* db, GoodsScanHooks* hooks) {
  const int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
  return sqlite3_create_function_v2(db, "k720_keys", 2, flags, hooks, nullptr, KeysStep, KeysFinal,
                                    nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(db, "k720_wanted", 1, flags, hooks, Wanted, nullptr, nullptr,
                                    nullptr) == SQLITE_OK;
}

const char* SqlType(GoodsFieldType t) {
  switch (t) {
    case GoodsFieldType::kReal:
      return "REAL";
    case GoodsFieldType::kText:
      return "TEXT";
    default:
      return "INTEGER";
  }
}

const std::string& ColumnList() {
  static const std::string list = [] {
    std::string s;
    for (const auto& f : GoodsFields()) {
      if (!s.empty()) s += ", ";
      s += std::string("\"") + f.name + "\"";
    }
    return s;
  }();
  return list;
}

const std::string& Placeholders() {
  static const std::string list = [] {
    std::string s;
    for (int i = 0; i < kGoodsFieldCount; ++i) s += i ? ", ?" : "?";
    return s;
  }();
  return list;
}

bool CreateSchema(SqliteDb& db, std::string* error) {
  std::string sql =
      "PRAGMA auto_vacuum=FULL; PRAGMA application_id=" + std::to_string(kApplicationId) +
      "; PRAGMA user_version=1; CREATE TABLE goods(";
  bool first = true;
  for (const auto& f : GoodsFields()) {
    if (!first) sql += ", ";
    first = false;
    sql += std::string("\"") + f.name + "\" " + SqlType(f.type);
  }
  sql += ") STRICT;";
  return db.Exec(sql, error);
}

bool CheckLayout(SqliteDb& db, std::string* error) {
  SqliteStmt st(db.get(), "PRAGMA table_info(goods)");
  if (!st.ok()) {
    if (error) *error = db.LastError();
    return false;
  }
  int n = 0;
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
    if (n >= kGoodsFieldCount) break;
    const GoodsFieldInfo& f = GoodsFields()[n];
    if (st.ColumnText(1) != f.name || st.ColumnText(2) != SqlType(f.type)) break;
    ++n;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    if (error) *error = db.LastError();
    return false;
  }
  if (n != kGoodsFieldCount || rc == SQLITE_ROW) {
    if (error) *error = GoodsTextUtf8(GoodsText::kNotGoodsTable);
    return false;
  }
  return true;
}

// The whole file read once: a damaged page is refused when the table is
// opened, not found half-way through an export.
bool QuickCheck(SqliteDb& db, std::string* error) {
  SqliteStmt st(db.get(), "PRAGMA quick_check(1)");
  if (!st.ok()) {
    if (error) *error = db.LastError();
    return false;
  }
  int rc = st.Step();
  if (rc != SQLITE_ROW) {
    if (error) *error = db.LastError();
    return false;
  }
  std::string verdict = st.ColumnText(0);
  if (verdict != "ok") {
    // One line: "*** in database main ***\nPage 7: ..." -> "Page 7: ...".
    static constexpr std::string_view kPrefix = "*** in database main ***";
    if (verdict.compare(0, kPrefix.size(), kPrefix) == 0) verdict.erase(0, kPrefix.size());
    for (char& c : verdict) {
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    if (error) *error = GoodsTextUtf8(GoodsText::kDamaged) + " (" + base::Trim(verdict) + ")";
    return false;
  }
  if (st.Step() != SQLITE_DONE) {
    if (error) *error = db.LastError();
    return false;
  }
  return true;
}

bool CheckFile(SqliteDb& db, std::string* error) {
  return CheckLayout(db, error) && QuickCheck(db, error);
}

void SyncDirOf(const std::string& path) {
#ifndef _WIN32
  std::filesystem::path dir = std::filesystem::path(path).parent_path();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#else
  (void)path;
#endif
}

std::string TempNameBeside(const std::string& path) {
  static std::atomic<unsigned> counter{0};
#ifndef _WIN32
  long pid = static_cast<long>(::getpid());
#else
  long pid = 0;
#endif
  return path + ".tmp" + std::to_string(pid) + "_" + std::to_string(counter++);
}

void RemoveWithJournal(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::filesystem::remove(path + "-journal", ec);
}

// A copy killed before its rename leaves its file (and journal) beside path;
// it goes once its writer is gone. A live writer's file (ours included) stays.
void RemoveStaleTemps(const std::string& path) {
#ifndef _WIN32
  std::filesystem::path p(path);
  std::filesystem::path dir = p.parent_path();
  if (dir.empty()) dir = ".";
  const std::string prefix = p.filename().string() + ".tmp";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() > 8 && name.compare(name.size() - 8, 8, "-journal") == 0)
      name.resize(name.size() - 8);
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // prefix, the writer's pid, "_", a counter.
    const size_t us = name.find('_', prefix.size());
    const std::string pid =
        name.substr(prefix.size(), us == std::string::npos ? 0 : us - prefix.size());
    const std::string count = us == std::string::npos ? std::string() : name.substr(us + 1);
    auto digits = [](const std::string& s) {
      return !s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(pid) || !digits(count)) continue;
    const long owner = std::stol(pid);
    if (owner <= 0 || owner == static_cast<long>(::getpid())) continue;
    if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
    std::error_code rm;
    if (it->is_regular_file(rm)) std::filesystem::remove(it->path(), rm);
  }
#else
  (void)path;
#endif
}

// A hot journal left by a crash belongs to the old file; roll it back before
// the file is replaced, so that it can never be applied to the new one.
// A journal that the read leaves is no hot one (a writer killed before its
// journal header was synced leaves one, with the file unchanged): with the
// write lock held, so that no live writer owns it, it goes.
bool SettleJournal(const std::string& path, std::string* error) {
  if (!base::FileExists(path + "-journal")) return true;
  SqliteDb db;
  if (db.Open(path, SqliteDb::Mode::kReadWrite, nullptr)) {
    db.Exec("SELECT count(*) FROM sqlite_master");
    if (base::FileExists(path + "-journal") && db.Exec("BEGIN IMMEDIATE")) {
      std::error_code ec;
      std::filesystem::remove(path + "-journal", ec);
      db.Exec("ROLLBACK");
    }
    db.Close();
  }
  if (base::FileExists(path + "-journal")) {
    if (error) *error = GoodsTextUtf8(GoodsText::kFileInTransaction);
    return false;
  }
  return true;
}

using RowSource = std::function<int(SqliteStmt& insert, std::string* error)>;

// Builds a goods file beside path, fills it through source, and renames it
// over path. Nothing of path changes unless every step succeeded.
bool WriteTableBeside(const std::string& path, const RowSource& source, std::string* error) {
  RemoveStaleTemps(path);
  std::string tmp = TempNameBeside(path);
  RemoveWithJournal(tmp);
  bool ok = false;
  {
    SqliteDb db;
    if (db.Open(tmp, SqliteDb::Mode::kCreate, error) && CreateSchema(db, error) &&
        db.Exec("BEGIN", error)) {
      SqliteStmt ins(db.get(),
                     "INSERT INTO goods(" + ColumnList() + ") VALUES(" + Placeholders() + ")");
      if (!ins.ok()) {
        if (error) *error = db.LastError();
      } else if (source(ins, error) == 0) {
        ok = db.Exec("COMMIT", error);
      }
      if (!ok) db.Exec("ROLLBACK");
    }
  }
  if (ok) ok = SettleJournal(path, error);
  if (ok) {
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
      if (error) *error = ec.message();
      ok = false;
    }
  }
  if (!ok) {
    RemoveWithJournal(tmp);
    return false;
  }
  SyncDirOf(path);
  return true;
}

// Copies the columns 0..12 of a row statement into the insert statement.
bool CopyRowColumns(const SqliteStmt& from, int first_col, SqliteStmt& ins) {
  for (int i = 0; i < kGoodsFieldCount; ++i) {
    int c = first_col + i;
    bool ok = true;
    switch (from.ColumnType(c)) {
      case SQLITE_INTEGER:
        ok = ins.BindInt(i + 1, from.ColumnInt(c));
        break;
      case SQLITE_FLOAT:
        ok = ins.BindReal(i + 1, from.ColumnReal(c));
        break;
      case SQLITE_TEXT:
        ok = ins.BindText(i + 1, from.ColumnText(c));
        break;
      default:
        ok = ins.BindNull(i + 1);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// The values of a row read by ReadColumns, bound as they were stored.
bool BindRowValues(SqliteStmt& ins, const GoodsRow& row) {
  for (int i = 0; i < kGoodsFieldCount; ++i) {
    const GoodsValue& v = row.values[i];
    bool ok = true;
    if (auto p = std::get_if<int64_t>(&v)) {
      ok = ins.BindInt(i + 1, *p);
    } else if (auto d = std::get_if<double>(&v)) {
      ok = ins.BindReal(i + 1, *d);
    } else if (auto t = std::get_if<std::string>(&v)) {
      ok = ins.BindText(i + 1, *t);
    } else {
      ok = ins.BindNull(i + 1);
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// One read transaction around a group of reads: the file is locked and its
// pages validated once, not once a statement. Nested scopes and reads inside
// a write transaction share the one that is open.
class GoodsTable::ReadScope {
 public:
  explicit ReadScope(GoodsTable& t) : t_(t) {
    if (!t_.IsOpen() || t_.in_tx_ || t_.in_read_) return;
    if (t_.db_->Exec("BEGIN")) {
      t_.in_read_ = true;
      owner_ = true;
    }
  }
  ~ReadScope() {
    if (!owner_) return;
    if (!t_.db_->Exec("COMMIT")) t_.db_->Exec("ROLLBACK");
    t_.in_read_ = false;
  }
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

 private:
  GoodsTable& t_;
  bool owner_ = false;
};

GoodsTable::GoodsTable() = default;
GoodsTable::~GoodsTable() {
  Close();
}

bool GoodsTable::Fail(std::string* error) {
  if (error) *error = db_ ? db_->LastError() : GoodsTextUtf8(GoodsText::kDbNotConnected);
  return false;
}

bool GoodsTable::Open(const std::string& path, std::string* error, FileCheck check) {
  Close();
  if (!base::FileExists(path)) {
    if (error) *error = GoodsTextUtf8(GoodsText::kFileNotFound) + ": " + path;
    return false;
  }
  auto db = std::make_unique<SqliteDb>();
  if (!db->Open(path, SqliteDb::Mode::kReadWrite, error)) return false;
  if (!CheckLayout(*db, error)) return false;
  if (check == FileCheck::kAtOpen && !QuickCheck(*db, error)) return false;
  auto hooks = std::make_unique<GoodsScanHooks>();
  if (!AddScanFunctions(db->get(), hooks.get())) {
    if (error) *error = db->LastError();
    return false;
  }
  hooks_ = std::move(hooks);
  db_ = std::move(db);
  file_id_ = CurrentFileId(path);
  read_error_.clear();
  in_read_ = false;
  path_ = path;
  order_field_.reset();
  ascending_ = true;
  filter_ = FilterExpr();
  filter_on_ = false;
  dirty_ = true;
  in_tx_ = false;
  read_stmt_ = std::make_unique<SqliteStmt>(
      db_->get(), "SELECT rowid, " + ColumnList() + " FROM goods WHERE rowid = ?");
  insert_stmt_ = std::make_unique<SqliteStmt>(
      db_->get(), "INSERT INTO goods(" + ColumnList() + ") VALUES(" + Placeholders() + ")");
  if (!read_stmt_->ok() || !insert_stmt_->ok()) {
    std::string why = db_->LastError();
    Close();
    if (error) *error = why;
    return false;
  }
  if (check == FileCheck::kBeside) {
    // A reader beside ours: the file reads the same through both.
    check_thread_ = std::thread([this, path] {
      SqliteDb checker;
      std::string why;
      // The check meets each page once: a small cache lets it reuse the
      // memory of pages it is done with instead of taking fresh memory for
      // the whole file (the same check, a third cheaper).
      check_ok_ = checker.Open(path, SqliteDb::Mode::kReadOnly, &why) &&
                  checker.Exec("PRAGMA cache_size=-512", &why) && QuickCheck(checker, &why);
      check_error_ = std::move(why);
    });
  }
  return true;
}

bool GoodsTable::AwaitFileCheck(std::string* error) {
  if (check_thread_.joinable()) {
    check_thread_.join();
    if (!check_ok_ && read_error_.empty()) {
      read_error_ = check_error_.empty() ? "read failed" : check_error_;
      ids_.clear();
      dirty_ = true;
      ++revision_;
    }
  }
  if (!check_ok_) {
    if (error) *error = check_error_;
    return false;
  }
  return true;
}

bool GoodsTable::CheckedForWrite(std::string* error) {
  return AwaitFileCheck(error);
}

void GoodsTable::Close() {
  if (check_thread_.joinable()) check_thread_.join();
  check_ok_ = true;
  check_error_.clear();
  if (in_tx_) Rollback();
  read_stmt_.reset();
  insert_stmt_.reset();
  group_stmt_.reset();
  if (db_) db_->Close();
  db_.reset();
  hooks_.reset();
  file_id_.reset();
  ids_.clear();
  dirty_ = true;
  ++revision_;
  path_.clear();
  filter_on_ = false;
}

bool GoodsTable::IsOpen() const {
  return db_ && db_->is_open();
}

bool GoodsTable::CreateEmptyFile(const std::string& path, std::string* error) {
  return WriteTableBeside(
      path, [](SqliteStmt&, std::string*) { return 0; }, error);
}

bool GoodsTable::IsGoodsFile(const std::string& path, std::string* error) {
  if (!base::FileExists(path)) {
    if (error) *error = GoodsTextUtf8(GoodsText::kFileNotFound) + ": " + path;
    return false;
  }
  SqliteDb db;
  if (!db.Open(path, SqliteDb::Mode::kReadOnly, error)) return false;
  return CheckFile(db, error);
}

bool GoodsTable::CopyTableFile(const std::string& src, const std::string& dst,
                               const GoodsProgress& progress, std::string* error) {
  if (!base::FileExists(src)) {
    if (error) *error = GoodsTextUtf8(GoodsText::kFileNotFound) + ": " + src;
    return false;
  }
  SqliteDb in;
  if (!in.Open(src, SqliteDb::Mode::kReadOnly, error) || !CheckFile(in, error)) return false;
  if (!in.Exec("BEGIN", error)) return false;  // one read transaction for the whole copy
  int64_t total = 0;
  {
    SqliteStmt cnt(in.get(), "SELECT count(*) FROM goods");
    if (cnt.Step() != SQLITE_ROW) {
      if (error) *error = in.LastError();
      return false;
    }
    total = cnt.ColumnInt(0);
    if (cnt.Step() != SQLITE_DONE) {
      if (error) *error = in.LastError();
      return false;
    }
  }
  return WriteTableBeside(
      dst,
      [&](SqliteStmt& ins, std::string* err) {
        SqliteStmt sel(in.get(), "SELECT " + ColumnList() + " FROM goods ORDER BY rowid");
        if (!sel.ok()) {
          if (err) *err = in.LastError();
          return 1;
        }
        int64_t done = 0;
        int rc;
        while ((rc = sel.Step()) == SQLITE_ROW) {
          if (!CopyRowColumns(sel, 0, ins) || ins.Step() != SQLITE_DONE) {
            if (err) *err = GoodsTextUtf8(GoodsText::kCannotWriteCopy);
            return 1;
          }
          ins.Reset();
          ++done;
          if (progress && !progress(done, total)) {
            if (err) *err = GoodsTextUtf8(GoodsText::kOperationCancelled);
            return 1;
          }
        }
        if (rc != SQLITE_DONE) {
          if (err) *err = in.LastError();
          return 1;
        }
        return 0;
      },
      error);
}

bool GoodsTable::SaveActiveAs(const std::string& path, const GoodsProgress& progress,
                              std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(path, path_, ec)) {
    // Renaming over the open file would send every later edit to a deleted file.
    if (error) *error = GoodsTextUtf8(GoodsText::kOwnFile);
    return false;
  }
  ReadScope scope(*this);
  if (!EnsureActive()) return ReadFailed(error);
  const int64_t total = static_cast<int64_t>(ids_.size());
  return WriteTableBeside(
      path,
      [&](SqliteStmt& ins, std::string* err) {
        bool write_ok = true;
        bool cancelled = false;
        bool read_ok = ForEachActive(
            [&](const GoodsRow& row) {
              write_ok = BindRowValues(ins, row) && ins.Step() == SQLITE_DONE;
              ins.Reset();
              if (!write_ok) return false;
              cancelled = progress && !progress(row.ordnum, total);
              return !cancelled;
            },
            err);
        if (!read_ok) return 1;
        if (!write_ok) {
          if (err) *err = GoodsTextUtf8(GoodsText::kCannotWriteCopy);
          return 1;
        }
        if (cancelled) {
          if (err) *err = GoodsTextUtf8(GoodsText::kOperationCancelled);
          return 1;
        }
        return 0;
      },
      error);
}

void GoodsTable::SetOrder(std::optional<GoodsField> field, bool ascending) {
  order_field_ = field;
  ascending_ = ascending;
  MarkDirty();
}

FilterExpr::Status GoodsTable::SetFilter(std::string_view utf8_expression, std::string* error) {
  FilterExpr expr;
  FilterExpr::Status status = FilterExpr::Parse(utf8_expression, expr, error);
  if (status != FilterExpr::Status::kOk) {
    SetFilterOff();
    return status;
  }
  if (IsOpen()) {
    // SQLite has limits of its own (expression depth); such a filter is refused too.
    SqliteStmt probe(db_->get(), "SELECT rowid FROM goods WHERE " + expr.sql());
    if (!probe.ok()) {
      if (error) *error = GoodsTextUtf8(GoodsText::kFilterTooComplex);
      SetFilterOff();
      return FilterExpr::Status::kInvalid;
    }
  }
  filter_ = std::move(expr);
  filter_on_ = true;
  MarkDirty();
  return status;
}

void GoodsTable::SetFilterOff() {
  filter_on_ = false;
  MarkDirty();
}

std::string GoodsTable::WhereSql() const {
  return filter_on_ ? " WHERE " + filter_.sql() : std::string();
}

bool GoodsTable::BindFilter(SqliteStmt& st, int first_index) const {
  if (!filter_on_) return true;
  int i = first_index;
  for (const SqlParam& p : filter_.params()) {
    bool ok = std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int64_t>)
            return st.BindInt(i, v);
          else if constexpr (std::is_same_v<T, double>)
            return st.BindReal(i, v);
          else
            return st.BindText(i, v);
        },
        p);
    if (!ok) return false;
    ++i;
  }
  return true;
}

std::string GoodsTable::OrderSql() const {
  if (!order_field_) return " ORDER BY rowid";
  const GoodsFieldInfo& f = FieldInfo(*order_field_);
  std::string col = std::string("\"") + f.name + "\"";
  if (ascending_) {
    if (f.type == GoodsFieldType::kText) col += std::string(" COLLATE ") + kGoodsCollationName;
    return " ORDER BY " + col + " ASC, rowid";
  }
  return " ORDER BY " + col + " DESC, rowid";
}

bool GoodsTable::ReadFailed(std::string* error) {
  if (read_error_.empty()) {
    read_error_ = db_ ? db_->LastError() : GoodsTextUtf8(GoodsText::kDbNotConnected);
    if (read_error_.empty()) read_error_ = GoodsTextUtf8(GoodsText::kTableReadFailed);
    ids_.clear();
    dirty_ = true;
    ++revision_;
  }
  if (error) *error = read_error_;
  return false;
}

namespace {

// As SQLite orders them: NULL before any value ascending and after it
// descending, ties by id ascending. The empty values apart, so that the
// comparison of the rest is a plain one.
template <typename V>
void SortKeyed(std::vector<Keyed<V>>& v, bool ascending, std::vector<int64_t>& ids) {
  std::vector<int64_t> nulls;
  std::vector<std::pair<V, int64_t>> values;
  values.reserve(v.size());
  for (const Keyed<V>& k : v) {
    if (k.null)
      nulls.push_back(k.id);
    else
      values.emplace_back(k.value, k.id);
  }
  std::sort(nulls.begin(), nulls.end());
  if (ascending) {
    std::sort(values.begin(), values.end());
  } else {
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
      return b.first < a.first || (!(a.first < b.first) && a.second < b.second);
    });
  }
  ids.clear();
  ids.reserve(v.size());
  if (ascending) ids.insert(ids.end(), nulls.begin(), nulls.end());
  for (const auto& p : values) ids.push_back(p.second);
  if (!ascending) ids.insert(ids.end(), nulls.begin(), nulls.end());
}

// The order SortKeyed makes, as a comparison of two records' places.
template <typename V>
struct KeyedBefore {
  bool ascending;
  bool operator()(const Keyed<V>& a, const Keyed<V>& b) const {
    if (a.null != b.null) return ascending ? a.null : b.null;
    if (!a.null && a.value != b.value) return ascending ? a.value < b.value : b.value < a.value;
    return a.id < b.id;
  }
};

}  // namespace

// The order of OrderSql, made here: SQLite's sorter costs several times a
// plain sort of the ids by their value, and a text's collation key is cheaper
// to compare than the text. False (nothing read) when a value is not of its
// column's type (a table of another program): then SQLite sorts.
bool GoodsTable::SortedIds(std::vector<int64_t>& ids, bool& read_ok) {
  read_ok = true;
  const GoodsFieldInfo& f = FieldInfo(*order_field_);
  SqliteStmt st(db_->get(),
                std::string("SELECT rowid, \"") + f.name + "\" FROM goods" + WhereSql());
  if (!st.ok() || !BindFilter(st, 1)) {
    read_ok = false;
    return false;
  }
  const int want = f.type == GoodsFieldType::kText   ? SQLITE_TEXT
                   : f.type == GoodsFieldType::kReal ? SQLITE_FLOAT
                                                     : SQLITE_INTEGER;
  auto collect = [&](auto& v, auto value_of) {
    v.reserve(ids_.size());
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
      const int type = st.ColumnType(1);
      if (type != SQLITE_NULL && type != want) return false;
      auto& k = v.emplace_back();
      k.id = st.ColumnInt(0);
      k.null = type == SQLITE_NULL;
      if (!k.null) k.value = value_of();
    }
    if (rc != SQLITE_DONE) read_ok = false;
    return read_ok;
  };
  auto take = [&](auto& v) {
    SortKeyed(v, ascending_, ids);
    return true;
  };
  if (want == SQLITE_TEXT) {
    // Ascending without regard to case (the collation's keys), descending
    // plain; the keys in one buffer, their first sixteen bytes as two numbers
    // so that most comparisons need no memcmp.
    std::string arena;
    struct Text {
      uint64_t head, next;
      size_t at, size;
    };
    std::vector<Keyed<Text>> v;
    const bool ok = collect(v, [&] {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
      const std::string_view t(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st.get(), 1)));
      Text k{0, 0, arena.size(), 0};
      if (ascending_)
        AppendGoodsCollationKey(arena, t);
      else
        arena.append(t);
      k.size = arena.size() - k.at;
      auto byte = [&](size_t b) -> uint64_t {
        return b < k.size ? static_cast<unsigned char>(arena[k.at + b]) : 0u;
      };
      for (size_t b = 0; b < 8; ++b) {
        k.head = (k.head << 8) | byte(b);
        k.next = (k.next << 8) | byte(b + 8);
      }
      return k;
    });
    if (!ok) return false;
    const std::string_view all(arena);
    auto less = [&](const Text& a, const Text& b) {
      if (a.head != b.head) return a.head < b.head;
      if (a.next != b.next) return a.next < b.next;
      return all.substr(a.at, a.size) < all.substr(b.at, b.size);
    };
    std::sort(v.begin(), v.end(), [&](const Keyed<Text>& a, const Keyed<Text>& b) {
      if (a.null != b.null) return ascending_ ? a.null : b.null;
      if (!a.null) {
        if (less(a.value, b.value)) return ascending_;
        if (less(b.value, a.value)) return !ascending_;
      }
      return a.id < b.id;
    });
    ids.clear();
    ids.reserve(v.size());
    for (const auto& k : v) ids.push_back(k.id);
    return true;
  }
  if (want == SQLITE_FLOAT) {
    std::vector<Keyed<double>> v;
    return collect(v, [&] { return st.ColumnReal(1); }) && take(v);
  }
  std::vector<Keyed<int64_t>> v;
  return collect(v, [&] { return st.ColumnInt(1); }) && take(v);
}

namespace {

// The rows whose rowid lies in [lo, hi], read on a connection of their own
// (or the table's): a large table is read in slices side by side.
struct ScanSlice {
  sqlite3* db = nullptr;
  GoodsScanHooks* hooks = nullptr;
  int64_t lo = std::numeric_limits<int64_t>::min();
  int64_t hi = std::numeric_limits<int64_t>::max();
  std::unique_ptr<GoodsScanHooks> own_hooks;  // declared first: outlives own
  std::unique_ptr<SqliteDb> own;
  bool failed = false;
  std::string error;
  void Fail(const std::string& why) {
    failed = true;
    if (error.empty()) error = why.empty() ? GoodsTextUtf8(GoodsText::kTableReadFailed) : why;
  }
  // Fails with what SQLite said last on the slice's connection (the
  // table's, when the slice has none of its own).
  void FailOnConnection(SqliteDb& table_db) { Fail(own ? own->LastError() : table_db.LastError()); }
};

// Why a read through a mapping failed when the file was cut short under it.
std::string CutShortText() {
  return GoodsTextUtf8(GoodsText::kTableReadFailed) + " (the file was cut short while it was read)";
}

// job(i) for every slice; side by side when there are several. A slice whose
// mapped file lost pages under it fails with the reason.
void ForEachSlice(std::vector<ScanSlice>& slices, const std::function<void(size_t)>& job) {
  auto guarded = [&](size_t i) {
    MappedReadGuard guard;
    job(i);
    if (guard.cut_short()) {
      slices[i].failed = true;
      slices[i].error = CutShortText();
    }
  };
  std::vector<std::thread> threads;
  for (size_t i = 1; i < slices.size(); ++i) threads.emplace_back(guarded, i);
  guarded(0);
  for (std::thread& t : threads) t.join();
}

// Rows a slice at least has before the read is split (below that a thread
// and a connection cost more than they win), and the most slices.
constexpr int64_t kRowsASlice = 25000;
constexpr unsigned kMostSlices = 4;
// A slice reads the file through a mapping: each page is met once or twice,
// and taking fresh memory for a page cache in several threads at once costs
// them more than their reading (the allocator's and the kernel's locks).
constexpr int64_t kSliceMapBytes = int64_t{1} << 30;
// The most places of a buffer the slices fill in place (384 MiB of address
// space for 16 Mi rowids; only what is written takes memory).
constexpr uint64_t kMostKeysInPlace = uint64_t{1} << 24;

// The slices of an ordered read: one on the table's own connection, or, for
// a large table read in a transaction of its own, up to kMostSlices on
// connections of their own. They see what the table's connection sees: its
// read lock keeps any writer from committing until the read is done, and a
// reader of another file in the path's place (replaced since it was opened)
// is not used.
std::vector<ScanSlice> OpenSlices(SqliteDb& db, GoodsScanHooks* hooks, const std::string& path,
                                  bool own_read, const std::optional<FileId>& file_id) {
  std::vector<ScanSlice> slices(1);
  slices[0].db = db.get();
  slices[0].hooks = hooks;
  const unsigned cores = std::thread::hardware_concurrency();
  if (!own_read || cores < 2 || !file_id) return slices;
  // Each alone: SQLite finds a lone min or max of the rowid at an end of the
  // tree, the two together by reading every row.
  int64_t lo = 0, hi = 0;
  for (auto [sql, out] : {std::pair{"SELECT min(rowid) FROM goods", &lo},
                          std::pair{"SELECT max(rowid) FROM goods", &hi}}) {
    SqliteStmt end(db.get(), sql);
    if (!end.ok() || end.Step() != SQLITE_ROW || end.ColumnType(0) == SQLITE_NULL) return slices;
    *out = end.ColumnInt(0);
  }
  const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
  const size_t n = static_cast<size_t>(
      std::min<uint64_t>(std::min(cores, kMostSlices), span / static_cast<uint64_t>(kRowsASlice)));
  if (n < 2) return slices;
  std::vector<ScanSlice> side(n);
  const FileId id = *file_id;
  ForEachSlice(side, [&](size_t i) {
    ScanSlice& sl = side[i];
    sl.lo = static_cast<int64_t>(static_cast<uint64_t>(lo) + span / n * i);
    sl.hi =
        i + 1 == n ? hi : static_cast<int64_t>(static_cast<uint64_t>(lo) + span / n * (i + 1) - 1);
    sl.own_hooks = std::make_unique<GoodsScanHooks>();
    sl.own = std::make_unique<SqliteDb>();
    std::string why;
    if (!sl.own->Open(path, SqliteDb::Mode::kReadOnly, &why)) {
      sl.Fail(why);
      return;
    }
    // A writer waiting to commit (for our own read lock to go) keeps a new
    // reader out: then the table's connection reads alone, at once.
    sqlite3_busy_timeout(sl.own->get(), 0);
    if (!AddScanFunctions(sl.own->get(), sl.own_hooks.get()) ||
        !sl.own->Exec("PRAGMA mmap_size=" + std::to_string(kSliceMapBytes), &why) ||
        !sl.own->Exec("BEGIN", &why)) {
      sl.Fail(why);
      return;
    }
    // The read lock first, then the look at which file it is on.
    SqliteStmt first(sl.own->get(), "SELECT count(*) FROM sqlite_master");
    if (!first.ok() || first.Step() != SQLITE_ROW || CurrentFileId(path) != id)
      sl.Fail(sl.own->LastError());
    sl.db = sl.own->get();
    sl.hooks = sl.own_hooks.get();
  });
  for (const ScanSlice& sl : side) {
    if (sl.failed) return slices;  // read on the table's connection alone
  }
  return side;
}

}  // namespace

// One scan of the ids and values (SQLite hands them to k720_keys); then, a
// batch at a time, the next places picked out of the rest (nth_element) and
// sorted by themselves, and their rows read in one scan in the file's order
// (k720_wanted picks them by rowid, so no other row is decoded). A build of
// 16 384 of 100 000 goods sorts a sixth of the keys and reads each page once,
// with no lookup a row. Both scans run in slices side by side on a large
// table; the rows are handed to visit here, in the file's order.
bool GoodsTable::FirstByNumber(int64_t batch, const std::function<void(const GoodsRow&)>& visit,
                               const std::function<bool(int64_t)>& batch_done, bool& handled,
                               std::string* error, Visits visits) {
  handled = false;
  const GoodsFieldInfo& f = FieldInfo(*order_field_);
  const std::string col = std::string("\"") + f.name + "\"";
  const bool real = f.type == GoodsFieldType::kReal;
  std::vector<ScanSlice> slices =
      OpenSlices(*db_, hooks_.get(), path_, in_read_ && !in_tx_, file_id_);
  const size_t n = slices.size();
  last_read_slices_ = static_cast<int>(n);
  // The hooks point into this call's vectors only while it runs.
  struct Clear {
    std::vector<ScanSlice>& slices;
    ~Clear() {
      for (ScanSlice& sl : slices) *sl.hooks = GoodsScanHooks();
    }
  } clear{slices};
  auto failed = [&]() {
    for (const ScanSlice& sl : slices) {
      if (sl.failed && read_error_.empty() && !sl.error.empty()) {
        read_error_ = sl.error;
        ids_.clear();
        dirty_ = true;
        ++revision_;
      }
    }
    return ReadFailed(error);
  };
  auto run = [&](auto& keys) {
    using K = typename std::decay_t<decltype(keys)>::value_type;
    const std::string keys_sql = "SELECT k720_keys(rowid, " + col +
                                 ") FROM goods WHERE rowid BETWEEN ? AND ?" +
                                 (filter_on_ ? " AND (" + filter_.sql() + ")" : std::string());
    std::vector<std::vector<K, Uncleared<K>>> parts(n);
    // Several slices write into one buffer, each from the place of its first
    // rowid on: nothing grows while they read, and nothing is merged after
    // but the stretches closed up. A span of rowids far larger than a table
    // has rows (gaps left by deletes) keeps a list a slice instead.
    const uint64_t span =
        static_cast<uint64_t>(slices.back().hi) - static_cast<uint64_t>(slices.front().lo) + 1;
    const bool in_place = n > 1 && span <= kMostKeysInPlace;
    if (in_place) keys.resize(static_cast<size_t>(span));
    std::vector<size_t> start(n), count(n);
    bool other_type = false;
    ForEachSlice(slices, [&](size_t i) {
      ScanSlice& sl = slices[i];
      GoodsScanHooks& h = *sl.hooks;
      SqliteStmt st(sl.db, keys_sql);
      if (!st.ok() || !st.BindInt(1, sl.lo) || !st.BindInt(2, sl.hi) || !BindFilter(st, 3)) {
        sl.FailOnConnection(*db_);
        return;
      }
      h = GoodsScanHooks();
      h.want = real ? SQLITE_FLOAT : SQLITE_INTEGER;
      if (in_place) {
        start[i] = static_cast<size_t>(static_cast<uint64_t>(sl.lo) -
                                       static_cast<uint64_t>(slices.front().lo));
        h.room =
            static_cast<size_t>(static_cast<uint64_t>(sl.hi) - static_cast<uint64_t>(sl.lo) + 1);
        if constexpr (std::is_same_v<K, Keyed<double>>)
          h.real_at = keys.data() + start[i];
        else
          h.int_at = keys.data() + start[i];
      } else if constexpr (std::is_same_v<K, Keyed<double>>) {
        h.reals = &parts[i];
      } else {
        h.ints = &parts[i];
      }
      int rc = st.Step();
      if (rc == SQLITE_ROW) rc = st.Step();
      count[i] = h.count;
      h.ints = nullptr;
      h.reals = nullptr;
      h.int_at = nullptr;
      h.real_at = nullptr;
      if (!h.other_type && rc != SQLITE_DONE) sl.FailOnConnection(*db_);
    });
    for (const ScanSlice& sl : slices) other_type = other_type || sl.hooks->other_type;
    if (other_type) return true;  // not handled: SQLite sorts
    for (const ScanSlice& sl : slices) {
      if (sl.failed) return failed();
    }
    if (in_place) {
      size_t at = 0;
      for (size_t i = 0; i < n; ++i) {
        if (at != start[i])
          std::memmove(keys.data() + at, keys.data() + start[i], count[i] * sizeof(K));
        at += count[i];
      }
      keys.resize(at);
    } else if (n == 1) {
      keys = std::move(parts[0]);
    } else {
      size_t total = 0;
      for (const auto& p : parts) total += p.size();
      keys.reserve(total);
      for (auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
    }
    parts.clear();
    handled = true;
    const KeyedBefore<decltype(K::value)> before{ascending_};
    const std::string rows_sql = "SELECT rowid, " + ColumnList() +
                                 " FROM goods WHERE rowid BETWEEN ? AND ? AND "
                                 "k720_wanted(rowid) ORDER BY rowid";
    // The batch's ids in the file's order, each with its place.
    std::vector<std::pair<int64_t, int64_t>> by_id;
    // The rows of each slice, when there are several and visit takes one at a
    // time; else each reader hands them on as they come.
    const bool keep_rows = n > 1 && visits == Visits::kOneAtATime;
    std::vector<std::vector<GoodsRow>> rows(n);
    size_t begin = 0;
    const size_t first_size = static_cast<size_t>(std::max<int64_t>(batch, 1));
    size_t size = first_size;
    while (begin < keys.size()) {
      const size_t end = begin + std::min(size, keys.size() - begin);
      const auto first = keys.begin() + static_cast<std::ptrdiff_t>(begin);
      const auto last = keys.begin() + static_cast<std::ptrdiff_t>(end);
      if (end < keys.size()) std::nth_element(first, last, keys.end(), before);
      std::sort(first, last, before);
      by_id.clear();
      by_id.reserve(end - begin);
      for (size_t i = begin; i < end; ++i)
        by_id.emplace_back(keys[i].id, static_cast<int64_t>(i) + 1);
      std::sort(by_id.begin(), by_id.end());
      // The rows of the same transaction: every id of the batch is there.
      ForEachSlice(slices, [&](size_t i) {
        ScanSlice& sl = slices[i];
        auto from = std::lower_bound(by_id.begin(), by_id.end(), std::make_pair(sl.lo, int64_t{0}));
        auto to = std::upper_bound(from, by_id.end(),
                                   std::make_pair(sl.hi, std::numeric_limits<int64_t>::max()));
        rows[i].clear();
        if (from == to) return;
        SqliteStmt st(sl.db, rows_sql);
        if (!st.ok() || !st.BindInt(1, from->first) || !st.BindInt(2, (to - 1)->first)) {
          sl.FailOnConnection(*db_);
          return;
        }
        GoodsScanHooks& h = *sl.hooks;
        h.batch = &*from;
        h.batch_size = static_cast<size_t>(to - from);
        h.next = 0;
        h.last_id = from->first;
        auto next = from;
        GoodsRow one;
        int rc;
        while ((rc = st.Step()) == SQLITE_ROW) {
          const int64_t id = st.ColumnInt(0);
          while (next != to && next->first < id) ++next;
          if (next == to || next->first != id) continue;  // cannot be: see above
          GoodsRow& row = keep_rows ? rows[i].emplace_back() : one;
          row.id = id;
          row.ordnum = next->second;
          ReadColumns(st, 1, row);
          if (!keep_rows) visit(row);
        }
        h.batch = nullptr;
        if (rc != SQLITE_DONE) sl.FailOnConnection(*db_);
      });
      for (const ScanSlice& sl : slices) {
        if (sl.failed) return failed();
      }
      if (keep_rows) {
        for (const auto& part : rows) {
          for (const GoodsRow& row : part) visit(row);
        }
      }
      if (!batch_done(static_cast<int64_t>(end))) return true;
      begin = end;
      // Past the first batch the caller wants a few more (records it refused):
      // never more places than in the first.
      size = std::min(first_size, std::max<size_t>(256, size / 8));
    }
    return true;
  };
  if (real) {
    KeyList<double> keys;
    return run(keys);
  }
  KeyList<int64_t> keys;
  return run(keys);
}

bool GoodsTable::ForFirstActive(int64_t batch, const std::function<void(const GoodsRow&)>& visit,
                                const std::function<bool(int64_t)>& batch_done, std::string* error,
                                Visits visits) {
  last_read_slices_ = 0;
  if (!IsOpen()) return Fail(error);
  if (!read_error_.empty()) return ReadFailed(error);
  ReadScope scope(*this);
  if (dirty_ && order_field_ && FieldInfo(*order_field_).type != GoodsFieldType::kText) {
    bool handled = false;
    if (!FirstByNumber(batch, visit, batch_done, handled, error, visits)) return false;
    if (handled) return true;
  }
  // Texts (their collation), the grid's list, the file's order: a row at a time.
  return ForEachActive(
      [&](const GoodsRow& row) {
        visit(row);
        return batch_done(row.ordnum);
      },
      error, /*stops_early=*/order_field_.has_value());
}

bool GoodsTable::EnsureActive() {
  if (!IsOpen() || !read_error_.empty()) {
    ids_.clear();
    return false;
  }
  if (!dirty_) return true;
  std::vector<int64_t> ids;
  bool sorted = false;
  if (order_field_) {
    bool read_ok = true;
    sorted = SortedIds(ids, read_ok);
    if (!read_ok) return ReadFailed();
  }
  if (!sorted) {
    SqliteStmt st(db_->get(), "SELECT rowid FROM goods" + WhereSql() + OrderSql());
    if (!st.ok() || !BindFilter(st, 1)) return ReadFailed();
    ids.clear();
    ids.reserve(ids_.size());
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) ids.push_back(st.ColumnInt(0));
    if (rc != SQLITE_DONE) return ReadFailed();
  }
  ids_ = std::move(ids);
  dirty_ = false;
  ++revision_;
  return true;
}

int64_t GoodsTable::Count() {
  if (!EnsureActive()) return 0;
  return static_cast<int64_t>(ids_.size());
}

namespace {

// The rows of the file at path counted by a reader that maps it, so that a
// count does not first copy every page into a cache; nullopt when that
// reader cannot be had or the path names another file by now.
std::optional<int64_t> MappedCount(const std::string& path, const FileId& id) {
  SqliteDb db;
  if (!db.Open(path, SqliteDb::Mode::kReadOnly) ||
      !db.Exec("PRAGMA mmap_size=" + std::to_string(kSliceMapBytes)))
    return std::nullopt;
  MappedReadGuard guard;
  SqliteStmt st(db.get(), "SELECT count(*) FROM goods");
  if (!st.ok() || st.Step() != SQLITE_ROW) return std::nullopt;
  const int64_t n = st.ColumnInt(0);
  if (st.Step() != SQLITE_DONE || guard.cut_short() || CurrentFileId(path) != id)
    return std::nullopt;
  return n;
}

}  // namespace

int64_t GoodsTable::TotalCount() {
  if (!IsOpen() || !read_error_.empty()) return 0;
  // Outside a transaction of ours any reader counts what ours would.
  if (!in_tx_ && !in_read_ && file_id_) {
    if (std::optional<int64_t> n = MappedCount(path_, *file_id_)) return *n;
  }
  SqliteStmt st(db_->get(), "SELECT count(*) FROM goods");
  int64_t n = 0;
  if (st.ok() && st.Step() == SQLITE_ROW) {
    n = st.ColumnInt(0);
    if (st.Step() == SQLITE_DONE) return n;
  }
  ReadFailed();
  return 0;
}

const std::vector<int64_t>& GoodsTable::ActiveIds() {
  EnsureActive();
  return ids_;
}

void GoodsTable::ReadColumns(const SqliteStmt& st, int first_col, GoodsRow& row) const {
  for (int i = 0; i < kGoodsFieldCount; ++i) {
    int c = first_col + i;
    GoodsValue& v = row.values[i];
    switch (st.ColumnType(c)) {
      case SQLITE_INTEGER:
        v = st.ColumnInt(c);
        break;
      case SQLITE_FLOAT:
        v = st.ColumnReal(c);
        break;
      case SQLITE_TEXT:
      case SQLITE_BLOB:
        // Into the text the row held before: a row read again and again
        // (a build, an export) keeps its buffer.
        if (auto* text = std::get_if<std::string>(&v))
          st.ColumnTextInto(c, *text);
        else
          v = st.ColumnText(c);
        break;
      default:
        v = std::monostate{};
        break;
    }
  }
}

bool GoodsTable::ReadById(int64_t id, GoodsRow& row) {
  if (!IsOpen() || !read_error_.empty()) return false;
  read_stmt_->Reset();
  read_stmt_->BindInt(1, id);
  int rc = read_stmt_->Step();
  const bool found = rc == SQLITE_ROW;
  if (found) {
    row.id = read_stmt_->ColumnInt(0);
    row.ordnum = 0;
    ReadColumns(*read_stmt_, 1, row);
    rc = read_stmt_->Step();
  }
  if (rc != SQLITE_DONE) {
    ReadFailed();
    read_stmt_->Reset();
    return false;
  }
  read_stmt_->Reset();
  return found;
}

bool GoodsTable::RowAt(int64_t index, GoodsRow& row) {
  if (!EnsureActive() || index < 0 || index >= static_cast<int64_t>(ids_.size())) return false;
  if (!ReadById(ids_[static_cast<size_t>(index)], row)) return false;
  row.ordnum = index + 1;
  return true;
}

bool GoodsTable::ReadWindow(int64_t offset, int64_t limit, std::vector<GoodsRow>& rows) {
  rows.clear();
  if (offset < 0 || limit < 0) return false;
  ReadScope scope(*this);
  if (!EnsureActive()) return false;
  const int64_t size = static_cast<int64_t>(ids_.size());
  const int64_t end = offset >= size ? offset : offset + std::min(limit, size - offset);
  for (int64_t i = offset; i < end; ++i) {
    GoodsRow row;
    if (!RowAt(i, row)) {
      rows.clear();
      return false;
    }
    rows.push_back(std::move(row));
  }
  return true;
}

bool GoodsTable::ForEachActive(const std::function<bool(const GoodsRow&)>& visit,
                               std::string* error, bool stops_early) {
  if (!IsOpen()) return Fail(error);
  if (!read_error_.empty()) return ReadFailed(error);
  ReadScope scope(*this);
  GoodsRow row;
  if (!dirty_ || stops_early) {
    // The list the grid shows (made now when there is none): its records by
    // id, in its order. Sorting ids alone is far cheaper than sorting whole
    // rows when only the first ones are wanted.
    if (!EnsureActive()) return ReadFailed(error);
    const std::vector<int64_t> ids = ids_;  // visit may edit the table
    int64_t n = 0;
    for (int64_t id : ids) {
      ++n;
      if (!ReadById(id, row)) {
        if (!read_error_.empty()) return ReadFailed(error);
        continue;  // gone since the list was made
      }
      row.ordnum = n;
      if (!visit(row)) break;
    }
    return true;
  }
  // Every row wanted and no list yet: one statement in the list's order.
  SqliteStmt st(db_->get(),
                "SELECT rowid, " + ColumnList() + " FROM goods" + WhereSql() + OrderSql());
  if (!st.ok() || !BindFilter(st, 1)) return ReadFailed(error);
  int64_t n = 0;
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
    row.id = st.ColumnInt(0);
    row.ordnum = ++n;
    ReadColumns(st, 1, row);
    if (!visit(row)) return true;
  }
  if (rc != SQLITE_DONE) return ReadFailed(error);
  return true;
}

int64_t GoodsTable::IndexOfId(int64_t id) {
  if (!EnsureActive()) return -1;
  for (size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == id) return static_cast<int64_t>(i);
  }
  return -1;
}

bool GoodsTable::BindValue(SqliteStmt& st, int index, GoodsField f, const GoodsValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return st.BindNull(index);
  const GoodsFieldType type = FieldInfo(f).type;
  if (auto p = std::get_if<int64_t>(&v)) {
    if (type == GoodsFieldType::kReal) return st.BindReal(index, static_cast<double>(*p));
    if (type == GoodsFieldType::kBool) return st.BindInt(index, *p != 0 ? 1 : 0);
    return st.BindInt(index, *p);
  }
  if (auto p = std::get_if<double>(&v)) {
    if (type == GoodsFieldType::kInteger || type == GoodsFieldType::kBool) return false;
    return st.BindReal(index, *p);
  }
  const std::string& s = std::get<std::string>(v);
  if (type != GoodsFieldType::kText) return false;
  if (s.size() <= static_cast<size_t>(kGoodsNameChars)) return st.BindText(index, s);
  return st.BindText(index, TruncateUtf8(s, kGoodsNameChars));
}

bool GoodsTable::Insert(const GoodsRow& row, int64_t* id, std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  // Every parameter is bound below, so the bindings need no clearing.
  insert_stmt_->Rewind();
  for (int i = 0; i < kGoodsFieldCount; ++i) {
    if (!BindValue(*insert_stmt_, i + 1, static_cast<GoodsField>(i), row.values[i])) {
      if (error) *error = GoodsTextUtf8(GoodsText::kWrongValueType) + " " + GoodsFields()[i].name;
      insert_stmt_->Reset();
      return false;
    }
  }
  bool ok = insert_stmt_->Step() == SQLITE_DONE;
  insert_stmt_->Rewind();
  if (!ok) return Fail(error);
  if (id) *id = sqlite3_last_insert_rowid(db_->get());
  MarkDirty();
  return true;
}

bool GoodsTable::InsertMany(const std::vector<GoodsRow>& rows, std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  size_t i = 0;
  if (rows.size() >= kInsertGroup) {
    if (!group_stmt_) {
      std::string sql = "INSERT INTO goods(" + ColumnList() + ") VALUES";
      for (size_t r = 0; r < kInsertGroup; ++r) sql += (r ? ", (" : " (") + Placeholders() + ")";
      group_stmt_ = std::make_unique<SqliteStmt>(db_->get(), sql);
    }
    if (!group_stmt_->ok()) return Fail(error);
    for (; i + kInsertGroup <= rows.size(); i += kInsertGroup) {
      // Every parameter is bound again, so the bindings need no clearing.
      group_stmt_->Rewind();
      for (size_t r = 0; r < kInsertGroup; ++r) {
        const GoodsRow& row = rows[i + r];
        for (int f = 0; f < kGoodsFieldCount; ++f) {
          const int index = static_cast<int>(r) * kGoodsFieldCount + f + 1;
          if (!BindValue(*group_stmt_, index, static_cast<GoodsField>(f), row.values[f])) {
            if (error) *error = std::string("wrong value type for ") + GoodsFields()[f].name;
            group_stmt_->Reset();
            return false;
          }
        }
      }
      const bool ok = group_stmt_->Step() == SQLITE_DONE;
      group_stmt_->Rewind();
      if (!ok) return Fail(error);
      MarkDirty();
    }
  }
  for (; i < rows.size(); ++i) {
    if (!Insert(rows[i], nullptr, error)) return false;
  }
  return true;
}

bool GoodsTable::Update(const GoodsRow& row, std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  std::string sql = "UPDATE goods SET ";
  for (int i = 0; i < kGoodsFieldCount; ++i) {
    if (i) sql += ", ";
    sql += std::string("\"") + GoodsFields()[i].name + "\" = ?";
  }
  sql += " WHERE rowid = ?";
  SqliteStmt st(db_->get(), sql);
  if (!st.ok()) return Fail(error);
  for (int i = 0; i < kGoodsFieldCount; ++i) {
    if (!BindValue(st, i + 1, static_cast<GoodsField>(i), row.values[i])) {
      if (error) *error = GoodsTextUtf8(GoodsText::kWrongValueType) + " " + GoodsFields()[i].name;
      return false;
    }
  }
  st.BindInt(kGoodsFieldCount + 1, row.id);
  if (st.Step() != SQLITE_DONE) return Fail(error);
  MarkDirty();
  return true;
}

bool GoodsTable::SetValue(int64_t id, GoodsField f, const GoodsValue& v, std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  SqliteStmt st(db_->get(),
                std::string("UPDATE goods SET \"") + FieldName(f) + "\" = ? WHERE rowid = ?");
  if (!st.ok()) return Fail(error);
  if (!BindValue(st, 1, f, v)) {
    if (error) *error = GoodsTextUtf8(GoodsText::kWrongValueType) + " " + FieldName(f);
    return false;
  }
  st.BindInt(2, id);
  if (st.Step() != SQLITE_DONE) return Fail(error);
  if (filter_on_ || order_field_ == f) MarkDirty();
  return true;
}

bool GoodsTable::SetText(int64_t id, GoodsField f, const std::string& utf8, std::string* error) {
  GoodsValue v;
  if (!ValueFromText(f, utf8, v)) {
    if (error) {
      *error = GoodsTextUtf8(GoodsText::kBadValue) + ", " + GoodsTextUtf8(GoodsText::kFieldWord) +
               " " + FieldName(f) + ": '" + utf8 + "'";
    }
    return false;
  }
  return SetValue(id, f, v, error);
}

bool GoodsTable::ToggleBool(int64_t id, GoodsField f, std::string* error) {
  GoodsRow row;
  if (!ReadById(id, row)) return Fail(error);
  auto cur = row.Int(f);
  bool was_true = cur && *cur != 0;
  return SetValue(id, f, int64_t{was_true ? 0 : 1}, error);
}

bool GoodsTable::Delete(int64_t id, std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  SqliteStmt st(db_->get(), "DELETE FROM goods WHERE rowid = ?");
  st.BindInt(1, id);
  if (st.Step() != SQLITE_DONE) return Fail(error);
  MarkDirty();
  return true;
}

bool GoodsTable::DeleteAll(std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  if (!db_->Exec("DELETE FROM goods", error)) return false;
  MarkDirty();
  return true;
}

bool GoodsTable::DeleteActive(int64_t* deleted, std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  SqliteStmt st(db_->get(), "DELETE FROM goods" + WhereSql());
  if (!st.ok() || !BindFilter(st, 1) || st.Step() != SQLITE_DONE) return Fail(error);
  if (deleted) *deleted = sqlite3_changes(db_->get());
  MarkDirty();
  return true;
}

bool GoodsTable::SetValueActive(GoodsField f, const GoodsValue& v, std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  SqliteStmt st(db_->get(),
                std::string("UPDATE goods SET \"") + FieldName(f) + "\" = ?" + WhereSql());
  if (!st.ok()) return Fail(error);
  if (!BindValue(st, 1, f, v)) {
    if (error) *error = GoodsTextUtf8(GoodsText::kWrongValueType) + " " + FieldName(f);
    return false;
  }
  if (!BindFilter(st, 2) || st.Step() != SQLITE_DONE) return Fail(error);
  MarkDirty();
  return true;
}

bool GoodsTable::InvertActive(GoodsField f, std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  std::string col = std::string("\"") + FieldName(f) + "\"";
  SqliteStmt st(db_->get(), "UPDATE goods SET " + col + " = CASE WHEN " + col +
                                " THEN 0 ELSE 1 END" + WhereSql());
  if (!st.ok() || !BindFilter(st, 1) || st.Step() != SQLITE_DONE) return Fail(error);
  MarkDirty();
  return true;
}

bool GoodsTable::Begin(std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!CheckedForWrite(error)) return false;
  if (in_tx_) return true;
  if (!db_->Exec("BEGIN IMMEDIATE", error)) return false;
  in_tx_ = true;
  return true;
}

bool GoodsTable::SetPageCacheKiB(int kib) {
  return db_ && db_->Exec("PRAGMA cache_size=-" + std::to_string(kib < 1 ? 1 : kib));
}

bool GoodsTable::Commit(std::string* error) {
  if (!IsOpen()) return Fail(error);
  if (!in_tx_) return true;
  if (sqlite3_get_autocommit(db_->get())) {
    // SQLite undid the whole transaction after a failed write (a full disk).
    in_tx_ = false;
    MarkDirty();
    if (error) *error = GoodsTextUtf8(GoodsText::kChangesUndone);
    return false;
  }
  if (!db_->Exec("COMMIT", error)) return false;
  in_tx_ = false;
  return true;
}

void GoodsTable::Rollback() {
  if (IsOpen() && in_tx_) db_->Exec("ROLLBACK");
  in_tx_ = false;
  MarkDirty();
}

}  // namespace k720::goods
