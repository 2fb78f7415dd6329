/*
 * Passes each command along a list of handlers until one takes it. The built-in handlers are all
 * made from the same RegisterState, so a change made by one family can be seen by the others.
 */
#include "sim/register_commands.h"

#include "sim/sim_device_commands.h"
#include "sim/sim_goods_commands.h"
#include "sim/register_codes.h"
#include "sim/sim_report_commands.h"
#include "sim/sim_sales_commands.h"
#include "sim/sim_table_commands.h"

namespace k720::sim {

RegisterCommands::RegisterCommands(RegisterState& state) {
  handlers_.push_back(std::make_unique<DeviceCommands>(state));
  handlers_.push_back(std::make_unique<TableCommands>(state));
  handlers_.push_back(std::make_unique<GoodsCommands>(state));
  handlers_.push_back(std::make_unique<ReportCommands>(state));
  handlers_.push_back(std::make_unique<SalesCommands>(state));
}

void RegisterCommands::AddHandler(std::unique_ptr<CommandHandler> handler) {
  // Goes to the front, so the handler added last is asked first and can take over a built-in code.
  handlers_.insert(handlers_.begin(), std::move(handler));
}

SimAnswer RegisterCommands::Execute(std::string_view data) {
  if (data.size() < 2) return SimAnswer::Nak(kRcNoCommandCode);
  std::string_view code = data.substr(0, 2);
  std::string_view args = data.substr(2);
  SimAnswer answer;
  // A handler returning true ends the search, even if its answer is a refusal.
  for (auto& h : handlers_)
    if (h->Execute(code, args, &answer)) return answer;
  return SimAnswer::Nak(kRcUnknownCommand);
}

}  // namespace k720::sim
