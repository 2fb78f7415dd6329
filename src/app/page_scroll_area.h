#pragma once
// The part of a page below its button bar: it keeps its natural size and
// scrolls where the page is smaller, so that no block is squeezed or cut and
// every control can be reached. Transparent, so the page's colour shows.
#include <QScrollArea>

namespace k720::app {

class PageScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  // content: the widget to show (the area holds it).
  PageScrollArea(const QString& name, QWidget* content, QWidget* parent = nullptr);
};

}  // namespace k720::app
