/*
 * Reads and writes the surcharge and discount rates in table 6 and their permissions in table 7.
 * Surcharge comes before discount in both tables, and the two directions must keep that order.
 */
#include "settings/disc_surch_block.h"

#include "base/text.h"
#include "link/result_codes.h"
#include "settings/settings_texts.h"

namespace k720::settings {

DiscSurchBlock::DiscSurchBlock(BlockIo& io) : io_(io) {}

int DiscSurchBlock::Read() {
  io_.feedback().ClrStsAll();
  std::vector<std::string> f;
  int code = io_.Exec("read_table;6;-1", f);
  if (code != link::kOk) return code;
  // Held in locals because the next command reuses f. The record changes only after both replies
  // have arrived, so a failed read leaves it whole.
  int surch, discnt;
  if (!io_.IntField(f, 1, surch, code) || !io_.IntField(f, 2, discnt, code)) return code;

  code = io_.Exec("read_table;7;-1", f);
  if (code != link::kOk) return code;
  discsurch.Surch = std::to_string(surch);
  discsurch.Discnt = std::to_string(discnt);
  discsurch.SurchEnabled = Bit(BlockIo::Field(f, 1) == "1");
  discsurch.DiscntEnabled = Bit(BlockIo::Field(f, 2) == "1");
  return link::kOk;
}

int DiscSurchBlock::Write() {
  std::string surch, discnt;
  // Both rates are checked before anything is sent. With 500 and 1000 the line becomes
  // "write_table;6;3;500;1000;".
  if (!io_.Arg(SettingsString(SettingsText::kWhatSurcharge), base::Trim(discsurch.Surch), surch) ||
      !io_.Arg(SettingsString(SettingsText::kWhatDiscount), base::Trim(discsurch.Discnt), discnt))
    return link::kBadParams;
  std::vector<std::string> f;
  int code = io_.Exec("write_table;6;3;" + surch + ";" + discnt + ";", f);
  if (code != link::kOk) return code;
  return io_.Exec(
      "write_table;7;3;" + Flag(discsurch.SurchEnabled) + ";" + Flag(discsurch.DiscntEnabled) + ";",
      f);
}

}  // namespace k720::settings
