/*
 * Builds a block's frame and keeps its look in step with the selection box. A toggle, by the user
 * or through setSelected(), runs Apply() first and then emits selectionChanged, so listeners find
 * the inner group already updated. Resizing places the box over the caption's leading blanks.
 */
#include "app/block_frame.h"

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/page_sheet.h"

namespace k720::app {

BlockFrame::BlockFrame(const QString& outer, const QString& check, const QString& inner,
                       const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {
  setObjectName(outer);
  check_ = new QCheckBox(this);
  check_->setObjectName(check);
  inner_ = new QGroupBox(this);
  inner_->setObjectName(inner);
  inner_->setAutoFillBackground(true);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->addWidget(inner_);
  connect(check_, &QCheckBox::toggled, this, [this](bool on) {
    Apply(on);
    emit selectionChanged(on);
  });
  // A new box is unticked and has sent no signal yet, so the cleared look is set by hand.
  Apply(false);
}

bool BlockFrame::selected() const {
  return check_->isChecked();
}

void BlockFrame::setSelected(bool on) {
  // setChecked() with an unchanged value emits nothing, so the look is refreshed directly here,
  // without selectionChanged.
  if (check_->isChecked() == on)
    Apply(on);
  else
    check_->setChecked(on);
}

QRect BlockFrame::LabelRect() const {
  QStyleOptionGroupBox opt;
  initStyleOption(&opt);
  return style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, this);
}

int BlockFrame::BlanksWidth() const {
  const QString t = title();
  qsizetype n = 0;
  while (n < t.size() && t[n] == QLatin1Char(' ')) ++n;
  return fontMetrics().horizontalAdvance(t.left(n));
}

int BlockFrame::captionTextLeft() const {
  return LabelRect().left() + BlanksWidth();
}

void BlockFrame::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  // Over the blanks at the caption's start, clear of its first letter.
  const QRect label = LabelRect();
  const QSize box = check_->sizeHint();
  // Centres the box in the blanks: 20 px of blanks and a 14 px box give an offset of 3. A box
  // wider than the blanks starts at the label's left edge.
  const int x = label.left() + std::max(0, (BlanksWidth() - box.width()) / 2);
  const int y = std::max(0, label.top() + (label.height() - box.height()) / 2);
  check_->setGeometry(x, y, box.width(), box.height());
  check_->raise();
}

void BlockFrame::Apply(bool on) {
  inner_->setEnabled(on);
  QPalette pal = inner_->palette();
  pal.setColor(QPalette::Window, on ? palette().color(QPalette::Base) : kPanelColor);
  QColor text = on ? palette().color(QPalette::WindowText) : QColor(Qt::gray);
  // The disabled group needs its colours too, because a cleared block is shown in that state.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::WindowText, text);
    pal.setColor(group, QPalette::Text, text);
  }
  inner_->setPalette(pal);
}

}  // namespace k720::app
