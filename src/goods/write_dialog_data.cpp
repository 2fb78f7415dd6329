/*
 * Holds the write dialog's choice and its outcome. Execute confirms and Exit cancels, so
 * DialogConfirmed has to be read before the other fields.
 */
#include "goods/write_dialog_data.h"

#include <algorithm>

#include "goods/goods_ops_texts.h"

namespace k720::goods {

std::string WriteDialogData::Caption() const {
  return OpsTextOf(OpsText::kWriteDialogTitle) + ". " + OpsTextOf(OpsText::kQuantity) + ": " +
         std::to_string(PreparedCount);
}

void WriteDialogData::Create() {
  WriteAddUpdate = true;
}

void WriteDialogData::Execute(bool base_write, int32_t position) {
  DialogConfirmed = true;
  if (base_write) {
    // An out-of-range position is pulled to the nearest limit: -5 gives 0, 1000000 gives 999999.
    WriteOffset = std::clamp<int32_t>(position, 0, kMaxOffset);
    WriteAddUpdate = false;
  } else {
    WriteOffset = 0;
    WriteAddUpdate = true;
  }
}

void WriteDialogData::Exit() {
  DialogConfirmed = false;
  WriteAddUpdate = true;
}

}  // namespace k720::goods
