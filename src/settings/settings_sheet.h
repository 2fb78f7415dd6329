#pragma once
// The settings page's blocks, in the order the page runs them.
#include "link/interpreter.h"
#include "settings/block_io.h"
#include "settings/block_page.h"
#include "settings/cashiers_block.h"
#include "settings/date_time_block.h"
#include "settings/departments_block.h"
#include "settings/disc_surch_block.h"
#include "settings/passwords_block.h"
#include "settings/payments_block.h"
#include "settings/vat_block.h"

namespace k720::settings {

class SettingsSheet {
 public:
  // Page order; also the indices of page.
  enum Block { kDatTim, kSurDisc, kPayments, kCashrs, kDepartments, kTax, kPwd, kBlockCount };

  explicit SettingsSheet(link::Interpreter& interp);
  SettingsSheet(const SettingsSheet&) = delete;
  SettingsSheet& operator=(const SettingsSheet&) = delete;

  BlockIo io;
  DateTimeBlock dattim;
  DiscSurchBlock surdisc;
  PaymentsBlock payments;
  CashiersBlock cashiers;
  DepartmentsBlock departments;
  VatBlock tax;  // read by the page, never written by it
  PasswordsBlock pwd;
  BlockPage page;

  // The cashiers block as the page runs it: the count, then names and passwords.
  int ReadCashiers();
  int WriteCashiers();
};

}  // namespace k720::settings
