// k720-cli: command lines in, reply lines out; goods files in batch.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/config_path.h"
#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "cli/cli_feedback.h"
#include "k720/version.h"
#ifdef K720_CLI_GOODS
#include "cli/goods_command.h"
#endif
#ifdef K720_CLI_GOODS_REGISTER
#include "cli/goods_register_command.h"
#endif
#ifdef K720_CLI_REPORTS
#include "cli/report_command.h"
#endif
#ifdef K720_CLI_PROFILES
#include "cli/profile_command.h"
#endif
#include "link/interpreter.h"
#include "link/link.h"
#include "link/model_traits.h"
#include "link/port_map.h"
#include "link/system_serial_port.h"
#include "link/tracing_port.h"
#ifdef K720_CLI_SIM
#include "sim/virtual_register.h"
#endif

namespace {

// Printed on stdout for --help with status 0, and by Usage on stderr with status 2.
const char kUsage[] =
    "usage: k720-cli [--config FILE] [--map N=PATH]... [--sim TYPE] [--trace]\n"
    "                [--trace-file F] [--workdir DIR] [--yes] [LINE ...]\n"
    "       k720-cli --version\n"
    "       k720-cli [options] goods import|export|build|list ...\n"
    "       k720-cli [options] goods upload|download|qty|delete ... [--port N] [--baud B]\n"
    "       k720-cli [options] report --type N FILE\n"
    "       k720-cli [options] profile save|send|show|diff ...\n"
    "Each LINE is one command line; without LINEs they are read from standard input.\n"
    "Each reply is printed on one line: every byte below 0x20 inside it (a line feed,\n"
    "a tab, a zero byte) is written as \\xHH with two upper-case hex digits, e.g. \\x0A;\n"
    "nothing else is changed.\n"
    "--trace writes every frame sent and every packet received on stderr, one line\n"
    "each: milliseconds since the start, > to the register or < from it, the bytes\n"
    "in hex; --trace-file F writes those lines to F instead (k720-sim --replay F\n"
    "answers them again).\n";

// Returns the status for bad options, so a caller can write "return Usage(...)". An empty why
// prints the usage text alone.
int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "k720-cli: %s\n", why.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

// A register text may hold line feeds: written out as they are, one reply could
// pass for two. Control bytes become \xHH, so every command gives one line.
std::string OneLine(std::string_view reply) {
  // Runs on the reply before it is converted to UTF-8. keep_del leaves byte 0x7F as it is, since
  // the usage text promises that only bytes below 0x20 change.
  return k720::base::EscapeControlBytes(reply, /*keep_del=*/true);
}

// std::stoi throws when there are no digits or the number does not fit an int; both end as false.
// It accepts leading blanks and a sign, so callers check the range themselves.
bool ParseInt(const std::string& s, int& v) {
  try {
    size_t used = 0;
    v = std::stoi(s, &used);
    // The whole word must be a number: "12x" uses 2 of 3 characters and is refused, though v
    // already holds 12 by then.
    return used == s.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace k720;
  std::string config, workdir, trace_file;
  bool trace = false, yes = false;
  int sim_type = 0;
  std::vector<std::pair<int, std::string>> maps;
  std::vector<std::string> lines;

  int i = 1;
  // Options count only ahead of the first other word. Everything after that word goes to lines
  // untouched, so a subcommand receives its own options, such as --port.
  for (; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next word as the option's value and moves i onto it, so the loop does not read it
    // again as an option. False when the option is the last word.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--config") {
      if (!value(config)) return Usage("--config needs a file");
    } else if (a == "--workdir") {
      if (!value(workdir)) return Usage("--workdir needs a folder");
    } else if (a == "--map") {
      if (!value(v)) return Usage("--map needs N=PATH");
      size_t eq = v.find('=');
      int n;
      // The test for '=' stands first, so n is parsed only from a real prefix. "3=/dev/ttyUSB0"
      // gives n = 3 and the rest as path; a further '=' stays in the path.
      if (eq == std::string::npos || !ParseInt(v.substr(0, eq), n) || n < 1 || n > 255)
        return Usage("--map needs N=PATH with N 1..255");
      maps.emplace_back(n, v.substr(eq + 1));
    } else if (a == "--sim") {
      if (!value(v) || !ParseInt(v, sim_type) || !link::KnownModelType(sim_type))
        return Usage("--sim needs a model type 1..11");
    } else if (a == "--trace") {
      trace = true;
    } else if (a == "--trace-file") {
      if (!value(trace_file) || trace_file.empty()) return Usage("--trace-file needs a file");
    } else if (a == "--yes") {
      yes = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("k720-cli %s\n", kVersion);
      return 0;
    } else if (a == "--") {
      // Steps over the "--" itself, or it would become the first LINE.
      ++i;
      break;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      return Usage("unknown option " + a);
    } else {
      break;
    }
  }
  for (; i < argc; ++i) lines.emplace_back(argv[i]);

  // The trace file is named from where the program was started, whatever --workdir says.
  if (!trace_file.empty()) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(trace_file, ec);
    if (!ec) trace_file = full.string();
  }
  // Done before any subcommand runs, so relative file names opened from here on count from the new
  // folder.
  if (!workdir.empty() && !base::SetCurrentDir(workdir)) {
    std::fprintf(stderr, "k720-cli: cannot enter %s\n", workdir.c_str());
    return 2;
  }
  cli::CliFeedback feedback(yes);

#ifdef K720_CLI_GOODS_REGISTER
  // Must stand before the general goods check below, which would otherwise take these verbs too.
  // The size test makes lines[1] and begin() + 2 valid. Progress is shown only when stderr is a
  // terminal, and errors go to stderr when stdout is redirected.
  if (lines.size() > 1 && lines[0] == "goods" && cli::IsGoodsRegisterVerb(lines[1]))
    return cli::RunGoodsRegisterCommand(
        lines[1], std::vector<std::string>(lines.begin() + 2, lines.end()),
        cli::CliConnection{config, maps, sim_type, trace, yes, trace_file}, std::cout, std::cerr,
        isatty(STDERR_FILENO), !isatty(STDOUT_FILENO));
#endif
#ifdef K720_CLI_GOODS
  if (!lines.empty() && lines[0] == "goods")
    return cli::RunGoodsCommand(std::vector<std::string>(lines.begin() + 1, lines.end()), feedback);
#else
  if (!lines.empty() && lines[0] == "goods") return Usage("this build has no goods subcommand");
#endif
#ifdef K720_CLI_PROFILES
  // The second brace list fills its struct by position: yes comes before trace here, while
  // CliConnection has trace first. Swapped flags would still compile.
  if (!lines.empty() && lines[0] == "profile")
    return cli::RunProfileCommand({lines.begin() + 1, lines.end()},
                                  {config, maps, sim_type, yes, trace});
#else
  if (!lines.empty() && lines[0] == "profile") return Usage("this build has no profile subcommand");
#endif
#ifdef K720_CLI_REPORTS
  if (!lines.empty() && lines[0] == "report")
    return cli::RunReportCommand(std::vector<std::string>(lines.begin() + 1, lines.end()), feedback,
                                 std::cout, std::cerr);
#else
  if (!lines.empty() && lines[0] == "report") return Usage("this build has no report subcommand");
#endif

  // Reached only for command lines; the subcommands have returned by now. The --map entries are
  // set after the configuration path is given, in the order typed.
  link::PortMap ports(base::ResolveConfigPath(config));
  for (auto& [n, path] : maps) ports.Set(n, path);

#ifdef K720_CLI_SIM
  // Declared ahead of device and link: locals are destroyed in reverse order, so the virtual
  // register outlives the port that talks to it.
  std::unique_ptr<sim::VirtualRegister> sim;
  if (sim_type) {
    sim::SimOptions options;
    options.model_type = sim_type;
    sim = std::make_unique<sim::VirtualRegister>(options);
    std::string error;
    if (!sim->Start(&error)) {
      std::fprintf(stderr, "k720-cli: virtual register: %s\n", error.c_str());
      return 1;
    }
    // Set after the --map loop, so COM 1 is pointed at the virtual register last.
    ports.Set(1, sim->DevicePath());
  }
#else
  if (sim_type) return Usage("this build has no virtual register (--sim)");
#endif

  // Written as it comes, line by line: a trace is wanted most from a run that hangs or is killed.
  FILE* trace_out = trace ? stderr : nullptr;
  // --trace-file turns tracing on by itself and takes the lines away from stderr when --trace is
  // given too. An existing file is emptied.
  if (!trace_file.empty()) {
    trace_out = std::fopen(trace_file.c_str(), "wb");
    if (!trace_out) {
      std::fprintf(stderr, "k720-cli: cannot write the trace to %s: %s\n", trace_file.c_str(),
                   std::strerror(errno));
      return 2;
    }
  }
  // The lambda holds ports by reference, so ports must live as long as device.
  link::SystemSerialPort device([&ports](int n) { return ports.Resolve(n); });
  // trace_out is copied into the lambda and must have its final value by here. It is null without
  // tracing, but then the line below picks device and this callback is not reached.
  link::TracingPort traced(device, [trace_out](long long ms, char dir, std::string_view bytes) {
    std::string line = link::TracingPort::Format(ms, dir, bytes);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), trace_out);
    std::fflush(trace_out);
  });
  // The cast gives both branches the common base type, so port refers to one of the two objects
  // and nothing is copied.
  link::SerialPort& port = trace_out ? static_cast<link::SerialPort&>(traced) : device;
  link::Link link(port, feedback);
  link::Interpreter interp(link, feedback);
  interp.Version = kVersion;

  // A failing line does not stop the ones after it; it only turns the exit status to 1.
  bool all_ok = true;
  auto run = [&](const std::string& utf8) {
    std::string reply;
    int code = interp.Run(base::Utf8ToCp1251(utf8), reply);
    std::string out = base::Cp1251ToUtf8(OneLine(reply));
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed after each reply, so a program on the other end of a pipe can read it before it
    // sends its next line.
    std::fflush(stdout);
    if (code != 0) all_ok = false;
  };
  if (!lines.empty()) {
    for (const auto& l : lines) run(l);
  } else {
    std::string l;
    // An empty input line is run as well, so the replies stay in step with the lines read.
    while (std::getline(std::cin, l)) {
      // getline removes only the line feed; input with CR LF endings would leave the carriage
      // return in the command.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      run(l);
    }
  }
  // Called before the trace file is checked and before link and its port are destroyed.
  link.WaitWorkers();
  // The file stays open to the end of the program: the port may still be closed on the way out.
  if (trace_out && trace_out != stderr && (std::fflush(trace_out) != 0 || std::ferror(trace_out)))
    std::fprintf(stderr, "k720-cli: the trace in %s is incomplete\n", trace_file.c_str());
  // An incomplete trace gives a message but leaves this status alone.
  return all_ok ? 0 : 1;
}
