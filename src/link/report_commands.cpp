// Reports, status and files: X, Z, periodic and fiscal-memory reports, report
// zeroing, the status word, and the fetches whose payload lands in a file.
#include <string>

#include "base/platform.h"
#include "base/text.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "link/transfer.h"

namespace k720::link {

namespace {

using namespace args;

// --- small helpers ---

std::string Code(std::string_view code, unsigned sub) {
  std::string d(code);
  // The subcode is one raw byte right behind the code; Execute_Z_report relies on finding it at
  // d[2].
  PutU8(d, sub);
  return d;
}

std::string Field(const std::string& s) {
  return s + ";";
}
// long long holds signed and unsigned 32-bit values alike, so one overload prints both without a
// change of sign.
std::string Field(long long v) {
  return std::to_string(v) + ";";
}
std::string Flag(bool on) {
  return on ? "1;" : "0;";
}

// A kind name looked up as command names are: letter case ignored, the last
// match wins; -1 for none.
struct Kind {
  const char* name;
  int value;
};
template <size_t N>
int LookupKind(const Kind (&table)[N], std::string_view text) {
  std::string name = base::Trim(text);
  int found = -1;
  // Empty text is refused before the table is searched, so it can not match an entry.
  if (name.empty()) return found;
  for (const Kind& k : table)
    if (base::MatchesMask(k.name, name)) found = k.value;
  return found;
}

// The value goes out as the subcode behind "OC", and Execute_report also tests it by range to
// choose the layout of the arguments. The numbers therefore matter, not the order of the rows: x3
// is 10, not 4.
constexpr Kind kReportKinds[] = {
    {"x1", 0},  {"z1", 1},   {"x2", 2},   {"z2", 3},   {"x5", 4},   {"z5", 5},   {"x6", 6},
    {"z6", 7},  {"x10", 8},  {"z10", 9},  {"x3", 10},  {"z3", 11},  {"x4", 12},  {"z4", 13},
    {"x9", 14}, {"701", 15}, {"702", 16}, {"703", 17}, {"704", 18}, {"705", 19},
};

// clear_report's kinds; x3 takes a code range.
constexpr int kClearX3 = 1;
// The values are the subcodes behind "71"; zero_all_reports sends the 4 of "all" directly.
constexpr Kind kClearKinds[] = {{"x2", 0}, {"x3", kClearX3}, {"x5", 2}, {"x6", 3}, {"all", 4}};

// A packed date or time of the status word; FFFF stands for none.
constexpr uint16_t kNone = 0xFFFF;

// --- reports ---

void Execute_report(CmdContext& c) {
  if (c.argc() == 0) return c.Fail(kBadParamCount);
  int kind = LookupKind(kReportKinds, c.arg(1));
  if (kind < 0) return c.Fail(kBadParams);
  // Kinds 10 to 19 take a range, except 15 ("701"). So "x1" needs two arguments in all and "x3"
  // four.
  bool ranged = kind >= 10 && kind != 15;
  // The count depends on the kind, so the name is looked up first; an unknown name answers
  // kBadParams whatever the count.
  if (c.argc() != (ranged ? 4u : 2u)) return c.Fail(kBadParamCount);
  int32_t n;
  if (!ToInt(c.arg(2), n)) return c.Fail(kBadParams);
  std::string d = Code("OC", kind);
  PutI32(d, n);
  // x3, z3, x4 and z4 take a range of codes. "x3" with 1, 5 and 10 becomes "OC", byte 10, then 1,
  // 5 and 10 as four-byte numbers.
  if (kind >= 10 && kind <= 13) {
    int32_t a, b;
    // Equal ends pass, which selects a single code; only a reversed range is refused.
    if (!ToCode(c.arg(3), a) || !ToCode(c.arg(4), b) || b < a) return c.Fail(kBadParams);
    PutI32(d, a);
    PutI32(d, b);
  } else if (kind == 16 || kind == 17) {
    int32_t a, b;
    // These two kinds carry their range in two-byte fields, so larger numbers must be refused
    // here: 65536 does not fit.
    if (!ToInt(c.arg(3), a) || !ToInt(c.arg(4), b) || a < 0 || a > 0xFFFF || b < 0 || b > 0xFFFF)
      return c.Fail(kBadParams);
    PutI16(d, a);
    PutI16(d, b);
  } else if (ranged) {  // 14, 18, 19
    int32_t a, b;
    if (!ToInt(c.arg(3), a) || !ToInt(c.arg(4), b)) return c.Fail(kBadParams);
    PutI32(d, a);
    PutI32(d, b);
  }
  c.Send(d);
}

// "OC" + sub + i4 n, the X and Z report shortcuts.
bool ReportFrame(CmdContext& c, unsigned sub, std::string& d) {
  if (c.argc() != 1) {
    // On false the failure is already set in c, so the callers just return without sending.
    c.Fail(kBadParamCount);
    return false;
  }
  int32_t n;
  if (!ToInt(c.arg(1), n)) {
    c.Fail(kBadParams);
    return false;
  }
  d = Code("OC", sub);
  PutI32(d, n);
  return true;
}

// Subcode 0 is the one "x1" has in kReportKinds.
void Execute_X_report(CmdContext& c) {
  std::string d;
  if (ReportFrame(c, 0, d)) c.Send(d);
}

// Sends two frames with the same n: subcode 9 ("z10" in kReportKinds), then 1 ("z1"). The second
// goes out only if the first succeeded.
void Execute_Z_report(CmdContext& c) {
  std::string d;
  if (!ReportFrame(c, 9, d) || !c.Send(d).ok()) return;
  // The register needs the pause between the two halves of a Z report.
  base::SleepMs(500);
  // Only the subcode changes; "OC" at 0 and 1 and the number from d[3] on stay as ReportFrame
  // built them.
  d[2] = 1;
  c.Send(d);
}

void Execute_fiscal_memory_report(CmdContext& c) {
  if (c.argc() != 4) return c.Fail(kBadParamCount);
  uint8_t type;
  int32_t n;
  if (!ToByte(c.arg(1), type) || !ToInt(c.arg(2), n)) return c.Fail(kBadParams);
  // Subcode 15 is also that of "701" in kReportKinds, but this frame carries a type byte and a
  // range as well.
  std::string d = Code("OC", 0x0F);
  PutU8(d, type);
  PutI32(d, n);
  // The type decides the form of the range: odd types take two dates of two bytes each, even types
  // two four-byte numbers. Type 1 thus reads arguments 3 and 4 as dates, type 2 as numbers. The
  // order of the two ends is not checked.
  if (type % 2 == 1) {
    uint16_t from, to;
    if (!ToDate(c.arg(3), from) || !ToDate(c.arg(4), to)) return c.Fail(kBadParams);
    PutI16(d, from);
    PutI16(d, to);
  } else {
    int32_t from, to;
    if (!ToInt(c.arg(3), from) || !ToInt(c.arg(4), to)) return c.Fail(kBadParams);
    PutI32(d, from);
    PutI32(d, to);
  }
  c.Send(d);
}

void clear_report(CmdContext& c) {
  if (c.argc() == 0) return c.Fail(kBadParamCount);
  int kind = LookupKind(kClearKinds, c.arg(1));
  if (kind < 0) return c.Fail(kBadParams);
  std::string d = Code("71", kind);
  // Only x3 has a range in its frame; the other kinds send the code and subcode alone.
  if (kind == kClearX3) {
    if (c.argc() != 3) return c.Fail(kBadParamCount);
    int32_t first, last;
    if (!ToCode(c.arg(2), first) || !ToCode(c.arg(3), last) || last < first)
      return c.Fail(kBadParams);
    PutI32(d, first);
    PutI32(d, last);
  } else if (c.argc() != 1) {
    return c.Fail(kBadParams);
  }
  c.Send(d);
}

void zero_all_reports(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  // The same frame as clear_report with "all".
  c.Send(Code("71", 4));
}

// --- status ---

void get_status(CmdContext& c) {
  const ModelTraits& model = c.traits();
  std::string d = "GS";
  // Models with a status argument get a byte in every frame, 0 when none was given; the others get
  // the bare "GS" and refuse arguments.
  if (model.status_argument) {
    if (c.argc() > 1) return c.Fail(kBadParamCount);
    uint8_t n = 0;
    if (c.argc() == 1 && !ToByte(c.arg(1), n)) return c.Fail(kBadParams);
    PutU8(d, n);
  } else if (c.argc() != 0) {
    return c.Fail(kBadParamCount);
  }
  // The register calls this status.bin, but nobody reads such a file.
  const ExchangeResult& sent = c.Send(d);
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  // The last field of the basic part is four bytes at offset 25, so 29 bytes are the least that
  // can be decoded.
  if (!sent.complete || p.size() < 29) return c.Fail(kDataError);

  const uint8_t a = GetU8(p, 0), b = GetU8(p, 1);
  const bool extended = model.extended_status;
  std::string r;
  switch (model.status_cashier) {
    case StatusCashier::kLowNibble:
      r += Field(a & 15);
      break;
    case StatusCashier::kByte29:
      r += Field(GetU8(p, 29));
      break;
    case StatusCashier::kNone:
      r += Field(0LL);
      break;
  }
  // Byte 0 holds the open shift in bit 7 and the receipt state in bits 4 to 6. With kLowNibble,
  // 0xA3 gives cashier 3, shift open and state 2, so the reply begins "3;1;1;".
  const bool shift_open = a & 0x80;
  r += Flag(shift_open);
  // With the shift closed this stays "0", whatever bits 4 to 6 hold.
  std::string receipt = "0";
  if (shift_open) {
    switch ((a >> 4) & 7) {
      case 2:
        receipt = "1";
        break;
      case 3:
        receipt = "3";
        break;
      case 4:
      case 5:
        receipt = "2";
        break;
      case 6:
      case 7:
        // The field becomes empty but its ";" is still written, so the fields after it keep their
        // places.
        receipt.clear();
        break;
      default:
        break;  // 0 0 x
    }
  }
  r += Field(receipt);
  // Bit 5 is left out, which makes seven flags: 0x41 gives "1;0;0;0;0;1;0;".
  for (int bit : {0, 1, 2, 3, 4, 6, 7}) r += Flag(b & (1 << bit));
  // The shift start: FFFF stands for none, and no time means no date either.
  const uint16_t date = GetU16(p, 2), time = GetU16(p, 4);
  const bool no_time = time == kNone;
  r += Field(no_time || date == kNone ? std::string() : PackedDateText(date));
  r += Field(no_time ? std::string() : PackedTimeText(time));
  // From here to offset 28 the fields lie without gaps, so each offset is the one before plus its
  // width. The order is also that of the reply, which is read by position.
  r += Field(GetI32(p, 6));
  r += Field(GetU16(p, 10));
  r += Field(GetI32(p, 12));
  r += Field(GetI32(p, 16));
  r += Field(GetU16(p, 20));
  r += Field(GetU16(p, 22));
  r += Field(GetU8(p, 24));
  r += Field(GetI32(p, 25));
  if (extended) {
    r += Flag(a & 1);
    r += Flag(a & 2);
    // The last field is four bytes at 47, hence 51. A shorter payload is no error here: the reply
    // then ends after the two flags, so its field count varies.
    if (p.size() >= 51) {
      // The second date and time know no none marker.
      r += Field(PackedDateText(GetU16(p, 30)));
      r += Field(PackedTimeText(GetU16(p, 32)));
      r += Field(GetU32(p, 34));
      r += Field(GetU32(p, 38));
      r += Field(GetU8(p, 42));
      r += Field(GetU32(p, 43));
      r += Field(GetU32(p, 47));
    }
  }
  // Set only once all fields are formatted, so no failure above leaves half a reply.
  c.reply() = r;
}

void Get_FM_status(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send("03");
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  // Ten four-byte numbers are required; a longer payload is accepted.
  if (p.size() < 40) return c.Fail(kDataError);
  std::string r;
  for (size_t off = 0; off < 40; off += 4) r += Field(GetI32(p, off));
  if (c.traits().fm_status_extras) {
    // At most two more numbers, at 40 and 44, each only if it is there in full: a payload of 46
    // bytes adds one.
    for (size_t off = 40; off + 4 <= p.size() && off <= 44; off += 4) r += Field(GetI32(p, off));
  }
  c.reply() = r;
}

void get_KSEF_status(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send("63");
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  // The length must match exactly: the table below covers bytes 0 to 71 and the eight-byte number
  // at 72 ends at 80.
  if (p.size() != 80) return c.Fail(kDataError);
  enum Form { I, D, T };
  // Offsets of four-byte numbers (I) and two-byte packed dates (D) and times (T), in the order of
  // the reply. They leave no gap, so a changed width moves every later offset.
  static constexpr std::pair<Form, size_t> kFields[] = {
      {I, 0},  {D, 4},  {T, 6},  {I, 8},  {D, 12}, {T, 14}, {I, 16}, {I, 20},
      {I, 24}, {I, 28}, {I, 32}, {I, 36}, {I, 40}, {D, 44}, {T, 46}, {I, 48},
      {D, 52}, {T, 54}, {I, 56}, {D, 60}, {T, 62}, {I, 64}, {D, 68}, {T, 70},
  };
  std::string r;
  for (auto [kind, off] : kFields) {
    if (kind == I) r += Field(GetI32(p, off));
    if (kind == D) r += Field(PackedDateText(GetU16(p, off)));
    if (kind == T) r += Field(PackedTimeText(GetU16(p, off)));
  }
  r += Field(GetI64(p, 72));
  c.reply() = r;
}

// --- fetches into files ---

void get_report(CmdContext& c) {
  static const char* const kFiles[] = {"x1.bin", "x1s.bin", "x2.bin", "x3.bin", "x5.bin", "x6.bin"};
  uint8_t n = 0;
  // An empty first argument leaves n at 0, which fetches into x1.bin.
  if (!c.arg(1).empty() && !ToByte(c.arg(1), n)) return c.Fail(kBadParams);
  // n also indexes kFiles, which has six names, so it must be checked before the send.
  if (n > 5) return c.Fail(kBadParams);
  std::string d = Code("70", n);
  if (n == 3) {
    if (c.argc() != 4) return c.Fail(kBadParamCount);
    uint8_t flags;
    int32_t first, last;
    // All four arguments must be present for n = 3, but the codes may be empty: the first then
    // becomes 1.
    if (!ToByte(c.arg(2), flags) || !ToCode(c.argOr(3, "1"), first)) return c.Fail(kBadParams);
    // An empty last code repeats the first, so that one code is fetched.
    if (!ToCode(c.arg(4).empty() ? std::to_string(first) : c.arg(4), last))
      return c.Fail(kBadParams);
    PutU8(d, flags);
    PutI32(d, first);
    PutI32(d, last);
  }
  c.Send(d, true, false, kFiles[n]);
}

void get_ej(CmdContext& c) {
  uint8_t mode = 1;
  int32_t first = 0, last = 0;
  size_t file_arg;
  // Either no argument, a file name alone, or mode, first, last and file name. The short forms
  // keep mode 1 and the range 0 to 0, and the frame has the same layout in all of them.
  switch (c.argc()) {
    case 0:
      file_arg = 0;
      break;
    case 1:
      file_arg = 1;
      break;
    case 4:
      if (!ToByte(c.arg(1), mode) || !ToInt(c.arg(2), first) || !ToInt(c.arg(3), last))
        return c.Fail(kBadParams);
      file_arg = 4;
      break;
    default:
      return c.Fail(kBadParams);
  }
  // file_arg 0 means that no name was given.
  std::string file = file_arg ? c.argOr(file_arg, "ej.bin") : std::string("ej.bin");
  std::string d = Code("58", mode);
  PutI32(d, first);
  PutI32(d, last);
  c.Send(d, true, false, file);
}

void get_flash(CmdContext& c) {
  if (c.argc() != 2) return c.Fail(kBadParamCount);
  int32_t first, second;
  if (!ToInt(c.arg(1), first) || !ToInt(c.arg(2), second)) return c.Fail(kBadParams);
  Transfer::FetchJob job;
  job.data = "02";
  PutI32(job.data, first);
  PutI32(job.data, second);
  // Both numbers go into the name, so different requests do not overwrite each other: 0 and 1024
  // give mem0_1024.bin.
  job.file = "mem" + std::to_string(first) + "_" + std::to_string(second) + ".bin";
  job.keep_reply = true;
  // The dump may take long: it runs on a worker, and the link stays busy
  // until it ends.
  if (!Transfer(c.link).StartFetch(std::move(job))) return c.Fail(kBusy);
  // kOk says only that the fetch has started; the file is not complete yet when the command
  // returns.
  c.result = kOk;
}

void get_KSEF(CmdContext& c) {
  if (c.argc() != 3) return c.Fail(kBadParamCount);
  int32_t day, a, b;
  // The day travels in two bytes, so it is held to -32768 to 32767; the other two numbers use four
  // bytes and need no such check.
  if (!ToInt(c.arg(1), day) || day < -32768 || day >= 32768 || !ToInt(c.arg(2), a) ||
      !ToInt(c.arg(3), b))
    return c.Fail(kBadParams);
  std::string d = "62";
  PutI16(d, day);
  PutI32(d, a);
  PutI32(d, b);
  c.Send(d, true, false, "KSEF.xml");
}

void put_z1rep_info(CmdContext& c) {
  if (c.argc() != 3) return c.Fail(kBadParamCount);
  int32_t a, b;
  uint8_t flag;
  if (!ToInt(c.arg(1), a) || !ToInt(c.arg(2), b) || !ToByte(c.arg(3), flag))
    return c.Fail(kBadParams);
  // The clock is read once, so the date and time in the frame belong to the same moment even
  // around midnight.
  base::LocalClock now = base::Now();
  std::string d = "ZT";
  PutI32(d, a);
  PutI32(d, b);
  PutI16(d, PackDate(now.day, now.month, now.year));
  PutI16(d, PackTime(now.hour, now.minute, now.second));
  PutU8(d, flag);
  c.Send(d);
}

// get_z1rep_info and getext_z1rep_info: "ZG"/"ZR" + i4 a + i4 b into
// code + a + "_" + b + ".bin".
void Z1RepInfo(CmdContext& c, const char* code) {
  if (c.argc() != 2) return c.Fail(kBadParamCount);
  int32_t a, b;
  if (!ToInt(c.arg(1), a) || !ToInt(c.arg(2), b)) return c.Fail(kBadParams);
  std::string d = code;
  PutI32(d, a);
  PutI32(d, b);
  // The code is part of the name, so the two commands keep separate files for the same numbers:
  // ZG1_5.bin and ZR1_5.bin.
  c.Send(d, false, false, std::string(code) + std::to_string(a) + "_" + std::to_string(b) + ".bin");
}

void get_z1rep_info(CmdContext& c) {
  Z1RepInfo(c, "ZG");
}
void getext_z1rep_info(CmdContext& c) {
  Z1RepInfo(c, "ZR");
}

}  // namespace

// The handlers are local to their unnamed namespace, so the interpreter reaches them only through
// these calls. A new command needs its own line here.
void RegisterReportCommands(Interpreter& in) {
  in.Install(CommandId("clear_report"), clear_report);
  in.Install(CommandId("Execute_fiscal_memory_report"), Execute_fiscal_memory_report);
  in.Install(CommandId("get_report"), get_report);
  in.Install(CommandId("get_ej"), get_ej);
  in.Install(CommandId("get_status"), get_status);
  in.Install(CommandId("zero_all_reports"), zero_all_reports);
  in.Install(CommandId("Get_FM_status"), Get_FM_status);
  in.Install(CommandId("get_flash"), get_flash);
  in.Install(CommandId("Execute_report"), Execute_report);
  in.Install(CommandId("get_KSEF"), get_KSEF);
  in.Install(CommandId("Execute_X_report"), Execute_X_report);
  in.Install(CommandId("Execute_Z_report"), Execute_Z_report);
  in.Install(CommandId("get_KSEF_status"), get_KSEF_status);
  in.Install(CommandId("put_z1rep_info"), put_z1rep_info);
  in.Install(CommandId("get_z1rep_info"), get_z1rep_info);
  in.Install(CommandId("getext_z1rep_info"), getext_z1rep_info);
}

}  // namespace k720::link
