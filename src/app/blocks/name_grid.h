#pragma once
// The cashiers' and departments' grid: row numbers in column 0 (read-only),
// texts edited in place, every edited cell cut to its first 24 characters.
#include <QTableWidget>

namespace k720::app {

class NameGrid : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxChars = 24;

  // titles: the columns after the number column; widths: every column's width.
  NameGrid(const QString& name, const QStringList& titles, const QList<int>& widths,
           QWidget* parent = nullptr);

  // Rows 1..n, numbered; texts kept where the rows stay.
  void SetRows(int n);
  QString Cell(int row, int column) const;  // row from 0, column from 1
  void SetCell(int row, int column, const QString& text);

 private:
  bool filling_ = false;
};

}  // namespace k720::app
