#pragma once
// The register's command layer: the data of one command frame (two-character code and binary
// arguments) in, the answer out. Knows nothing of frames, packets or the line.
#include <memory>
#include <string_view>
#include <vector>

#include "sim/command_handler.h"
#include "sim/register_state.h"
#include "sim/sim_answer.h"

namespace k720::sim {

class RegisterCommands {
 public:
  explicit RegisterCommands(RegisterState& state);

  SimAnswer Execute(std::string_view data);
  // A further family of commands, asked before the built-in ones.
  void AddHandler(std::unique_ptr<CommandHandler> handler);

 private:
  std::vector<std::unique_ptr<CommandHandler>> handlers_;
};

}  // namespace k720::sim
