/*
 * Keeps a table of numbered rows whose texts are edited in place, and cuts an edited text that is
 * too long. Changes by the user and by the code arrive through the same itemChanged signal, so
 * SetRows and SetCell raise filling_ while they work and the handler then does nothing.
 */
#include "app/blocks/name_grid.h"

#include <QHeaderView>

namespace k720::app {

NameGrid::NameGrid(const QString& name, const QStringList& titles, const QList<int>& widths,
                   QWidget* parent)
    : QTableWidget(0, 1 + titles.size(), parent) {
  setObjectName(name);
  setHorizontalHeaderLabels(QStringList{QString()} + titles);
  verticalHeader()->hide();
  for (int c = 0; c < widths.size() && c < columnCount(); ++c) setColumnWidth(c, widths[c]);
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_ || item->column() == 0) return;
    // setText raises itemChanged again from inside this handler; the nested call finds 24
    // characters, not more, and ends there.
    if (item->text().size() > kMaxChars) item->setText(item->text().left(kMaxChars));
  });
}

void NameGrid::SetRows(int n) {
  filling_ = true;
  const int old = rowCount();
  setRowCount(n);
  // Only added rows get new items: growing from 3 to 5 creates rows 3 and 4.
  for (int r = old; r < n; ++r) {
    auto* number = new QTableWidgetItem(QString::number(r + 1));
    number->setFlags(number->flags() & ~Qt::ItemIsEditable);
    setItem(r, 0, number);
    for (int c = 1; c < columnCount(); ++c) setItem(r, c, new QTableWidgetItem);
  }
  filling_ = false;
}

QString NameGrid::Cell(int row, int column) const {
  const QTableWidgetItem* i = item(row, column);
  return i ? i->text() : QString();
}

// A row out of range is ignored, and text set here is not cut to kMaxChars.
void NameGrid::SetCell(int row, int column, const QString& text) {
  if (row < 0 || row >= rowCount()) return;
  filling_ = true;
  if (QTableWidgetItem* i = item(row, column))
    i->setText(text);
  else
    setItem(row, column, new QTableWidgetItem(text));
  filling_ = false;
}

}  // namespace k720::app
