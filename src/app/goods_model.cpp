/*
 * Translates between the cells of a Qt table view and the records of the goods table. data() gets
 * a row from CachedRow, which loads a window of rows on a miss, while ids_ tells which record
 * stands in which row. Edits come in through setData and Toggle: both find the record by its id,
 * post to the table and call Hold, after which windows are filled record by record in the old
 * order until Refresh. Refresh compares the table's revision and count with the remembered ones
 * and either resets the model or only repaints it.
 */
#include "app/goods_model.h"

#include <QMetaObject>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "app/goods_page_texts.h"
#include "app/qt_text.h"
#include "goods/goods_table.h"
#include "goods/goods_texts.h"

namespace k720::app {
namespace {

struct ColumnInfo {
  std::optional<goods::GoodsField> field;
  const char* title;
};

// Indexed by GoodsModel::Column, so the order must be that of the enum. An entry left out at the
// end would still compile and give a column with no field and a null title.
const ColumnInfo kColumns[GoodsModel::kColumnCount] = {
    {std::nullopt, gtxt::kColOrdnum},
    {goods::GoodsField::X, gtxt::kColX},
    {goods::GoodsField::Code, gtxt::kColCode},
    {goods::GoodsField::Name, gtxt::kColName},
    {goods::GoodsField::Price, gtxt::kColPrice},
    {goods::GoodsField::Dep, gtxt::kColDep},
    {goods::GoodsField::Tax, gtxt::kColTax},
    {goods::GoodsField::Qty, gtxt::kColQty},
    {goods::GoodsField::Div, gtxt::kColDiv},
    {goods::GoodsField::Barcode, gtxt::kColBarcode},
    {goods::GoodsField::Recntdsbl, gtxt::kColRecntdsbl},
    {goods::GoodsField::Sldsbl, gtxt::kColSldsbl},
    {goods::GoodsField::Snglsl, gtxt::kColSnglsl},
    {goods::GoodsField::ChQty, gtxt::kColChQty},
};

bool IsNumeric(goods::GoodsField f) {
  goods::GoodsFieldType t = goods::FieldInfo(f).type;
  return t == goods::GoodsFieldType::kInteger || t == goods::GoodsFieldType::kReal;
}

}  // namespace

GoodsModel::GoodsModel(goods::GoodsTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), revision_(table.revision()) {}

std::optional<goods::GoodsField> GoodsModel::FieldOf(int column) {
  if (column < 0 || column >= kColumnCount) return std::nullopt;
  return kColumns[column].field;
}

int GoodsModel::ColumnOf(goods::GoodsField field) {
  for (int c = 0; c < kColumnCount; ++c) {
    if (kColumns[c].field == field) return c;
  }
  return -1;
}

bool GoodsModel::IsCheckColumn(int column) {
  auto f = FieldOf(column);
  return f && goods::FieldInfo(*f).type == goods::GoodsFieldType::kBool;
}

QString GoodsModel::FieldNameOf(int column) {
  auto f = FieldOf(column);
  return f ? QString::fromLatin1(goods::FieldName(*f)) : QString();
}

QString GoodsModel::HashFormat(double value) {
  if (!std::isfinite(value)) return QString::number(value);
  char buf[512];
  // Without a precision, to_chars writes the shortest digits that read back as the same double:
  // 1.005 gives "1.005" and rounds up to 1.01, though the binary value lies just below it.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  if (r.ec != std::errc()) return QString::number(value);
  std::string digits(buf, r.ptr);
  std::string whole = digits, frac;
  if (auto dot = digits.find('.'); dot != std::string::npos) {
    whole = digits.substr(0, dot);
    frac = digits.substr(dot + 1);
  }
  // The shortest decimal form rounded half away from zero, as the format
  // rounds what it prints.
  bool up = frac.size() > 2 && frac[2] >= '5';
  frac.resize(std::min<size_t>(frac.size(), 2));
  frac.append(2 - frac.size(), '0');
  // Adds one to the last kept digit and carries through the nines: 9.995 makes "999", then "000",
  // then "1000", which splits into "10" and "00" and prints as 10.
  if (up) {
    std::string all = whole + frac;
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[i] == '9') all[i--] = '0';
    if (i < 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[i];
    }
    whole = all.substr(0, all.size() - 2);
    frac = all.substr(all.size() - 2);
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  size_t nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? std::string() : whole.substr(nz);
  std::string out = whole + (frac.empty() ? "" : "." + frac);
  // Tested before the sign is added: 0, and what rounds to it such as -0.004, gives an empty text
  // and not a lone minus.
  if (out.empty()) return QString();
  if (value < 0) out.insert(out.begin(), '-');
  return QString::fromStdString(out);
}

int GoodsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_;
}

int GoodsModel::columnCount(const QModelIndex& parent) const {
  // Always every column, open or not, so the header keeps its widths.
  return parent.isValid() ? 0 : kColumnCount;
}

// Both containers are emptied together, since CachedRow takes lru_.front() for granted whenever it
// finds a window.
void GoodsModel::DropCache() const {
  windows_.clear();
  lru_.clear();
}

// Finds the window by its first row (row 130 lies in the one at 128) and loads it when missing.
// The pointer goes into the cache: a later call may evict its window, so use or copy the row at
// once.
const goods::GoodsRow* GoodsModel::CachedRow(int row) const {
  if (row < 0 || row >= count_) return nullptr;
  const int first = row - row % kWindowRows;
  auto it = windows_.find(first);
  if (it == windows_.end()) {
    std::vector<goods::GoodsRow> rows;
    if (held_id_ != 0) {
      // The rows stay as shown: each read by its record.
      const int last = std::min(count_, first + kWindowRows);
      for (int r = first; r < last && static_cast<size_t>(r) < ids_.size(); ++r) {
        goods::GoodsRow one;
        // An unreadable record still takes its place as an empty row; skipping it would shift the
        // rows after it, since a row is found by its position in the window.
        if (!table_.ReadById(ids_[r], one)) one = goods::GoodsRow{};
        one.id = ids_[r];
        rows.push_back(std::move(one));
      }
    } else {
      // A failed read leaves no rows: the table keeps its reason (read_error) and
      // fails every later read, so the window stays empty until the file is opened again.
      if (!table_.ReadWindow(first, kWindowRows, rows)) rows.clear();
      // The rows just read follow the table's list as it is now, while ids_ and count_ date from
      // the last reset. A new revision or one id out of place shows that the two have parted.
      bool stale = table_.revision() != revision_;
      for (size_t k = 0; k < rows.size() && !stale; ++k)
        stale = static_cast<size_t>(first) + k >= ids_.size() || rows[k].id != ids_[first + k];
      if (stale) {
        // The active list was rebuilt behind the model's back; catch up.
        QMetaObject::invokeMethod(const_cast<GoodsModel*>(this), &GoodsModel::CatchUp,
                                  Qt::QueuedConnection);
      }
    }
    rows_fetched_ += static_cast<int64_t>(rows.size());
    while (static_cast<int>(windows_.size()) >= kCachedWindows && !lru_.empty()) {
      windows_.erase(lru_.back());
      lru_.pop_back();
    }
    it = windows_.emplace(first, std::move(rows)).first;
    lru_.push_front(first);
  } else if (lru_.front() != first) {
    lru_.remove(first);
    lru_.push_front(first);
  }
  const size_t k = static_cast<size_t>(row - first);
  // A window can be too short for the row asked for, after a failed read or when the list has
  // shrunk; the cell then stays blank.
  return k < it->second.size() ? &it->second[k] : nullptr;
}

bool GoodsModel::RowValues(int row, goods::GoodsRow& out) const {
  const goods::GoodsRow* r = CachedRow(row);
  if (!r) return false;
  out = *r;
  return true;
}

QVariant GoodsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() >= kColumnCount) return {};
  const int column = index.column();
  const auto field = FieldOf(column);
  if (role == Qt::TextAlignmentRole) {
    if (IsCheckColumn(column)) return int(Qt::AlignCenter);
    bool right = !field || IsNumeric(*field);
    return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole) return {};
  if (!field) {
    if (role == Qt::DisplayRole) return QString::number(index.row() + 1);
    return {};
  }
  const goods::GoodsRow* row = CachedRow(index.row());
  if (!row) return {};
  if (IsCheckColumn(column)) {
    if (role == Qt::CheckStateRole) return row->Bool(*field) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::EditRole) return row->Bool(*field);
    return {};
  }
  if (role == Qt::CheckStateRole) return {};
  // The rounded text is the edit text too. setData compares with it, so a stored 12.345 shown as
  // 12.35 is not overwritten when the editor closes unchanged.
  if (*field == goods::GoodsField::Price) {
    auto v = row->Real(goods::GoodsField::Price);
    return v ? HashFormat(*v) : QString();
  }
  return QString::fromStdString(goods::FieldText(*row, *field));
}

QVariant GoodsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Q(kColumns[section].title);
    case Qt::TextAlignmentRole:
      return int((section == kOrdnum ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    // Asked from the table each time, with nothing remembered here; that is why Refresh announces
    // the headers even when it does not reset the model.
    case kSortArrowRole: {
      auto f = FieldOf(section);
      if (!f || !table_.IsOpen() || table_.order_field() != f) return {};
      return table_.order_ascending() ? QStringLiteral("up") : QStringLiteral("down");
    }
    default:
      return {};
  }
}

Qt::ItemFlags GoodsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The check-box columns are never edited in place: a click toggles them.
  if (index.column() != kOrdnum && !IsCheckColumn(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

bool GoodsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  const auto field = FieldOf(index.column());
  if (!field || IsCheckColumn(index.column())) return false;
  const int64_t id = IdAt(index.row());
  if (id == 0) return false;
  QString text = value.toString();
  refused_ = false;
  if (text == data(index, Qt::EditRole).toString()) return true;  // nothing was changed
  // Names keep their blanks; numbers lose them.
  QString posted = *field == goods::GoodsField::Name ? text : text.trimmed();
  if (goods::FieldInfo(*field).type == goods::GoodsFieldType::kReal) {
    // The edit form writes 0.5 as ".5"; take it back the same way.
    if (posted.startsWith('.') || posted.startsWith(','))
      posted.prepend('0');
    else if (posted.startsWith(QStringLiteral("-.")) || posted.startsWith(QStringLiteral("-,")))
      posted.insert(1, '0');
  }
  std::string error;
  bool ok = table_.SetText(id, *field, posted.toStdString(), &error);
  refused_ = !ok;
  if (!ok) {
    emit postFailed(QString::fromStdString(goods::GoodsTextUtf8(goods::GoodsText::kBadValue)) +
                    ": '" + text + "'");
  }
  // The edit may move the row (order, filter): not before the user leaves it.
  if (ok) Hold(index.row(), id);
  return ok;
}

// held_id_ is set before the signal goes out, so whatever the view then reads comes by ids_ and
// not by the table's new order. An id of 0 would mean no hold; both callers have turned it away.
void GoodsModel::Hold(int row, int64_t id) {
  held_id_ = id;
  DropCache();
  emit dataChanged(this->index(row, 0), this->index(row, kColumnCount - 1));
}

// A post may have started a hold between the queuing and this call; the Refresh that ends the hold
// then catches up instead.
void GoodsModel::CatchUp() {
  if (held_id_ == 0) Refresh();
}

void GoodsModel::Refresh() {
  held_id_ = 0;
  if (!table_.IsOpen()) {
    if (count_ != 0 || revision_ != table_.revision()) {
      beginResetModel();
      DropCache();
      count_ = 0;
      ids_.clear();
      revision_ = table_.revision();
      endResetModel();
    }
    return;
  }
  // Must run before the revision is compared, because the rebuild it may cause has to show in that
  // comparison.
  const int64_t n = table_.Count();  // rebuilds a stale active list
  const int count = static_cast<int>(std::min<int64_t>(n, INT_MAX));
  if (table_.revision() != revision_ || count != count_) {
    beginResetModel();
    DropCache();
    ids_ = table_.ActiveIds();
    // Taking the smaller number keeps every row below count_ backed by an entry in ids_.
    count_ = static_cast<int>(std::min<size_t>(ids_.size(), static_cast<size_t>(count)));
    revision_ = table_.revision();
    endResetModel();
    return;
  }
  // The list is the same but values may have changed, so the cached rows go while the view keeps
  // its selection and scroll position.
  DropCache();
  if (count_ > 0) emit dataChanged(index(0, 0), index(count_ - 1, kColumnCount - 1));
  emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

bool GoodsModel::Toggle(const QModelIndex& index) {
  if (!index.isValid() || !IsCheckColumn(index.column())) return false;
  const int64_t id = IdAt(index.row());
  if (id == 0) return false;
  std::string error;
  bool ok = table_.ToggleBool(id, *FieldOf(index.column()), &error);
  if (!ok) {
    emit postFailed(
        QString::fromStdString(goods::GoodsTextUtf8(goods::GoodsText::kError) + ": " + error));
    return false;
  }
  Hold(index.row(), id);
  return true;
}

int64_t GoodsModel::IdAt(int row) const {
  if (row < 0 || row >= count_ || static_cast<size_t>(row) >= ids_.size()) return 0;
  return ids_[static_cast<size_t>(row)];
}

// Searches the ids of the last reset one by one, so a record just inserted is found only after a
// Refresh.
int GoodsModel::RowOfId(int64_t id) const {
  auto it = std::find(ids_.begin(), ids_.end(), id);
  return it == ids_.end() ? -1 : static_cast<int>(it - ids_.begin());
}

}  // namespace k720::app
