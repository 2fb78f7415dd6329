/*
 * Checks that sleeping moves the millisecond clock on by at least the time asked for, and that the
 * calendar reading agrees with the C library's local time.
 */
#include "base/platform.h"

#include <gtest/gtest.h>

#include <ctime>

namespace k720 {
namespace {

TEST(Platform, SleepWaitsAtLeastTheTimeOnTheMonotonicClock) {
  long long start = base::NowMs();
  base::SleepMs(30);
  EXPECT_GE(base::NowMs() - start, 30);
  start = base::NowMs();
  base::SleepMs(-5);  // nothing to wait for
  base::SleepMs(0);
  EXPECT_GE(base::NowMs(), start);
}

TEST(Platform, NowIsTheLocalCalendarTime) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  base::LocalClock now = base::Now();
  EXPECT_EQ(now.year, tm.tm_year + 1900);
  EXPECT_EQ(now.month, tm.tm_mon + 1);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LE(now.hour, 23);
  EXPECT_LE(now.minute, 59);
  // 60 is allowed because a leap second can show it.
  EXPECT_LE(now.second, 60);
}

}  // namespace
}  // namespace k720
