// Printer and display, clock, cashier log-in and identification.
#include <string>

#include "base/platform.h"
#include "base/text.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "link/sales_command_sets.h"

namespace k720::link {

namespace {

using namespace args;

// A command of its code alone; `bad_count` answers any argument.
void SendBare(CmdContext& c, const char* code, int bad_count) {
  if (c.argc() != 0) return c.Fail(bad_count);
  c.Send(code);
}

void print_settings(CmdContext& c) {
  SendBare(c, "OG", kBadParamCount);
}
void Cancel_Command(CmdContext& c) {
  SendBare(c, "BC", kBadParamCount);
}
void Open_cashbox(CmdContext& c) {
  SendBare(c, "DO", kBadParamCount);
}
// A surplus argument answers kBadParams for this command and for restart, unlike the
// kBadParamCount of the three above.
void paper_cut(CmdContext& c) {
  SendBare(c, "PT", kBadParams);
}
void restart(CmdContext& c) {
  SendBare(c, "RS", kBadParams);
}

void paper_feed(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  uint8_t n;
  if (!ToByte(c.arg(1), n)) return c.Fail(kBadParams);
  std::string d = "LF";
  PutU8(d, n);
  c.Send(d);
}

// The length travels in one byte, so a text must stay below 256 bytes; this limit keeps it there.
constexpr size_t kMaxPrintText = 240;

void print_qrcode(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  std::string text = c.argOr(1, " ");
  if (text.size() > kMaxPrintText) return c.Fail(kBadParams);
  std::string d = "QR";
  PutU8(d, static_cast<unsigned>(text.size()));
  PutU8(d, 0);
  d += text;
  c.Send(d);
}

// Without an argument the code CI goes out alone. An empty argument sends length 1 and a zero
// byte, a text its length and up to ten bytes.
void indicate(CmdContext& c) {
  if (c.argc() > 1) return c.Fail(kBadParams);
  std::string d = "CI";
  if (c.argc() == 1) {
    // The display wants at least one byte.
    std::string text = c.arg(1).empty() ? std::string(1, '\0') : c.arg(1);
    if (text.size() > 10) return c.Fail(kBadParams);
    PutU8(d, static_cast<unsigned>(text.size()));
    d += text;
  }
  c.Send(d);
}

// A print line as the register family sends it: length, then the text.
int PrintPlain(CmdContext& c, const std::string& text) {
  // The length has one byte, so callers must pass fewer than 256 bytes; the larger of the two
  // character pages has 182. The code is returned so that a caller can stop after a refusal.
  std::string d = "O5";
  PutU8(d, static_cast<unsigned>(text.size()));
  d += text;
  return c.Send(d).code;
}

// Sixteen characters a line, each line led by the code of its first one.
std::string CharPage(int first, int last) {
  std::string page;
  // A full line is three digits, a colon, a blank and 16 characters, 21 bytes, with two bytes
  // between lines. Codes 32 to 127 make 6 lines, 6 * 21 + 5 * 2 = 136 bytes; 128 to 255 make 8
  // lines, 8 * 21 + 7 * 2 = 182.
  for (int line = first; line <= last; line += 16) {
    if (!page.empty()) page += "\n\r";
    std::string code = std::to_string(line);
    page += std::string(3 - code.size(), '0') + code + ": ";
    for (int ch = line; ch < line + 16 && ch <= last; ++ch) page.push_back(static_cast<char>(ch));
  }
  return page;
}

void printer_char_table(CmdContext& c) {
  if (c.argc() > 1) return c.Fail(kBadParamCount);
  if (c.argc() == 1) {
    uint8_t ch;
    // A code that is no number is refused like one below 32, not skipped in silence.
    if (!ToByte(c.arg(1), ch) || ch < 32) return c.Fail(kBadParams);
    PrintPlain(c, base::Trim(c.arg(1)) + ": " + std::string(1, static_cast<char>(ch)));
    return;
  }
  // The table takes two print lines because both pages together, 318 bytes, would not fit one
  // length byte. A refused first page ends the command.
  if (PrintPlain(c, CharPage(32, 127)) != kOk) return;
  base::SleepMs(300);
  PrintPlain(c, CharPage(128, 255));
}

void reset_ecr_error(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  uint8_t n;
  if (!ToByte(c.arg(1), n)) return c.Fail(kBadParams);
  std::string d = "OA";
  PutU8(d, n);
  const ExchangeResult& sent = c.Send(d);
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  if (p.empty()) return c.Fail(kDataError);
  // Every run of blanks and control bytes becomes one blank.
  std::string text;
  // A run is just remembered here; its blank is added when a later character arrives, so leading
  // and trailing runs vanish: CR, LF, A, two blanks, B, LF gives A, one blank, B.
  bool gap = false;
  for (size_t i = 1; i < p.size(); ++i) {
    // Without the cast, cp1251 letters from 0x80 up would be negative where char is signed and
    // would be taken for blanks.
    if (static_cast<unsigned char>(p[i]) <= 0x20) {
      gap = true;
      continue;
    }
    if (gap && !text.empty()) text.push_back(' ');
    gap = false;
    text.push_back(p[i]);
  }
  c.reply() = std::to_string(GetU8(p, 0)) + ";" + text + ";";
}

// --- clock ---

void Get_date_time(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send("91");
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  // Only the first seven bytes are read; fewer would leave fields made up.
  if (p.size() < 7) return c.Fail(kDataError);
  // Appended to the reply Send emptied: its buffer is reused from line to line.
  std::string& r = c.reply();
  // The payload runs second, minute, hour, day, month, then a two-byte year, so the date starts at
  // byte 3 and the time is read backwards from byte 2.
  r += FormatDate(GetU8(p, 3), GetU8(p, 4), GetU16(p, 5));
  r += ';';
  r += FormatTime(GetU8(p, 2), GetU8(p, 1), GetU8(p, 0));
  r += ';';
}

// Same request and size check as Get_date_time, but date and time come back as six fields instead
// of two.
void get_date_time_Sep(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send("91");
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  if (p.size() < 7) return c.Fail(kDataError);
  c.reply() = Two(GetU8(p, 3)) + ";" + Two(GetU8(p, 4)) + ";" + std::to_string(GetU16(p, 5)) + ";" +
              Two(GetU8(p, 2)) + ";" + Two(GetU8(p, 1)) + ";" + Two(GetU8(p, 0)) + ";";
}

// Without arguments the computer's clock is sent. Three arguments are hour, minute and second, and
// an empty second counts as 0.
void set_time(CmdContext& c) {
  int hour, minute, second;
  if (c.argc() == 0) {
    base::LocalClock now = base::Now();
    hour = now.hour;
    minute = now.minute;
    second = now.second;
  } else if (c.argc() == 3) {
    uint8_t h, m, s;
    if (!ToByte(c.arg(1), h) || !ToByte(c.arg(2), m) || !ToByte(c.argOr(3, "0"), s))
      return c.Fail(kBadParams);
    // Hour 24 is no time of day; the register's clock must not get it.
    if (h > 23 || m > 59 || s > 59) return c.Fail(kBadParams);
    hour = h;
    minute = m;
    second = s;
  } else {
    return c.Fail(kBadParamCount);
  }
  std::string d = "90";
  // The register takes the second first: 12;30;45 goes out as the bytes 45, 30, 12.
  PutU8(d, second);
  PutU8(d, minute);
  PutU8(d, hour);
  c.Send(d);
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// month indexes the table, so it must lie in 1 to 12; set_date tests that earlier in the same
// condition, before this call is reached.
int DaysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

void set_date(CmdContext& c) {
  if (c.argc() != 3) return c.Fail(kBadParamCount);
  uint8_t day, month;
  int32_t year;
  if (!ToByte(c.arg(1), day) || !ToByte(c.arg(2), month) || !ToInt(c.arg(3), year))
    return c.Fail(kBadParams);
  if (year < 0 || year > 32767) return c.Fail(kBadParams);
  // A day the calendar lacks would leave the register's clock broken.
  if (month < 1 || month > 12 || day < 1 || day > DaysIn(month, year)) return c.Fail(kBadParams);
  std::string d = "92";
  PutU8(d, day);
  PutU8(d, month);
  PutI16(d, year);
  c.Send(d);
}

// --- cashier and identification ---

void Cashier_registration(CmdContext& c) {
  // Without arguments the frame carries cashier 0 and password 0; a lone argument is a wrong
  // count.
  uint8_t n = 0;
  int32_t password = 0;
  if (c.argc() == 2) {
    if (!ToByte(c.arg(1), n) || !ToInt(c.arg(2), password)) return c.Fail(kBadParams);
    if (n > c.traits().cashier_numbers) return c.Fail(kBadParams);
  } else if (c.argc() != 0) {
    return c.Fail(kBadParamCount);
  }
  std::string d = "OB";
  PutU8(d, n);
  PutI32(d, password);
  c.Send(d);
}

void get_soft_version(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParams);
  const ExchangeResult& sent = c.Send("V0");
  if (!sent.ok()) return;
  c.reply() = TextField(sent.payload, 0, sent.payload.size());
}

// The four i4 from `off`, each followed by a blank.
std::string FourInts(const std::string& p, size_t off) {
  std::string r;
  for (int k = 0; k < 4; ++k) r += std::to_string(GetI32(p, off + 4 * k)) + " ";
  return r;
}

void get_dev_id(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  uint8_t n;
  if (!ToByte(c.arg(1), n) || n > 3) return c.Fail(kBadParams);
  std::string d = "ID";
  PutU8(d, n);
  const ExchangeResult& sent = c.Send(d);
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  if (p.empty()) return c.Fail(kDataError);
  // Sizes by request number: one leading byte, plus 16 bytes of text for 1, four 4-byte integers
  // for 2, and both for 3, 1 + 16 + 16 = 33. The test n > 3 above keeps the index inside the
  // table.
  static constexpr size_t kSize[] = {1, 17, 17, 33};
  if (p.size() != kSize[n]) return c.Fail(kBadParams);
  std::string r = std::to_string(GetU8(p, 0)) + ";";
  switch (n) {
    case 1:
      r += TextField(p, 1, 16) + ";";
      break;
    case 2:
      r += FourInts(p, 1) + ";";
      break;
    case 3:
      r += TextField(p, 1, 16) + ";" + FourInts(p, 17) + ";";
      break;
    default:
      break;
  }
  c.reply() = r;
}

// A failed exchange or a short payload replies "-1;" instead of going through Fail; a surplus
// argument still does.
void get_sys_monitor(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParams);
  const ExchangeResult& sent = c.Send("GM");
  if (!sent.ok()) {
    c.reply() = "-1;";
    return;
  }
  const std::string& p = sent.payload;
  if (p.size() < 4) {
    c.reply() = "-1;";
    c.link.LastError = kDataError;
    return;
  }
  // The first four bytes form one number and each later byte a field of its own, so a payload of 6
  // bytes gives three fields.
  std::string r = std::to_string(GetI32(p, 0)) + ";";
  for (size_t i = 4; i < p.size(); ++i) r += std::to_string(GetU8(p, i)) + ";";
  c.reply() = r;
}

void get_last_receipt_number(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send("GS");
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  if (p.size() < 29) return c.Fail(kDataError);
  // The mask keeps the low four bits of byte 0: 0x23 gives 3.
  c.reply() = std::to_string(GetU8(p, 0) & 15) + ";" + std::to_string(GetI32(p, 12)) + ";";
}

}  // namespace

// The handlers are local to this file, so a command can be reached only through its line here. The
// quoted name, not the function's, selects the entry.
void RegisterDeviceCommands(Interpreter& in) {
  in.Install(CommandId("print_settings"), print_settings);
  in.Install(CommandId("Cancel_Command"), Cancel_Command);
  in.Install(CommandId("get_dev_id"), get_dev_id);
  in.Install(CommandId("get_last_receipt_number"), get_last_receipt_number);
  in.Install(CommandId("restart"), restart);
  in.Install(CommandId("reset_ecr_error"), reset_ecr_error);
  in.Install(CommandId("Get_date_time"), Get_date_time);
  in.Install(CommandId("set_time"), set_time);
  in.Install(CommandId("get_soft_version"), get_soft_version);
  in.Install(CommandId("Cashier_registration"), Cashier_registration);
  in.Install(CommandId("Open_cashbox"), Open_cashbox);
  in.Install(CommandId("set_date"), set_date);
  in.Install(CommandId("paper_feed"), paper_feed);
  in.Install(CommandId("indicate"), indicate);
  in.Install(CommandId("get_sys_monitor"), get_sys_monitor);
  in.Install(CommandId("paper_cut"), paper_cut);
  in.Install(CommandId("printer_char_table"), printer_char_table);
  in.Install(CommandId("get_date_time_Sep"), get_date_time_Sep);
  in.Install(CommandId("print_qrcode"), print_qrcode);
}

}  // namespace k720::link
