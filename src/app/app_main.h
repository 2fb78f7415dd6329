#pragma once
// The program's start: options, the single-instance lock, the demo session,
// the main window and its message loop.
#include <string>
#include <vector>

namespace k720::app {

struct AppOptions {
  std::string config;  // --config FILE
  bool demo = false;   // --demo [TYPE]
  int demo_type = 10;
  std::string lang;  // --lang uk|en, empty when not given
  bool trace = false;      // --trace: the wire trace on stderr
  std::string trace_file;  // --trace-file F: ... to F instead
  bool help = false;
  bool version = false;  // --version
};

// False with `error` for options that make no sense.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions* options, std::string* error);

int AppMain(int argc, char** argv);

}  // namespace k720::app
