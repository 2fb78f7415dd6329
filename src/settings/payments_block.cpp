/*
 * Exchanges the payment rows and the combined-payment permission with the register. Read gets all
 * rows in one reply and the permission in a second; Write sends a command per row and then the
 * permission, which can go out even after a row has failed.
 */
#include "settings/payments_block.h"

#include "link/result_codes.h"
#include "settings/command_text.h"
#include "settings/settings_texts.h"

namespace k720::settings {

PaymentsBlock::PaymentsBlock(BlockIo& io) : io_(io) {}

int PaymentsBlock::Read() {
  io_.feedback().ClrStsAll();
  std::vector<std::string> f;
  const std::string line = "read_table;9;9";
  int code = io_.Exec(line, f, BlockIo::OnFail::kStatusLineAlways);
  if (code != link::kOk) return code;
  for (int k = 1; k <= kRows; ++k) {
    // Seven fields per row behind the result code: row 2 has b = 7 and uses fields 8 to 14.
    const size_t b = 7 * (k - 1);
    // A short reply fills the rows it holds and leaves the others as they were.
    if (!io_.Has(f, b + 7, line, code)) return code;
    OnePayment& p = payments.row[k - 1];
    p.Paymnt1 = FromReply(f[b + 1]);
    p.PayEnabled = Bit(f[b + 2] == "1");
    p.RetEnabled = Bit(f[b + 3] == "1");
    p.InEnabled = Bit(f[b + 4] == "1");
    p.OutEnabled = Bit(f[b + 5] == "1");
    p.factor = f[b + 6];
    p.divider = f[b + 7];
  }
  code = io_.Exec("read_table;38;1;", f, BlockIo::OnFail::kStatusLineAlways);
  if (code != link::kOk) return code;
  payments.combipay = Bit(BlockIo::Field(f, 1) != "0");
  return link::kOk;
}

int PaymentsBlock::Write() {
  std::vector<std::string> lines;
  // Rows before kFirstWritten are read but not sent. All commands are built first, so a refused
  // value stops the write before anything goes out.
  for (int k = kFirstWritten; k <= kRows; ++k) {
    const OnePayment& p = payments.row[k - 1];
    const std::string what = SettingsString(SettingsText::kWhatPayment) + std::to_string(k);
    std::string name, factor, divider;
    // An empty name goes out as one blank.
    if (!io_.Arg(what, p.Paymnt1.empty() ? " " : p.Paymnt1, name) ||
        !io_.Arg(what + " " + SettingsString(SettingsText::kWhatFactor), p.factor, factor) ||
        !io_.Arg(what + " " + SettingsString(SettingsText::kWhatDivider), p.divider, divider))
      return link::kBadParams;
    lines.push_back("write_table;9;" + std::to_string(k) + ";" + name + ";" + Flag(p.PayEnabled) +
                    ";" + Flag(p.RetEnabled) + ";" + Flag(p.InEnabled) + ";" + Flag(p.OutEnabled) +
                    ";" + factor + ";" + divider + ";");
  }
  std::vector<std::string> f;
  // Keeps the code of the failing row; the rows behind it are not sent.
  int first = link::kOk;
  for (const std::string& line : lines) {
    first = io_.Exec(line, f);
    if (first != link::kOk) break;
  }
  // After a port failure there is no port to send the permission through.
  if (first != link::kOk && !io_.link().PortOpen) return first;
  int code = io_.Exec(std::string("write_table;38;1;") + Flag(payments.combipay) + ";", f);
  // A row's failure outranks the permission's result, so success here cannot hide it.
  return first != link::kOk ? first : code;
}

}  // namespace k720::settings
