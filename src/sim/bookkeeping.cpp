/*
 * Turns receipt steps, cash moves, cashier changes and reports into journal records packed field
 * by field, and adds figures to the report books when a receipt closes or is cancelled or cash
 * moves. Everything lands in the shared RegisterState. While a receipt is open its records carry
 * the last receipt number plus one; ReceiptClosed expects that number to be taken already and uses
 * it unchanged. The remaining methods combine the clock, books, journal and fiscal memory into
 * status flags and time limits, comparing packed dates as seconds.
 */
#include "sim/bookkeeping.h"

#include "sim/le_bytes.h"

namespace k720::sim {

namespace {

constexpr unsigned kWeighed = 0x08;  // goods additional-information bit

// Days from 1.1.2000 to a civil date.
int64_t DaysFrom2000(int year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at its end. For 1.1.2000, y is 1999, era 4, doy 306 and doe 146037; 4 * 146097 + 146037
  // - 730425 gives 0.
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 730425;  // 730425: 1.1.2000 counted from 1.3.0000
}

// Only the low 16 bits are kept: 65536 is written as 0.
void PutU16(std::string& out, int64_t v) {
  PutLe(out, static_cast<uint64_t>(v) & 0xFFFF, 2);
}
// A negative value goes out as its 32-bit two's complement, so -1 fills all four bytes with FF.
void PutI32(std::string& out, int64_t v) {
  PutLe(out, static_cast<uint32_t>(static_cast<int32_t>(v)), 4);
}
void PutAmount(std::string& out, int64_t v) {
  PutLe(out, static_cast<uint64_t>(v), 5);
}

}  // namespace

// A packed date is (year - 2000) * 372 + (month - 1) * 31 + day - 1, and the time counts units of
// two seconds. Date 404 is 2.2.2001: 404 / 372 is 1, 404 / 31 % 12 is 1 and 404 % 31 is 1.
int64_t Bookkeeping::Seconds(uint16_t date, uint16_t time) {
  const int day = date % 31 + 1;
  const int month = date / 31 % 12 + 1;
  const int year = 2000 + date / 372;
  return DaysFrom2000(year, month, day) * 86400 + int64_t{time} * 2;
}

int64_t Bookkeeping::Now() const {
  const RegisterClock::Moment m = state_.clock().Now();
  return Seconds(RegisterClock::PackDate(m), RegisterClock::PackTime(m));
}

// The clock is read once for both halves; two readings around midnight could pair the old date
// with the new time.
std::string Bookkeeping::Stamp() const {
  const RegisterClock::Moment m = state_.clock().Now();
  std::string s;
  PutU16(s, RegisterClock::PackDate(m));
  PutU16(s, RegisterClock::PackTime(m));
  return s;
}

// Every record goes through here, so that adding it also marks the books as changed. Receipt 0
// stands for a record that belongs to no receipt.
void Bookkeeping::Journal(unsigned char kind, std::string payload, int32_t receipt) {
  state_.journal().Add(kind, std::move(payload), receipt);
  state_.MarkDirty(RegisterState::kBooks);
}

void Bookkeeping::ReceiptOpened() {
  std::string p;
  PutU16(p, OpenNumber());
  Journal(state_.receipt().is_return() ? ElectronicJournal::kReturnOpen : ElectronicJournal::kOpen,
          p, OpenNumber());
}

// The line count serves as the line number, so the sale must already be in the receipt: the first
// one gets 1. The goods record must hold at least 18 bytes, or substr throws.
void Bookkeeping::SaleAdded(const Receipt::Line& line, std::string_view rec) {
  std::string p;
  PutU16(p, static_cast<int64_t>(state_.receipt().lines().size()));
  PutI32(p, line.quantity);
  p.push_back(static_cast<char>(static_cast<unsigned char>(rec[5]) + 1));  // department 1..64
  PutLe(p, static_cast<uint32_t>(line.code), 3);
  p.push_back(static_cast<char>(GoodsBase::Addinf(rec) & 7));  // tax index
  PutI32(p, line.price);
  // Bit 0 marks a return and bit 1 weighed goods, so returning weighed goods gives 3.
  unsigned flags = state_.receipt().is_return() ? 1 : 0;
  if (GoodsBase::Addinf(rec) & kWeighed) flags |= 2;
  p.push_back(static_cast<char>(flags));
  PutLe(p, static_cast<uint64_t>(GoodsBase::Barcode(rec)), 8);
  p += rec.substr(18, 48);
  Journal(ElectronicJournal::kSale, p, OpenNumber());
}

void Bookkeeping::Adjusted(unsigned type, int64_t value, int64_t amount) {
  std::string p;
  PutU16(p, OpenNumber());
  p.push_back(static_cast<char>(type));
  PutAmount(p, value);
  PutI32(p, amount);
  PutAmount(p, state_.receipt().Total());
  p.push_back('\0');
  Journal(ElectronicJournal::kAdjustment, p, OpenNumber());
}

void Bookkeeping::Paid(int type, int64_t amount) {
  std::string p;
  PutU16(p, OpenNumber());
  p.push_back(static_cast<char>(type));
  PutAmount(p, amount);
  Journal(ElectronicJournal::kPayment, p, OpenNumber());
}

// Needs the receipt's lines and payments intact. The books get the figures first, then the journal
// gets the closing record.
void Bookkeeping::ReceiptClosed() {
  const Receipt& receipt = state_.receipt();
  const ShiftState& shift = state_.shift();
  const RegisterClock::Moment now = state_.clock().Now();
  ReportBooks::ClosedReceipt closed;
  closed.is_return = receipt.is_return();
  closed.cashier = shift.cashier;
  closed.hour = now.hour;
  // No plus one here, unlike OpenNumber(): the receipt already has its number.
  closed.number = shift.receipt_number;

  // Surcharges and discounts of the whole receipt are spread over its lines by their sums; the
  // last line takes what rounding leaves.
  int64_t lines_sum = 0;
  for (const Receipt::Line& l : receipt.lines()) lines_sum += l.sum;
  // Negative when discounts outweigh surcharges.
  const int64_t adjustment = receipt.Total() - lines_sum;
  int64_t spread = 0;
  for (size_t i = 0; i < receipt.lines().size(); ++i) {
    const Receipt::Line& l = receipt.lines()[i];
    ReportBooks::SoldLine s;
    s.code = l.code;
    s.quantity = l.quantity;
    s.price = l.price;
    s.sum = l.sum;
    // With three lines of 100 and an adjustment of -10, the first two get -10 * 100 / 300 = -3 and
    // the last gets -4, so the shares add up exactly. The zero test avoids a division by zero when
    // the line sums cancel out.
    if (i + 1 == receipt.lines().size())
      s.share = adjustment - spread;
    else if (lines_sum != 0)
      s.share = adjustment * l.sum / lines_sum;
    spread += s.share;
    // Goods in an open receipt cannot be changed or deleted, so the base still has them.
    if (const std::string* rec = state_.goods().FindCode(l.code)) {
      s.department = static_cast<unsigned char>((*rec)[5]);
      s.group = static_cast<int>(GoodsBase::Addinf(*rec) & 7);
    }
    closed.lines.push_back(s);
  }
  // Amounts are added because one payment type can occur more than once in a receipt.
  for (const auto& [type, amount] : receipt.payments()) closed.paid[type] += amount;
  const int64_t change = receipt.Paid() - receipt.Total();
  // Change comes off type 0 whichever type was overpaid: 1000 of type 0 against a total of 950 is
  // booked as 950.
  if (change > 0) closed.paid[0] -= change;
  state_.books().AddReceipt(closed);

  std::string p;
  PutU16(p, closed.number);
  PutU16(p, closed.cashier);
  p += Stamp();
  // The number is repeated in four bytes, since the field at the start holds just its low 16 bits.
  PutI32(p, closed.number);
  PutAmount(p, receipt.Total());
  p.push_back('\0');
  Journal(ElectronicJournal::kClose, p, closed.number);
}

// The receipt's earlier records are marked before the cancel record is added. The open number is
// used throughout, as this receipt has not taken one.
void Bookkeeping::ReceiptCancelled() {
  state_.journal().MarkCancelled(OpenNumber());
  std::string p;
  PutU16(p, OpenNumber());
  PutU16(p, state_.shift().cashier);
  p += Stamp();
  Journal(ElectronicJournal::kCancel, p, OpenNumber());
  state_.books().AddCancelled();
}

// A comment made outside a receipt is filed under 0.
void Bookkeeping::Commented(unsigned attribute, std::string_view text) {
  const int32_t receipt = state_.receipt().open() ? OpenNumber() : 0;
  std::string p;
  PutU16(p, receipt);
  p.push_back(static_cast<char>(attribute));
  p += FixedText(text, 28);
  p.push_back('\0');
  Journal(ElectronicJournal::kComment, p, receipt);
}

void Bookkeeping::CashMoved(unsigned type, int64_t amount) {
  const int cashier = state_.shift().cashier;
  std::string p;
  PutU16(p, cashier);
  PutU16(p, state_.shift().receipt_number);
  p += Stamp();
  p.push_back(static_cast<char>(type));
  PutAmount(p, amount);
  Journal(ElectronicJournal::kCashMove, p);
  // The type byte is split for the books: bits 1 to 3 give a number from 0 to 7 and bit 0 a
  // separate flag. Type 5 gives 2 with the flag set.
  state_.books().AddCashMove(cashier, static_cast<int>(type >> 1 & 7), type & 1, amount);
}

void Bookkeeping::CashierRegistered(int cashier) {
  std::string p;
  PutU16(p, cashier);
  PutU16(p, cashier != 0 ? 1 : 0);  // signed on or off
  p += Stamp();
  Journal(ElectronicJournal::kCashier, p);
}

// Uses the last number taken, not the open one, and files the record under no receipt.
void Bookkeeping::ReceiptCopyPrinted() {
  std::string p;
  PutU16(p, state_.shift().receipt_number);
  PutU16(p, state_.shift().cashier);
  p += Stamp();
  PutI32(p, state_.shift().receipt_number);
  PutI32(p, 0);
  Journal(ElectronicJournal::kReceiptCopy, p);
}

void Bookkeeping::ReportMade(unsigned kind, int number) {
  std::string p;
  PutU16(p, number);
  PutU16(p, state_.shift().cashier);
  p += Stamp();
  p.push_back(static_cast<char>(kind));
  p.push_back('\0');
  Journal(ElectronicJournal::kReport, p);
}

ReportBooks::Rates Bookkeeping::Rates() const {
  return ReportBooks::Rates::FromRecord(state_.fiscal().Read(2, -1).payload,
                                        state_.model().LongRecords());
}

unsigned Bookkeeping::ReportFlags() const {
  const ReportBooks& books = state_.books();
  const ShiftState& shift = state_.shift();
  unsigned b = 0;
  if (books.HasDepartments()) b |= 0x01;
  if (books.HasGoods()) b |= 0x02;
  if (books.HasCashiers()) b |= 0x04;
  if (books.HasHours()) b |= 0x08;
  if (books.HasDaily()) b |= 0x10;
  if (state_.journal().size() > 0) b |= 0x20;
  // Exactly 24 hours does not set the bit yet; the shift must be older than that.
  if (shift.shift_open &&
      Now() - Seconds(shift.shift_start_date, shift.shift_start_time) > 24 * 3600)
    b |= 0x40;
  // Set once 30 or fewer daily records remain before the limit.
  if (state_.fiscal().DailyCount() >= FiscalMemory::kMaxDaily - 30) b |= 0x80;
  return b;
}

// The day is at byte 4, the month at 5 and the year in two bytes from 6; the time's place depends
// on the record length. A date with a zero day or month, or a year before 2000, gives 0, which
// Seconds reads as 1.1.2000.
void Bookkeeping::DailyMoment(std::string_view r, uint16_t* date, uint16_t* time) const {
  const int day = static_cast<int>(GetLe(r, 4, 1));
  const int month = static_cast<int>(GetLe(r, 5, 1));
  const int year = static_cast<int>(GetLe(r, 6, 2));
  *date = day >= 1 && month >= 1 && year >= 2000 ? RegisterClock::PackDate(day, month, year) : 0;
  *time = static_cast<uint16_t>(GetLe(r, state_.model().LongRecords() ? 306 : 258, 2));
}

bool Bookkeeping::TransferOverdue() const {
  const FiscalMemory& fm = state_.fiscal();
  for (int i = 0; i < fm.DailyCount(); ++i) {
    // Fiscal records count from 0 but transfers from 1, hence i + 1 here and plain i in the Read
    // below.
    if (state_.books().TransferOf(i + 1).flag != 0) continue;
    // The oldest report not handed over decides.
    uint16_t date = 0, time = 0;
    DailyMoment(fm.Read(3, i).payload, &date, &time);
    // Returning at the first unsent report relies on the daily records being stored oldest first.
    return Now() - Seconds(date, time) > 72 * 3600;
  }
  return false;
}

// Goes through all daily records, since an unsent one may come after others already handed over.
int Bookkeeping::UnsentReports() const {
  int n = 0;
  for (int i = 0; i < state_.fiscal().DailyCount(); ++i)
    n += state_.books().TransferOf(i + 1).flag == 0;
  return n;
}

}  // namespace k720::sim
