#pragma once
// The command-line interpreter: one text line in, one reply line out.
#include <optional>
#include <string>
#include <vector>

#include "base/feedback.h"
#include "link/command_context.h"
#include "link/command_table.h"
#include "link/link.h"

namespace k720::link {

class Interpreter {
 public:
  static constexpr int kCommandCount = k720::link::kCommandCount;

  Interpreter(Link& link, base::Feedback& feedback);

  // The line to execute (cp1251).
  std::string CommandBuffer;
  // Executes CommandBuffer; returns the result code, reply gets the reply text
  // and `exchange`, when given, the command's last exchange (its payload and
  // the file it wrote).
  int ExecCmd(std::string& reply, ExchangeResult* exchange = nullptr);
  // Convenience: sets CommandBuffer and runs it.
  int Run(const std::string& line, std::string& reply, ExchangeResult* exchange = nullptr);

  // The reply the running command builds (cp1251).
  std::string& reply_text() { return reply_text_; }

  // The name table (link/command_table.h): 1-based dispatch numbers; 0 for an
  // unknown name.
  static int Lookup(std::string_view name);
  static const char* CommandName(int dispatch);
  static bool IsGated(int dispatch);

  // Installs the handler of a command (the command sets do this, by name:
  // Install(CommandId("read_table"), read_table)). A second handler for one
  // command, or one for a command that takes none, is kept out and noted.
  void Install(int dispatch, CmdHandler handler);
  // The installed handler; null for none.
  CmdHandler HandlerOf(int dispatch) const;
  // What went wrong while the command sets installed their handlers; empty
  // when every command got exactly its one.
  const std::vector<std::string>& InstallProblems() const { return install_problems_; }

  Link& link() { return link_; }
  base::Feedback& feedback() { return feedback_; }

  // --- interpreter state ---
  bool ReplyPrefix = true;
  std::string LastEvent;
  int LastPortOpened = 0;  // the port last opened by open_port or port_open
  // write_PLU;2;n; remembers n for the next write_PLU;0;...
  std::optional<int32_t> PendingPluOffset;
  // Program version for get_lib_version (major.minor.release.build).
  std::string Version = "0.0.0.0";

 private:
  Link& link_;
  base::Feedback& feedback_;
  std::string reply_text_;
  // The fields of the line being run (outermost line only), kept between lines.
  std::vector<std::string> args_;
  int depth_ = 0;
  // The last name looked up in the table, and what it found.
  std::string looked_up_name_;
  int looked_up_ = 0;
  CmdHandler handlers_[kCommandCount + 1] = {};
  std::vector<std::string> install_problems_;
};

// Cuts a trimmed command line into its fields as the interpreter does: [0]
// the name (trimmed), then the arguments ("\;" and "##" stand for ";" in
// them). Never empty. Reuses the strings already in `args`.
void SplitCommandLine(std::string_view line, std::vector<std::string>& args);

// The command sets; each installs its handlers.
void RegisterLocalCommands(Interpreter& interp);
void RegisterTableCommands(Interpreter& interp);
void RegisterFiscalMemoryCommands(Interpreter& interp);
void RegisterSalesCommands(Interpreter& interp);
void RegisterReportCommands(Interpreter& interp);

}  // namespace k720::link
