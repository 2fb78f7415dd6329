/*
 * Carries two passwords between the record and their table cells, each with its own command,
 * stopping at the first failure.
 */
#include "settings/passwords_block.h"

#include "base/text.h"
#include "link/result_codes.h"
#include "settings/settings_texts.h"

namespace k720::settings {

PasswordsBlock::PasswordsBlock(BlockIo& io) : io_(io) {}

int PasswordsBlock::Read() {
  io_.feedback().ClrStsAll();
  std::vector<std::string> f;
  int code = io_.Exec("read_table;5;1", f);
  if (code != link::kOk) return code;
  if (!io_.Has(f, 1, "read_table;5;1", code)) return code;
  // Stored before the second read, so it stays updated even if that one fails.
  pwd.srvpwd = f[1];
  code = io_.Exec("read_table;33;1", f);
  if (code != link::kOk) return code;
  if (!io_.Has(f, 1, "read_table;33;1", code)) return code;
  pwd.admpwd = f[1];
  return link::kOk;
}

int PasswordsBlock::Write() {
  std::string srv, adm;
  // Both are checked before either is written.
  if (!io_.Arg(SettingsString(SettingsText::kWhatSeniorPassword), base::Trim(pwd.srvpwd), srv) ||
      !io_.Arg(SettingsString(SettingsText::kWhatAdminPassword), base::Trim(pwd.admpwd), adm))
    return link::kBadParams;
  std::vector<std::string> f;
  // If the second write fails, the first password is already changed in the register.
  int code = io_.Exec("write_table;5;1;" + srv, f);
  if (code != link::kOk) return code;
  return io_.Exec("write_table;33;1;" + adm, f);
}

}  // namespace k720::settings
