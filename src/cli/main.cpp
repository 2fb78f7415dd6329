// k720-cli: command lines in, reply lines out; goods files in batch.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/config_path.h"
#include "base/cp1251.h"
#include "base/file_util.h"
#include "cli/cli_feedback.h"
#include "cli/goods_command.h"
#include "cli/report_command.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/model_traits.h"
#include "link/port_map.h"
#include "link/posix_serial_port.h"
#include "link/tracing_port.h"
#include "sim/virtual_register.h"

namespace {

const char kUsage[] =
    "usage: k720-cli [--config FILE] [--map N=PATH]... [--sim TYPE] [--trace]\n"
    "                [--workdir DIR] [--yes] [LINE ...]\n"
    "       k720-cli [options] goods import|export|build|list ...\n"
    "       k720-cli [options] report --type N FILE\n"
    "Each LINE is one command line; without LINEs they are read from standard input.\n"
    "Each reply is printed on one line: every byte below 0x20 inside it (a line feed,\n"
    "a tab, a zero byte) is written as \\xHH with two upper-case hex digits, e.g. \\x0A;\n"
    "nothing else is changed.\n";

int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "k720-cli: %s\n", why.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

// A register text may hold line feeds: written out as they are, one reply could
// pass for two. Control bytes become \xHH, so every command gives one line.
std::string OneLine(std::string_view reply) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(reply.size());
  for (char c : reply) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

bool ParseInt(const std::string& s, int& v) {
  try {
    size_t used = 0;
    v = std::stoi(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace k720;
  std::string config, workdir;
  bool trace = false, yes = false;
  int sim_type = 0;
  std::vector<std::pair<int, std::string>> maps;
  std::vector<std::string> lines;

  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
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
      if (eq == std::string::npos || !ParseInt(v.substr(0, eq), n) || n < 1 || n > 255)
        return Usage("--map needs N=PATH with N 1..255");
      maps.emplace_back(n, v.substr(eq + 1));
    } else if (a == "--sim") {
      if (!value(v) || !ParseInt(v, sim_type) || !KnownModelType(sim_type))
        return Usage("--sim needs a model type 1..11");
    } else if (a == "--trace") {
      trace = true;
    } else if (a == "--yes") {
      yes = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--") {
      ++i;
      break;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      return Usage("unknown option " + a);
    } else {
      break;
    }
  }
  for (; i < argc; ++i) lines.emplace_back(argv[i]);

  if (!workdir.empty() && !SetCurrentDir(workdir)) {
    std::fprintf(stderr, "k720-cli: cannot enter %s\n", workdir.c_str());
    return 2;
  }
  CliFeedback feedback(yes);

  if (!lines.empty() && lines[0] == "goods")
    return RunGoodsCommand(std::vector<std::string>(lines.begin() + 1, lines.end()), feedback);
  if (!lines.empty() && lines[0] == "report")
    return RunReportCommand(std::vector<std::string>(lines.begin() + 1, lines.end()), feedback,
                            std::cout, std::cerr);

  PortMap ports(ResolveConfigPath(config));
  for (auto& [n, path] : maps) ports.Set(n, path);

  std::unique_ptr<VirtualRegister> sim;
  if (sim_type) {
    SimOptions options;
    options.model_type = sim_type;
    sim = std::make_unique<VirtualRegister>(options);
    std::string error;
    if (!sim->Start(&error)) {
      std::fprintf(stderr, "k720-cli: virtual register: %s\n", error.c_str());
      return 1;
    }
    ports.Set(1, sim->DevicePath());
  }

  PosixSerialPort posix([&ports](int n) { return ports.Resolve(n); });
  TracingPort traced(posix, [](char dir, std::string_view bytes) {
    std::fprintf(stderr, "%s\n", TracingPort::Format(dir, bytes).c_str());
  });
  SerialPort& port = trace ? static_cast<SerialPort&>(traced) : posix;
  Link link(port, feedback);
  Interpreter interp(link, feedback);
  interp.Version = K720_VERSION;

  bool all_ok = true;
  auto run = [&](const std::string& utf8) {
    std::string reply;
    int code = interp.Run(Utf8ToCp1251(utf8), reply);
    std::string out = Cp1251ToUtf8(OneLine(reply));
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (code != 0) all_ok = false;
  };
  if (!lines.empty()) {
    for (const auto& l : lines) run(l);
  } else {
    std::string l;
    while (std::getline(std::cin, l)) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      run(l);
    }
  }
  link.WaitWorkers();
  return all_ok ? 0 : 1;
}
