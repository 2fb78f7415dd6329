#pragma once
// One SQLite connection set up for the goods files: rollback journal,
// synchronous=FULL (an edit is on disk when the call returns), our collation.
#include <string>

struct sqlite3;

namespace k720::goods {

class SqliteDb {
 public:
  enum class Mode { kReadWrite, kReadOnly, kCreate };

  SqliteDb() = default;
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  bool Open(const std::string& path, Mode mode, std::string* error = nullptr);
  void Close();
  bool is_open() const { return db_ != nullptr; }
  sqlite3* get() const { return db_; }

  bool Exec(const std::string& sql, std::string* error = nullptr);
  // The last failure in words a user can act on (UTF-8): a damaged file, a
  // full disk, a file-size limit, a file in use; else SQLite's own message.
  // Take it right after the failing call.
  std::string LastError() const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace k720::goods
