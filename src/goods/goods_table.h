#pragma once
// The goods table: one SQLite file ("goods.cds") whose table "goods" keeps the
// thirteen stored fields in their order. Every edit is durable when the call
// returns. The active records (current filter, current order) are kept as a
// list of record ids, so that a grid asks for the count and reads only the
// rows it shows (RowAt / ReadWindow), and ordnum is a row's place in that list.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "goods/filter_expr.h"
#include "goods/goods_field.h"
#include "goods/goods_row.h"

namespace k720::goods {

class SqliteDb;
class SqliteStmt;
struct GoodsScanHooks;
// A file as the system names it (device, inode).
using FileId = std::pair<uint64_t, uint64_t>;

// Called with the rows done and the total; false aborts the operation.
using GoodsProgress = std::function<bool(int64_t done, int64_t total)>;

class GoodsTable {
 public:
  GoodsTable();
  ~GoodsTable();
  GoodsTable(const GoodsTable&) = delete;
  GoodsTable& operator=(const GoodsTable&) = delete;

  // --- files -------------------------------------------------------------
  // Opens an existing goods file; fails (with a reason) when the file is
  // missing, is not a goods table or is damaged (PRAGMA quick_check). The
  // order is the file order, no filter.
  // How the whole file is checked (PRAGMA quick_check) on opening it.
  enum class FileCheck {
    kAtOpen,  // before Open returns: a damaged file does not open
    // On a thread of its own (and its own connection) while the caller
    // reads: the caller asks AwaitFileCheck before anything it made of the
    // rows leaves the program; writes wait for it themselves.
    kBeside,
  };
  [[nodiscard]] bool Open(const std::string& path, std::string* error = nullptr,
                          FileCheck check = FileCheck::kAtOpen);
  // The verdict of the whole-file check (at once for kAtOpen). False for a
  // damaged file, with the same reason Open gives; every later read and
  // write of the table then fails too.
  [[nodiscard]] bool AwaitFileCheck(std::string* error = nullptr);
  void Close();
  [[nodiscard]] bool IsOpen() const;
  [[nodiscard]] const std::string& path() const { return path_; }

  // Writes an empty goods table to path (built beside it, then renamed).
  [[nodiscard]] static bool CreateEmptyFile(const std::string& path, std::string* error = nullptr);
  // True when path is an undamaged SQLite file with the goods layout.
  [[nodiscard]] static bool IsGoodsFile(const std::string& path, std::string* error = nullptr);
  // Replaces dst by a copy of the goods file src (all its records, in its
  // order). The copy is built beside dst and renamed over it: a failure at
  // any point leaves dst as it was. dst must not be open.
  [[nodiscard]] static bool CopyTableFile(const std::string& src, const std::string& dst,
                                          const GoodsProgress& progress = {},
                                          std::string* error = nullptr);
  // Writes the active records, in the current order, as a goods file
  // (built beside path, then renamed).
  [[nodiscard]] bool SaveActiveAs(const std::string& path, const GoodsProgress& progress = {},
                                  std::string* error = nullptr);

  // --- order and filter --------------------------------------------------
  // nullopt: file order. Ascending texts compare without regard to case
  // (Cyrillic too); descending is plain descending.
  void SetOrder(std::optional<GoodsField> field, bool ascending);
  [[nodiscard]] std::optional<GoodsField> order_field() const { return order_field_; }
  [[nodiscard]] bool order_ascending() const { return ascending_; }

  // Parses the expression and switches the filter on. On kEmpty or kInvalid
  // the filter is off afterwards.
  [[nodiscard]] FilterExpr::Status SetFilter(std::string_view utf8_expression,
                                             std::string* error = nullptr);
  void SetFilterOff();
  [[nodiscard]] bool filter_on() const { return filter_on_; }
  [[nodiscard]] const std::string& filter_text() const { return filter_.text(); }

  // --- reading ------------------------------------------------------------
  // Every read checks SQLite's result codes to the end of its statements. A
  // read that fails (a damaged file, an I/O error) is kept in read_error()
  // until the table is opened again, and every later read fails too, so a
  // damaged table never passes for an empty or a shorter one.
  [[nodiscard]] const std::string& read_error() const { return read_error_; }

  [[nodiscard]] int64_t Count();       // active records; 0 after a read failure
  [[nodiscard]] int64_t TotalCount();  // every record, filter or not; 0 after a read failure
  // The active record at index (from 0); its ordnum is index + 1.
  [[nodiscard]] bool RowAt(int64_t index, GoodsRow& row);
  // Up to limit active records from offset on, in one read transaction.
  [[nodiscard]] bool ReadWindow(int64_t offset, int64_t limit, std::vector<GoodsRow>& rows);
  // Visits the active records in their order, with their ordnum, in one read
  // transaction; visit returns false to stop early. False on a read failure
  // (error gets the reason). stops_early: the caller will likely stop well
  // before the end, so the order is taken from the records' keys and only
  // the rows visited are read.
  [[nodiscard]] bool ForEachActive(const std::function<bool(const GoodsRow&)>& visit,
                                   std::string* error = nullptr, bool stops_early = false);
  // The first active records, for a caller that wants about `batch` of them
  // (a build up to MaxGoods), in one read transaction: visit gets the records
  // a batch at a time, each with its ordnum but within its batch in no given
  // order; batch_done(last) follows each batch, which held the places after
  // the previous batch's last up to last (a place whose record is gone is
  // not visited), and returns false to stop. The first batch holds about
  // `batch` places, later ones fewer. Only as much of the order is sorted as
  // is visited, and only the rows visited are read. visit must not edit the
  // table. False on a read failure (error gets the reason).
  // With kSideBySide visit may be called from several threads at once (for
  // different records; a large table is read by several readers), never at
  // the same time as batch_done, which runs on the caller's thread.
  enum class Visits { kOneAtATime, kSideBySide };
  [[nodiscard]] bool ForFirstActive(int64_t batch,
                                    const std::function<void(const GoodsRow&)>& visit,
                                    const std::function<bool(int64_t last)>& batch_done,
                                    std::string* error = nullptr,
                                    Visits visits = Visits::kOneAtATime);
  // False when the record is not there or the read failed (see read_error).
  [[nodiscard]] bool ReadById(int64_t id, GoodsRow& row);
  // Index (from 0) of a record among the active ones, or -1.
  [[nodiscard]] int64_t IndexOfId(int64_t id);
  // The ids of the active records in order.
  [[nodiscard]] const std::vector<int64_t>& ActiveIds();
  // Changes whenever the active list was rebuilt (rows may have moved).
  [[nodiscard]] uint64_t revision() const { return revision_; }

  // --- editing (each call durable on return) -------------------------------
  [[nodiscard]] bool Insert(const GoodsRow& row, int64_t* id = nullptr,
                            std::string* error = nullptr);
  // Adds the rows in their order, several in one statement (a bulk import:
  // a statement a row costs more than the row). A failure adds none of the
  // group it was in; the groups before it stay.
  [[nodiscard]] bool InsertMany(const std::vector<GoodsRow>& rows, std::string* error = nullptr);
  // Rows of one InsertMany statement.
  static constexpr size_t kInsertGroup = 32;
  [[nodiscard]] bool Update(const GoodsRow& row, std::string* error = nullptr);  // by row.id
  [[nodiscard]] bool SetValue(int64_t id, GoodsField f, const GoodsValue& v,
                              std::string* error = nullptr);
  // Converts the text as the table does (ValueFromText) and posts it.
  [[nodiscard]] bool SetText(int64_t id, GoodsField f, const std::string& utf8,
                             std::string* error = nullptr);
  // true -> false, anything else -> true; posted at once.
  [[nodiscard]] bool ToggleBool(int64_t id, GoodsField f, std::string* error = nullptr);
  [[nodiscard]] bool Delete(int64_t id, std::string* error = nullptr);
  [[nodiscard]] bool DeleteAll(std::string* error = nullptr);
  // Deletes the active records.
  [[nodiscard]] bool DeleteActive(int64_t* deleted = nullptr, std::string* error = nullptr);
  // One field := one value in every active record, in one transaction.
  [[nodiscard]] bool SetValueActive(GoodsField f, const GoodsValue& v,
                                    std::string* error = nullptr);
  // A boolean field := not itself in every active record (empty counts as false).
  [[nodiscard]] bool InvertActive(GoodsField f, std::string* error = nullptr);

  // Groups many edits into one transaction (durable at Commit).
  [[nodiscard]] bool Begin(std::string* error = nullptr);
  [[nodiscard]] bool Commit(std::string* error = nullptr);
  void Rollback();

  // How many readers side by side the last ForFirstActive had for its
  // ordered read (1: the table's own connection alone; 0: it followed the
  // grid's list or read a row at a time).
  [[nodiscard]] int last_read_slices() const { return last_read_slices_; }

  // How much of the file SQLite may keep in memory. A small cache makes a
  // long transaction write to the file before it commits (as on a machine
  // short of memory).
  [[nodiscard]] bool SetPageCacheKiB(int kib);

 private:
  class ReadScope;

  bool EnsureActive();
  // AwaitFileCheck for a write: false (with the reason) when the file is damaged.
  bool CheckedForWrite(std::string* error);
  // The active ids in the order field's order, sorted here; see the source.
  bool SortedIds(std::vector<int64_t>& ids, bool& read_ok);
  // ForFirstActive ordered by a numeric field, with no list made: handled is
  // false (nothing visited) when a value is not of its column's type.
  bool FirstByNumber(int64_t batch, const std::function<void(const GoodsRow&)>& visit,
                     const std::function<bool(int64_t)>& batch_done, bool& handled,
                     std::string* error, Visits visits);
  // Keeps the failure of a read and drops the active list; always false.
  bool ReadFailed(std::string* error = nullptr);
  void MarkDirty() { dirty_ = true; }
  bool BindValue(SqliteStmt& st, int index, GoodsField f, const GoodsValue& v);
  std::string OrderSql() const;
  std::string WhereSql() const;
  bool BindFilter(SqliteStmt& st, int first_index) const;
  void ReadColumns(const SqliteStmt& st, int first_col, GoodsRow& row) const;
  bool Fail(std::string* error);

  // What the scans' own SQL functions hand their rows to; outlives db_.
  std::unique_ptr<GoodsScanHooks> hooks_;
  std::unique_ptr<SqliteDb> db_;
  std::string path_;
  std::optional<FileId> file_id_;  // the file path_ named when it was opened
  int last_read_slices_ = 0;
  std::optional<GoodsField> order_field_;
  bool ascending_ = true;
  FilterExpr filter_;
  bool filter_on_ = false;
  bool dirty_ = true;
  bool in_tx_ = false;
  bool in_read_ = false;
  std::string read_error_;
  uint64_t revision_ = 0;
  std::vector<int64_t> ids_;
  std::unique_ptr<SqliteStmt> read_stmt_;
  std::unique_ptr<SqliteStmt> insert_stmt_;
  std::unique_ptr<SqliteStmt> group_stmt_;  // kInsertGroup rows, made when first needed
  // The check of FileCheck::kBeside and its verdict (read after the join).
  std::thread check_thread_;
  bool check_ok_ = true;
  std::string check_error_;
};

}  // namespace k720::goods
