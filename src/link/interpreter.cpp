#include "link/interpreter.h"

#include <charconv>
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
// Field `i` gets bytes [from, to) of `text`, reusing the string already there.
void SetField(std::vector<std::string>& fields, size_t i, std::string_view text) {
  if (i < fields.size())
    fields[i].assign(text);
  else
    fields.emplace_back(text);
}
}  // namespace

void SplitCommandLine(std::string_view line, std::vector<std::string>& args) {
  // "\;" and "##" both stand for a literal ";" inside an argument: the
  // first becomes the second before the line is cut.
  std::string escaped;
  if (line.find('\\') != std::string_view::npos) {
    escaped = base::ReplaceAll(line, "\\;", "##");
    line = escaped;
  }
  // A field ends at ";", CR, LF or CR LF; a break at the very end opens no
  // further field.
  size_t n = 0;
  size_t i = 0;
  while (i < line.size()) {
    const size_t start = i;
    while (i < line.size() && line[i] != ';' && line[i] != '\r' && line[i] != '\n') ++i;
    SetField(args, n++, line.substr(start, i - start));
    if (i < line.size()) {
      if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n') ++i;
      ++i;
    }
  }
  if (n == 0) SetField(args, n++, {});
  args.resize(n);
  for (size_t k = 1; k < n; ++k)
    if (args[k].find("##") != std::string::npos) args[k] = base::ReplaceAll(args[k], "##", ";");
  // The name alone loses its blanks at either end.
  const std::string_view name = base::TrimmedView(args[0]);
  if (name.size() != args[0].size()) args[0] = std::string(name);
}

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
  const std::string_view line = base::TrimmedView(CommandBuffer);
  // A handler may run a line of its own (InnerRun): only the outermost line
  // keeps its fields in the member, whose strings keep their capacity.
  std::vector<std::string> nested;
  std::vector<std::string>& args = depth_ == 0 ? args_ : nested;
  struct Depth {
    int& d;
    explicit Depth(int& v) : d(v) { ++d; }
    ~Depth() { --d; }
  } depth(depth_);
  SplitCommandLine(line, args);
  if (!base::EqualsNoCase(args[0], "last_event")) LastEvent.assign(line);

  // The table never changes: the same name finds the same command.
  if (args[0] != looked_up_name_) {
    looked_up_name_ = args[0];
    looked_up_ = Lookup(args[0]);
  }
  const int dispatch = looked_up_;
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
  if ((gated || kind == CommandKind::kLocalPrefixed) && ReplyPrefix) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, code).ptr;
    *end = ';';
    text.insert(0, digits, static_cast<size_t>(end + 1 - digits));
  }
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
