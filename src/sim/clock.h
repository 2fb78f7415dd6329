#pragma once
// The register's own clock: the PC's time plus an offset that "90" and "92" set.
#include <cstdint>

namespace k720::sim {

class RegisterClock {
 public:
  struct Moment {
    int year, month, day, hour, minute, second;
  };

  Moment Now() const;
  // False (and no change) when the values are not a time or a date of 2000..2099.
  bool SetTime(int hour, int minute, int second);
  bool SetDate(int day, int month, int year);

  long long offset() const { return offset_; }
  void set_offset(long long seconds) { offset_ = seconds; }

  // The register's 16-bit packed forms.
  static uint16_t PackDate(int day, int month, int year);
  static uint16_t PackTime(int hour, int minute, int second);
  static uint16_t PackDate(const Moment& m) { return PackDate(m.day, m.month, m.year); }
  static uint16_t PackTime(const Moment& m) { return PackTime(m.hour, m.minute, m.second); }

 private:
  bool SetMoment(const Moment& m);

  long long offset_ = 0;  // seconds ahead of the PC clock
};

}  // namespace k720::sim
