#include "goods/sqlite_db.h"

#include <sqlite3.h>

#include "goods/goods_collation.h"

namespace k720 {
namespace {

int CollateCallback(void*, int na, const void* a, int nb, const void* b) {
  return GoodsCollate(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                      std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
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
  flags |= SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    if (error) *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_create_collation_v2(db_, kGoodsCollationName, SQLITE_UTF8, nullptr, CollateCallback,
                              nullptr);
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
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

bool SqliteDb::Exec(const std::string& sql, std::string* error) {
  if (!db_) {
    if (error) *error = "not open";
    return false;
  }
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    if (error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return false;
  }
  return true;
}

std::string SqliteDb::LastError() const {
  return db_ ? sqlite3_errmsg(db_) : "not open";
}

}  // namespace k720
