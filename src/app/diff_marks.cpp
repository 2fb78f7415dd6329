/*
 * Highlights the controls whose values differ from the register and takes a mark away when the
 * user edits its control. Mark() turns difference lines into page fields and marks a widget or a
 * grid cell, saving what it needs to undo that; Unmark() and UnmarkCell() put the look back. The
 * entries in widgets_ and cells_ are also the record of what is marked, and marking_ keeps the
 * class's own cell changes from counting as edits.
 */
#include "app/diff_marks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include "app/app_texts.h"
#include "app/qt_text.h"

namespace k720::app {

namespace {

constexpr char kMarkStyle[] = "background-color: #ffd27f;";
QColor MarkColour() {
  return QColor(0xff, 0xd2, 0x7f);
}

// "StringGrid3[5,2]" -> grid name, row 5, column 2; false for a plain control.
bool SplitCell(const std::string& name, QString& grid, int& row, int& column) {
  // In "StringGrid3[5,2]" the bracket is at 11 and the comma at 13, so the row is the one
  // character from 12. The column text is "2]", where stoi() stops at the bracket. A name without
  // a bracket makes both searches give npos.
  const size_t open = name.find('[');
  const size_t comma = name.find(',', open);
  if (open == std::string::npos || comma == std::string::npos) return false;
  grid = QString::fromStdString(name.substr(0, open));
  row = std::stoi(name.substr(open + 1, comma - open - 1));
  column = std::stoi(name.substr(comma + 1));
  return true;
}

}  // namespace

DiffMarks::DiffMarks(QWidget* page, profiles::ProfilePage which)
    : QObject(page), page_(page), which_(which) {
  Watch();
}

void DiffMarks::Watch() {
  // One watch per control for the page's life: a user edit takes its mark.
  std::map<QString, bool> grids;
  for (const profiles::FieldSpec& f : profiles::PageFields(which_)) {
    QString grid;
    int row = 0, column = 0;
    if (SplitCell(f.name, grid, row, column)) {
      // Many fields may share a grid, which needs only one connection; the map keeps each name
      // once.
      grids[grid] = true;
      continue;
    }
    QWidget* w = page_->findChild<QWidget*>(QString::fromStdString(f.name));
    if (!w) continue;
    // textEdited, clicked and activated come from user actions, so values set by code leave those
    // marks alone; a spin box's valueChanged comes for both.
    if (auto* e = qobject_cast<QLineEdit*>(w))
      connect(e, &QLineEdit::textEdited, this, [this, w] { Unmark(w); });
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      connect(b, &QAbstractButton::clicked, this, [this, w] { Unmark(w); });
    else if (auto* c = qobject_cast<QComboBox*>(w))
      connect(c, &QComboBox::activated, this, [this, w] { Unmark(w); });
    else if (auto* s = qobject_cast<QSpinBox*>(w))
      connect(s, &QSpinBox::valueChanged, this, [this, w] { Unmark(w); });
  }
  for (const auto& [name, _] : grids) {
    auto* g = page_->findChild<QTableWidget*>(name);
    if (!g) continue;
    connect(g, &QTableWidget::itemChanged, this, [this, g](QTableWidgetItem* item) {
      if (!marking_) UnmarkCell({g, item->row(), item->column()});
    });
  }
}

QString DiffMarks::Shown(const profiles::FieldSpec& field, QWidget* w,
                         const std::string& value) const {
  switch (field.kind) {
    case profiles::FieldKind::kPassword:
      return QStringLiteral("***");
    case profiles::FieldKind::kCheckOne:
      return Q(value == "1" ? txt::kCompareChecked : txt::kCompareUnchecked);
    case profiles::FieldKind::kCheckNotZero:
      return Q(value != "0" ? txt::kCompareChecked : txt::kCompareUnchecked);
    case profiles::FieldKind::kList:
      // A list value is a row index: "2" shows the third row's text, a negative number the text
      // for none. Other values, and grid cells, where w is null, show the raw value.
      if (auto* c = qobject_cast<QComboBox*>(w)) {
        bool ok = false;
        const int i = FromCp(value).toInt(&ok);
        if (ok && i >= 0 && i < c->count()) return c->itemText(i);
        if (ok && i < 0) return Q(txt::kCompareNone);
      }
      return FromCp(value);
    default:
      return FromCp(value);
  }
}

int DiffMarks::Mark(const std::vector<profiles::LineDifference>& diffs) {
  Clear();
  const std::vector<profiles::FieldSpec>& fields = profiles::PageFields(which_);
  for (const profiles::LineDifference& d : diffs) {
    if (d.line < 1 || d.line > fields.size()) continue;
    const profiles::FieldSpec& f = fields[d.line - 1];
    QString grid;
    int row = 0, column = 0;
    if (SplitCell(f.name, grid, row, column)) {
      // Names count rows from 1 but item() from 0: "[5,2]" marks item(4, 2). The column is used as
      // it stands.
      if (auto* g = page_->findChild<QTableWidget*>(grid))
        MarkCell(g, row - 1, column, Q(txt::kCompareInEcr) + Shown(f, nullptr, d.on_register));
      continue;
    }
    if (QWidget* w = page_->findChild<QWidget*>(QString::fromStdString(f.name)))
      MarkWidget(w, Q(txt::kCompareInEcr) + Shown(f, w, d.on_register));
  }
  return count();
}

void DiffMarks::MarkWidget(QWidget* w, const QString& tip) {
  // Marking twice would save the marked look as the one to restore.
  if (widgets_.count(w)) return;
  widgets_[w] = {w->toolTip(), w->styleSheet()};
  w->setProperty(kProperty, true);
  w->setToolTip(tip);
  w->setStyleSheet(w->styleSheet() + kMarkStyle);
}

void DiffMarks::MarkCell(QTableWidget* grid, int row, int column, const QString& tip) {
  QTableWidgetItem* item = grid->item(row, column);
  if (!item || cells_.count({grid, row, column})) return;
  // The item's setters emit itemChanged, which the handler from Watch() would otherwise take for
  // an edit and unmark the cell.
  marking_ = true;
  cells_[{grid, row, column}] = item->toolTip();
  item->setData(Qt::UserRole + 1, true);
  item->setBackground(MarkColour());
  item->setToolTip(tip);
  marking_ = false;
}

void DiffMarks::Unmark(QWidget* w) {
  auto it = widgets_.find(w);
  if (it == widgets_.end()) return;
  w->setProperty(kProperty, QVariant());
  w->setToolTip(it->second.tip);
  w->setStyleSheet(it->second.style);
  widgets_.erase(it);
}

void DiffMarks::UnmarkCell(const CellKey& key) {
  auto it = cells_.find(key);
  if (it == cells_.end()) return;
  const auto& [grid, row, column] = key;
  marking_ = true;
  // The grid may have lost the row since (fewer cashiers for another model).
  if (QTableWidgetItem* item = grid->item(row, column)) {
    item->setData(Qt::UserRole + 1, QVariant());
    item->setData(Qt::BackgroundRole, QVariant());
    item->setToolTip(it->second);
  }
  marking_ = false;
  // Must come last: Clear() passes a reference to the key inside this very entry, so key and the
  // names bound to it are invalid after the erase.
  cells_.erase(it);
}

void DiffMarks::Clear() {
  while (!widgets_.empty()) Unmark(widgets_.begin()->first);
  while (!cells_.empty()) UnmarkCell(cells_.begin()->first);
}

bool DiffMarks::CellMarked(const QTableWidget* grid, int row, int column) const {
  // The map's key holds a non-const pointer, hence the cast; the grid itself is not changed.
  return cells_.count({const_cast<QTableWidget*>(grid), row, column}) > 0;
}

}  // namespace k720::app
