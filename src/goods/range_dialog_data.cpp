/*
 * Keeps the range dialog's state: Show turns the incoming mode into a look, Execute or Cancel
 * records the outcome.
 */
#include "goods/range_dialog_data.h"

namespace k720::goods {

RangeDialogData::Look RangeDialogData::Show() {
  Look look;
  if (RangeMode == "x3p" || RangeMode == "z3" || RangeMode == "gds") {
    look.digits_only = true;
    look.max_length = 6;
  } else if (RangeMode == "x3") {
    look.options_row = true;
    look.digits_only = true;
    look.max_length = 6;
    RangeMode.clear();
  }
  return look;
}

void RangeDialogData::Execute(const std::string& start, const std::string& end, bool name,
                              bool barcode, bool quantity) {
  RangeFirst = start;
  RangeLast = end;
  // One bit per option: name 1, barcode 2, quantity 4. Name with quantity gives "5", no option
  // gives "0".
  RangeMode = std::to_string(4 * quantity + 2 * barcode + 1 * name);
  DialogConfirmed = true;
}

void RangeDialogData::Cancel() {
  RangeFirst.clear();
  RangeLast.clear();
  DialogConfirmed = false;
}

}  // namespace k720::goods
