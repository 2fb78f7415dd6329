/*
 * Serves a ReportGrid to Qt's views without storing cells itself: model row r is grid row r + 1,
 * since grid row 0 supplies the horizontal header, and edits go straight back into the grid.
 */
#include "app/report_grid_model.h"

namespace k720::app {

ReportGridModel::ReportGridModel(reports::ReportGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int ReportGridModel::rowCount(const QModelIndex& parent) const {
  // The header row is not counted, so a grid of 5 rows gives 4. A valid parent is a cell, and the
  // cells of a flat table have no children.
  return parent.isValid() ? 0 : grid_.RowCount() - 1;
}

int ReportGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant ReportGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return QString::fromStdString(grid_.Cell(index.column(), index.row() + 1));
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return QString::fromStdString(grid_.Cell(section, 0));
  return {};
}

Qt::ItemFlags ReportGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ReportGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  grid_.SetCell(index.column(), index.row() + 1, value.toString().toStdString());
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

void ReportGridModel::Reset() {
  // The begin and end pair makes attached views drop their indexes and ask for everything again.
  beginResetModel();
  endResetModel();
}

}  // namespace k720::app
