#pragma once
// "Діапазон вводу": the first and last value of a range, and in mode "x3" the
// goods options of the X3 report. Made for each use.
#include <QDialog>

#include "app/report_dialogs.h"

class QCheckBox;
class QLineEdit;

namespace k720::app {

class RangeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit RangeDialog(const RangeRequest& request, QWidget* parent = nullptr);

  // What the dialog ended with: the texts and flags on "Виконати", empty
  // texts and no confirmation otherwise.
  RangeAnswer answer() const { return answer_; }

  QLineEdit* BarStart;
  QLineEdit* BarEnd;
  QWidget* PanX3;
  QCheckBox* cb_x3name;
  QCheckBox* cb_x3barcode;
  QCheckBox* cb_x3qty;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Confirm();
  RangeAnswer answer_;
};

}  // namespace k720::app
