#pragma once
// Payment types block: the eight payment types of table 9 and the combined-payment
// permission (table 38). Rows 1 to 3 are shown only; rows 4 to 8 are written.
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720 {

class PaymentsBlock {
 public:
  explicit PaymentsBlock(BlockIo& io);

  PaymentsRecord payments;
  static constexpr int kRows = 8;
  static constexpr int kFirstWritten = 4;

  // Failures show in status panel 0 and the log, never in a box.
  int Read();
  // A failing row skips the rows after it; the combined permission still goes out.
  int Write();

 private:
  BlockIo& io_;
};

}  // namespace k720
