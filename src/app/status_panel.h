#pragma once
// A panel of the status bar: 600 pixels wide where the window has room, and
// narrower (its text cut at the right) where it has not, so that the panels
// never hold the window wider than the screen.
#include <QLabel>

namespace k720::app {

class StatusPanel : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kWidth = 600;
  static constexpr int kMinimumWidth = 120;

  explicit StatusPanel(const QString& name, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

}  // namespace k720::app
