/*
 * Reads and writes the default comment and its cash in/out flag, one command for each table. Both
 * values live in a record owned elsewhere, so changes made here show up in the other block that
 * holds it.
 */
#include "settings/comment_block.h"

#include "base/text.h"
#include "link/result_codes.h"
#include "settings/command_text.h"
#include "settings/settings_texts.h"

namespace k720::settings {

CommentBlock::CommentBlock(BlockIo& io, OtherRecord& rcptother) : io_(io), rec_(rcptother) {}

int CommentBlock::Read() {
  std::vector<std::string> f;
  int code = io_.Exec("read_table;29;1", f);
  if (code != link::kOk) return code;
  if (!io_.Has(f, 1, "read_table;29;1", code)) return code;
  // Stored before the second command runs, so a failure there leaves the new comment with the old
  // flag.
  rec_.defcomment = FromReply(f[1]);
  code = io_.Exec("read_table;34;1", f);
  if (code != link::kOk) return code;
  if (!io_.Has(f, 1, "read_table;34;1", code)) return code;
  // Anything but "0" counts as on.
  rec_.enblcominout = Bit(f[1] != "0");
  return link::kOk;
}

int CommentBlock::Write() {
  std::string text;
  if (!io_.Arg(SettingsString(SettingsText::kWhatComment), base::Trim(rec_.defcomment), text))
    return link::kBadParams;
  std::vector<std::string> f;
  int code = io_.Exec("write_table;29;1;" + text + ";", f);
  if (code != link::kOk) return code;
  code = io_.Exec(std::string("write_table;34;1;") + Flag(rec_.enblcominout) + ";", f);
  // Success is shown only once both tables are written.
  if (code == link::kOk) io_.feedback().NoError();
  return code;
}

}  // namespace k720::settings
