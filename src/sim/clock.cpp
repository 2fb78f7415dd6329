/*
 * Keeps the simulated clock as a difference from the PC's time rather than as a running counter.
 * Now() adds the offset on each call. SetTime() and SetDate() check their input, take the current
 * moment, replace their three fields of it and hand it to SetMoment(), which turns the result back
 * into an offset.
 */
#include "sim/clock.h"

#include <ctime>

namespace k720::sim {

namespace {
int DaysInMonth(int month, int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}
}  // namespace

RegisterClock::Moment RegisterClock::Now() const {
  time_t t = time(nullptr) + static_cast<time_t>(offset_);
  tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool RegisterClock::SetMoment(const Moment& m) {
  tm local{};
  local.tm_year = m.year - 1900;
  local.tm_mon = m.month - 1;
  local.tm_mday = m.day;
  local.tm_hour = m.hour;
  local.tm_min = m.minute;
  local.tm_sec = m.second;
  // -1 makes mktime() work out for itself whether summer time is in force at that moment.
  local.tm_isdst = -1;
  time_t target = mktime(&local);
  if (target == static_cast<time_t>(-1)) return false;
  offset_ = static_cast<long long>(target) - static_cast<long long>(time(nullptr));
  return true;
}

bool RegisterClock::SetTime(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  Moment m = Now();
  m.hour = hour;
  m.minute = minute;
  m.second = second;
  return SetMoment(m);
}

bool RegisterClock::SetDate(int day, int month, int year) {
  if (year < 2000 || year > 2099 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(month, year))
    return false;
  Moment m = Now();
  m.day = day;
  m.month = month;
  m.year = year;
  return SetMoment(m);
}

// Each month takes 31 places and each year 372, so the days need no calendar: 20.03.2024 gives 19
// + 62 + 8928 = 9009.
uint16_t RegisterClock::PackDate(int day, int month, int year) {
  return static_cast<uint16_t>((day - 1) + 31 * (month - 1) + 372 * (year - 2000));
}

// Counting in steps of two seconds keeps a whole day within 16 bits (23:59:59 gives 43199); an odd
// second is rounded down.
uint16_t RegisterClock::PackTime(int hour, int minute, int second) {
  return static_cast<uint16_t>((hour * 3600 + minute * 60 + second) / 2);
}

}  // namespace k720::sim
