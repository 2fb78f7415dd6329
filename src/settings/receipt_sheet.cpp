/*
 * Builds the receipt page from four blocks over one BlockIo, adding them in the order of the Block
 * enum. The other-properties and comment blocks share the record rcptother. The callbacks hold
 * this, so the sheet must stay where it was built.
 */
#include "settings/receipt_sheet.h"

namespace k720::settings {

ReceiptSheet::ReceiptSheet(link::Interpreter& interp)
    : io(interp),
      header(io),
      bottom(io),
      other(io, rcptother),
      comment(io, rcptother),
      page(io, true) {
  page.Add(
      {SettingsText::kHeader, [this] { return header.Read(); }, [this] { return header.Write(); }});
  page.Add(
      {SettingsText::kBottom, [this] { return bottom.Read(); }, [this] { return bottom.Write(); }});
  page.Add(
      {SettingsText::kOther, [this] { return other.Read(); }, [this] { return other.Write(); }});
  page.Add({SettingsText::kComment, [this] { return comment.Read(); },
            [this] { return comment.Write(); }});
}

}  // namespace k720::settings
