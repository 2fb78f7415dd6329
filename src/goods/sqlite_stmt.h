#pragma once
// A prepared SQLite statement, finalized with its owner.
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace k720::goods {

class SqliteStmt {
 public:
  SqliteStmt() = default;
  SqliteStmt(sqlite3* db, const std::string& sql);
  ~SqliteStmt();
  SqliteStmt(SqliteStmt&& other) noexcept;
  SqliteStmt& operator=(SqliteStmt&& other) noexcept;
  SqliteStmt(const SqliteStmt&) = delete;
  SqliteStmt& operator=(const SqliteStmt&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

  // Indices from 1, as SQLite counts them.
  bool BindNull(int i);
  bool BindInt(int i, int64_t v);
  bool BindReal(int i, double v);
  bool BindText(int i, const std::string& v);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Resets and clears the bindings for the next use.
  void Reset();
  // Resets but keeps the bindings, for a statement whose every parameter is
  // bound again before each step (clearing them costs more than the insert's
  // own code).
  void Rewind();

  int ColumnType(int i) const;  // SQLITE_NULL, SQLITE_INTEGER, ...
  int64_t ColumnInt(int i) const;
  double ColumnReal(int i) const;
  std::string ColumnText(int i) const;
  // The same, into out (its buffer reused).
  void ColumnTextInto(int i, std::string& out) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace k720::goods
