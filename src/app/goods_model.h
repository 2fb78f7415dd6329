#pragma once
// The goods grid's model over the goods table. It never holds the table: it
// keeps the active count and a few windows of rows read on demand, so a
// grid over 100 000 goods reads only the rows it paints. The check-box
// columns toggle and post at once; other cells post their edited text.
#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <vector>

#include "goods/goods_field.h"
#include "goods/goods_row.h"

namespace k720::goods {
class GoodsTable;
}  // namespace k720::goods

namespace k720::app {

class GoodsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Grid columns, in the order the grid shows them.
  enum Column {
    kOrdnum,
    kX,
    kCode,
    kName,
    kPrice,
    kDep,
    kTax,
    kQty,
    kDiv,
    kBarcode,
    kRecntdsbl,
    kSldsbl,
    kSnglsl,
    kChQty,
    kColumnCount
  };
  // Header role: "up" or "down" on the column of the sort field.
  static constexpr int kSortArrowRole = Qt::UserRole + 1;
  // Rows read from the table at a time, and windows kept.
  static constexpr int kWindowRows = 64;
  static constexpr int kCachedWindows = 6;

  explicit GoodsModel(goods::GoodsTable& table, QObject* parent = nullptr);

  static std::optional<goods::GoodsField> FieldOf(int column);  // nullopt for ordnum
  static int ColumnOf(goods::GoodsField field);
  static bool IsCheckColumn(int column);
  // The field's name as the grid's column carries it ("" for ordnum).
  static QString FieldNameOf(int column);
  // Price's display and edit form "#.##": two decimals at most, no
  // trailing zeros, no leading zero, nothing for 0.
  static QString HashFormat(double value);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Posts the edited text into the table (EditRole); an unchanged text posts
  // nothing. A text the field cannot take emits postFailed.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // Follows the table: a rebuilt active list (new order, filter, inserts,
  // deletes, open, close) resets the model; otherwise the cached rows are
  // dropped and the cells repainted. Ends a hold.
  void Refresh();
  // A post from the grid (an edit, a toggle) holds the rows where they are:
  // the record stays in the row the user sees, whatever the order or the
  // filter make of it, until the user leaves the row and the grid calls
  // Refresh. Meanwhile rows are read by their record ids.
  bool held() const { return held_id_ != 0; }
  // The last edited text was refused (and nothing posted).
  bool lastPostRefused() const { return refused_; }
  int64_t heldId() const { return held_id_; }
  // Toggles a check-box cell (true -> false, anything else -> true) and
  // posts it, holding the row; false when the cell is no check box or the
  // post failed.
  bool Toggle(const QModelIndex& index);
  // The record id of a row as the model shows it, without reading the row;
  // 0 when out of range.
  int64_t IdAt(int row) const;
  // The row of a record id among the active ones, or -1.
  int RowOfId(int64_t id) const;
  // The row's values, read through the cache; false when out of range.
  bool RowValues(int row, goods::GoodsRow& out) const;

  // Rows read from the table since the last reset of the counter.
  int64_t rowsFetched() const { return rows_fetched_; }
  void resetRowsFetched() { rows_fetched_ = 0; }

 signals:
  // A post the table refused (UTF-8 message, as the user should see it).
  void postFailed(const QString& message);

 private:
  const goods::GoodsRow* CachedRow(int row) const;
  void DropCache() const;
  // After a post at this row: hold it and repaint it.
  void Hold(int row, int64_t id);
  // A rebuilt list noticed while reading: follow it unless rows are held.
  void CatchUp();

  goods::GoodsTable& table_;
  int count_ = 0;
  uint64_t revision_ = 0;
  int64_t held_id_ = 0;
  bool refused_ = false;
  // The ids of the rows shown, taken at each reset (8 bytes a row), so that a
  // row's record is known even after the table rebuilt its list.
  std::vector<int64_t> ids_;
  // Windows by their first row; the most recently used at the front of lru_.
  mutable std::map<int, std::vector<goods::GoodsRow>> windows_;
  mutable std::list<int> lru_;
  mutable int64_t rows_fetched_ = 0;
};

}  // namespace k720::app
