#pragma once
// "k720-cli goods upload|download|qty|delete ...": the goods operations on the
// register. Each opens the port itself (--port, --baud), identifies the model
// as open_port does, runs the operation to its end and closes the port.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace k720::cli {

// What the CLI's own options say about the line to the register.
struct CliConnection {
  std::string config;                             // --config
  std::vector<std::pair<int, std::string>> maps;  // --map N=PATH
  int sim_type = 0;                               // --sim TYPE
  bool trace = false;                             // --trace
  bool yes = false;                               // --yes
  std::string trace_file;                         // --trace-file (absolute)
};

// The verbs this command serves.
bool IsGoodsRegisterVerb(const std::string& verb);

// args: the words after the verb. Log lines go to out, progress to err when
// progress_tty is set, error messages to err too when errors_to_err is set.
// Returns the exit status: 0 all done and accepted, 1 a refusal, a port
// failure or a declined question, 2 bad options.
int RunGoodsRegisterCommand(const std::string& verb, const std::vector<std::string>& args,
                            const CliConnection& connection, std::ostream& out, std::ostream& err,
                            bool progress_tty, bool errors_to_err);

}  // namespace k720::cli
