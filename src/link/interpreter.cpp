#include "link/interpreter.h"

#include <string_view>

#include "base/file_util.h"
#include "base/text.h"
#include "link/result_codes.h"

namespace k720::link {

namespace {
CommandKind KindOf(int dispatch) {
  return dispatch >= 1 && dispatch <= kCommandCount ? kCommandNames[dispatch].kind
                                                    : CommandKind::kUnsupported;
}
}  // namespace

Interpreter::Interpreter(Link& link, base::Feedback& feedback) : link_(link), feedback_(feedback) {
  RegisterLocalCommands(*this);
  RegisterTableCommands(*this);
  RegisterFiscalMemoryCommands(*this);
  RegisterSalesCommands(*this);
  RegisterReportCommands(*this);
}

int Interpreter::Lookup(std::string_view name) {
  int found = 0;
  if (name.empty()) return 0;
  // No name holds a wildcard, so only names of the same length can match.
  for (int i = 1; i <= kCommandCount; ++i)
    if (kCommandNames[i].name.size() == name.size() &&
        base::MatchesMask(kCommandNames[i].name, name))
      found = i;
  return found;
}

const char* Interpreter::CommandName(int dispatch) {
  // The names are literals: their views end in a zero byte.
  return dispatch >= 1 && dispatch <= kCommandCount ? kCommandNames[dispatch].name.data() : "";
}

bool Interpreter::IsGated(int dispatch) {
  return dispatch >= 1 && dispatch <= kCommandCount && KindOf(dispatch) == CommandKind::kGated;
}

void Interpreter::Install(int dispatch, CmdHandler handler) {
  if (dispatch < 1 || dispatch > kCommandCount) {
    install_problems_.push_back("no command " + std::to_string(dispatch));
  } else if (!handler) {
    install_problems_.push_back(std::string(CommandName(dispatch)) + " gets no handler");
  } else if (KindOf(dispatch) == CommandKind::kUnsupported) {
    install_problems_.push_back(std::string(CommandName(dispatch)) + " takes no handler");
  } else if (handlers_[dispatch]) {
    install_problems_.push_back(std::string(CommandName(dispatch)) + " has two handlers");
  } else {
    handlers_[dispatch] = handler;
  }
}

CmdHandler Interpreter::HandlerOf(int dispatch) const {
  return dispatch >= 1 && dispatch <= kCommandCount ? handlers_[dispatch] : nullptr;
}

int Interpreter::Run(const std::string& line, std::string& reply, ExchangeResult* exchange) {
  CommandBuffer = line;
  return ExecCmd(reply, exchange);
}

int Interpreter::ExecCmd(std::string& reply, ExchangeResult* exchange) {
  if (exchange) *exchange = ExchangeResult();
  std::string& text = reply_text_;
  text.clear();
  std::string line = base::Trim(CommandBuffer);
  // "\;" and "##" both stand for a literal ";" inside an argument.
  std::vector<std::string> args = base::SplitFields(";", base::ReplaceAll(line, "\\;", "##"));
  for (size_t i = 1; i < args.size(); ++i) args[i] = base::ReplaceAll(args[i], "##", ";");
  if (args.empty()) args.emplace_back();
  args[0] = base::Trim(args[0]);
  if (!base::EqualsNoCase(args[0], "last_event")) LastEvent = line;

  int dispatch = Lookup(args[0]);
  if (dispatch == 0) {
    link_.LastError = kBadCommand;
    reply = "300;";
    return kBadCommand;
  }
  const CommandKind kind = KindOf(dispatch);
  if (kind == CommandKind::kUnsupported) {
    // The monitor-word request the register family made here answered nothing
    // anybody saw; it is left out.
    LastEvent = args[0];
    link_.LastError = kBadCommand;
    text.clear();
    reply.clear();
    return kBadCommand;
  }

  CmdContext ctx{*this, link_, feedback_, args};
  const bool gated = kind == CommandKind::kGated;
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

  if (exchange) *exchange = std::move(ctx.exchange);
  // Read once: a worker started by the handler may set LastError meanwhile.
  const int code = link_.LastError.load();
  if ((gated || kind == CommandKind::kLocalPrefixed) && ReplyPrefix)
    text = std::to_string(code) + ";" + text;
  reply = text;
  return ctx.result >= 0 ? ctx.result : code;
}

std::string& CmdContext::reply() {
  return interp.reply_text();
}

void CmdContext::Fail(int code) {
  link.LastError = code;
  reply().clear();
}

const ExchangeResult& CmdContext::Send(std::string_view data, bool keep_reply, bool no_file,
                                       const std::string& file) {
  exchange = ExchangeResult();
  // A name of blanks only would become a file nobody can find: refused before
  // the register is asked.
  if (!no_file && base::BlankFileName(file)) {
    Fail(kBadParams);
    exchange.code = kBadParams;
    return exchange;
  }
  ExchangeRequest request;
  request.data = std::string(data);
  if (!no_file) request.reply_file = file;
  request.keep_payload = keep_reply;
  reply().clear();
  exchange = link.Exchange(request);
  if (!exchange.file_written.empty() && traits().names_reply_file)
    reply() = exchange.file_written + ";" + std::to_string(exchange.payload_size) + ";";
  return exchange;
}

}  // namespace k720::link
