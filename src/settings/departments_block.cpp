/*
 * Reads the 64 department names into departm_rec and writes them back one row per command. Write
 * first prepares every line, then shortens the link's read time-outs for the sending loop and
 * restores them afterwards. Clear and Fill change only the record; nothing is sent until Write.
 */
#include "settings/departments_block.h"

#include "link/args.h"
#include "link/result_codes.h"
#include "settings/command_text.h"
#include "settings/settings_texts.h"

namespace k720::settings {

DepartmentsBlock::DepartmentsBlock(BlockIo& io) : io_(io) {}

int DepartmentsBlock::Read() {
  base::Feedback& fb = io_.feedback();
  fb.ClrStsAll();
  std::vector<std::string> f;
  const std::string line = "read_table;1;65";
  int code = io_.Exec(line, f);
  if (code != link::kOk) return code;
  if (!io_.Has(f, kCount, line, code)) return code;
  for (int k = 1; k <= kCount; ++k) departm_rec.dept[k - 1] = FromReply(f[k]);
  fb.NoError();
  return link::kOk;
}

int DepartmentsBlock::Write() {
  base::Feedback& fb = io_.feedback();
  fb.ClrStsAll();
  // Every name is checked before the first one goes out.
  std::vector<std::string> lines;
  for (int k = 1; k <= kCount; ++k) {
    std::string& name = departm_rec.dept[k - 1];
    // Changes the record itself, so an empty name is a blank there after the write as well.
    if (name.empty()) name = " ";
    // The name travels as its 24 bytes, zero padding inside the line.
    std::string arg;
    if (!io_.Arg(SettingsString(SettingsText::kWhatDepartment) + std::to_string(k),
                 link::args::Text(name, kNameSize), arg))
      return link::kBadParams;
    lines.push_back("write_table;1;" + std::to_string(k) + ";" + arg + ";");
  }
  link::Link& link = io_.link();
  // The gate is asked first, so the time-outs stay untouched when it is closed. The flag remembers
  // whether they were really changed, which decides about the restore below.
  const bool short_timeouts = io_.Gate() == link::kOk && link.SetReadTimeouts(kWriteTimeout, 0);
  int code = link::kOk;
  std::vector<std::string> f;
  // The first failure ends the loop, and rows sent before it stay written.
  for (int k = 1; k <= kCount && code == link::kOk; ++k) {
    code = io_.Exec(lines[k - 1], f);
    if (code == link::kOk) fb.putSts(1, SettingsString(SettingsText::kDep) + std::to_string(k));
  }
  if (code == link::kOk) fb.ClrSts(1);
  // Left at 300 ms the next commands would fail at low baud rates.
  if (short_timeouts && link.PortOpen && !link.RestoreReadTimeouts())
    fb.msg_put(link::LinkNoteText(link::LinkNote::kTimeoutsRefused, link.SavedTotalTimeout));
  return code;
}

void DepartmentsBlock::Clear() {
  for (std::string& d : departm_rec.dept) d = " ";
}

void DepartmentsBlock::Fill() {
  // A copy is needed because the first pass overwrites row 1. "Dep" gives "Dep1", "Dep2"; reading
  // row 1 each time would give "Dep1", "Dep12".
  const std::string base = departm_rec.dept[0];
  for (int k = 1; k <= kCount; ++k) departm_rec.dept[k - 1] = base + std::to_string(k);
}

}  // namespace k720::settings
