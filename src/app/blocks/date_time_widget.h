#pragma once
// "     Дата і час": the register's clock, the PC-clock timer and the service date.
#include "app/block_frame.h"
#include "settings/date_time_block.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;
class QTimer;

namespace k720::app {

class DateTimeWidget : public BlockFrame {
  Q_OBJECT

 public:
  DateTimeWidget(settings::DateTimeBlock& block, QWidget* parent = nullptr);

  void Load();   // record -> controls
  void Store();  // controls -> record

  QDateEdit* DateTimePicker1;
  QTimeEdit* DateTimePicker3;
  QCheckBox* cb_timer;
  QCheckBox* cb_dateset;
  QCheckBox* cb_timeset;
  QLineEdit* SrvDate;
  QTimer* timer;  // copies the PC's time into the time picker while cb_timer is ticked

 private:
  settings::DateTimeBlock& block_;
};

}  // namespace k720::app
