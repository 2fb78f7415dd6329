#pragma once
// Receipts and cash: "O8" open, "O1" sale, "O3" surcharge or discount, "O2" payment, "O4"
// cancel, "O5" comment, "O6" cash in or out, "OB" cashier registration, "70" 01 cash sums,
// "PS" subtotal.
#include "sim/command_handler.h"
#include "sim/register_state.h"

namespace k720::sim {

class SalesCommands : public CommandHandler {
 public:
  explicit SalesCommands(RegisterState& state) : state_(state) {}
  bool Execute(std::string_view code, std::string_view args, SimAnswer* answer) override;

 private:
  SimAnswer Open(std::string_view args);
  SimAnswer Sale(std::string_view args);
  SimAnswer Adjust(std::string_view args);
  SimAnswer Pay(std::string_view args);
  SimAnswer Cancel(std::string_view args);
  SimAnswer Comment(std::string_view args);
  SimAnswer InOut(std::string_view args);
  SimAnswer Cashier(std::string_view args);
  SimAnswer CashSums() const;
  // A receipt opens; so does the shift, with the first receipt after a Z report.
  void OpenReceipt(bool is_return);
  void CloseReceipt();

  RegisterState& state_;
};

}  // namespace k720::sim
