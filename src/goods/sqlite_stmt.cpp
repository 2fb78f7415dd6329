/*
 * Wraps one prepared statement: the constructor compiles it, the Bind calls fill its parameters,
 * Step runs it and the Column calls read the current row. A statement that failed to compile is
 * held as null, which ok() reports and Step answers with SQLITE_MISUSE. Reset or Rewind has to
 * come between a Step and the next binding, or SQLite refuses the bind.
 */
#include "goods/sqlite_stmt.h"

#include <sqlite3.h>

#include <utility>

namespace k720::goods {

SqliteStmt::SqliteStmt(sqlite3* db, const std::string& sql) {
  // With no tail pointer asked for, only the first statement in sql is compiled and the rest is
  // ignored.
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

SqliteStmt::~SqliteStmt() {
  sqlite3_finalize(stmt_);
}

SqliteStmt::SqliteStmt(SqliteStmt&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStmt& SqliteStmt::operator=(SqliteStmt&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

bool SqliteStmt::BindNull(int i) {
  return sqlite3_bind_null(stmt_, i) == SQLITE_OK;
}
bool SqliteStmt::BindInt(int i, int64_t v) {
  return sqlite3_bind_int64(stmt_, i, v) == SQLITE_OK;
}
bool SqliteStmt::BindReal(int i, double v) {
  return sqlite3_bind_double(stmt_, i, v) == SQLITE_OK;
}
bool SqliteStmt::BindText(int i, const std::string& v) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so v may be gone before Step.
  return sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

int SqliteStmt::Step() {
  return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

void SqliteStmt::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  // sqlite3_reset alone keeps the old values; after clearing, an unbound parameter is NULL.
  sqlite3_clear_bindings(stmt_);
}

void SqliteStmt::Rewind() {
  if (stmt_) sqlite3_reset(stmt_);
}

int SqliteStmt::ColumnType(int i) const {
  // Columns count from 0, unlike parameters. Ask for the type before reading the value, as a
  // converting read can change it.
  return sqlite3_column_type(stmt_, i);
}
int64_t SqliteStmt::ColumnInt(int i) const {
  return sqlite3_column_int64(stmt_, i);
}
double SqliteStmt::ColumnReal(int i) const {
  return sqlite3_column_double(stmt_, i);
}
std::string SqliteStmt::ColumnText(int i) const {
  const unsigned char* p = sqlite3_column_text(stmt_, i);
  // The length is asked after the text, because that call may convert the value and so change its
  // byte count. NULL comes out as an empty string.
  int n = sqlite3_column_bytes(stmt_, i);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

void SqliteStmt::ColumnTextInto(int i, std::string& out) const {
  const unsigned char* p = sqlite3_column_text(stmt_, i);
  const int n = sqlite3_column_bytes(stmt_, i);
  if (p)
    out.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  else
    out.clear();
}

}  // namespace k720::goods
