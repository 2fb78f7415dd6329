#pragma once
// The pages of a profile against the register: read as the pages' "Отримати"
// reads them (every block selected), written as the pages' "Відправити"
// writes them, and what a write would change.
#include <string>
#include <vector>

#include "link/interpreter.h"
#include "profiles/page_data.h"

namespace k720::profiles {

struct SendOptions {
  bool passwords = false;  // the service, administrator and cashier passwords
  bool vat = false;        // the tax rates (set_taxes)
};

class RegisterPages {
 public:
  explicit RegisterPages(link::Interpreter& interp);

  // 0, or the failure that ended the read (already reported to the Feedback).
  int ReadA(settings::ECRinfo& data);
  int ReadC(settings::infstatus& data);
  int ReadD(SettingsPageData& data);
  int ReadE(ReceiptPageData& data);

  // Discounts and surcharges, payment types 4 to 8 and combined payment,
  // cashier names and count, departments; passwords and the tax rates only
  // when asked. The clock is never set. Cashier passwords that are not sent
  // are read from the register first and written back as they were.
  int SendD(const SettingsPageData& data, const SendOptions& options);
  // Header, closing messages with the active one, other properties and the
  // comment; the comment's switch keeps the register's value.
  int SendE(const ReceiptPageData& data);

 private:
  link::Interpreter& interp_;
};

// Lines (1-based) of page D or E that a send writes for this model type.
std::vector<size_t> SentLines(ProfilePage page, int model_type, const SendOptions& options);

// The data as the register holds them after a send (names a blank when empty,
// trimmed numbers, the count limited, messages joined and split again, ...),
// so that a profile and a register's read compare as a send would change them.
SettingsPageData AsSent(const SettingsPageData& data, int model_type);
ReceiptPageData AsSent(const ReceiptPageData& data);

}  // namespace k720::profiles
