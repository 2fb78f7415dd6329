#include "app/page_sheet.h"

#include <QPainter>
#include <QPalette>

namespace k720::app {

PageSheet::PageSheet(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
}

void PageSheet::setColor(const QColor& color) {
  color_ = color;
  update();
}

void PageSheet::paintEvent(QPaintEvent* event) {
  // The system's button face needs no painting of ours.
  if (color_ != palette().color(QPalette::Button)) {
    QPainter p(this);
    p.fillRect(rect(), color_);
  }
  QWidget::paintEvent(event);
}

}  // namespace k720::app
