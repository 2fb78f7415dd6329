/*
 * Reads the register's clock and service date into dattime, and writes back the date, the time or
 * both as the check boxes ask. Texts from the pickers and from the register pass through the same
 * two parsers, which accept only fixed-width forms. Write sends numbers taken from the parsed
 * text, or from the PC's clock when cb_timer is set.
 */
#include "settings/date_time_block.h"

#include "base/text.h"
#include "link/args.h"
#include "link/result_codes.h"
#include "settings/settings_texts.h"

namespace k720::settings {

namespace {

// Three numbers of 2, 2 and `last` digits joined by `sep`.
bool Three(const std::string& s, char sep, size_t last, int& a, int& b, int& c) {
  // The length is tested first, so the separator positions and the digit loop stay inside the
  // string. Two pairs and two separators make 6, so a date with last = 4 needs 10 characters and a
  // time with last = 2 needs 8.
  if (s.size() != 6 + last || s[2] != sep || s[5] != sep) return false;
  int v[3] = {0, 0, 0};
  const size_t start[3] = {0, 3, 6}, len[3] = {2, 2, last};
  for (int k = 0; k < 3; ++k)
    for (size_t i = start[k]; i < start[k] + len[k]; ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      // Builds the number digit by digit: "27" goes 0, 2, 27.
      v[k] = v[k] * 10 + (s[i] - '0');
    }
  a = v[0];
  b = v[1];
  c = v[2];
  return true;
}

}  // namespace

DateTimeBlock::DateTimeBlock(BlockIo& io) : io_(io) {
  // The clock member already holds its default here, since member initializers run before the
  // constructor body. A clock assigned later affects Write but not these starting values.
  base::LocalClock now = clock();
  dattime.datestr = link::args::FormatDate(now.day, now.month, now.year);
  dattime.timestr = link::args::FormatTime(now.hour, now.minute, now.second);
}

bool DateTimeBlock::ParseDate(const std::string& s, int& day, int& month, int& year) {
  int d, m, y;
  if (!Three(base::Trim(s), link::args::kDateSep, 4, d, m, y)) return false;
  if (d < 1 || d > 31 || m < 1 || m > 12) return false;
  // The outputs are set only after every check, so a rejected text leaves the caller's variables
  // as they were.
  day = d;
  month = m;
  year = y;
  return true;
}

bool DateTimeBlock::ParseTime(const std::string& s, int& hour, int& minute, int& second) {
  int h, m, sec;
  if (!Three(base::Trim(s), link::args::kTimeSep, 2, h, m, sec)) return false;
  if (h > 23 || m > 59 || sec > 59) return false;
  hour = h;
  minute = m;
  second = sec;
  return true;
}

int DateTimeBlock::Read() {
  base::Feedback& fb = io_.feedback();
  fb.ClrStsAll();
  std::vector<std::string> f;
  int code = io_.Exec("get_date_time", f);
  if (code != link::kOk) return code;
  int d, m, y, h, mi, s;
  if (!ParseDate(BlockIo::Field(f, 1), d, m, y))
    return io_.ConversionError(SettingsString(SettingsText::kBadDate) + BlockIo::Field(f, 1));
  if (!ParseTime(BlockIo::Field(f, 2), h, mi, s))
    return io_.ConversionError(SettingsString(SettingsText::kBadTime) + BlockIo::Field(f, 2));
  // Date and time are stored together after both have parsed, so a bad time does not leave a new
  // date beside an old time.
  dattime.datestr = link::args::FormatDate(d, m, y);
  dattime.timestr = link::args::FormatTime(h, mi, s);

  code = io_.Exec("read_table;16;1", f);
  if (code != link::kOk) return code;
  // 01.01.2000 is the register's empty date; no date at all is none either.
  std::string srv = base::Trim(BlockIo::Field(f, 1));
  dattime.Srvdate = srv.empty() || srv == "01.01.2000" ? "-" : BlockIo::Field(f, 1);
  return link::kOk;
}

int DateTimeBlock::Write() {
  base::Feedback& fb = io_.feedback();
  // Taken once on entry, so hour, minute and second belong to the same moment.
  const base::LocalClock start = clock();
  std::vector<std::string> f;
  if (cb_dateset) {
    int d, m, y;
    if (!ParseDate(dattime.datestr, d, m, y))
      return io_.Refuse(SettingsString(SettingsText::kBadDateToSend) + dattime.datestr);
    int code = io_.Exec(
        "set_date;" + std::to_string(d) + ";" + std::to_string(m) + ";" + std::to_string(y) + ";",
        f);
    if (code != link::kOk) return code;
  } else {
    fb.NoError();
  }
  if (cb_timeset) {
    int h = start.hour, m = start.minute, s = start.second;
    // With cb_timer set the parser is not called, and the clock values above go out whatever
    // timestr holds.
    if (!cb_timer && !ParseTime(dattime.timestr, h, m, s))
      return io_.Refuse(SettingsString(SettingsText::kBadTimeToSend) + dattime.timestr);
    int code = io_.Exec(
        "set_time;" + std::to_string(h) + ";" + std::to_string(m) + ";" + std::to_string(s) + ";",
        f);
    if (code != link::kOk) return code;
    fb.NoError();
  }
  return link::kOk;
}

}  // namespace k720::settings
