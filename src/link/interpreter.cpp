#include "link/interpreter.h"

#include <string_view>

#include "base/file_util.h"
#include "base/text.h"
#include "link/result_codes.h"

namespace k720 {

namespace {
// clang-format off
constexpr std::string_view kNames[Interpreter::kCommandCount + 1] = {
    "",
    "open_port", "close_port", "Sale_PLU", "get_header", "pay",                          // 1-5
    "discount_surcharge", "cancel_receipt", "comment", "clear_report", "set_taxes",      // 6-10
    "print_settings", "Execute_fiscal_memory_report", "Get_cashbox_sum", "set_header",   // 11-14
    "show_error_flags", "get_report", "set_cashiers_number", "get_taxes", "get_ej",      // 15-19
    "show_subtotal", "get_status", "port_open", "zero_all_reports", "Cancel_Command",    // 20-24
    "wof", "empty_cmd", "add_plu", "Get_FM_status", "del_plu",                           // 25-29
    "get_dev_id", "last_event", "get_plus", "get_last_receipt_number", "restart",        // 30-34
    "reset_ecr_error", "execute_file", "get_last_error", "get_serial_num", "in_out",     // 35-39
    "Get_date_time", "set_time", "get_soft_version", "get_lib_version", "set_dir",       // 40-44
    "get_dir", "change_qty", "Get_PLU_info", "get_flash", "x3byone",                     // 45-49
    "open_receipt", "Execute_report", "Cashier_registration", "Open_cashbox", "emptycmd",  // 50-54
    "read_table", "write_table", "print_receipt_copy", "set_date", "reconnect",          // 55-59
    "get_KSEF", "read_fm_table", "paper_feed", "print_empty_receipt", "indicate",        // 60-64
    "Execute_X_report", "Execute_Z_report", "Fiscal_control", "get_sys_monitor",         // 65-68
    "paper_cut", "printer_char_table", "get_KSEF_status", "get_date_time_Sep",           // 69-72
    "write_PLU", "write_PLU_fbin", "add_renew_complex", "get_complex_info",              // 73-76
    "del_complex", "print_qrcode", "put_z1rep_info", "get_z1rep_info",                   // 77-80
    "getext_z1rep_info", "mk_pers", "set_readtimeouts",                                  // 81-83
};
// clang-format on

// Local commands run without the gate.
constexpr int kLocal[] = {1, 2, 15, 22, 25, 26, 31, 36, 37, 43, 44, 45, 59};
// Recognised names the register family never supported.
constexpr int kUnsupported[] = {49, 54, 67, 74};
// Local commands whose reply still carries the prefix.
constexpr int kPrefixedLocal[] = {36, 43, 44, 45};

template <size_t N>
bool In(const int (&set)[N], int v) {
  for (int x : set)
    if (x == v) return true;
  return false;
}
}  // namespace

Interpreter::Interpreter(Link& link, Feedback& feedback) : link_(link), feedback_(feedback) {
  RegisterLocalCommands(*this);
  RegisterTableCommands(*this);
  RegisterSalesCommands(*this);
  RegisterReportCommands(*this);
}

int Interpreter::Lookup(std::string_view name) {
  int found = 0;
  if (name.empty()) return 0;
  // No name holds a wildcard, so only names of the same length can match.
  for (int i = 1; i <= kCommandCount; ++i)
    if (kNames[i].size() == name.size() && MatchesMask(kNames[i], name)) found = i;
  return found;
}

const char* Interpreter::CommandName(int dispatch) {
  return dispatch >= 1 && dispatch <= kCommandCount ? kNames[dispatch].data() : "";
}

bool Interpreter::IsGated(int dispatch) {
  return dispatch >= 1 && dispatch <= kCommandCount && !In(kLocal, dispatch) &&
         !In(kUnsupported, dispatch);
}

void Interpreter::SetHandler(int dispatch, CommandHandler handler) {
  if (dispatch >= 1 && dispatch <= kCommandCount) handlers_[dispatch] = handler;
}

int Interpreter::Run(const std::string& line, std::string& reply) {
  CommandBuffer = line;
  return ExecCmd(reply);
}

int Interpreter::ExecCmd(std::string& reply) {
  std::string& text = link_.ReplyText;
  text.clear();
  std::string line = Trim(CommandBuffer);
  // "\;" and "##" both stand for a literal ";" inside an argument.
  std::vector<std::string> args = SplitFields(";", ReplaceAll(line, "\\;", "##"));
  for (size_t i = 1; i < args.size(); ++i) args[i] = ReplaceAll(args[i], "##", ";");
  if (args.empty()) args.emplace_back();
  args[0] = Trim(args[0]);
  if (!EqualsNoCase(args[0], "last_event")) LastEvent = line;

  int dispatch = Lookup(args[0]);
  if (dispatch == 0) {
    link_.LastError = kBadCommand;
    reply = "300;";
    return kBadCommand;
  }
  if (In(kUnsupported, dispatch)) {
    // The monitor-word request the register family made here answered nothing
    // anybody saw; it is left out.
    LastEvent = args[0];
    link_.LastError = kBadCommand;
    text.clear();
    reply.clear();
    return kBadCommand;
  }

  CmdContext ctx{*this, link_, feedback_, args};
  bool gated = IsGated(dispatch);
  if (gated) {
    text.clear();
    if (!link_.PortOpen) {
      link_.LastError = kPortNotOpen;
    } else if (!link_.LinkIdle) {
      link_.LastError = kBusy;
    } else {
      link_.LastError = kOk;
      if (handlers_[dispatch])
        handlers_[dispatch](ctx);
      else
        ctx.Fail(kNotSupported);
    }
  } else if (handlers_[dispatch]) {
    handlers_[dispatch](ctx);
  } else {
    ctx.Fail(kNotSupported);
  }

  // Read once: a worker started by the handler may set LastError meanwhile.
  const int code = link_.LastError.load();
  if ((gated || In(kPrefixedLocal, dispatch)) && ReplyPrefix)
    text = std::to_string(code) + ";" + text;
  reply = text;
  return ctx.result >= 0 ? ctx.result : code;
}

int CmdContext::Send(std::string_view data, bool keep_reply, bool no_file,
                     const std::string& file) {
  // A name of blanks only would become a file nobody can find: refused before
  // the register is asked.
  if (!no_file && BlankFileName(file)) {
    Fail(kBadParams);
    return kBadParams;
  }
  link.KeepReplyData = keep_reply;
  link.NoReplyFile = no_file;
  if (!no_file) link.TransferFile = file;
  link.BuildFrame(data);
  return link.Exchange();
}

}  // namespace k720
