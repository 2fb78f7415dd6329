#pragma once
// Reports and what reads the books: "70" report files, "OC" X, Z and fiscal-memory reports, "71"
// clearing, "58" the journal, "02" flash, "62"/"63" the tax-service export and its state,
// "ZT"/"ZG"/"ZR" the Z reports handed to the tax service. "70" 01 (the cash sums) stays with the
// sales commands.
#include "sim/command_handler.h"
#include "sim/register_state.h"

namespace k720::sim {

class ReportCommands : public CommandHandler {
 public:
  // The flash the journal lives in; reads beyond its records give erased bytes.
  static constexpr int32_t kFlashSize = 1 << 20;
  static constexpr int32_t kMaxFlashRead = 1 << 16;

  explicit ReportCommands(RegisterState& state) : state_(state) {}
  bool Execute(std::string_view code, std::string_view args, SimAnswer* answer) override;

 private:
  SimAnswer GetReport(std::string_view args) const;
  SimAnswer RunReport(std::string_view args);
  SimAnswer FiscalReport(std::string_view args);
  SimAnswer Clear(std::string_view args);
  SimAnswer ReadJournal(std::string_view args) const;
  SimAnswer ReadFlash(std::string_view args) const;
  SimAnswer Ksef(std::string_view args) const;
  SimAnswer KsefStatus(std::string_view args) const;
  SimAnswer PutTransfer(std::string_view args);
  SimAnswer GetTransfers(std::string_view args, bool extended) const;
  // Z1: the daily record into fiscal memory, the day's figures zeroed, the shift closed.
  SimAnswer CloseDay();
  // 0, or the register's code for a wrong password of this report kind.
  int CheckPassword(unsigned kind, uint32_t password) const;
  // The current Z report's number: the one the next Z1 writes.
  int CurrentZ() const { return state_.fiscal().DailyCount() + 1; }

  RegisterState& state_;
};

}  // namespace k720::sim
