/*
 * Tells whether "Options" names at least one port key, ignoring case and whatever its value, and
 * fills in default line settings. These are list positions, not rates: 16 selects 115200 baud and
 * 3 selects 8 data bits.
 */
#include "app/first_start.h"

#include "base/text.h"

namespace k720 {

namespace {
constexpr const char* kPortKeys[] = {"Port", "ibaudrate", "iparity", "ibytesize", "istopbits",
                                     "Hw",   "Sw",        "Dtr",     "Rts"};
constexpr int kBaud115200 = 16;
constexpr int kNoParity = 0;
constexpr int kEightBits = 3;
constexpr int kOneStopBit = 0;
}  // namespace

bool HasPortSettings(const IniFile& ini) {
  for (const auto& [key, value] : ini.ReadSection("Options"))
    for (const char* k : kPortKeys)
      if (EqualsNoCase(key, k)) return true;
  return false;
}

void ProposePortSettings(PortSettings& s) {
  s.Port = 0;
  s.SetIndices(kBaud115200, kNoParity, kEightBits, kOneStopBit);
  s.Hw = s.Sw = false;
  s.Dtr = s.Rts = true;
}

}  // namespace k720
