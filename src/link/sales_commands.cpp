// Receipts, payments, printer and display, clock, identification, taxes and
// goods.
#include "link/args.h"
#include "link/interpreter.h"
#include "link/result_codes.h"

namespace k720 {

namespace {

using namespace args;

void Get_date_time(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  if (c.Send("91") != kOk) return;
  const std::string& p = c.link.ReplyData;
  if (p.size() != 7) return c.Fail(kDataError);
  c.reply() = FormatDate(GetU8(p, 3), GetU8(p, 4), GetU16(p, 5)) + ";" +
              FormatTime(GetU8(p, 2), GetU8(p, 1), GetU8(p, 0)) + ";";
}

void get_date_time_Sep(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  if (c.Send("91") != kOk) return;
  const std::string& p = c.link.ReplyData;
  if (p.size() != 7) return c.Fail(kDataError);
  c.reply() = Two(GetU8(p, 3)) + ";" + Two(GetU8(p, 4)) + ";" + std::to_string(GetU16(p, 5)) + ";" +
              Two(GetU8(p, 2)) + ";" + Two(GetU8(p, 1)) + ";" + Two(GetU8(p, 0)) + ";";
}

void get_soft_version(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParams);
  if (c.Send("V0") != kOk) return;
  c.reply() = TextField(c.link.ReplyData, 0, c.link.ReplyData.size());
}

void get_sys_monitor(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParams);
  if (c.Send("GM") != kOk) {
    c.reply() = "-1;";
    return;
  }
  const std::string& p = c.link.ReplyData;
  if (p.size() < 4) {
    c.reply() = "-1;";
    c.link.LastError = kDataError;
    return;
  }
  std::string r = std::to_string(GetI32(p, 0)) + ";";
  for (size_t i = 4; i < p.size(); ++i) r += std::to_string(GetU8(p, i)) + ";";
  c.reply() = r;
}

}  // namespace

void RegisterSalesCommands(Interpreter& in) {
  in.SetHandler(40, Get_date_time);
  in.SetHandler(42, get_soft_version);
  in.SetHandler(68, get_sys_monitor);
  in.SetHandler(72, get_date_time_Sep);
}

}  // namespace k720
