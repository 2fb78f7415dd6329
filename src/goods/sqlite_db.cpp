#include "goods/sqlite_db.h"

#include <sqlite3.h>

#include <cerrno>

#include "goods/goods_collation.h"
#include "goods/goods_texts.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/statvfs.h>
#endif

namespace k720::goods {
namespace {

// SQLite passes lengths in bytes and promises no terminating zero, so the views are built from
// pointer and length.
int CollateCallback(void*, int na, const void* a, int nb, const void* b) {
  return GoodsCollate(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                      std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

enum class WriteLimit { kNone, kDiskFull, kFileSize };

// Why a write of the file was refused, when SQLite cannot tell (it says only
// "full" or "I/O error", and the errno is often gone by then): little room
// left on the disk, or a finite RLIMIT_FSIZE.
WriteLimit LimitOfWrites(sqlite3* db) {
#ifndef _WIN32
  // An in-memory or temporary database has an empty file name, so the disk check is skipped for
  // it.
  const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
  if (file && *file) {
    std::string dir(file);
    const size_t slash = dir.find_last_of('/');
    // The slash is kept so that "/goods.db" gives "/" and not an empty path; a bare "goods.db"
    // gives ".".
    dir = slash == std::string::npos ? "." : dir.substr(0, slash + 1);
    struct statvfs vfs {};
    // Less than 1 MiB available to unprivileged users counts as full, since a write can fail
    // before the last block is gone.
    if (statvfs(dir.c_str(), &vfs) == 0 &&
        static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < 1024 * 1024) {
      return WriteLimit::kDiskFull;
    }
  }
  rlimit lim{};
  if (getrlimit(RLIMIT_FSIZE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
    return WriteLimit::kFileSize;
  }
#else
  (void)db;
#endif
  return WriteLimit::kNone;
}

// Tests run from the most specific cause to the least, so their order matters. The code must be
// the extended one where possible: SQLITE_IOERR_WRITE is 778, and 778 & 0xFF gives 10, the primary
// SQLITE_IOERR.
std::string FailureText(sqlite3* db, int code, const char* message) {
  const int primary = code & 0xFF;
  const int sys = db ? sqlite3_system_errno(db) : 0;
  const std::string msg = message ? message : sqlite3_errstr(code);
  if (sys == EFBIG) return GoodsTextUtf8(GoodsText::kFileSizeLimit);
#ifdef EDQUOT
  if (sys == EDQUOT) return GoodsTextUtf8(GoodsText::kDiskFull) + " (" + msg + ")";
#endif
  if (sys == ENOSPC) return GoodsTextUtf8(GoodsText::kDiskFull);
  if (primary == SQLITE_FULL || code == SQLITE_IOERR_WRITE) {
    switch (LimitOfWrites(db)) {
      case WriteLimit::kFileSize:
        return GoodsTextUtf8(GoodsText::kFileSizeLimit);
      case WriteLimit::kDiskFull:
        return GoodsTextUtf8(GoodsText::kDiskFull);
      case WriteLimit::kNone:
        if (primary == SQLITE_FULL) return GoodsTextUtf8(GoodsText::kDiskFull);
        // A write error with no limit found goes on to the general I/O text below.
        break;
    }
  }
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
    return GoodsTextUtf8(GoodsText::kDamaged) + " (" + msg + ")";
  }
  if (primary == SQLITE_IOERR) return GoodsTextUtf8(GoodsText::kIoError) + " (" + msg + ")";
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    return GoodsTextUtf8(GoodsText::kFileInUse) + " (" + msg + ")";
  }
  // SQLite's own words stay in brackets, for whoever reads the log.
  return GoodsTextUtf8(GoodsText::kDbFailure) + " (" + msg + ")";
}

}  // namespace

SqliteDb::~SqliteDb() {
  Close();
}

bool SqliteDb::Open(const std::string& path, Mode mode, std::string* error) {
  Close();
  int flags = mode == Mode::kReadOnly ? SQLITE_OPEN_READONLY
              : mode == Mode::kCreate ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                      : SQLITE_OPEN_READWRITE;
  // NOMUTEX drops SQLite's lock on the connection, so two threads must not use it at the same
  // time.
  flags |= SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle; its message has to be read before Close
    // releases it.
    if (error) *error = FailureText(db_, rc, db_ ? sqlite3_errmsg(db_) : nullptr);
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_create_collation_v2(db_, kGoodsCollationName, SQLITE_UTF8, nullptr, CollateCallback,
                              nullptr);
  // Room for a shop's whole table (100 000 goods are about 6 MB), so that
  // the check on opening, the sort and the reads after it meet each page once.
  if (!Exec("PRAGMA cache_size=-32768", error)) {
    Close();
    return false;
  }
  if (mode != Mode::kReadOnly) {
    if (!Exec("PRAGMA journal_mode=DELETE", error) || !Exec("PRAGMA synchronous=FULL", error)) {
      Close();
      return false;
    }
  }
  return true;
}

void SqliteDb::Close() {
  if (db_) {
    // The v2 call tolerates statements not yet finalized: SQLite frees the connection when the
    // last of them goes, so a SqliteStmt may outlive this object.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

bool SqliteDb::Exec(const std::string& sql, std::string* error) {
  if (!db_) {
    if (error) *error = GoodsTextUtf8(GoodsText::kDbNotConnected);
    return false;
  }
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    // FailureText copies msg into its result, so msg can be freed right after.
    if (error) *error = FailureText(db_, sqlite3_extended_errcode(db_), msg);
    sqlite3_free(msg);
    return false;
  }
  return true;
}

std::string SqliteDb::LastError() const {
  if (!db_) return GoodsTextUtf8(GoodsText::kDbNotConnected);
  return FailureText(db_, sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
}

}  // namespace k720::goods
