/*
 * Moves the closing messages, their fonts and the active row between rcptbottom and tables 10, 12
 * and 11. Each command's reply lands in a field vector whose index 0 is not data, so row i of a
 * table is f[i] and msg[i - 1]. Read and Write chain the per-table steps and stop at the first
 * nonzero code.
 */
#include "settings/bottom_block.h"

#include "base/text.h"
#include "link/args.h"
#include "link/result_codes.h"
#include "settings/command_text.h"
#include "settings/settings_texts.h"

namespace k720::settings {

namespace {

// Up to the first zero byte; the blanks that only pad line A to its 32 bytes go.
std::string Line(std::string_view bytes) {
  size_t zero = bytes.find('\0');
  std::string s(bytes.substr(0, zero));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

BottomBlock::BottomBlock(BlockIo& io) : io_(io) {}

void BottomBlock::SplitMessage(const std::string& record, std::string& a, std::string& b) {
  // Sized to both lines first, so the second substr below starts inside the string even for a
  // short record.
  std::string r = link::args::Text(record, 2 * kLineSize);
  a = Line(std::string_view(r).substr(0, kLineSize));
  b = Line(std::string_view(r).substr(kLineSize));
}

std::string BottomBlock::JoinMessage(const std::string& a, const std::string& b) {
  std::string first = a.empty() ? " " : a.substr(0, kLineSize);
  // Line B has to start at byte 32, so line A is filled with blanks up to there. "AB" and "CD"
  // give "AB", 30 blanks and "CD", 34 characters in all; with B empty the trim leaves just "AB".
  first.resize(kLineSize, ' ');
  std::string m = base::TrimRight(first + b.substr(0, kLineSize));
  // A message with nothing in it goes out as one blank, not as an empty argument.
  return m.empty() ? " " : m;
}

int BottomBlock::Read() {
  if (int code = ReadActive()) return code;
  return ReadMessages();
}

int BottomBlock::Write() {
  if (int code = WriteMessages()) return code;
  return WriteActive();
}

int BottomBlock::ReadActive() {
  std::vector<std::string> f;
  int code = io_.Exec("read_table;11;1;", f);
  if (code != link::kOk) return code;
  int row;
  // IntField puts its own error into code when the field does not convert, so code is what gets
  // returned.
  if (!io_.IntField(f, 1, row, code)) return code;
  rcptbottom.ActMsg = std::to_string(row);
  return link::kOk;
}

int BottomBlock::ReadMessages() {
  io_.feedback().ClrStsAll();
  std::vector<std::string> f;
  const std::string texts = "read_table;10;11";
  int code = io_.Exec(texts, f);
  if (code != link::kOk) return code;
  // Has must pass before the loop, which indexes f[1] to f[10] directly.
  if (!io_.Has(f, kMessages, texts, code)) return code;
  for (int i = 1; i <= kMessages; ++i) {
    BottomMessage& m = rcptbottom.msg[i - 1];
    SplitMessage(FromReply(f[i]), m.EndmsgA, m.EndmsgB);
  }
  const std::string fonts = "read_table;12;11";
  // The reply vector is reused, so the texts have to be in the record by now. If the fonts then
  // fail, the new texts stay beside the old fonts.
  code = io_.Exec(fonts, f);
  if (code != link::kOk) return code;
  if (!io_.Has(f, kMessages, fonts, code)) return code;
  for (int i = 1; i <= kMessages; ++i) {
    int font;
    if (!io_.IntField(f, i, font, code)) return code;
    rcptbottom.msg[i - 1].Endmsgfnt = std::to_string(font);
  }
  return link::kOk;
}

int BottomBlock::WriteMessages() {
  // All 20 commands are built before the first is sent, so a text that Arg rejects leaves the
  // register's tables untouched.
  std::vector<std::string> lines;
  for (int i = 1; i <= kMessages; ++i) {
    const BottomMessage& m = rcptbottom.msg[i - 1];
    std::string text;
    if (!io_.Arg(SettingsString(SettingsText::kWhatBottomMessage) + std::to_string(i),
                 JoinMessage(m.EndmsgA, m.EndmsgB), text))
      return link::kBadParams;
    int32_t font = 0;
    // A font that is no number or lies outside 0..3 is written as 0 and does not stop the block.
    if (!link::args::ToInt(base::Trim(m.Endmsgfnt), font) || font < 0 || font > 3) font = 0;
    lines.push_back("write_table;10;" + std::to_string(i) + ";" + text + ";");
    lines.push_back("write_table;12;" + std::to_string(i) + ";" + std::to_string(font) + ";");
  }
  std::vector<std::string> f;
  for (const std::string& line : lines)
    if (int code = io_.Exec(line, f)) return code;
  return link::kOk;
}

int BottomBlock::WriteActive() {
  int32_t row = -1;
  // Rows 0 to 10 pass, 10 being the "-" row; other text or numbers are sent as -1.
  if (!link::args::ToInt(base::Trim(rcptbottom.ActMsg), row) || row < 0 || row > kNoMessage)
    row = -1;
  std::vector<std::string> f;
  int code = io_.Exec("write_table;11;1;" + std::to_string(row) + ";", f);
  if (code == link::kOk) io_.link().LastError = link::kOk;
  return code;
}

}  // namespace k720::settings
