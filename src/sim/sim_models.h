#pragma once
// What the model type decides on the register's side.
#include <string>

#include "link/frame.h"

namespace k720::sim {

class SimModel {
 public:
  explicit SimModel(int type) : type_(type) {}
  int type() const { return type_; }
  bool known() const { return type_ >= 1 && type_ <= 11; }
  // Types outside the table speak the long family, so that the PC can hear them.
  link::FrameFamily family() const;
  // The identification text of the model table (blanks inside count), or a name of no model.
  std::string Name() const;
  int CashierCount() const;  // 8, or 32 for types 7-8
  int MaxGoods() const;
  // Types 7-11 (and unknown ones) keep the longer fiscal records.
  bool LongRecords() const;
  // Types 7-8 put the no-data marker one byte later.
  bool LateNoDataMarker() const { return type_ == 7 || type_ == 8; }
  // Fiscal-memory table 5 (personalisation).
  bool HasPersonalisation() const;
  // The status answer's longer layout.
  bool LongStatus() const { return type_ == 2 || type_ >= 4; }

 private:
  int type_;
};

}  // namespace k720::sim
