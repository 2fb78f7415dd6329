#include "settings/departments_block.h"

#include "link/args.h"
#include "link/result_codes.h"
#include "settings/command_text.h"
#include "settings/settings_texts.h"

namespace k720 {

DepartmentsBlock::DepartmentsBlock(BlockIo& io) : io_(io) {}

int DepartmentsBlock::Read() {
  Feedback& fb = io_.feedback();
  fb.ClrStsAll();
  std::vector<std::string> f;
  const std::string line = "read_table;1;65";
  int code = io_.Exec(line, f);
  if (code != kOk) return code;
  if (!io_.Has(f, kCount, line, code)) return code;
  for (int k = 1; k <= kCount; ++k) departm_rec.dept[k - 1] = FromReply(f[k]);
  fb.NoError();
  return kOk;
}

int DepartmentsBlock::Write() {
  Feedback& fb = io_.feedback();
  fb.ClrStsAll();
  // Every name is checked before the first one goes out.
  std::vector<std::string> lines;
  for (int k = 1; k <= kCount; ++k) {
    std::string& name = departm_rec.dept[k - 1];
    if (name.empty()) name = " ";
    // The name travels as its 24 bytes, zero padding inside the line.
    std::string arg;
    if (!io_.Arg(SettingsString(SettingsText::kWhatDepartment) + std::to_string(k),
                 args::Text(name, kNameSize), arg))
      return kBadParams;
    lines.push_back("write_table;1;" + std::to_string(k) + ";" + arg + ";");
  }
  Link& link = io_.link();
  const bool short_timeouts = io_.Gate() == kOk && link.SetReadTimeouts(kWriteTimeout, 0);
  int code = kOk;
  std::vector<std::string> f;
  for (int k = 1; k <= kCount && code == kOk; ++k) {
    code = io_.Exec(lines[k - 1], f);
    if (code == kOk) fb.putSts(1, SettingsString(SettingsText::kDep) + std::to_string(k));
  }
  if (code == kOk) fb.ClrSts(1);
  // Left at 300 ms the next commands would fail at low baud rates.
  if (short_timeouts && link.PortOpen && !link.RestoreReadTimeouts())
    fb.msg_put(LinkNoteText(LinkNote::kTimeoutsRefused, link.SavedTotalTimeout));
  return code;
}

void DepartmentsBlock::Clear() {
  for (std::string& d : departm_rec.dept) d = " ";
}

void DepartmentsBlock::Fill() {
  const std::string base = departm_rec.dept[0];
  for (int k = 1; k <= kCount; ++k) departm_rec.dept[k - 1] = base + std::to_string(k);
}

}  // namespace k720
