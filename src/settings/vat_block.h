#pragma once
// VAT block: the tax record in force. Read-only for the user; the test mode's
// write setting sends new rates with set_taxes.
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class VatBlock {
 public:
  explicit VatBlock(BlockIo& io);

  VatRecord vat;
  bool cb_VATput = false;  // the write is allowed

  // Failures show in status panel 0 and the log, never in a box.
  int Read();
  // Does nothing unless cb_VATput. Sends the three flags and, by family, the
  // rates and names below; every rate sent must be a percentage 0..99.99, or
  // nothing goes out. Failures are logged.
  int Write();

  // What set_taxes carries (the model's TaxInput): VAT rate, levy rate and levy
  // name of rows 1-4; or the VAT rates of rows 1-4 and levy rate and name of rows 1-5.
  static int VatRowsWritten(int type);
  static int LevyRowsWritten(int type);

 private:
  BlockIo& io_;
};

}  // namespace k720::settings
