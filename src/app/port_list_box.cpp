/*
 * Lists serial ports in a combo box and keeps each port's entry in the item data of its row, with
 * no separate list to hold in step. Fill writes that data, and the lookups read it back by row or
 * by COM number.
 */
#include "app/port_list_box.h"

#include <QAbstractItemView>
#include <algorithm>

#include "app/app_texts.h"
#include "app/qt_text.h"

namespace k720::app {

namespace {
// Starts above Qt::UserRole, which QComboBox itself uses for an item's ordinary user data.
enum Role { kNumber = Qt::UserRole + 1, kPath, kMapped, kDescription };
}  // namespace

PortListBox::PortListBox(QWidget* parent) : QComboBox(parent) {
  setObjectName("cbPort");
  setEditable(false);  // pick only
  // The rows are long; the closed list shows what fits, the open one all of it.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(12);
}

QString PortListBox::RowText(const link::PortEntry& e) {
  QString text = QStringLiteral("COM%1 — %2").arg(e.number).arg(QString::fromStdString(e.path));
  if (!e.description.empty())
    text += QStringLiteral(" (%1)").arg(QString::fromStdString(e.description));
  return text;
}

void PortListBox::Fill(const std::vector<link::PortEntry>& entries) {
  // The old selection goes with the rows, and the first row added becomes current. A caller that
  // wants to keep a port has to select it again, for instance through RowOfNumber.
  clear();
  for (const link::PortEntry& e : entries) {
    addItem(RowText(e));
    const int row = count() - 1;
    setItemData(row, e.number, kNumber);
    setItemData(row, QString::fromStdString(e.path), kPath);
    setItemData(row, e.mapped, kMapped);
    setItemData(row, QString::fromStdString(e.description), kDescription);
    setItemData(row, e.mapped ? RowText(e) : RowText(e) + "\n" + Q(txt::kPortProposed),
                Qt::ToolTipRole);
  }
  // Widens the open list to its longest row plus 24 pixels, whatever the width of the closed box.
  view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
}

int PortListBox::NumberAt(int row) const {
  if (row < 0 || row >= count()) return 0;
  QVariant n = itemData(row, kNumber);
  // A row without data is read from its text: "COM12 x" starts at index 3, gives 1, then 12, and
  // stops at the space. "7" gives 7, and text that starts with neither COM nor a digit gives 0.
  if (n.isValid()) return n.toInt();
  const QString t = itemText(row);
  int i = t.startsWith(QStringLiteral("COM")) ? 3 : 0, v = 0;
  for (; i < t.size() && t[i].isDigit(); ++i) v = v * 10 + t[i].digitValue();
  return v;
}

int PortListBox::RowOfNumber(int number) const {
  // Zero is NumberAt's answer for a row without a number, so it must not match one.
  if (number <= 0) return -1;
  for (int r = 0; r < count(); ++r)
    if (NumberAt(r) == number) return r;
  return -1;
}

std::optional<link::PortEntry> PortListBox::currentEntry() const {
  const int row = currentIndex();
  if (row < 0 || !itemData(row, kNumber).isValid()) return std::nullopt;
  link::PortEntry e;
  e.number = itemData(row, kNumber).toInt();
  e.path = itemData(row, kPath).toString().toStdString();
  e.mapped = itemData(row, kMapped).toBool();
  e.description = itemData(row, kDescription).toString().toStdString();
  return e;
}

void PortListBox::MarkCurrentMapped() {
  const int row = currentIndex();
  if (row < 0) return;
  setItemData(row, true, kMapped);
  // Replaces the tooltip with the row's text alone, dropping the second line that Fill adds to a
  // proposed number.
  setItemData(row, itemText(row), Qt::ToolTipRole);
}

QSize PortListBox::minimumSizeHint() const {
  // As narrow as the group lets it be; the row's text is clipped, not the group.
  QSize s = QComboBox::minimumSizeHint();
  s.setWidth(std::min(s.width(), 120));
  return s;
}

}  // namespace k720::app
