/*
 * Reads and writes single table cells, one command each, between the register and a record owned
 * by the caller. The small-font cell is looked up by model in both directions, and a model without
 * one skips that step.
 */
#include "settings/other_props_block.h"

#include "base/text.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "settings/settings_texts.h"

namespace k720::settings {

OtherPropsBlock::OtherPropsBlock(BlockIo& io, OtherRecord& rcptother) : io_(io), rec_(rcptother) {}

int OtherPropsBlock::Read() {
  io_.feedback().ClrStsAll();
  std::vector<std::string> f;
  // Pairs a command with the member its answer goes to; flag marks answers stored as a bit, where
  // anything but "0" is on.
  struct Step {
    const char* line;
    std::string* into;
    bool flag;
  };
  std::vector<Step> steps = {{"read_table;44;1", &rec_.limitsumrcpt, false},
                             {"read_table;14;1", &rec_.rcptinterval, false},
                             {"read_table;18;1", &rec_.dsblcopy, true}};
  // The small-font switch lives in a table of the model's own.
  const link::TableRow font = link::TraitsOf(io_.model()).small_font;
  // Must stay alive until the loop ends, because its step keeps only a pointer to the characters.
  const std::string font_line =
      "read_table;" + std::to_string(font.table) + ";" + std::to_string(font.row) + ";";
  if (font.table != 0) steps.push_back({font_line.c_str(), &rec_.ECTsmfnt, true});
  // Values are stored one by one, so a failure keeps those already read and leaves the later
  // members as they were.
  for (const Step& s : steps) {
    int code = io_.Exec(s.line, f);
    if (code != link::kOk) return code;
    if (!io_.Has(f, 1, s.line, code)) return code;
    *s.into = s.flag ? Bit(f[1] != "0") : f[1];
  }
  return link::kOk;
}

int OtherPropsBlock::Write() {
  std::string interval, limit;
  // Both values are checked before a command is sent, so a refused one changes nothing in the
  // register.
  if (!io_.Arg(SettingsString(SettingsText::kWhatInterval), base::Trim(rec_.rcptinterval),
               interval) ||
      !io_.Arg(SettingsString(SettingsText::kWhatLimit), base::Trim(rec_.limitsumrcpt), limit))
    return link::kBadParams;
  std::vector<std::string> lines = {"write_table;14;1;" + interval + ";",
                                    "write_table;44;1;" + limit + ";",
                                    "write_table;18;1;" + Flag(rec_.dsblcopy) + ";"};
  const link::TableRow font = link::TraitsOf(io_.model()).small_font;
  if (font.table != 0)
    lines.push_back("write_table;" + std::to_string(font.table) + ";" + std::to_string(font.row) +
                    ";" + Flag(rec_.ECTsmfnt) + ";");
  std::vector<std::string> f;
  for (const std::string& line : lines)
    if (int code = io_.Exec(line, f)) return code;
  return link::kOk;
}

}  // namespace k720::settings
