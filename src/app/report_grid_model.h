#pragma once
// The report grid as a table model: row 0 of the grid is the header, rows 1..
// are the model's rows. Cells are edited in place into the grid.
#include <QAbstractTableModel>

#include "reports/report_grid.h"

namespace k720::app {

class ReportGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ReportGridModel(reports::ReportGrid& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The grid changed as a whole.
  void Reset();

 private:
  reports::ReportGrid& grid_;
};

}  // namespace k720::app
