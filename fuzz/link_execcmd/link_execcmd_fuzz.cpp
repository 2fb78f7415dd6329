// libFuzzer: any command lines through ExecCmd, against the scripted port
// with any replies of the register. No line may crash the interpreter or a
// handler; after each (and after any worker it started) the link is idle
// again, the link's idea of the port is the port's, and the next exchange
// on a quiet line works.
//
// Input: model byte (0 none, 1..11; bit 4: the port stays closed), then per
// line its text up to a line feed and its groups of arrivals.
#include <cstdint>
#include <string>

#include "base/feedback.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/scripted_port.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/next_exchange.h"
#include "support/scratch_dir.h"
#include "support/scripted_answers.h"

namespace {

constexpr int kMaxLines = 8;
constexpr size_t kMaxGroups = 8;

// Lines the harness does not run: set_dir would take the files out of the
// scratch folder, and a few handlers rest between two frames (reconnect,
// print_empty_receipt, Execute_Z_report, printer_char_table), which would
// only slow the search down.
bool Skipped(const std::string& line) {
  if (line.find('/') != std::string::npos || line.find("..") != std::string::npos) return true;
  // The interpreter ends the name at a ";" and at a line break.
  const std::string name = k720::base::Trim(line.substr(0, line.find_first_of(";\r\n")));
  switch (k720::link::Interpreter::Lookup(name)) {
    case 44:
    case 59:
    case 63:
    case 66:
    case 70:
      return true;
    default:
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace k720;
  base::SetCurrentDir(fuzz::ScratchDir());
  fuzz::FuzzInput in(data, size);
  const uint8_t model = in.Byte();

  link::ScriptedPort port;
  base::NullFeedback feedback;
  link::Link link(port, feedback);
  link.write_pause_ms = 0;
  link::Interpreter interp(link, feedback);
  link.settings.Port = 1;
  link.settings.SetIndices(16, 0, 3, 0);
  if (!(model & 0x10)) K720_FUZZ_CHECK(link.OpenPort());
  link.ModelType = (model & 0x0F) % 12;
  fuzz::AnswerQueue answers;
  answers.Install(port);

  for (int n = 0; n < kMaxLines && !in.empty(); ++n) {
    const std::string line = in.Line(512);
    answers.Set(fuzz::ReadGroups(in, kMaxGroups));
    if (Skipped(line)) continue;
    std::string reply;
    interp.Run(line, reply);
    link.WaitWorkers();
    K720_FUZZ_CHECK(link.LinkIdle);
    K720_FUZZ_CHECK(link.PortOpen == port.is_open());
    answers.Clear();
    fuzz::CheckNextExchange(link, port, false);
  }
  fuzz::EmptyScratchDir();
  return 0;
}
