#pragma once
// The few platform services the core needs, in one place each.
#include <chrono>
#include <string>

namespace k720::base {

void SleepMs(int ms);
// Monotonic milliseconds, for deadlines.
long long NowMs();
// Today's date and the current time of the PC.
struct LocalClock {
  int year, month, day, hour, minute, second;
};
LocalClock Now();

}  // namespace k720::base
