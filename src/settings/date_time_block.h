#pragma once
// Date and time block: the register's clock and its service date.
#include <functional>

#include "base/platform.h"
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class DateTimeBlock {
 public:
  explicit DateTimeBlock(BlockIo& io);

  // The pickers' values (datestr, timestr) and the service date shown.
  DateTimeRecord dattime;
  bool cb_dateset = false;  // write the date
  bool cb_timeset = false;  // write the time
  bool cb_timer = false;    // the time written is the PC's
  // The PC's clock; tests put a fixed one here.
  std::function<base::LocalClock()> clock = base::Now;

  int Read();
  int Write();

  // "dd.mm.yyyy" / "hh:mm:ss" into numbers; false when the text is no such value.
  static bool ParseDate(const std::string& s, int& day, int& month, int& year);
  static bool ParseTime(const std::string& s, int& hour, int& minute, int& second);

 private:
  BlockIo& io_;
};

}  // namespace k720::settings
