/*
 * Adds closed receipts and cash moves to running totals and lays those totals out as binary
 * reports and records with fixed field widths. AddReceipt books each line in the daily, department
 * and goods books at once, then the payments and the hour, so the books agree with each other
 * until one is zeroed. The report builders only read: nothing is cleared until a Zero method is
 * called, so a day's records have to be built before ZeroDaily. Tax is not stored but worked out
 * from the turnover with the rates passed to the builder. Serialize and Deserialize carry the
 * books, with the transfer marks, through text.
 */
#include "sim/report_books.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "link/frame.h"
#include "sim/clock.h"
#include "sim/key_value_lines.h"
#include "sim/le_bytes.h"

namespace k720::sim {

namespace {

void PutMoney(std::string& out, int64_t v) {
  PutLe(out, static_cast<uint64_t>(v), 8);
}
// Cut to 32 bits first and then made unsigned, so that a negative count goes out as its four two's
// complement bytes: -1 is FF FF FF FF.
void PutI32(std::string& out, int64_t v) {
  PutLe(out, static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int32_t>(v))), 4);
}
void SetMoney(std::string& out, size_t at, int64_t v) {
  SetLe(out, at, static_cast<uint64_t>(v), 8);
}
void SetI32(std::string& out, size_t at, int64_t v) {
  SetLe(out, at, static_cast<uint32_t>(static_cast<int32_t>(v)), 4);
}

// Quantities stay within their 32-bit fields.
int32_t AddQty(int32_t a, int64_t b) {
  // Added in 64 bits so that an overflow can be seen: 2147483647 plus 1 stays at 2147483647 and
  // does not wrap to a negative count.
  int64_t s = static_cast<int64_t>(a) + b;
  if (s > INT32_MAX) return INT32_MAX;
  if (s < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(s);
}

// The groups a record of the model shows: five for types 1-6, where the sixth tax index has no
// group of its own and counts with the fifth (both untaxed); six for the others.
std::vector<int64_t> Shown(const std::array<int64_t, ReportBooks::kGroups>& v, bool long_records) {
  std::vector<int64_t> out(v.begin(), v.end());
  if (!long_records) {
    // Groups 10, 20, 30, 40, 50, 7 become 10, 20, 30, 40, 57, so the total stays the same.
    out[4] += out[5];
    out.pop_back();
  }
  return out;
}

// Numbers of a "key=a,b,c" value.
bool Numbers(const std::string& text, std::vector<long long>* out) {
  out->clear();
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    // strtoll leaves `end` at the start when it finds no digits, which catches "a" as well as an
    // empty place between two commas.
    if (end == p) return false;
    out->push_back(v);
    p = end;
    if (*p == ',') {
      ++p;
      // A comma promises another number, so "1,2," is refused.
      if (!*p) return false;
    } else if (*p) {
      return false;
    }
  }
  return !out->empty();
}

}  // namespace

// The groups start at byte 12, each with VAT, levy and a name: 20 bytes in a short record and 24
// in a long one, so group 2 is at 52 or at 60. For a short record the sixth group keeps zero rates
// and an empty name.
ReportBooks::Rates ReportBooks::Rates::FromRecord(std::string_view r, bool long_records) {
  Rates rates;
  rates.record = static_cast<int32_t>(GetLeSigned(r, 0, 4));
  rates.day = static_cast<int>(GetLe(r, 4, 1));
  rates.month = static_cast<int>(GetLe(r, 5, 1));
  rates.year = static_cast<int>(GetLe(r, 6, 2));
  // The low bits of three bytes become bits 0, 1 and 2: bytes 1, 0, 1 give 5.
  rates.flags = static_cast<unsigned>(GetLe(r, 8, 1) & 1) |
                static_cast<unsigned>(GetLe(r, 9, 1) & 1) << 1 |
                static_cast<unsigned>(GetLe(r, 10, 1) & 1) << 2;
  const int count = long_records ? 6 : 5;
  const size_t size = long_records ? 24 : 20;
  for (int i = 0; i < count; ++i) {
    const size_t at = 12 + i * size;
    rates.vat[i] = static_cast<uint16_t>(GetLe(r, at, 2));
    rates.levy[i] = static_cast<uint16_t>(GetLe(r, at + 2, 2));
    // A record cut short leaves the name empty; substr would throw if the name began past the end.
    if (r.size() >= at + size) rates.names[i] = std::string(r.substr(at + 4, size - 4));
  }
  return rates;
}

// Rates are in hundredths of a percent, and the turnover already holds both taxes, hence the
// division by 10000 plus both rates. At VAT 2000 and levy 0, a turnover of 12000 contains 12000 *
// 2000 / 12000 = 2000.
ReportBooks::Tax ReportBooks::TaxOf(int64_t turnover, uint16_t vat, uint16_t levy) {
  const int64_t base = 10000 + vat + levy;
  auto part = [&](int64_t rate) {
    // The sign is set aside for the rounding, so that a return takes back exactly the tax of an
    // equal sale. At VAT 2000 alone, a turnover of 3 holds 0.5, which rounds to 1, and -3 gives
    // -1.
    const int64_t t = turnover < 0 ? -turnover : turnover;
    const int64_t v = (2 * t * rate + base) / (2 * base);  // half away from zero
    return turnover < 0 ? -v : v;
  };
  return {part(vat), part(levy)};
}

// Amounts of a return are added as they come to separate return totals, not subtracted from sales.
// Unusual indexes do not lose money from the daily books: an unknown group counts in the last one
// and an unknown department in department 0.
void ReportBooks::AddReceipt(const ClosedReceipt& r) {
  const bool ret = r.is_return;
  int64_t total = 0;
  for (const SoldLine& l : r.lines) {
    // A line of 1000 with a share of -100 is booked as 900, and the 100 goes to the discounts as a
    // positive amount.
    const int64_t net = l.sum + l.share;
    total += net;
    const int group = l.group >= 0 && l.group < kGroups ? l.group : kGroups - 1;
    (ret ? daily_.returns : daily_.sales)[group] += net;
    if (l.share < 0) daily_.discounts -= l.share;
    if (l.share > 0) daily_.surcharges += l.share;

    Department& d =
        departments_[l.department >= 0 && l.department < kDepartments ? l.department : 0];
    (ret ? d.returns : d.sales) += net;
    (ret ? d.returned : d.sold) = AddQty(ret ? d.returned : d.sold, l.quantity);

    // The first line with a code creates its entry, which is what makes the code appear in X3.
    Goods& g = goods_[l.code];
    // The latest price wins. X3 falls back on it when the goods base no longer has the item.
    g.price = l.price;
    if (ret) {
      g.returned = AddQty(g.returned, l.quantity);
      g.returns += net;
      (l.share < 0 ? g.returns_discount : g.returns_markup) += l.share < 0 ? -l.share : l.share;
    } else {
      g.sold = AddQty(g.sold, l.quantity);
      g.sales += net;
      (l.share < 0 ? g.sales_discount : g.sales_markup) += l.share < 0 ? -l.share : l.share;
    }
  }
  ret ? ++daily_.return_receipts : ++daily_.sales_receipts;
  // Zero means no receipt yet, so only the first one after ZeroDaily sets this.
  if (daily_.first_receipt == 0) daily_.first_receipt = r.number;
  daily_.last_receipt = r.number;

  // A receipt with a cashier outside 1..32 still counts in the other books, only not for a
  // cashier.
  const bool counted_cashier = r.cashier >= 1 && r.cashier <= kCashiers;
  for (int t = 0; t < kPaymentTypes; ++t) {
    (ret ? daily_.paid_returns : daily_.paid_sales)[t] += r.paid[t];
    // Payment type 2 goes to slot 2 on a sale and to slot 10 on a return.
    if (counted_cashier) cashiers_[r.cashier - 1].totals[(ret ? 8 : 0) + t] += r.paid[t];
  }
  if (counted_cashier) {
    Cashier& c = cashiers_[r.cashier - 1];
    ret ? ++c.return_receipts : ++c.sales_receipts;
  }
  // The hour report counts sales.
  if (!ret && r.hour >= 0 && r.hour < kHours) {
    hours_[r.hour].sales += total;
    ++hours_[r.hour].receipts;
  }
}

void ReportBooks::AddCashMove(int cashier, int payment, bool out, int64_t amount) {
  // Leaves before anything is counted, so that cash_moves does not include a move without an
  // amount in the totals.
  if (payment < 0 || payment >= kPaymentTypes) return;
  (out ? daily_.cash_out : daily_.cash_in)[payment] += amount;
  ++daily_.cash_moves;
  if (cashier >= 1 && cashier <= kCashiers)
    cashiers_[cashier - 1].totals[(out ? 24 : 16) + payment] += amount;
}

// The parts add up to kX1Size: 9 bytes of tax record head, 4 * 20 of rates and names, 2 of report
// number, 2 * 15 * 8 of money and 8 of receipt counts make 339.
std::string ReportBooks::X1(const Rates& rates, int z_number) const {
  std::string p;
  PutI32(p, rates.record);
  p.push_back(static_cast<char>(rates.day));
  p.push_back(static_cast<char>(rates.month));
  PutLe(p, static_cast<uint64_t>(rates.year), 2);
  p.push_back(static_cast<char>(rates.flags));
  for (int i = 0; i < 4; ++i) {
    PutLe(p, rates.vat[i], 2);
    PutLe(p, rates.levy[i], 2);
    p += FixedText(rates.names[i], 16);
  }
  PutLe(p, static_cast<uint64_t>(z_number) & 0xFFFF, 2);
  // Five groups in either family: the sixth group of types 7-11 is in the daily record only.
  const std::vector<int64_t> sales = Shown(daily_.sales, false);
  const std::vector<int64_t> returns = Shown(daily_.returns, false);
  for (const std::vector<int64_t>* block : {&sales, &returns}) {
    // Each block holds five turnovers, then five VAT amounts, then five levies, not the three
    // figures group by group.
    for (int i = 0; i < 5; ++i) PutMoney(p, (*block)[i]);
    for (int i = 0; i < 5; ++i) PutMoney(p, TaxOf((*block)[i], rates.vat[i], rates.levy[i]).vat);
    for (int i = 0; i < 5; ++i) PutMoney(p, TaxOf((*block)[i], rates.vat[i], rates.levy[i]).levy);
  }
  PutI32(p, daily_.sales_receipts);
  PutI32(p, daily_.return_receipts);
  return p;
}

// Idle departments are written too, since a record carries no number and its place tells the
// department: 64 * 24 = 1536 bytes.
std::string ReportBooks::X2() const {
  std::string p;
  for (const Department& d : departments_) {
    PutMoney(p, d.sales);
    PutMoney(p, d.returns);
    PutI32(p, d.sold);
    PutI32(p, d.returned);
  }
  return p;
}

// Has to match what X3 writes for each code. With all three flags it is 64 + 48 + 8 + 4 = 124.
size_t ReportBooks::X3RecordSize(unsigned flags) {
  return kX3FixedSize + (flags & 1 ? 48 : 0) + (flags & 2 ? 8 : 0) + (flags & 4 ? 4 : 0);
}

std::string ReportBooks::X3(unsigned flags, int32_t first, int32_t last,
                            const GoodsBase& base) const {
  std::string p(1, static_cast<char>(flags));
  // With `first` above `last` the condition fails at once and only the flag byte is returned.
  for (auto it = goods_.lower_bound(first); it != goods_.end() && it->first <= last; ++it) {
    const Goods& g = it->second;
    // Name, barcode and stock come from the base; an item deleted since it sold has none.
    const std::string* rec = base.FindCode(it->first);
    PutI32(p, it->first);
    PutI32(p, rec ? GoodsBase::Price(*rec) : g.price);
    // Zeros fill the place of a missing name, so that the record keeps its width and a reader can
    // step to the next one.
    if (flags & 1) p += rec ? rec->substr(18, 48) : std::string(48, '\0');
    if (flags & 2) PutLe(p, rec ? static_cast<uint64_t>(GoodsBase::Barcode(*rec)) : 0, 8);
    if (flags & 4) PutI32(p, rec ? GoodsBase::Quantity(*rec) : 0);
    PutI32(p, g.sold);
    PutMoney(p, g.sales_markup);
    PutMoney(p, g.sales_discount);
    PutMoney(p, g.sales);
    PutI32(p, g.returned);
    PutMoney(p, g.returns_markup);
    PutMoney(p, g.returns_discount);
    PutMoney(p, g.returns);
  }
  return p;
}

// Cashiers after the eighth are counted in the books but not shown here. Each takes 32 * 8 + 8 =
// 264 bytes, so eight make 2112.
std::string ReportBooks::X5() const {
  std::string p;
  for (int i = 0; i < kReportCashiers; ++i) {
    const Cashier& c = cashiers_[i];
    for (int64_t t : c.totals) PutMoney(p, t);
    PutI32(p, c.sales_receipts);
    PutI32(p, c.return_receipts);
  }
  return p;
}

// Hours have no number in the record, so all 24 are written in order: 24 * 12 = 288 bytes.
std::string ReportBooks::X6() const {
  std::string p;
  for (const Hour& h : hours_) {
    PutMoney(p, h.sales);
    PutI32(p, h.receipts);
  }
  return p;
}

// With five groups this is 8 + 240 + 8 + 8 = 264 bytes, with six 8 + 288 + 8 + 8 = 312.
std::string ReportBooks::DailyRecord(const Rates& rates, const DayClose& c) const {
  const int groups = c.long_records ? 6 : 5;
  std::string p;
  PutI32(p, c.number);
  p.push_back(static_cast<char>(c.day));
  p.push_back(static_cast<char>(c.month));
  PutLe(p, static_cast<uint64_t>(c.year), 2);
  // `groups` and Shown have to follow the same flag; six groups over a five-element list would
  // read past its end.
  const std::vector<int64_t> sales = Shown(daily_.sales, c.long_records);
  const std::vector<int64_t> returns = Shown(daily_.returns, c.long_records);
  for (const std::vector<int64_t>* block : {&sales, &returns}) {
    for (int i = 0; i < groups; ++i) PutMoney(p, (*block)[i]);
    for (int i = 0; i < groups; ++i)
      PutMoney(p, TaxOf((*block)[i], rates.vat[i], rates.levy[i]).vat);
    for (int i = 0; i < groups; ++i)
      PutMoney(p, TaxOf((*block)[i], rates.vat[i], rates.levy[i]).levy);
  }
  PutI32(p, daily_.sales_receipts);
  PutI32(p, daily_.return_receipts);
  // The tail: the cashier who closed the day, the tax record in force, the time of the report
  // and the last receipt of the day.
  p.push_back(static_cast<char>(c.cashier));
  // Only the low byte of the record number fits here; ClosingRecord keeps 16 bits of it.
  p.push_back(static_cast<char>(rates.record));
  PutLe(p, c.packed_time, 2);
  PutI32(p, c.last_receipt);
  return p;
}

// Fields are set at fixed offsets in a record made at full size, so one left out stays zero and
// does not shift the others. The offsets in the code are the layout: a change to one part moves
// each part after it.
std::string ReportBooks::ClosingRecord(const Rates& rates, const DayClose& c) const {
  std::string p(kClosingRecordSize, '\0');
  SetI32(p, 0, c.last_receipt);
  // The number is cut to 16 bits, so 65537 is written as 1.
  SetLe(p, 4, static_cast<uint64_t>(c.number) & 0xFFFF, 2);
  // 26 totals: turnover and VAT of sales and returns in five groups, then the day's cash moves,
  // discounts, surcharges and the sales and return sums.
  size_t at = 6;
  const std::vector<int64_t> sales = Shown(daily_.sales, false);
  const std::vector<int64_t> returns = Shown(daily_.returns, false);
  int64_t sales_sum = 0, returns_sum = 0, sales_levy = 0, returns_levy = 0;
  for (const std::vector<int64_t>* block : {&sales, &returns}) {
    for (int i = 0; i < 5; ++i, at += 8) SetMoney(p, at, (*block)[i]);
    for (int i = 0; i < 5; ++i, at += 8) {
      // The levy has no column per group here. It is summed per block and written near the end,
      // after the payments.
      Tax tax = TaxOf((*block)[i], rates.vat[i], rates.levy[i]);
      SetMoney(p, at, tax.vat);
      (block == &sales ? sales_levy : returns_levy) += tax.levy;
    }
  }
  // All six groups are summed, which equals the five written above, as Shown folds the sixth into
  // the fifth.
  for (int64_t v : daily_.sales) sales_sum += v;
  for (int64_t v : daily_.returns) returns_sum += v;
  int64_t in = 0, out = 0;
  for (int t = 0; t < kPaymentTypes; ++t) {
    in += daily_.cash_in[t];
    out += daily_.cash_out[t];
  }
  // The twenty group totals end at 6 + 20 * 8 = 166, and these six fill 166 to 213.
  for (int64_t v : {in, out, daily_.discounts, daily_.surcharges, sales_sum, returns_sum}) {
    SetMoney(p, at, v);
    at += 8;
  }
  // at == 214
  SetI32(p, 214, daily_.sales_receipts);
  SetI32(p, 218, daily_.return_receipts);
  SetI32(p, 222, daily_.cancelled_receipts);
  SetI32(p, 226, daily_.cash_moves);
  // Two runs of eight payment types and the four sums below take 20 * 8 = 160 bytes, from 230 up
  // to 390.
  at = 230;
  for (int t = 0; t < kPaymentTypes; ++t, at += 8) SetMoney(p, at, daily_.paid_sales[t]);
  for (int t = 0; t < kPaymentTypes; ++t, at += 8) SetMoney(p, at, daily_.paid_returns[t]);
  // Cash in and cash out are written a second time here, after the levy sums; the first time is at
  // 166 and 174.
  for (int64_t v : {sales_levy, returns_levy, in, out}) {
    SetMoney(p, at, v);
    at += 8;
  }
  // at == 390
  SetLe(p, 390, static_cast<uint64_t>(rates.record) & 0xFFFF, 2);
  // Without a usable date in the tax record the field stays zero, and PackDate is not called with
  // a zero day or month.
  if (rates.year >= 2000 && rates.day >= 1 && rates.month >= 1)
    SetLe(p, 392, RegisterClock::PackDate(rates.day, rates.month, rates.year), 2);
  for (int i = 0; i < 4; ++i) {
    // Four groups of 20 bytes run from 394 to 473, just before the first receipt number at 474.
    const size_t g = 394 + 20 * i;
    SetLe(p, g, rates.vat[i], 2);
    SetLe(p, g + 2, rates.levy[i], 2);
    p.replace(g + 4, 16, FixedText(rates.names[i], 16));
  }
  SetI32(p, 474, daily_.first_receipt);
  SetI32(p, 478, daily_.last_receipt);
  SetLe(p, 482, c.shift_date, 2);
  SetLe(p, 484, c.shift_time, 2);
  SetLe(p, 486, c.packed_date, 2);
  SetLe(p, 488, c.packed_time, 2);
  SetLe(p, 490, static_cast<uint64_t>(c.shift) & 0xFFFF, 2);
  SetLe(p, 492, static_cast<uint64_t>(c.cashier) & 0xFFFF, 2);
  SetI32(p, 494, static_cast<int64_t>(c.journal_records));
  // The checksum covers the 498 bytes before it, so it has to be set last; a field changed after
  // this would no longer match.
  SetLe(p, 498, link::Crc16Kermit(std::string_view(p).substr(0, 498)), 2);
  return p;
}

void ReportBooks::ZeroDepartments() {
  departments_.fill(Department{});
}

void ReportBooks::ZeroGoods(int32_t first, int32_t last) {
  // Without this the start of the range could lie after its end, which is undefined for erase.
  // With a single code 7, a range of 10 to 5 would run from the end back to 7.
  if (first > last) return;
  // Entries are removed and not set to zero, because HasGoods tests for an empty map and X3 writes
  // a record for each entry in range.
  goods_.erase(goods_.lower_bound(first), goods_.upper_bound(last));
}

void ReportBooks::ZeroCashier(int cashier) {
  // Cashiers are numbered from 1 and slots from 0. Any other number changes nothing.
  if (cashier >= 1 && cashier <= kCashiers) cashiers_[cashier - 1] = Cashier{};
}

void ReportBooks::ZeroCashiers() {
  cashiers_.fill(Cashier{});
}

void ReportBooks::ZeroHours() {
  hours_.fill(Hour{});
}

bool ReportBooks::HasDaily() const {
  const Daily& d = daily_;
  // Each receipt, cancellation and cash move raises one of these counters, so payments, discounts
  // and cash amounts need no test of their own.
  if (d.sales_receipts || d.return_receipts || d.cancelled_receipts || d.cash_moves) return true;
  for (int64_t v : d.sales)
    if (v) return true;
  for (int64_t v : d.returns)
    if (v) return true;
  return false;
}

bool ReportBooks::HasDepartments() const {
  // Quantities are tested too, so goods sold for nothing still count as figures.
  for (const Department& d : departments_)
    if (d.sales || d.returns || d.sold || d.returned) return true;
  return false;
}

bool ReportBooks::HasCashiers() const {
  // Looks at all 32 cashiers, so it can be true while the eight in X5 are all zero.
  for (const Cashier& c : cashiers_) {
    if (c.sales_receipts || c.return_receipts) return true;
    for (int64_t v : c.totals)
      if (v) return true;
  }
  return false;
}

bool ReportBooks::HasHours() const {
  for (const Hour& h : hours_)
    if (h.sales || h.receipts) return true;
  return false;
}

ReportBooks::Transfer ReportBooks::TransferOf(int32_t report) const {
  // A lookup with find, so that asking about a report adds no mark for it.
  auto it = transfers_.find(report);
  return it == transfers_.end() ? Transfer{} : it->second;
}

// The order of numbers on a line is the format: Deserialize reads them by position, so a field
// added here has to be added there with its new count.
std::string ReportBooks::Serialize() const {
  std::ostringstream out;
  auto list = [&](const char* key, auto begin, auto end) {
    out << key << "=";
    for (auto it = begin; it != end; ++it) out << (it == begin ? "" : ",") << *it;
    out << "\n";
  };
  const Daily& d = daily_;
  list("sales", d.sales.begin(), d.sales.end());
  list("returns", d.returns.begin(), d.returns.end());
  out << "daily=" << d.sales_receipts << "," << d.return_receipts << "," << d.cancelled_receipts
      << "," << d.cash_moves << "," << d.discounts << "," << d.surcharges << "," << d.first_receipt
      << "," << d.last_receipt << "\n";
  list("paid_sales", d.paid_sales.begin(), d.paid_sales.end());
  list("paid_returns", d.paid_returns.begin(), d.paid_returns.end());
  list("cash_in", d.cash_in.begin(), d.cash_in.end());
  list("cash_out", d.cash_out.begin(), d.cash_out.end());
  for (int i = 0; i < kDepartments; ++i) {
    const Department& x = departments_[i];
    // Idle departments are left out; Deserialize starts from empty books, so they come back as
    // zero.
    if (x.sales || x.returns || x.sold || x.returned)
      out << "department=" << i << "," << x.sales << "," << x.returns << "," << x.sold << ","
          << x.returned << "\n";
  }
  for (const auto& [code, g] : goods_)
    out << "goods=" << code << "," << g.price << "," << g.sold << "," << g.sales_markup << ","
        << g.sales_discount << "," << g.sales << "," << g.returned << "," << g.returns_markup << ","
        << g.returns_discount << "," << g.returns << "\n";
  for (int i = 0; i < kCashiers; ++i) {
    const Cashier& c = cashiers_[i];
    // The slot from 0 is written, not the cashier's number: "cashier=0" is cashier 1.
    out << "cashier=" << i;
    for (int64_t v : c.totals) out << "," << v;
    out << "," << c.sales_receipts << "," << c.return_receipts << "\n";
  }
  for (int i = 0; i < kHours; ++i)
    if (hours_[i].sales || hours_[i].receipts)
      out << "hour=" << i << "," << hours_[i].sales << "," << hours_[i].receipts << "\n";
  for (const auto& [report, t] : transfers_)
    out << "transfer=" << report << "," << t.flag << "," << t.session << "," << t.date << ","
        << t.time << "\n";
  return out.str();
}

bool ReportBooks::Deserialize(std::string_view text) {
  // Filled on the side and moved into place only when the whole text was read. A book the text
  // leaves out therefore ends up empty instead of keeping its old figures.
  ReportBooks b;
  std::vector<long long> v;
  auto fill = [&](auto& array) {
    // The count has to match exactly, so a list from books with another number of groups or
    // payment types is refused.
    if (v.size() != array.size()) return false;
    for (size_t i = 0; i < v.size(); ++i) array[i] = v[i];
    return true;
  };
  const bool read = ForEachKeyValue(text, [&](const std::string& key, const std::string& value) {
    // `v` is shared by all lines and refilled here before the key is looked at, so an unknown key
    // also needs a value made of numbers.
    if (!Numbers(value, &v)) return false;
    Daily& d = b.daily_;
    bool ok = true;
    if (key == "sales") {
      ok = fill(d.sales);
    } else if (key == "returns") {
      ok = fill(d.returns);
    } else if (key == "daily") {
      ok = v.size() == 8;
      if (ok) {
        d.sales_receipts = static_cast<int32_t>(v[0]);
        d.return_receipts = static_cast<int32_t>(v[1]);
        d.cancelled_receipts = static_cast<int32_t>(v[2]);
        d.cash_moves = static_cast<int32_t>(v[3]);
        d.discounts = v[4];
        d.surcharges = v[5];
        d.first_receipt = static_cast<int32_t>(v[6]);
        d.last_receipt = static_cast<int32_t>(v[7]);
      }
    } else if (key == "paid_sales") {
      ok = fill(d.paid_sales);
    } else if (key == "paid_returns") {
      ok = fill(d.paid_returns);
    } else if (key == "cash_in") {
      ok = fill(d.cash_in);
    } else if (key == "cash_out") {
      ok = fill(d.cash_out);
    } else if (key == "department") {
      // The size is tested first, as v[0] to v[4] are read below, and the index before it is used
      // on the array.
      ok = v.size() == 5 && v[0] >= 0 && v[0] < kDepartments;
      if (ok)
        b.departments_[v[0]] = {v[1], v[2], static_cast<int32_t>(v[3]), static_cast<int32_t>(v[4])};
    } else if (key == "goods") {
      // The code and its nine figures, in the order Serialize writes them.
      ok = v.size() == 10;
      if (ok) {
        Goods& g = b.goods_[static_cast<int32_t>(v[0])];
        g.price = static_cast<int32_t>(v[1]);
        g.sold = static_cast<int32_t>(v[2]);
        g.sales_markup = v[3];
        g.sales_discount = v[4];
        g.sales = v[5];
        g.returned = static_cast<int32_t>(v[6]);
        g.returns_markup = v[7];
        g.returns_discount = v[8];
        g.returns = v[9];
      }
    } else if (key == "cashier") {
      // The slot, 32 totals and two receipt counts make 35.
      ok = v.size() == 35 && v[0] >= 0 && v[0] < kCashiers;
      if (ok) {
        Cashier& c = b.cashiers_[v[0]];
        for (int i = 0; i < 32; ++i) c.totals[i] = v[1 + i];
        c.sales_receipts = static_cast<int32_t>(v[33]);
        c.return_receipts = static_cast<int32_t>(v[34]);
      }
    } else if (key == "hour") {
      ok = v.size() == 3 && v[0] >= 0 && v[0] < kHours;
      if (ok) b.hours_[v[0]] = {v[1], static_cast<int32_t>(v[2])};
    } else if (key == "transfer") {
      ok = v.size() == 5;
      if (ok)
        b.transfers_[static_cast<int32_t>(v[0])] = {
            static_cast<int>(v[1]), static_cast<int32_t>(v[2]), static_cast<uint16_t>(v[3]),
            static_cast<uint16_t>(v[4])};
    }
    // An unknown key with numbers leaves `ok` true and is passed over.
    return ok;
  });
  if (!read) return false;
  *this = std::move(b);
  return true;
}

}  // namespace k720::sim
