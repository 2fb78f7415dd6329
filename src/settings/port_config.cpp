/*
 * Keeps the serial line settings and the working directory in the "Options" section of the
 * configuration file. Reading first asks whether the section holds a port key, and falls back on
 * the proposed defaults when it holds none. Writing sends the same port keys plus "DataPath". The
 * functions keep no state between calls.
 */
#include "settings/port_config.h"

#include <charconv>
#include <utility>

#include "base/text.h"

namespace k720::settings {

namespace {
constexpr const char* kPortKeys[] = {"Port", "ibaudrate", "iparity", "ibytesize", "istopbits",
                                     "Hw",   "Sw",        "Dtr",     "Rts"};
constexpr int kBaud115200 = 16;
constexpr int kNoParity = 0;
constexpr int kEightBits = 3;
constexpr int kOneStopBit = 0;

// The whole trimmed text must be one decimal int: "3" gives 3, while "3x", an empty text or a
// number too large for int gives 0.
int Number(const base::IniFile& ini, const char* key) {
  const std::string t = base::Trim(ini.Read("Options", key));
  int v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return 0;
  return v;
}

bool Flag(const base::IniFile& ini, const char* key) {
  const std::string v = ini.Read("Options", key);
  return v == "T" || v == "t";
}

const char* FlagText(bool on) {
  return on ? "T" : "F";
}
}  // namespace

// "DataPath" does not count as a port key, so a section holding that alone still gets the
// proposal.
bool HasPortSettings(const base::IniFile& ini) {
  for (const auto& [key, value] : ini.ReadSection("Options"))
    for (const char* k : kPortKeys)
      if (base::EqualsNoCase(key, k)) return true;
  return false;
}

void ProposePortSettings(link::PortSettings& s) {
  s.Port = 0;
  s.SetIndices(kBaud115200, kNoParity, kEightBits, kOneStopBit);
  s.Hw = s.Sw = false;
  s.Dtr = s.Rts = true;
}

// One port key is enough to skip the proposal. With just "Port=3", the four line indices become 0
// and all four flags go off.
void ReadPortSettings(const base::IniFile& ini, link::PortSettings& s) {
  if (!HasPortSettings(ini)) {
    ProposePortSettings(s);
    return;
  }
  s.Port = Number(ini, "Port");
  s.SetIndices(Number(ini, "ibaudrate"), Number(ini, "iparity"), Number(ini, "ibytesize"),
               Number(ini, "istopbits"));
  s.Hw = Flag(ini, "Hw");
  s.Sw = Flag(ini, "Sw");
  s.Dtr = Flag(ini, "Dtr");
  s.Rts = Flag(ini, "Rts");
}

bool WritePortSettings(const base::IniFile& ini, const link::PortSettings& s,
                       std::string data_dir) {
  if (data_dir.empty() || data_dir.back() != '/') data_dir += '/';
  const std::pair<const char*, std::string> keys[] = {
      {"ibaudrate", std::to_string(s.ibaudrate)},
      {"Port", std::to_string(s.Port)},
      {"iparity", std::to_string(s.iparity)},
      {"ibytesize", std::to_string(s.ibytesize)},
      {"istopbits", std::to_string(s.istopbits)},
      {"Hw", FlagText(s.Hw)},
      {"Sw", FlagText(s.Sw)},
      {"Dtr", FlagText(s.Dtr)},
      {"Rts", FlagText(s.Rts)},
      {"DataPath", data_dir},
  };
  bool written = true;
  // The write stands before && so that it still runs after an earlier key has failed.
  for (const auto& [key, value] : keys) written = ini.Write("Options", key, value) && written;
  return written;
}

std::string SavedDataPath(const base::IniFile& ini) {
  std::string dir = ini.Read("Options", "DataPath");
  if (dir == base::IniFile::kMissing) return {};
  // The size test keeps a lone "/" whole; "data/" becomes "data".
  if (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  return dir;
}

}  // namespace k720::settings
