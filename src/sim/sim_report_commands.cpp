/*
 * Serves the report side of the register: it reads books, journal and fiscal memory back to the
 * PC, makes and clears reports, and keeps the hand-over marks of Z reports. Execute picks a
 * handler by command code; arguments are checked before state is touched, and a failed check ends
 * in a Nak with its code. RunReport passes Z1 to CloseDay, which turns the day's totals into a
 * fiscal record, and Ksef, KsefStatus and GetTransfers later read those records. Code that zeroes
 * or marks the books also marks them dirty.
 */
#include "sim/sim_report_commands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "sim/bookkeeping.h"
#include "sim/le_bytes.h"
#include "sim/register_codes.h"

namespace k720::sim {

namespace {

constexpr int kRcAdminPassword = 57;

// "OC" report kinds.
enum ReportKind : unsigned {
  // The value is the kind byte of "OC" and also the index into kReportNames, so both must keep the
  // same order. RunReport and CheckPassword compare kinds with < and >=, so moving or inserting
  // one changes argument lengths and password checks.
  kX1 = 0,
  kZ1 = 1,
  kZ2 = 3,
  kZ5 = 5,
  kZ6 = 7,
  kX10 = 8,
  kZ10 = 9,
  kX3 = 10,
  kZ3 = 11,
  kX4 = 12,
  kZ4 = 13,
  kX9 = 14,
  kFiscal = 15,  // 701, and the fiscal-memory report with its own type byte
  k702 = 16,
  k703 = 17,
  k704 = 18,
  k705 = 19,
};
const char* const kReportNames[] = {"X1", "Z1",  "X2",  "Z2",  "X5",  "Z5", "X6",
                                    "Z6", "X10", "Z10", "X3",  "Z3",  "X4", "Z4",
                                    "X9", "701", "702", "703", "704", "705"};

// Turns hundredths into text: 1234 gives "12.34" and -5 gives "-0.05". The sign is handled apart
// because the division would lose it for small amounts, and the unsigned negation also holds for
// the lowest int64_t.
std::string Money(int64_t v) {
  const bool minus = v < 0;
  const uint64_t a = minus ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", minus ? "-" : "",
                static_cast<unsigned long long>(a / 100), static_cast<unsigned long long>(a % 100));
  return buf;
}

// The packed form is ((year - 2000) * 12 + month - 1) * 31 + day - 1, so a year takes 372 steps.
// For 9004 the day is 14 + 1, the month 290 % 12 + 1 and the year 2000 + 24: "15.03.2024".
std::string DateText(uint16_t packed) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", packed % 31 + 1, packed / 31 % 12 + 1,
                2000 + packed / 372);
  return buf;
}

// Time is packed in two-second steps, which lets a whole day fit 16 bits: 22530 is 45060 seconds,
// or "12:31:00".
std::string TimeText(uint16_t packed) {
  const int t = packed * 2;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return buf;
}

// What the register prints goes to the log.
void Print(const std::string& line) {
  std::fprintf(stderr, "k720-sim: %s\n", line.c_str());
}

int32_t I32At(std::string_view args, size_t at) {
  return static_cast<int32_t>(GetLeSigned(args, at, 4));
}

}  // namespace

// Returns true once the code is recognised, even when the answer is a Nak; false means the command
// is not handled here and answer is untouched.
bool ReportCommands::Execute(std::string_view code, std::string_view args, SimAnswer* answer) {
  if (code == "70") {
    // The cash sums ("70" 01) are the sales commands'.
    if (args.size() == 1 && args[0] == 1) return false;
    *answer = GetReport(args);
  } else if (code == "OC") {
    *answer = RunReport(args);
  } else if (code == "71") {
    *answer = Clear(args);
  } else if (code == "58") {
    *answer = ReadJournal(args);
  } else if (code == "02") {
    *answer = ReadFlash(args);
  } else if (code == "62") {
    *answer = Ksef(args);
  } else if (code == "63") {
    *answer = KsefStatus(args);
  } else if (code == "ZT") {
    *answer = PutTransfer(args);
  } else if (code == "ZG" || code == "ZR") {
    *answer = GetTransfers(args, code == "ZR");
  } else {
    return false;
  }
  return true;
}

// The first byte picks the report file. ArgsSizeCode gives 0 for a right length and otherwise the
// code to send in the Nak, a pattern the other handlers share.
SimAnswer ReportCommands::GetReport(std::string_view args) const {
  if (args.empty()) return SimAnswer::Nak(kRcNotEnoughData);
  const ReportBooks& books = state_.books();
  switch (static_cast<unsigned char>(args[0])) {
    case 0:
      if (int rc = ArgsSizeCode(args, 1)) return SimAnswer::Nak(rc);
      return SimAnswer::Ack(books.X1(Bookkeeping(state_).Rates(), CurrentZ()));
    // A lone 01 does not get here, because Execute turns it away; what remains is 01 with bytes
    // after it.
    case 1:
      return SimAnswer::Nak(kRcTooMuchData);
    case 2:
      if (int rc = ArgsSizeCode(args, 1)) return SimAnswer::Nak(rc);
      return SimAnswer::Records(books.X2(), 24);
    case 3: {
      if (int rc = ArgsSizeCode(args, 10)) return SimAnswer::Nak(rc);
      const unsigned flags = static_cast<unsigned char>(args[1]);
      const int32_t first = I32At(args, 2), last = I32At(args, 6);
      if (first > last) return SimAnswer::Nak(kRcBadParam);
      // The flag byte leads, so whole records cannot line up with the packets.
      return SimAnswer::Ack(books.X3(flags, first, last, state_.goods()));
    }
    case 4:
      if (int rc = ArgsSizeCode(args, 1)) return SimAnswer::Nak(rc);
      return SimAnswer::Records(books.X5(), 264);
    case 5:
      if (int rc = ArgsSizeCode(args, 1)) return SimAnswer::Nak(rc);
      return SimAnswer::Records(books.X6(), 12);
    default:
      return SimAnswer::Nak(kRcBadParam);
  }
}

// Returns 0 when the password may pass. X10 and X9 are compared with table 33, the other kinds
// below kFiscal with table 5, using the first four payload bytes of row 0.
int ReportCommands::CheckPassword(unsigned kind, uint32_t password) const {
  // The fiscal-memory reports carry a password of their own, which the register does not keep.
  if (kind >= kFiscal) return 0;
  const bool admin = kind == kX10 || kind == kX9;
  const uint32_t want =
      static_cast<uint32_t>(GetLe(state_.tables().Read(admin ? 33 : 5, 0).payload, 0, 4));
  if (password == want) return 0;
  return admin ? kRcAdminPassword : kRcBadParam;
}

// Kind, length, open receipt, password and range are checked in that order before anything
// changes, so a refused report leaves the books as they were. The X kinds and 701 to 705 zero
// nothing here; they are only noted through ReportMade and logged.
SimAnswer ReportCommands::RunReport(std::string_view args) {
  if (args.empty()) return SimAnswer::Nak(kRcNotEnoughData);
  const unsigned kind = static_cast<unsigned char>(args[0]);
  std::string_view rest = args.substr(1);
  if (kind > k705) return SimAnswer::Nak(kRcBadParam);
  // Kind 15 has two forms: four password bytes alone mean report 701, while anything longer begins
  // with a fiscal report type.
  if (kind == kFiscal && rest.size() > 4) return FiscalReport(rest);
  // Kinds 0 to 9 and 701 carry just the password. 702 and 703 add two 2-byte bounds, which makes
  // 8; kinds 10 to 14, 704 and 705 add two 4-byte bounds, which makes 12.
  const size_t want = kind < kX3 || kind == kFiscal ? 4 : kind == k702 || kind == k703 ? 8 : 12;
  if (int rc = ArgsSizeCode(rest, want)) return SimAnswer::Nak(rc);
  if (state_.receipt().open()) return SimAnswer::Nak(kRcForbidden);
  if (int rc = CheckPassword(kind, static_cast<uint32_t>(GetLe(rest, 0, 4))))
    return SimAnswer::Nak(rc);
  int64_t first = 0, last = 0;
  if (want == 8) {
    first = static_cast<int64_t>(GetLe(rest, 4, 2));
    last = static_cast<int64_t>(GetLe(rest, 6, 2));
  } else if (want == 12) {
    first = I32At(rest, 4);
    last = I32At(rest, 8);
  }
  if (first > last) return SimAnswer::Nak(kRcBadParam);

  // CloseDay notes, logs and marks the state itself, so Z1 must leave before the common ending
  // below or it would be noted twice.
  if (kind == kZ1) return CloseDay();
  ReportBooks& books = state_.books();
  std::string what = std::string(kReportNames[kind]) + " report " + std::to_string(CurrentZ());
  switch (kind) {
    case kZ2:
      books.ZeroDepartments();
      break;
    case kZ5:
      // Z5 zeroes only the registered cashier.
      if (state_.shift().cashier == 0) return SimAnswer::Nak(kRcNoCashier);
      books.ZeroCashier(state_.shift().cashier);
      what += ", cashier " + std::to_string(state_.shift().cashier);
      break;
    case kZ6:
      books.ZeroHours();
      break;
    case kZ10:
      // The journal so far becomes archive; its records stay readable.
      state_.journal().Add(ElectronicJournal::kArchiveMark, {});
      break;
    case kZ3:
    case kZ4:
      books.ZeroGoods(static_cast<int32_t>(first), static_cast<int32_t>(last));
      break;
    default:
      break;
  }
  if (want != 4) what += ", " + std::to_string(first) + " to " + std::to_string(last);
  Bookkeeping(state_).ReportMade(kind, CurrentZ());
  state_.MarkDirty(RegisterState::kBooks);
  Print(what + " printed");
  return SimAnswer::Ack();
}

SimAnswer ReportCommands::FiscalReport(std::string_view rest) {
  // Type, password, then a date range (odd types) or a range of report numbers (even types).
  if (rest.empty()) return SimAnswer::Nak(kRcNotEnoughData);
  const unsigned type = static_cast<unsigned char>(rest[0]);
  // The range follows the type byte and four password bytes: two 2-byte dates make 9 bytes in all,
  // two 4-byte report numbers make 13.
  const size_t want = type % 2 == 1 ? 9 : 13;
  if (int rc = ArgsSizeCode(rest, want)) return SimAnswer::Nak(rc);
  if (state_.receipt().open()) return SimAnswer::Nak(kRcForbidden);
  std::string what = "fiscal-memory report " + std::to_string(type) + ", ";
  if (want == 9) {
    const uint16_t from = static_cast<uint16_t>(GetLe(rest, 5, 2));
    const uint16_t to = static_cast<uint16_t>(GetLe(rest, 7, 2));
    // Packed dates grow with the calendar, so comparing the raw numbers orders them by day.
    if (from > to) return SimAnswer::Nak(kRcBadParam);
    what += DateText(from) + " to " + DateText(to);
  } else {
    const int32_t from = I32At(rest, 5), to = I32At(rest, 9);
    if (from > to) return SimAnswer::Nak(kRcBadParam);
    what += std::to_string(from) + " to " + std::to_string(to);
  }
  Bookkeeping(state_).ReportMade(kFiscal, CurrentZ());
  Print(what + " printed");
  return SimAnswer::Ack();
}

// Writes the daily record to fiscal memory, adds the journal record, and only then zeroes the day.
// Both records and the log line are built from the daily books, so ZeroDaily has to come after
// them. RunReport has already checked the password and that no receipt is open.
SimAnswer ReportCommands::CloseDay() {
  ShiftState& shift = state_.shift();
  FiscalMemory& fm = state_.fiscal();
  ReportBooks& books = state_.books();
  Bookkeeping keeper(state_);
  const RegisterClock::Moment now = state_.clock().Now();
  // A day without receipts still gets its report, as a shift opened and closed at once.
  const bool empty_day = !shift.shift_open;
  ReportBooks::DayClose c;
  // Taken before AppendDaily; once the record is stored CurrentZ() names the next report, so the
  // rest of the method uses c.number.
  c.number = fm.DailyCount() + 1;
  c.day = now.day;
  c.month = now.month;
  c.year = now.year;
  c.packed_date = RegisterClock::PackDate(now);
  c.packed_time = RegisterClock::PackTime(now);
  c.cashier = shift.cashier;
  // An empty day uses up a shift number too: if the last shift was 7, this report closes shift 8,
  // whose start is the present moment.
  c.shift = empty_day ? shift.shift_number + 1 : shift.shift_number;
  c.shift_date = empty_day ? c.packed_date : shift.shift_start_date;
  c.shift_time = empty_day ? c.packed_time : shift.shift_start_time;
  c.last_receipt = shift.receipt_number;
  c.journal_records = state_.journal().last_number();
  c.long_records = state_.model().LongRecords();
  const ReportBooks::Rates rates = keeper.Rates();
  // If fiscal memory refuses the record, the method leaves here with the day's figures and the
  // shift unchanged.
  if (int rc = fm.AppendDaily(books.DailyRecord(rates, c))) return SimAnswer::Nak(rc);

  state_.journal().Add(ElectronicJournal::kClosing, books.ClosingRecord(rates, c));
  keeper.ReportMade(kZ1, c.number);
  int64_t sales = 0, returns = 0;
  for (int64_t v : books.daily().sales) sales += v;
  for (int64_t v : books.daily().returns) returns += v;
  Print("Z1 report " + std::to_string(c.number) + " printed: sales " + Money(sales) + ", returns " +
        Money(returns) + ", receipts " + std::to_string(books.daily().sales_receipts) + " and " +
        std::to_string(books.daily().return_receipts));

  books.ZeroDaily();
  // KsefStatus gives receipt_number minus receipts_before_shift as the shift's receipts, so making
  // them equal shows none for an empty day.
  if (empty_day) shift.receipts_before_shift = shift.receipt_number;
  shift.shift_number = c.shift;
  shift.shift_open = false;
  // The drawer starts the next day empty.
  shift.cash.fill(0);
  shift.sales_receipts = 0;
  shift.return_receipts = 0;
  state_.MarkDirty(RegisterState::kFiscal | RegisterState::kRegister | RegisterState::kBooks);
  return SimAnswer::Ack();
}

// Zeroes parts of the books without making a report, so no Z number is used. Kind 1 needs a goods
// code range and takes 9 bytes where the others take 1.
SimAnswer ReportCommands::Clear(std::string_view args) {
  if (args.empty()) return SimAnswer::Nak(kRcNotEnoughData);
  const unsigned kind = static_cast<unsigned char>(args[0]);
  if (kind > 4) return SimAnswer::Nak(kRcBadParam);
  if (int rc = ArgsSizeCode(args, kind == 1 ? 9 : 1)) return SimAnswer::Nak(rc);
  if (state_.receipt().open()) return SimAnswer::Nak(kRcForbidden);
  ReportBooks& books = state_.books();
  static const char* const kNames[] = {"X2", "X3", "X5", "X6", "all reports"};
  std::string what = kNames[kind];
  switch (kind) {
    case 0:
      books.ZeroDepartments();
      break;
    case 1: {
      const int32_t first = I32At(args, 1), last = I32At(args, 5);
      if (first > last) return SimAnswer::Nak(kRcBadParam);
      books.ZeroGoods(first, last);
      what += " " + std::to_string(first) + " to " + std::to_string(last);
      break;
    }
    case 2:
      books.ZeroCashiers();
      break;
    case 3:
      books.ZeroHours();
      break;
    case 4:
      // Everything but the day's fiscal figures, which only a Z1 report may close.
      books.ZeroDepartments();
      books.ZeroGoods(INT32_MIN, INT32_MAX);
      books.ZeroCashiers();
      books.ZeroHours();
      break;
  }
  state_.MarkDirty(RegisterState::kBooks);
  Print(what + " cleared");
  return SimAnswer::Ack();
}

SimAnswer ReportCommands::ReadJournal(std::string_view args) const {
  if (args.empty()) return SimAnswer::Nak(kRcNotEnoughData);
  if (args.size() != 1 && args.size() != 9)
    return SimAnswer::Nak(args.size() < 9 ? kRcNotEnoughData : kRcTooMuchData);
  const unsigned flags = static_cast<unsigned char>(args[0]);
  const int32_t first = args.size() == 9 ? I32At(args, 1) : 0;
  const int32_t last = args.size() == 9 ? I32At(args, 5) : 0;
  std::string out;
  if (!state_.journal().Read(flags, first, last, &out)) return SimAnswer::Nak(kRcBadParam);
  return SimAnswer::Ack(std::move(out));
}

// The image is rebuilt from the journal on each call and laid over a block of erased 0xFF bytes.
// With a 100-byte image, address 90 and length 20 give the last 10 image bytes, then 10 of 0xFF.
SimAnswer ReportCommands::ReadFlash(std::string_view args) const {
  if (int rc = ArgsSizeCode(args, 8)) return SimAnswer::Nak(rc);
  const int32_t address = I32At(args, 0), length = I32At(args, 4);
  // Checked before the buffer is sized from length, since a negative length cast to size_t would
  // become huge.
  if (address < 0 || address >= kFlashSize || length <= 0 || length > kMaxFlashRead)
    return SimAnswer::Nak(kRcBadParam);
  std::string image;
  state_.journal().Read(ElectronicJournal::kBarcodes | ElectronicJournal::kNames, 0, 0, &image);
  std::string out(static_cast<size_t>(length), '\xFF');
  const size_t at = static_cast<size_t>(address);
  if (at < image.size()) {
    const size_t n = std::min(out.size(), image.size() - at);
    out.replace(0, n, image, at, n);
  }
  return SimAnswer::Ack(std::move(out));
}

// Writes one ZREPORT element for each daily record that passes the filters. The sums come from the
// stored records, not from the running books; the books supply the SENT flag.
SimAnswer ReportCommands::Ksef(std::string_view args) const {
  // Day (packed date, 0 for any), then the first and last Z report (0 for no bound).
  if (int rc = ArgsSizeCode(args, 10)) return SimAnswer::Nak(rc);
  const uint16_t day = static_cast<uint16_t>(GetLe(args, 0, 2));
  const int32_t first = I32At(args, 2), last = I32At(args, 6);
  // A last of 0 is not compared with first, so first 5 with last 0 selects every report from 5 on.
  if (day >= 32768 || (last != 0 && first > last)) return SimAnswer::Nak(kRcBadParam);
  const FiscalMemory& fm = state_.fiscal();
  const bool long_records = state_.model().LongRecords();
  const int groups = long_records ? 6 : 5;
  const Bookkeeping keeper(state_);
  std::string x = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<ZREPORTS>\r\n";
  for (int i = 0; i < fm.DailyCount(); ++i) {
    const std::string r = fm.Read(3, i).payload;
    const int32_t number = static_cast<int32_t>(GetLeSigned(r, 0, 4));
    uint16_t date = 0, time = 0;
    keeper.DailyMoment(r, &date, &time);
    if ((first != 0 && number < first) || (last != 0 && number > last) || (day != 0 && date != day))
      continue;
    x += " <ZREPORT NUMBER=\"" + std::to_string(number) + "\" DATE=\"" + DateText(date) +
         "\" TIME=\"" + TimeText(time) + "\" SENT=\"" +
         std::to_string(state_.books().TransferOf(number).flag) + "\">\r\n";
    for (int g = 0; g < groups; ++g) {
      // The sums start at byte 8 as six blocks, each with one 8-byte sum per group. With 6 groups,
      // block 3 and group 0 give 8 + 8 * 18 = 152, the first return sum.
      auto total = [&](int block) {
        return Money(GetLeSigned(r, 8 + 8 * (block * groups + g), 8));
      };
      x += "  <GROUP N=\"" + std::to_string(g + 1) + "\" SALES=\"" + total(0) + "\" VAT=\"" +
           total(1) + "\" LEVY=\"" + total(2) + "\" RETURNS=\"" + total(3) + "\" RETURNVAT=\"" +
           total(4) + "\" RETURNLEVY=\"" + total(5) + "\"/>\r\n";
    }
    // The receipt counts follow the six blocks, at byte 248 with 5 groups and 296 with 6, so a
    // wrong record length would misread both counts and sums.
    const size_t counts = 8 + 8 * 6 * groups;
    x += "  <RECEIPTS SALES=\"" + std::to_string(GetLeSigned(r, counts, 4)) + "\" RETURNS=\"" +
         std::to_string(GetLeSigned(r, counts + 4, 4)) + "\"/>\r\n </ZREPORT>\r\n";
  }
  x += "</ZREPORTS>\r\n";
  return SimAnswer::Ack(std::move(x));
}

// Fills a fixed block of 80 bytes by offset; a field that is not set stays zero, such as the
// report dates while fiscal memory is empty.
SimAnswer ReportCommands::KsefStatus(std::string_view args) const {
  if (int rc = ArgsSizeCode(args, 0)) return SimAnswer::Nak(rc);
  const FiscalMemory& fm = state_.fiscal();
  const ShiftState& shift = state_.shift();
  const ReportBooks& books = state_.books();
  const Bookkeeping keeper(state_);
  std::string p(80, '\0');
  auto moment_of = [&](int index, size_t at) {
    uint16_t date = 0, time = 0;
    keeper.DailyMoment(fm.Read(3, index).payload, &date, &time);
    SetLe(p, at, date, 2);
    SetLe(p, at + 2, time, 2);
  };
  const int count = fm.DailyCount();
  SetLe(p, 0, static_cast<uint32_t>(count), 4);
  if (count > 0) moment_of(count - 1, 4);
  int32_t last_sent = 0, first_unsent = 0, last_unsent = 0;
  ReportBooks::Transfer sent;
  // One pass finds the highest report with a nonzero flag and the lowest and highest with a zero
  // one. If 1 and 3 are sent and 2 is not, the results are 3, 2 and 2, so the last sent number
  // says nothing about earlier reports.
  for (int n = 1; n <= count; ++n) {
    const ReportBooks::Transfer t = books.TransferOf(n);
    if (t.flag != 0) {
      last_sent = n;
      sent = t;
    } else {
      if (first_unsent == 0) first_unsent = n;
      last_unsent = n;
    }
  }
  SetLe(p, 8, static_cast<uint32_t>(last_sent), 4);
  SetLe(p, 12, sent.date, 2);
  SetLe(p, 14, sent.time, 2);
  SetLe(p, 16, static_cast<uint32_t>(keeper.UnsentReports()), 4);
  SetLe(p, 20, static_cast<uint32_t>(first_unsent), 4);
  SetLe(p, 24, static_cast<uint32_t>(last_unsent), 4);
  // Hours left before the register blocks for want of a hand-over.
  int64_t left = 72;
  if (first_unsent != 0) {
    uint16_t date = 0, time = 0;
    keeper.DailyMoment(fm.Read(3, first_unsent - 1).payload, &date, &time);
    // Whole hours count: 5 hours 59 minutes after the first unsent report, 67 are left. With
    // nothing unsent the value stays 72.
    left = 72 - (keeper.Now() - Bookkeeping::Seconds(date, time)) / 3600;
    if (left < 0) left = 0;
  }
  SetLe(p, 28, static_cast<uint32_t>(left), 4);
  SetLe(p, 32, keeper.TransferOverdue() ? 1 : 0, 4);
  SetLe(p, 36, static_cast<uint32_t>(shift.shift_number), 4);
  SetLe(p, 40, static_cast<uint32_t>(shift.receipt_number), 4);
  // 0xFFFF marks a shift that is not open; a zero date would read as 01.01.2000.
  SetLe(p, 44, shift.shift_open ? shift.shift_start_date : 0xFFFF, 2);
  SetLe(p, 46, shift.shift_open ? shift.shift_start_time : 0xFFFF, 2);
  SetLe(p, 48, static_cast<uint32_t>(shift.receipt_number - shift.receipts_before_shift), 4);
  const RegisterClock::Moment now = state_.clock().Now();
  SetLe(p, 52, RegisterClock::PackDate(now), 2);
  SetLe(p, 54, RegisterClock::PackTime(now), 2);
  SetLe(p, 56, state_.journal().size(), 4);
  if (count > 0) moment_of(0, 60);
  SetLe(p, 64, static_cast<uint32_t>(FiscalMemory::kMaxDaily - count), 4);
  const ReportBooks::Rates rates = keeper.Rates();
  if (rates.year >= 2000 && rates.day >= 1 && rates.month >= 1)
    SetLe(p, 68, RegisterClock::PackDate(rates.day, rates.month, rates.year), 2);
  int64_t sales = 0;
  for (int64_t v : books.daily().sales) sales += v;
  SetLe(p, 72, static_cast<uint64_t>(sales), 8);
  return SimAnswer::Ack(std::move(p));
}

// Notes the hand-over of one stored Z report, numbered from 1 to DailyCount(). The flag matters to
// later answers, since KsefStatus counts a report with flag 0 as unsent.
SimAnswer ReportCommands::PutTransfer(std::string_view args) {
  // Report number, the tax service's document number, date and time, and the state flag.
  if (int rc = ArgsSizeCode(args, 13)) return SimAnswer::Nak(rc);
  const int32_t report = I32At(args, 0);
  if (report < 1 || report > state_.fiscal().DailyCount()) return SimAnswer::Nak(kRcBadParam);
  ReportBooks::Transfer t;
  t.session = I32At(args, 4);
  t.date = static_cast<uint16_t>(GetLe(args, 8, 2));
  t.time = static_cast<uint16_t>(GetLe(args, 10, 2));
  t.flag = static_cast<unsigned char>(args[12]);
  state_.books().MarkTransferred(report, t);
  state_.MarkDirty(RegisterState::kBooks);
  return SimAnswer::Ack();
}

// A record has 13 bytes: number 4, flag 1 and four 2-byte dates and times. "ZR" adds the session
// (4) and two sums (8 each), which makes 33. The size passed to Records must follow any change of
// these fields.
SimAnswer ReportCommands::GetTransfers(std::string_view args, bool extended) const {
  if (int rc = ArgsSizeCode(args, 8)) return SimAnswer::Nak(rc);
  int32_t first = I32At(args, 0), last = I32At(args, 4);
  if (first > last) return SimAnswer::Nak(kRcBadParam);
  const FiscalMemory& fm = state_.fiscal();
  // Cutting the range after the order check means that 5 to 9 with 3 reports stored becomes 5 to
  // 3, an empty answer and not a Nak. It also keeps ++n from overflowing when last is INT32_MAX.
  if (first < 1) first = 1;
  if (last > fm.DailyCount()) last = fm.DailyCount();
  const bool long_records = state_.model().LongRecords();
  const int groups = long_records ? 6 : 5;
  const Bookkeeping keeper(state_);
  std::string out;
  for (int32_t n = first; n <= last; ++n) {
    // Report numbers count from 1 and table rows from 0.
    const std::string r = fm.Read(3, n - 1).payload;
    const ReportBooks::Transfer t = state_.books().TransferOf(n);
    uint16_t date = 0, time = 0;
    keeper.DailyMoment(r, &date, &time);
    PutLe(out, static_cast<uint32_t>(n), 4);
    out.push_back(static_cast<char>(t.flag));
    PutLe(out, date, 2);
    PutLe(out, time, 2);
    PutLe(out, t.date, 2);
    PutLe(out, t.time, 2);
    if (!extended) continue;
    PutLe(out, static_cast<uint32_t>(t.session), 4);
    int64_t sales = 0, returns = 0;
    for (int g = 0; g < groups; ++g) {
      sales += GetLeSigned(r, 8 + 8 * g, 8);
      returns += GetLeSigned(r, 8 + 8 * (3 * groups + g), 8);
    }
    PutLe(out, static_cast<uint64_t>(sales), 8);
    PutLe(out, static_cast<uint64_t>(returns), 8);
  }
  return SimAnswer::Records(std::move(out), extended ? 33 : 13);
}

}  // namespace k720::sim
