#pragma once
// Payment types block: the eight payment types of table 9 and the combined-payment
// permission (table 38). Rows 1 to 3 are shown only; rows 4 to 8 are written.
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class PaymentsBlock {
 public:
  explicit PaymentsBlock(BlockIo& io);

  PaymentsRecord payments;
  static constexpr int kRows = 8;
  static constexpr int kFirstWritten = 4;

  // The page's controls, row by row; the page files name them too.
  struct RowNames {
    const char *name, *pay, *refund, *in, *out, *factor, *divider;
  };
  static constexpr RowNames kRowNames[kRows] = {
      {"Paymnt1", "cb_payCash", "cb_refundcash", "cb_incash", "cb_outCash", "cashfactor",
       "cashdivider"},
      {"Paymnt2", "cb_paycheck", "cb_refundcheck", "cb_incheck", "cb_outCheck", "checkfactor",
       "checkdivider"},
      {"Paymnt3", "cb_payCredit", "cb_refundcredit", "cb_incredit", "cb_outCredit", "creditfactor",
       "creditdivider"},
      {"Paymnt4", "cb_payUs0", "cb_refundUs0", "cb_inUs0", "cb_outUs0", "Cardfactor",
       "Carddivider"},
      {"Paymnt5_us1", "cb_payUs1", "cb_refundUs1", "cb_inUs1", "cb_outUs1", "Us1factor",
       "Us1divider"},
      {"Paymnt6_us2", "cb_payUs2", "cb_refundUs2", "cb_inUs2", "cb_outUs2", "Us2factor",
       "Us2divider"},
      {"Paymnt7_us3", "cb_payUs3", "cb_refundUs3", "cb_inUs3", "cb_outUs3", "Us3factor",
       "Us3divider"},
      {"Paymnt8_us4", "cb_payUs4", "cb_refundUs4", "cb_inUs4", "cb_outUs4", "Us4factor",
       "Us4divider"},
  };

  // Failures show in status panel 0 and the log, never in a box.
  int Read();
  // A failing row skips the rows after it; the combined permission still goes out.
  int Write();

 private:
  BlockIo& io_;
};

}  // namespace k720::settings
