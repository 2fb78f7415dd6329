/*
 * Answers the device-level commands from the shared RegisterState. Execute compares the code with
 * one branch after another; a branch fills the answer, refusals included, and returns true, while
 * an unknown code returns false with the answer untouched. Setting the clock and personalising
 * mark their part of the state dirty, and only after the change was accepted. Status, FiscalStatus
 * and DeviceId build the longer replies, whose field order and widths are fixed.
 */
#include "sim/sim_device_commands.h"

#include <algorithm>
#include <cstdio>

#include "base/cp1251.h"
#include "sim/bookkeeping.h"
#include "sim/le_bytes.h"
#include "sim/register_codes.h"

namespace k720::sim {

bool DeviceCommands::Execute(std::string_view code, std::string_view args, SimAnswer* answer) {
  auto done = [&](SimAnswer a) {
    *answer = std::move(a);
    return true;
  };
  auto check = [&](size_t want) { return ArgsSizeCode(args, want); };
  // Reads a byte as 0 to 255, without a bounds check, so check has to run before it.
  auto arg = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(args[i])); };

  if (code == "V0") {
    // Arguments are ignored: the probe and get_soft_version carry none anyway.
    return done(SimAnswer::Ack(state_.identification()));
  }
  if (code == "91") {
    if (int rc = check(0)) return done(SimAnswer::Nak(rc));
    RegisterClock::Moment m = state_.clock().Now();
    std::string p;
    p.push_back(static_cast<char>(m.second));
    p.push_back(static_cast<char>(m.minute));
    p.push_back(static_cast<char>(m.hour));
    p.push_back(static_cast<char>(m.day));
    p.push_back(static_cast<char>(m.month));
    // The year takes two bytes, which makes seven in all; command 92 takes its year in the same
    // width.
    PutLe(p, static_cast<uint64_t>(m.year), 2);
    return done(SimAnswer::Ack(p));
  }
  if (code == "90") {
    if (int rc = check(3)) return done(SimAnswer::Nak(rc));
    if (!state_.clock().SetTime(arg(2), arg(1), arg(0))) return done(SimAnswer::Nak(kRcBadParam));
    state_.MarkDirty(RegisterState::kRegister);
    return done(SimAnswer::Ack());
  }
  if (code == "92") {
    if (int rc = check(4)) return done(SimAnswer::Nak(rc));
    int year = static_cast<int>(GetLe(args, 2, 2));
    if (!state_.clock().SetDate(arg(0), arg(1), year)) return done(SimAnswer::Nak(kRcBadParam));
    state_.MarkDirty(RegisterState::kRegister);
    return done(SimAnswer::Ack());
  }
  if (code == "AU") {
    // No length check comes first: the arguments go to Personalise as they are, and its nonzero
    // code becomes the refusal.
    if (int rc = state_.fiscal().Personalise(args, state_.clock().Now()))
      return done(SimAnswer::Nak(rc));
    state_.MarkDirty(RegisterState::kFiscal);
    return done(SimAnswer::Ack());
  }
  if (code == "GM") {
    // The monitor word (no faults), then the receipt state, the shift flag and the cashier.
    std::string p;
    PutLe(p, 0, 4);
    p.push_back(static_cast<char>(state_.receipt().state()));
    p.push_back(state_.shift().shift_open ? 1 : 0);
    p.push_back(static_cast<char>(state_.shift().cashier));
    // A closing zero brings the answer to eight bytes.
    p.push_back(0);
    return done(SimAnswer::Ack(p));
  }
  if (code == "GS") {
    // One argument byte is accepted, but its value has no effect on the answer.
    if (args.size() > 1) return done(SimAnswer::Nak(kRcTooMuchData));
    return done(Status());
  }
  if (code == "03") return done(FiscalStatus());
  if (code == "ID") {
    if (int rc = check(1)) return done(SimAnswer::Nak(rc));
    return done(DeviceId(arg(0)));
  }
  if (code == "OA") {
    if (int rc = check(1)) return done(SimAnswer::Nak(rc));
    return done(SimAnswer::Ack(std::string(1, '\0') + base::Utf8ToCp1251("Помилок немає")));
  }
  // Printer, display and drawer: nothing to keep, the register just does it.
  if (code == "LF" || code == "CI" || code == "QR") return done(SimAnswer::Ack());
  if (code == "PT" || code == "OG" || code == "DO" || code == "BC" || code == "RS" ||
      code == "OF") {
    if (int rc = check(0)) return done(SimAnswer::Nak(rc));
    // Of these commands only OF leaves a trace, through the bookkeeping.
    if (code == "OF") Bookkeeping(state_).ReceiptCopyPrinted();
    return done(SimAnswer::Ack());
  }
  return false;
}

SimAnswer DeviceCommands::Status() const {
  const SimModel& model = state_.model();
  const ShiftState& shift = state_.shift();
  const Receipt& receipt = state_.receipt();
  // The shorter forms are the beginning of the longer ones, so fields keep their offsets and the
  // size tests below only decide where the answer stops.
  size_t size = model.type() >= 7 || !model.known() ? 51 : model.LongStatus() ? 30 : 29;
  std::string p(size, '\0');
  // The top bit is the open shift and the next three the receipt: a return being entered in an
  // open shift gives 0x80 + 0x30 = 0xB0.
  unsigned a = shift.shift_open ? 0x80 : 0;
  if (receipt.state() == Receipt::State::kSelling) a |= receipt.is_return() ? 0x30 : 0x20;
  if (receipt.state() == Receipt::State::kPaying) a |= 0x40;
  const Bookkeeping books(state_);
  // Type 1 puts the cashier number in the low four bits, so the block flags can be set only for
  // other models.
  if (model.type() == 1) {
    a |= static_cast<unsigned>(shift.cashier) & 0x0F;
  } else if (model.LongStatus()) {
    // The blocks: a Z report unsent for 72 hours, and a register without personalisation.
    if (books.TransferOverdue()) a |= 0x01;
    if (model.HasPersonalisation() && state_.fiscal().Read(5, -1).payload.empty()) a |= 0x02;
  }
  p[0] = static_cast<char>(a);
  p[1] = static_cast<char>(books.ReportFlags());
  // A closed shift shows all ones in both fields instead of the start of the last shift.
  uint16_t date = shift.shift_open ? shift.shift_start_date : 0xFFFF;
  uint16_t time = shift.shift_open ? shift.shift_start_time : 0xFFFF;
  SetLe(p, 2, date, 2);
  SetLe(p, 4, time, 2);
  SetLe(p, 6, static_cast<uint64_t>(state_.fiscal().DailyCount()), 4);
  SetLe(p, 10, static_cast<uint64_t>(shift.shift_number), 2);
  SetLe(p, 12, static_cast<uint32_t>(shift.receipt_number), 4);
  SetLe(p, 16, static_cast<uint32_t>(shift.receipts_before_shift), 4);
  SetLe(p, 20, static_cast<uint64_t>(state_.goods().count()), 2);
  SetLe(p, 22, static_cast<uint64_t>(state_.goods().capacity()), 2);
  p[24] = static_cast<char>(state_.fiscal().TaxRecordCount());
  // Ends at offset 28, which fills the 29-byte form exactly.
  SetLe(p, 25, state_.journal().size(), 4);
  if (size >= 30) p[29] = static_cast<char>(shift.cashier);
  if (size >= 51) {
    RegisterClock::Moment now = state_.clock().Now();
    SetLe(p, 30, RegisterClock::PackDate(now), 2);
    SetLe(p, 32, RegisterClock::PackTime(now), 2);
    SetLe(p, 34, static_cast<uint32_t>(shift.sales_receipts), 4);
    SetLe(p, 38, static_cast<uint32_t>(shift.return_receipts), 4);
    // The count has one byte here; without the limit 256 would show as 0.
    p[42] = static_cast<char>(std::min(books.UnsentReports(), 255));
    SetLe(p, 43, state_.journal().last_number(), 4);
    SetLe(p, 47, static_cast<uint32_t>(state_.books().daily().cancelled_receipts), 4);
  }
  return SimAnswer::Ack(p);
}

// Counts and their limits go in pairs of 4-byte numbers: ten numbers make 40 bytes, and the
// personalisation pair brings them to 48.
SimAnswer DeviceCommands::FiscalStatus() const {
  const FiscalMemory& fm = state_.fiscal();
  std::string p;
  PutLe(p, static_cast<uint64_t>(fm.RegistrationCount()), 4);
  PutLe(p, FiscalMemory::kMaxRegistrations, 4);
  PutLe(p, 0, 4);
  PutLe(p, 0, 4);
  PutLe(p, static_cast<uint64_t>(fm.TaxRecordCount()), 4);
  PutLe(p, FiscalMemory::kMaxTaxRecords, 4);
  PutLe(p, static_cast<uint64_t>(fm.DailyCount()), 4);
  PutLe(p, FiscalMemory::kMaxDaily, 4);
  PutLe(p, 0, 4);  // resets
  PutLe(p, 200, 4);
  if (state_.model().HasPersonalisation()) {
    PutLe(p, 1, 4);
    PutLe(p, FiscalMemory::kMaxRegistrations, 4);
  }
  return SimAnswer::Ack(p);
}

// The answer begins with n itself. 0 adds nothing, 1 the serial text, 2 the four numbers and 3
// both, which is 1 + 16 + 16 = 33 bytes.
SimAnswer DeviceCommands::DeviceId(int n) const {
  if (n < 0 || n > 3) return SimAnswer::Nak(kRcBadParam);
  std::string p(1, static_cast<char>(n));
  char serial[32];
  // Always 16 characters, as the append below expects: type 7 gives SN07 and then 000000000001.
  // The remainder keeps the type to two digits.
  snprintf(serial, sizeof serial, "SN%02d%012d", state_.model().type() % 100, 1);
  std::string numbers;
  for (int v : {2, 7, 0, state_.model().type()}) PutLe(numbers, static_cast<uint64_t>(v), 4);
  if (n == 1 || n == 3) p.append(serial, 16);
  if (n == 2 || n == 3) p += numbers;
  return SimAnswer::Ack(p);
}

}  // namespace k720::sim
