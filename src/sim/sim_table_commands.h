#pragma once
// Settings tables ("00" write, "01" read), fiscal-memory tables ("04") and tax rates ("10").
#include "sim/command_handler.h"
#include "sim/register_state.h"

namespace k720::sim {

class TableCommands : public CommandHandler {
 public:
  explicit TableCommands(RegisterState& state) : state_(state) {}
  bool Execute(std::string_view code, std::string_view args, SimAnswer* answer) override;

 private:
  RegisterState& state_;
};

}  // namespace k720::sim
