#pragma once
// The goods base: "30" add or update, "31" delete, "32" overwrite from a position, "33" change
// a quantity, "57" read a range of codes.
#include "sim/command_handler.h"
#include "sim/register_state.h"

namespace k720::sim {

class GoodsCommands : public CommandHandler {
 public:
  explicit GoodsCommands(RegisterState& state) : state_(state) {}
  bool Execute(std::string_view code, std::string_view args, SimAnswer* answer) override;

 private:
  bool Run(std::string_view code, std::string_view args, SimAnswer* answer);
  // The test counter of goods packets (RegisterState::goods_packets).
  void Count(std::string_view code, std::string_view args, const SimAnswer& answer);
  SimAnswer Delete(std::string_view args);
  SimAnswer Overwrite(std::string_view args);
  SimAnswer ReadRange(std::string_view args) const;
  // Deletes the codes given; the answer lists every code with its result, or (short) counts.
  SimAnswer DeleteCodes(const std::vector<int32_t>& codes, bool short_answer);
  bool Locked(int32_t code) const { return state_.receipt().HasCode(code); }

  RegisterState& state_;
};

}  // namespace k720::sim
