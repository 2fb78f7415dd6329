#pragma once
// Shows a grid column's texts as mask characters; the editor works on the real text.
#include <QStyledItemDelegate>

namespace k720::app {

class PasswordDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override;
};

}  // namespace k720::app
