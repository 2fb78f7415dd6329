#pragma once
// "Запис товарів в ЕККА": add or update by code, or overwrite the register's
// base from a position. Made for each use.
#include <QDialog>

#include "app/report_dialogs.h"

class QRadioButton;
class QSpinBox;

namespace k720::app {

class WriteGoodsDialog : public QDialog {
  Q_OBJECT

 public:
  // prepared: PreparedCount, shown in the caption.
  explicit WriteGoodsDialog(int prepared, QWidget* parent = nullptr);

  // Valid after "Виконати".
  WriteGoodsAnswer answer() const;

  QRadioButton* rb_addupdate;
  QRadioButton* rb_writebase;
  QSpinBox* SpinEdit1;
};

}  // namespace k720::app
