/*
 * Builds the settings page: seven blocks share one BlockIo, and each is added to the page with a
 * read callback and, except for VAT, a write callback. The order of the Add calls must match the
 * Block enum, whose values index the page. The callbacks capture this, so the sheet must outlive
 * their use.
 */
#include "settings/settings_sheet.h"

namespace k720::settings {

SettingsSheet::SettingsSheet(link::Interpreter& interp)
    : io(interp),
      dattim(io),
      surdisc(io),
      payments(io),
      cashiers(io),
      departments(io),
      tax(io),
      pwd(io),
      page(io, false) {
  page.Add({SettingsText::kDateTime, [this] { return dattim.Read(); },
            [this] { return dattim.Write(); }});
  page.Add({SettingsText::kSurDisc, [this] { return surdisc.Read(); },
            [this] { return surdisc.Write(); }});
  page.Add({SettingsText::kPayments, [this] { return payments.Read(); },
            [this] { return payments.Write(); }});
  page.Add({SettingsText::kCashiers, [this] { return ReadCashiers(); },
            [this] { return WriteCashiers(); }});
  page.Add({SettingsText::kDepartments, [this] { return departments.Read(); },
            [this] { return departments.Write(); }});
  // The null write callback leaves VatBlock::Write out of the page.
  page.Add({SettingsText::kVat, [this] { return tax.Read(); }, nullptr});
  page.Add(
      {SettingsText::kPasswords, [this] { return pwd.Read(); }, [this] { return pwd.Write(); }});
}

// A nonzero code from the count ends the read before any names are asked for; WriteCashiers stops
// in the same way.
int SettingsSheet::ReadCashiers() {
  if (int code = cashiers.ReadCount()) return code;
  io.feedback().putSts(1, SettingsString(SettingsText::kCashiersAllowed));
  return cashiers.ReadNames();
}

int SettingsSheet::WriteCashiers() {
  if (int code = cashiers.WriteCount()) return code;
  io.feedback().putSts(1, SettingsString(SettingsText::kCashiersAllowed));
  return cashiers.WriteNames();
}

}  // namespace k720::settings
