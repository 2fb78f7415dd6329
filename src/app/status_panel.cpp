/*
 * Gives the label a preferred and a least width that do not depend on its text, while the height
 * still comes from QLabel.
 */
#include "app/status_panel.h"

namespace k720::app {

StatusPanel::StatusPanel(const QString& name, QWidget* parent) : QLabel(parent) {
  setObjectName(name);
  setFrameShape(QFrame::StyledPanel);
  setMaximumWidth(kWidth);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize StatusPanel::sizeHint() const {
  return {kWidth, QLabel::sizeHint().height()};
}

QSize StatusPanel::minimumSizeHint() const {
  return {kMinimumWidth, QLabel::minimumSizeHint().height()};
}

}  // namespace k720::app
