#pragma once
// A page of the page control that paints its own background colour
// (the panel colour RGB 220,220,220 unless told otherwise).
#include <QColor>
#include <QWidget>

namespace k720::app {

inline const QColor kPanelColor(220, 220, 220);

class PageSheet : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor)

 public:
  explicit PageSheet(const QString& name, QWidget* parent = nullptr);
  QColor color() const { return color_; }
  void setColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_ = kPanelColor;
};

}  // namespace k720::app
