#pragma once
// "Параметри зчитування електронного журналу" (TEJ_flags): the whole journal,
// or receipts or records from a first to a last number, with names, barcodes
// or receipts only. Made for each use.
#include <QDialog>

#include "app/report_dialogs.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace k720::app {

class JournalDialog : public QDialog {
  Q_OBJECT

 public:
  explicit JournalDialog(QWidget* parent = nullptr);

  // Valid after "Виконати".
  JournalAnswer answer() const;

  QRadioButton* rb_whole;
  QRadioButton* rb_receipts;
  QRadioButton* rb_records;
  QWidget* pn_numbers;
  QLabel* lb_mode;
  QSpinBox* spe_first;
  QSpinBox* spe_last;
  QCheckBox* cb_onlyrcpt;
  QCheckBox* cb_names;
  QCheckBox* cb_barcodes;

 private:
  void ModeChosen();
};

}  // namespace k720::app
