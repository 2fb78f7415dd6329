#pragma once
// Identification, clock, monitor word, status and the printer and display commands.
#include "sim/command_handler.h"
#include "sim/register_state.h"

namespace k720::sim {

class DeviceCommands : public CommandHandler {
 public:
  explicit DeviceCommands(RegisterState& state) : state_(state) {}
  bool Execute(std::string_view code, std::string_view args, SimAnswer* answer) override;

 private:
  SimAnswer Status() const;
  SimAnswer FiscalStatus() const;
  SimAnswer DeviceId(int n) const;

  RegisterState& state_;
};

}  // namespace k720::sim
