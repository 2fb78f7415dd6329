/*
 * Wraps a page's content in a frameless, see-through scroll area that grows with the page but does
 * not squeeze the content below its size hint.
 */
#include "app/page_scroll_area.h"

#include <QVBoxLayout>

namespace k720::app {

namespace {
// Never smaller than its natural size: the area scrolls instead.
class NaturalSize : public QWidget {
 public:
  using QWidget::QWidget;
  QSize minimumSizeHint() const override { return sizeHint(); }
};
}  // namespace

PageScrollArea::PageScrollArea(const QString& name, QWidget* content, QWidget* parent)
    : QScrollArea(parent) {
  setObjectName(name);
  setFrameShape(QFrame::NoFrame);
  // Lets the holder fill a larger viewport; in a smaller one it stops at its minimumSizeHint and
  // the scroll bars take over.
  setWidgetResizable(true);
  auto* holder = new NaturalSize;
  holder->setObjectName(name + QStringLiteral("_content"));
  auto* lay = new QVBoxLayout(holder);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(content);
  setWidget(holder);
  // Must follow setWidget, which turns the holder's autoFillBackground on.
  viewport()->setAutoFillBackground(false);
  holder->setAutoFillBackground(false);
}

}  // namespace k720::app
