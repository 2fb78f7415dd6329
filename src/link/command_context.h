#pragma once
// What a command handler sees: its arguments, the link, the reply it builds.
#include <string>
#include <string_view>
#include <vector>

#include "base/feedback.h"
#include "link/exchange.h"
#include "link/link.h"
#include "link/model_traits.h"

namespace k720::link {

class Interpreter;

struct CmdContext {
  Interpreter& interp;
  Link& link;
  base::Feedback& feedback;
  const std::vector<std::string>& args;  // [0] is the command name
  // The value ExecCmd returns when it is not LastError (-1: LastError).
  int result = -1;

  size_t argc() const { return args.size() - 1; }
  // Argument i, counted from 1; empty beyond the last.
  const std::string& arg(size_t i) const {
    static const std::string kEmpty;
    return i < args.size() ? args[i] : kEmpty;
  }
  // The argument, or `fallback` when it is empty.
  std::string argOr(size_t i, std::string_view fallback) const {
    return arg(i).empty() ? std::string(fallback) : arg(i);
  }
  // The reply the command builds.
  std::string& reply();
  // The row of the model table the link speaks to.
  const ModelTraits& traits() const { return link.traits(); }

  // Sets LastError and leaves no data fields in the reply.
  void Fail(int code);
  // One exchange of `data` with the model: the payload kept when keep_reply,
  // written to `file` unless no_file. Empties the reply first; a model that
  // names its reply files gets "file;bytes;" in it. Returns the result (its
  // code also in LastError), which stays in `exchange` until the next Send.
  const ExchangeResult& Send(std::string_view data, bool keep_reply = true, bool no_file = true,
                             const std::string& file = std::string());

  // The last exchange of this command.
  ExchangeResult exchange{};
};

}  // namespace k720::link
