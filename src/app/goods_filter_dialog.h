#pragma once
// The input box of the goods page: a caption, a prompt and one line of text,
// with OK and Cancel. It asks for the filter expression ("Встановити
// фільтр") and for the values of the column commands.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace k720::app {

class GoodsFilterDialog : public QDialog {
  Q_OBJECT

 public:
  GoodsFilterDialog(const QString& caption, const QString& prompt, const QString& text,
                    QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);

 private:
  QLabel* prompt_ = nullptr;
  QLineEdit* edit_ = nullptr;
};

}  // namespace k720::app
