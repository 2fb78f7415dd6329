#pragma once
// What the register books and journals as receipts and cash move: the sales commands tell it
// each step as it happens, and it adds the journal record, and the figures once a receipt closes.
// Also what the status word says of the books. Holds nothing itself; made where it is needed.
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/register_state.h"
#include "sim/report_books.h"

namespace k720::sim {

class Bookkeeping {
 public:
  explicit Bookkeeping(RegisterState& state) : state_(state) {}

  // --- receipts and cash, in the order they happen ---
  void ReceiptOpened();
  // After the line joined the receipt.
  void SaleAdded(const Receipt::Line& line, std::string_view goods_record);
  // `amount` as the receipt total moved: negative for a discount.
  void Adjusted(unsigned type, int64_t value, int64_t amount);
  void Paid(int type, int64_t amount);
  // The receipt is paid: its number taken, its lines and payments still there.
  void ReceiptClosed();
  // Before the receipt is emptied.
  void ReceiptCancelled();
  void Commented(unsigned attribute, std::string_view text);
  void CashMoved(unsigned type, int64_t amount);
  void CashierRegistered(int cashier);
  void ReceiptCopyPrinted();
  // A report printed or executed ("OC" kind); `number` is the Z report it counts under.
  void ReportMade(unsigned kind, int number);

  // --- what the books say ---
  ReportBooks::Rates Rates() const;
  // The status word's report and data flags: bits 0-3 data for X2, X3, X5, X6; bit 4 daily
  // figures; bit 5 journal records; bit 6 the shift is over 24 hours old; bit 7 fiscal memory
  // nearly full.
  unsigned ReportFlags() const;
  // A Z report has waited more than 72 hours for the tax service ("ZT"): the register blocks.
  bool TransferOverdue() const;
  // Z reports not yet handed to the tax service.
  int UnsentReports() const;

  // Seconds since 1.1.2000 of a packed date and time.
  static int64_t Seconds(uint16_t packed_date, uint16_t packed_time);
  int64_t Now() const;
  // The packed date and time of a daily record (fiscal-memory table 3).
  void DailyMoment(std::string_view record, uint16_t* date, uint16_t* time) const;

 private:
  int32_t OpenNumber() const { return state_.shift().receipt_number + 1; }
  // Packed date and time of now, four bytes.
  std::string Stamp() const;
  void Journal(unsigned char kind, std::string payload, int32_t receipt = 0);

  RegisterState& state_;
};

}  // namespace k720::sim
