/*
 * Moves the receipt header between the record and the register: Read takes all lines from one
 * reply, Write sends one command per line. Both return the first failing code, or kOk when the
 * whole block went through.
 */
#include "settings/header_block.h"

#include "base/text.h"
#include "link/result_codes.h"
#include "settings/command_text.h"
#include "settings/settings_texts.h"

namespace k720::settings {

HeaderBlock::HeaderBlock(BlockIo& io) : io_(io) {}

int HeaderBlock::Read() {
  io_.feedback().ClrStsAll();
  std::vector<std::string> f;
  const std::string line = "get_header;";
  int code = io_.Exec(line, f);
  if (code != link::kOk) return code;
  if (!io_.Has(f, 3 * kLines, line, code)) return code;
  for (int i = 1; i <= kLines; ++i) {
    int font;
    if (!io_.IntField(f, 3 * i - 1, font, code)) return code;
    HeaderLine& h = rcpthead.line[i - 1];
    h.HdMsg = FromReply(f[3 * i - 2]);
    h.HdIndFnt = std::to_string(font);
    h.HdPrntEnbl = Bit(f[3 * i] != "0");
  }
  return link::kOk;
}

int HeaderBlock::Write() {
  // All commands are built before any is sent, so a refused value leaves the register unchanged.
  std::vector<std::string> lines;
  for (int i = 1; i <= kLines; ++i) {
    const HeaderLine& h = rcpthead.line[i - 1];
    const std::string what = SettingsString(SettingsText::kWhatHeaderLine) + std::to_string(i);
    std::string text, font;
    if (!io_.Arg(what, h.HdMsg.empty() ? " " : h.HdMsg, text) ||
        !io_.Arg(what, base::Trim(h.HdIndFnt), font))
      return link::kBadParams;
    lines.push_back("set_header;" + std::to_string(i) + ";" + text + ";" + font + ";" +
                    Flag(h.HdPrntEnbl) + ";");
  }
  std::vector<std::string> f;
  for (const std::string& line : lines)
    if (int code = io_.Exec(line, f)) return code;
  return link::kOk;
}

}  // namespace k720::settings
