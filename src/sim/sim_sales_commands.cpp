/*
 * Runs the sales side of the register: receipts, payments, money in and out of the drawer, and
 * cashier sign-on. A receipt is opened by Open or by the first Sale, may be adjusted, and is
 * settled by Pay, which calls CloseReceipt once nothing is due; Cancel drops it instead. Receipt,
 * drawer sums, goods quantities and dirty flags live in the shared RegisterState. Handlers finish
 * their checks before changing it, so a Nak leaves it as it was.
 */
#include "sim/sim_sales_commands.h"

#include <algorithm>

#include "sim/bookkeeping.h"
#include "sim/le_bytes.h"
#include "sim/register_codes.h"

namespace k720::sim {

namespace {
// The largest sum a five-byte amount carries.
constexpr int64_t kMaxSum = 1099511627775LL;

// Goods additional-information bits.
constexpr unsigned kWeighed = 0x08;
constexpr unsigned kSaleDisabled = 0x10;
constexpr unsigned kRecountDisabled = 0x20;
}  // namespace

bool SalesCommands::Execute(std::string_view code, std::string_view args, SimAnswer* answer) {
  if (code == "O8")
    *answer = Open(args);
  else if (code == "O1")
    *answer = Sale(args);
  else if (code == "O3")
    *answer = Adjust(args);
  else if (code == "O2")
    *answer = Pay(args);
  else if (code == "O4")
    *answer = Cancel(args);
  else if (code == "O5")
    *answer = Comment(args);
  else if (code == "O6")
    *answer = InOut(args);
  else if (code == "OB")
    *answer = Cashier(args);
  else if (code == "PS") {
    if (int rc = ArgsSizeCode(args, 0))
      *answer = SimAnswer::Nak(rc);
    else if (!state_.receipt().open())
      *answer = SimAnswer::Nak(kRcForbidden);
    else {
      std::string p;
      PutLe(p, static_cast<uint64_t>(state_.receipt().Total()), 8);
      *answer = SimAnswer::Ack(p);
    }
  } else if (code == "70" && args.size() == 1 && args[0] == 1) {
    *answer = CashSums();
  } else {
    return false;
  }
  return true;
}

// The first receipt after a Z1 report also starts the shift, with the next shift number and the
// present time, which the closing record later takes over. receipts_before_shift is set before
// this receipt is counted, so it belongs to the new shift. Both callers have checked that a
// cashier is signed on.
void SalesCommands::OpenReceipt(bool is_return) {
  ShiftState& shift = state_.shift();
  if (!shift.shift_open) {
    RegisterClock::Moment now = state_.clock().Now();
    shift.shift_open = true;
    ++shift.shift_number;
    shift.shift_start_date = RegisterClock::PackDate(now);
    shift.shift_start_time = RegisterClock::PackTime(now);
    shift.receipts_before_shift = shift.receipt_number;
  }
  state_.receipt().Open(is_return);
  Bookkeeping(state_).ReceiptOpened();
  state_.MarkDirty(RegisterState::kRegister);
}

SimAnswer SalesCommands::Open(std::string_view args) {
  if (int rc = ArgsSizeCode(args, 1)) return SimAnswer::Nak(rc);
  const unsigned type = static_cast<unsigned char>(args[0]);
  if (type > 1) return SimAnswer::Nak(kRcBadParam);
  if (state_.shift().cashier == 0) return SimAnswer::Nak(kRcNoCashier);
  if (state_.receipt().open()) return SimAnswer::Nak(kRcForbidden);
  OpenReceipt(type == 1);
  return SimAnswer::Ack();
}

// Sells by goods code or barcode, opening a sales receipt if none is open. The checks, sum limit
// included, run before OpenReceipt and the quantity change, so a refused line neither opens a
// receipt nor moves stock.
SimAnswer SalesCommands::Sale(std::string_view args) {
  if (args.empty()) return SimAnswer::Nak(kRcNotEnoughData);
  const unsigned flags = static_cast<unsigned char>(args[0]);
  const bool by_barcode = flags & 2;
  // Flags, quantity and key make 9 bytes with a goods code or 13 with a barcode; four more carry a
  // price used in place of the goods record's.
  const size_t base = 1 + 4 + (by_barcode ? 8 : 4);
  if (args.size() < base) return SimAnswer::Nak(kRcNotEnoughData);
  if (args.size() != base && args.size() != base + 4) return SimAnswer::Nak(kRcTooMuchData);
  const int64_t quantity = GetLeSigned(args, 1, 4);
  const bool price_given = args.size() == base + 4;
  const int64_t given_price = price_given ? GetLeSigned(args, base, 4) : 0;

  Receipt& receipt = state_.receipt();
  if (state_.shift().cashier == 0) return SimAnswer::Nak(kRcNoCashier);
  if (receipt.state() == Receipt::State::kPaying) return SimAnswer::Nak(kRcForbidden);
  if (quantity < 0) return SimAnswer::Nak(kRcNegativeQty);
  if (quantity == 0) return SimAnswer::Nak(kRcBadParam);

  GoodsBase& goods = state_.goods();
  const std::string* rec = nullptr;
  if (by_barcode) {
    rec = goods.FindBarcode(GetLeSigned(args, 5, 8));
    if (!rec) return SimAnswer::Nak(kRcBadBarcode);
  } else {
    rec = goods.FindCode(static_cast<int32_t>(GetLeSigned(args, 5, 4)));
    if (!rec) return SimAnswer::Nak(kRcBadCode);
  }
  const unsigned addinf = GoodsBase::Addinf(*rec);
  if (addinf & kSaleDisabled) return SimAnswer::Nak(kRcSaleForbidden);
  // Quantities are in thousandths, so goods not marked as weighed must come in whole units: 2000
  // passes, 1500 is refused.
  if (!(addinf & kWeighed) && quantity % 1000 != 0) return SimAnswer::Nak(kRcNotWeighed);
  const int64_t price = price_given ? given_price : GoodsBase::Price(*rec);
  if (price <= 0 || price > 99999999) return SimAnswer::Nak(kRcBadPrice);
  // Rounds to the nearest unit: price 1999 and quantity 250 give (499750 + 500) / 1000 = 500. The
  // price limit above keeps the product within int64_t.
  const int64_t sum = (price * quantity + 500) / 1000;
  const int64_t total = (receipt.open() ? receipt.Total() : 0) + sum;
  const int64_t limit = state_.tables().ReceiptLimit();
  if (total > kMaxSum || (limit > 0 && total > limit)) return SimAnswer::Nak(kRcReceiptOverflow);

  if (!receipt.open()) OpenReceipt(false);
  Receipt::Line line;
  line.code = GoodsBase::Code(*rec);
  line.quantity = static_cast<int32_t>(quantity);
  line.price = static_cast<int32_t>(price);
  line.sum = sum;
  // Kept with the line because Cancel must put back just the lines that moved stock, even if the
  // goods or table settings change in between.
  line.counted = !(addinf & kRecountDisabled) && !state_.tables().RecountDisabled();
  if (line.counted) {
    goods.AddQuantity(line.code, receipt.is_return() ? quantity : -quantity);
    state_.MarkDirty(RegisterState::kGoods);
  }
  receipt.AddLine(line);
  Bookkeeping(state_).SaleAdded(line, *rec);
  state_.MarkDirty(RegisterState::kRegister);
  // The answer: the line's number in the receipt and its sum.
  std::string p(1, static_cast<char>(std::min<size_t>(receipt.lines().size(), 255)));
  PutLe(p, static_cast<uint64_t>(sum), 8);
  return SimAnswer::Ack(p);
}

// Works from the receipt's total, not from a single line, and only while the receipt is selling
// and has lines. Receipt::Adjust gets a signed amount, negative for a discount.
SimAnswer SalesCommands::Adjust(std::string_view args) {
  if (int rc = ArgsSizeCode(args, 6)) return SimAnswer::Nak(rc);
  Receipt& receipt = state_.receipt();
  if (receipt.state() != Receipt::State::kSelling || receipt.lines().empty())
    return SimAnswer::Nak(kRcForbidden);
  // Bit 0: discount (else surcharge); bit 1: the amount is a percentage in hundredths.
  const unsigned type = static_cast<unsigned char>(args[0]);
  const bool discount = type & 1;
  const bool percent = type & 2;
  if (type > 3) return SimAnswer::Nak(kRcBadParam);
  if (discount ? !state_.tables().DiscountAllowed() : !state_.tables().SurchargeAllowed())
    return SimAnswer::Nak(kRcDiscountForbidden);
  int64_t value = static_cast<int64_t>(GetLe(args, 1, 5));
  if (value == 0) {
    // No amount: the fixed value of table 6.
    SimAnswer fixed = state_.tables().Read(6, discount ? 2 : 1);
    value = static_cast<int64_t>(GetLe(fixed.payload, 0, 4));
  }
  if (percent && value > 9999) return SimAnswer::Nak(kRcBadParam);
  const int64_t total = receipt.Total();
  // With the value in hundredths of a percent, 500 on a total of 1999 gives (999500 + 5000) /
  // 10000 = 100.
  int64_t amount = percent ? (total * value + 5000) / 10000 : value;
  // This also refuses a percentage that rounds to nothing, such as value 500 on a total of 4.
  if (amount == 0) return SimAnswer::Nak(kRcBadParam);
  if (discount && amount > total) return SimAnswer::Nak(kRcNegativeSum);
  if (!discount && total + amount > kMaxSum) return SimAnswer::Nak(kRcReceiptOverflow);
  receipt.Adjust(discount ? -amount : amount);
  Bookkeeping(state_).Adjusted(type, value, discount ? -amount : amount);
  state_.MarkDirty(RegisterState::kRegister);
  return SimAnswer::Ack();
}

// Adds one payment; a receipt may take several until nothing is due. The drawer sums move in
// CloseReceipt, so a part-paid receipt has not touched them yet.
SimAnswer SalesCommands::Pay(std::string_view args) {
  if (args.empty()) return SimAnswer::Nak(kRcNotEnoughData);
  const unsigned raw_type = static_cast<unsigned char>(args[0]);
  // Types 7-11 may add a document number: type + 128, amount, i4 number, four zero bytes.
  const size_t want = raw_type >= 128 ? 14 : 6;
  if (int rc = ArgsSizeCode(args, want)) return SimAnswer::Nak(rc);
  const int type = static_cast<int>(raw_type & 0x7F);
  if (type >= 8) return SimAnswer::Nak(kRcBadPayment);
  Receipt& receipt = state_.receipt();
  if (!receipt.open()) return SimAnswer::Nak(kRcForbidden);
  const SettingsTables& tables = state_.tables();
  if (receipt.is_return() ? !tables.RefundEnabled(type) : !tables.PaymentEnabled(type))
    return SimAnswer::Nak(kRcBadPayment);
  // Without combined payment, further payments of the same type still pass; a second type is
  // refused.
  if (!tables.CombinedPayment())
    for (const auto& p : receipt.payments())
      if (p.first != type) return SimAnswer::Nak(kRcCombinedForbidden);
  const int64_t due = receipt.Total() - receipt.Paid();
  int64_t amount = static_cast<int64_t>(GetLe(args, 1, 5));
  if (amount == 0) amount = due;  // no amount: exactly what is due
  // Only cash gives change.
  if (type != 0 && amount > due) return SimAnswer::Nak(kRcBadParam);
  if (receipt.is_return() && amount > due) return SimAnswer::Nak(kRcBadParam);
  if (receipt.is_return() && state_.shift().cash[type] < amount) return SimAnswer::Nak(kRcNoChange);
  receipt.AddPayment(type, amount);
  Bookkeeping(state_).Paid(type, amount);
  // Taken before CloseReceipt, which clears the receipt. With 1500 due and 2000 paid in cash it is
  // -500, and CloseReceipt adds 2000 to the drawer and takes 500 back out.
  const int64_t balance = receipt.Total() - receipt.Paid();
  if (balance <= 0) CloseReceipt();
  state_.MarkDirty(RegisterState::kRegister);
  // Still due while positive; after the receipt closed, zero or minus the change.
  std::string p;
  PutLe(p, static_cast<uint64_t>(balance), 8);
  return SimAnswer::Ack(p);
}

// Moves the payments into the drawer sums and raises the counters. A return uses sign -1, so its
// payments leave the drawer. ReceiptClosed runs after the counters and before Clear, while the
// receipt still holds its lines and payments. Marking the state dirty is left to Pay.
void SalesCommands::CloseReceipt() {
  Receipt& receipt = state_.receipt();
  ShiftState& shift = state_.shift();
  const int sign = receipt.is_return() ? -1 : 1;
  for (const auto& p : receipt.payments()) shift.cash[p.first] += sign * p.second;
  const int64_t change = receipt.Paid() - receipt.Total();
  if (change > 0) shift.cash[0] -= sign * change;
  ++shift.receipt_number;
  if (receipt.is_return())
    ++shift.return_receipts;
  else
    ++shift.sales_receipts;
  Bookkeeping(state_).ReceiptClosed();
  receipt.Clear();
}

// Undoes the stock moves line by line with the sign opposite to Sale's. Drawer sums and the
// receipt number need no undoing, since a receipt reaches them in CloseReceipt.
SimAnswer SalesCommands::Cancel(std::string_view args) {
  if (int rc = ArgsSizeCode(args, 0)) return SimAnswer::Nak(rc);
  Receipt& receipt = state_.receipt();
  if (!receipt.open()) return SimAnswer::Nak(kRcForbidden);
  for (const Receipt::Line& l : receipt.lines()) {
    if (!l.counted) continue;
    state_.goods().AddQuantity(l.code, receipt.is_return() ? -l.quantity : l.quantity);
    state_.MarkDirty(RegisterState::kGoods);
  }
  Bookkeeping(state_).ReceiptCancelled();
  receipt.Clear();
  state_.MarkDirty(RegisterState::kRegister);
  return SimAnswer::Ack();
}

// Takes length, attribute and text, or length and text; the total size tells them apart. For
// length 5, 6 bytes have no attribute and 7 have one.
SimAnswer SalesCommands::Comment(std::string_view args) {
  if (args.size() < 2) return SimAnswer::Nak(kRcNotEnoughData);
  const size_t length = static_cast<unsigned char>(args[0]);
  if (length == 0) return SimAnswer::Nak(kRcBadParam);
  // The character-table print sends its lines without the attribute byte.
  if (args.size() == 1 + length) {
    Bookkeeping(state_).Commented(0, args.substr(1));
    return SimAnswer::Ack();
  }
  if (int rc = ArgsSizeCode(args.substr(2), length)) return SimAnswer::Nak(rc);
  Bookkeeping(state_).Commented(static_cast<unsigned char>(args[1]), args.substr(2));
  return SimAnswer::Ack();
}

SimAnswer SalesCommands::InOut(std::string_view args) {
  if (args.empty()) return SimAnswer::Nak(kRcNotEnoughData);
  // Bit 0: out (else in); bits 1-3: payment type; bits 5-6: 56, 112 or 224 bytes of text.
  const unsigned type = static_cast<unsigned char>(args[0]);
  // Type 0x41 means out, payment type 0 and size code 2, so 56 << 1 = 112 bytes of text and 118
  // bytes in all.
  const size_t text = (type >> 5 & 3) == 0 ? 0 : size_t{56} << ((type >> 5 & 3) - 1);
  if (int rc = ArgsSizeCode(args, 6 + text)) return SimAnswer::Nak(rc);
  if (state_.shift().cashier == 0) return SimAnswer::Nak(kRcNoCashier);
  if (state_.receipt().open()) return SimAnswer::Nak(kRcForbidden);
  const bool out = type & 1;
  const int payment = static_cast<int>(type >> 1 & 7);
  const int64_t amount = static_cast<int64_t>(GetLe(args, 1, 5));
  if (amount == 0) return SimAnswer::Nak(kRcBadParam);
  // A reference into the shift's sums, so the addition below is the booking itself. Money out may
  // empty the sum but not take it below zero.
  int64_t& cash = state_.shift().cash[payment];
  if (out && cash < amount) return SimAnswer::Nak(kRcNoChange);
  if (!out && cash + amount > kMaxSum) return SimAnswer::Nak(kRcReceiptOverflow);
  cash += out ? -amount : amount;
  Bookkeeping(state_).CashMoved(type, amount);
  state_.MarkDirty(RegisterState::kRegister);
  return SimAnswer::Ack();
}

// Signs a cashier on or, with number 0, off, but not in the middle of a receipt. The number must
// fit both the model's count and the one the tables allow.
SimAnswer SalesCommands::Cashier(std::string_view args) {
  if (int rc = ArgsSizeCode(args, 5)) return SimAnswer::Nak(rc);
  if (state_.receipt().open()) return SimAnswer::Nak(kRcForbidden);
  const int n = static_cast<unsigned char>(args[0]);
  const uint32_t password = static_cast<uint32_t>(GetLe(args, 1, 4));
  if (n == 0) {
    state_.shift().cashier = 0;  // signs the cashier off
  } else {
    const SettingsTables& tables = state_.tables();
    if (n > state_.model().CashierCount() || n > tables.CashiersAllowed())
      return SimAnswer::Nak(kRcBadCashier);
    if (tables.CashierPassword(n) != password) return SimAnswer::Nak(kRcBadParam);
    state_.shift().cashier = n;
  }
  Bookkeeping(state_).CashierRegistered(n);
  state_.MarkDirty(RegisterState::kRegister);
  return SimAnswer::Ack();
}

// Gives one 8-byte sum per payment type, in the order of the type numbers that Pay and InOut use
// as index.
SimAnswer SalesCommands::CashSums() const {
  std::string p;
  for (int64_t sum : state_.shift().cash) PutLe(p, static_cast<uint64_t>(sum), 8);
  return SimAnswer::Ack(p);
}

}  // namespace k720::sim
