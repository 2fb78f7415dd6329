#include "settings/cashiers_block.h"

#include "base/text.h"
#include "link/args.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "link/table_frames.h"
#include "settings/command_text.h"
#include "settings/settings_texts.h"

namespace k720::settings {

CashiersBlock::CashiersBlock(BlockIo& io) : io_(io) {}

int CashiersBlock::Rows() const {
  return link::TraitsOf(io_.model()).cashiers;
}

int CashiersBlock::CountLimit(int type) {
  // Before a model is known the count goes up to 8.
  constexpr int kWithoutModel = 8;
  const link::ModelTraits& t = link::TraitsOf(type);
  return t.known() ? t.cashiers : kWithoutModel;
}

void CashiersBlock::LimitCount() {
  int32_t n = 1;
  link::args::ToInt(base::Trim(cashiersN.CashrsNumEnbl), n);
  const int limit = CountLimit(io_.model());
  if (n > limit) n = limit;
  if (n < 1) n = 1;
  cashiersN.CashrsNumEnbl = std::to_string(n);
}

int CashiersBlock::ReadCount() {
  std::vector<std::string> f;
  int code = io_.Exec("read_table;4;1;", f);
  if (code != link::kOk) return code;
  int n;
  if (!io_.IntField(f, 1, n, code)) return code;
  cashiersN.CashrsNumEnbl = std::to_string(n);
  LimitCount();
  return link::kOk;
}

int CashiersBlock::ReadNames() {
  io_.feedback().ClrStsAll();
  const int n = Rows();
  const std::string rows = std::to_string(n + 1);
  std::vector<std::string> f;
  const std::string names_line = "read_table;3;" + rows + ";";
  int code = io_.Exec(names_line, f);
  if (code != link::kOk) return code;
  if (!io_.Has(f, n, names_line, code)) return code;
  for (int r = 1; r <= n; ++r) {
    std::string name = FromReply(f[r]);
    cashiersN.cashier[r - 1].Cashr1 = name.empty() ? " " : name;
  }
  // The passwords' code is tested too: a failure is no list of passwords.
  const std::string pwd_line = "read_table;2;" + rows + ";";
  code = io_.Exec(pwd_line, f);
  if (code != link::kOk) return code;
  if (!io_.Has(f, n, pwd_line, code)) return code;
  for (int r = 1; r <= n; ++r) cashiersN.cashier[r - 1].pwd1 = f[r];
  return link::kOk;
}

int CashiersBlock::WriteCount() {
  std::string count;
  if (!io_.Arg(SettingsString(SettingsText::kCashiersAllowed), base::Trim(cashiersN.CashrsNumEnbl),
               count))
    return link::kBadParams;
  std::vector<std::string> f;
  return io_.Exec("write_table;4;1;" + count + ";", f);
}

int CashiersBlock::WriteNames() {
  // These frames bypass the interpreter, so its gate is checked here.
  if (int gate = io_.Gate()) {
    io_.link().LastError = gate;
    return gate;
  }
  link::Link& link = io_.link();
  const int n = Rows();
  // The transfer's exchange, for its progress and its disconnect on a port failure.
  auto exchange = [&link](const std::string& data) {
    link::ExchangeRequest request;
    request.data = data;
    request.progress = true;
    return link.Exchange(request).code;
  };
  for (int r = 1; r <= n; ++r) {
    // A port failure has disconnected the window already.
    if (int code = exchange(link::CashierNameFrame(r, cashiersN.cashier[r - 1].Cashr1)))
      return code;
  }
  std::vector<int32_t> passwords;
  for (int r = 1; r <= n; ++r) {
    int32_t pwd = 0;
    if (!link::args::ToInt(base::Trim(cashiersN.cashier[r - 1].pwd1), pwd)) pwd = 0;
    passwords.push_back(pwd);
  }
  // Its result counts: a refused password frame is no success.
  return exchange(link::CashierPasswordsFrame(passwords));
}

void CashiersBlock::Clear() {
  for (OneCashier& c : cashiersN.cashier) c.Cashr1 = c.pwd1 = " ";
}

void CashiersBlock::Fill() {
  const std::string base = cashiersN.cashier[0].Cashr1;
  for (size_t r = 0; r < cashiersN.cashier.size(); ++r) {
    cashiersN.cashier[r].Cashr1 = base + std::to_string(r + 1);
    cashiersN.cashier[r].pwd1 = "0";
  }
}

}  // namespace k720::settings
