/*
 * Wraps sleeping, a monotonic clock and the local calendar time.
 */
#include "base/platform.h"

#include <ctime>
#include <thread>

namespace k720::base {

void SleepMs(int ms) {
  // Zero and negative times return at once.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

LocalClock Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // std::tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace k720::base
