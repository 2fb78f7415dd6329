/*
 * Reads the tax record into vat with get_taxes and, when cb_VATput allows it, sends its flags,
 * rates and names back with set_taxes. The model type decides how many rows are read and which of
 * two field layouts is written. Write builds the full command before calling Exec, so a refused
 * value in any row stops the whole command.
 */
#include "settings/vat_block.h"

#include "base/text.h"
#include "link/args.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "settings/command_text.h"
#include "settings/settings_texts.h"

namespace k720::settings {

namespace {
std::string Comma(const std::string& s) {
  return base::ReplaceAll(s, ".", ",");
}
}  // namespace

VatBlock::VatBlock(BlockIo& io) : io_(io) {}

int VatBlock::VatRowsWritten(int type) {
  return link::VatRatesOf(link::TraitsOf(type).tax_input);
}

int VatBlock::LevyRowsWritten(int type) {
  return link::LeviesOf(link::TraitsOf(type).tax_input);
}

// Values go into vat as they are read, so a reply that ends early leaves the rows before the gap
// already replaced.
int VatBlock::Read() {
  io_.feedback().ClrStsAll();
  std::vector<std::string> f;
  const std::string line = "get_taxes;";
  int code = io_.Exec(line, f, BlockIo::OnFail::kStatusLine);
  if (code != link::kOk) return code;
  if (!io_.Has(f, 5, line, code)) return code;
  vat.vatrecnum = f[1];
  vat.daterecvat = f[2];
  vat.cbvatincl = Bit(f[3] != "0");
  vat.cbaddtax = Bit(f[4] != "0");
  vat.cbalgaddtax = Bit(f[5] != "0");
  // Cleared before the rows are read, so an earlier read's sixth row does not remain marked after
  // a short reply.
  vat.row6 = false;
  const int rows = link::TraitsOf(io_.model()).tax_groups;
  for (int k = 1; k <= rows; ++k) {
    // Each row takes three fields after the five general ones: row 1 uses f[6] to f[8], row 6 has
    // b = 15 and uses f[21] to f[23].
    const size_t b = 3 * (k - 1);
    if (!io_.Has(f, b + 8, line, code)) return code;
    VatRate& r = vat.rate[k - 1];
    r.vat = Comma(f[b + 6]);
    r.tax = Comma(f[b + 7]);
    r.addtaxname = FromReply(f[b + 8]);
    if (k == 6) vat.row6 = true;
  }
  return link::kOk;
}

int VatBlock::Write() {
  if (!cb_VATput) return link::kOk;
  const int type = io_.model();
  const link::TaxInput input = link::TraitsOf(type).tax_input;
  const int vats = VatRowsWritten(type), levies = LevyRowsWritten(type);
  // ToPercent serves only as the check; the trimmed text itself goes into the command, not the
  // converted number.
  auto percent = [this](SettingsText what, int row, const std::string& value, std::string& out) {
    int16_t v;
    if (link::args::ToPercent(base::Trim(value), v)) {
      out = base::Trim(value);
      return true;
    }
    io_.Refuse(SettingsString(what) + std::to_string(row) +
               SettingsString(SettingsText::kBadPercent) + "\"" + value + "\"");
    return false;
  };
  // An empty levy name is sent as one blank, so its field is not empty.
  auto name = [this](int row, const std::string& value, std::string& out) {
    return io_.Arg(SettingsString(SettingsText::kWhatLevyName) + std::to_string(row),
                   value.empty() ? " " : value, out);
  };
  std::string line = "set_taxes;" + Flag(vat.cbvatincl) + ";" + Flag(vat.cbaddtax) + ";" +
                     Flag(vat.cbalgaddtax) + ";";
  std::string a, b, c;
  // Here each row's three values stay together: "20", "5" and "A" add "20;5;A;".
  if (input == link::TaxInput::kGroups) {
    for (int k = 1; k <= vats; ++k) {
      const VatRate& r = vat.rate[k - 1];
      if (!percent(SettingsText::kWhatVatRate, k, r.vat, a) ||
          !percent(SettingsText::kWhatLevyRate, k, r.tax, b) || !name(k, r.addtaxname, c))
        return link::kBadParams;
      line += a + ";" + b + ";" + c + ";";
    }
  } else if (input == link::TaxInput::kSplit) {
    // In this layout all VAT rates come first, then the levy pairs. Both loops index the same
    // rows, so row 1 supplies the first VAT rate and the first levy pair.
    for (int k = 1; k <= vats; ++k) {
      if (!percent(SettingsText::kWhatVatRate, k, vat.rate[k - 1].vat, a)) return link::kBadParams;
      line += a + ";";
    }
    for (int k = 1; k <= levies; ++k) {
      const VatRate& r = vat.rate[k - 1];
      if (!percent(SettingsText::kWhatLevyRate, k, r.tax, b) || !name(k, r.addtaxname, c))
        return link::kBadParams;
      line += b + ";" + c + ";";
    }
  }
  // Without a model the link refuses the line (315), and that is reported too.
  std::vector<std::string> f;
  return io_.Exec(line, f, BlockIo::OnFail::kLogLine);
}

}  // namespace k720::settings
