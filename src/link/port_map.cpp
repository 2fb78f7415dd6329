#include "link/port_map.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

#include "base/ini_file.h"
#include "base/text.h"

namespace k720 {

namespace fs = std::filesystem;

std::string PortMap::Resolve(int port) const {
  auto it = overrides_.find(port);
  if (it != overrides_.end()) return it->second;
  if (!config_.empty()) {
    IniFile ini(config_);
    std::string v = ini.Read("Ports", "COM" + std::to_string(port));
    if (v != IniFile::kMissing && !v.empty()) return v;
  }
  if (port < 1) return {};
#ifdef _WIN32
  return "\\\\.\\COM" + std::to_string(port);
#else
  return "/dev/ttyS" + std::to_string(port - 1);
#endif
}

std::vector<std::pair<int, std::string>> PortMap::List(const std::string& sys_tty) const {
  std::map<int, std::string> ports;
  std::set<std::string> taken;
  std::error_code ec;
  // The "Ports" section in one reading of the file.
  std::set<int> configured;
  if (!config_.empty())
    for (const auto& kv : IniFile(config_).ReadSection("Ports")) {
      const std::string& key = kv.first;
      if (key.size() < 4 || !EqualsNoCase(key.substr(0, 3), "COM")) continue;
      int n = 0;
      auto parsed = std::from_chars(key.data() + 3, key.data() + key.size(), n);
      if (parsed.ec == std::errc() && parsed.ptr == key.data() + key.size() && n >= 1 && n <= 255)
        configured.insert(n);
    }
  for (int n = 1; n <= 255; ++n) {
    if (!overrides_.count(n) && !configured.count(n)) continue;
    std::string path = Resolve(n);
    if (fs::exists(path, ec)) {
      ports[n] = path;
      taken.insert(fs::weakly_canonical(path, ec).string());
    }
  }
  // Serial devices the kernel names; a ttyS without a driver behind it has no
  // "device/driver" link, and virtual consoles have no "device" at all.
  std::vector<std::string> devices;
  for (const auto& e : fs::directory_iterator(sys_tty, ec)) {
    fs::path dev = e.path() / "device";
    if (!fs::exists(dev, ec)) continue;
    std::string name = e.path().filename().string();
    if (name.rfind("ttyS", 0) == 0) {
      // Legacy 8250 slots exist whether or not a UART is fitted.
      if (!fs::exists(dev / "driver", ec)) continue;
    }
    devices.push_back("/dev/" + name);
  }
  std::sort(devices.begin(), devices.end());
  for (const auto& d : devices) {
    if (taken.count(fs::weakly_canonical(d, ec).string()) || !fs::exists(d, ec)) continue;
    // The default mapping of a ttyS device keeps its own number when free.
    int n = 0;
    if (d.rfind("/dev/ttyS", 0) == 0) {
      try {
        n = std::stoi(d.substr(9)) + 1;
      } catch (...) {
        n = 0;
      }
      if (n < 1 || n > 255 || ports.count(n)) n = 0;
    }
    if (n == 0)
      for (int k = 1; k <= 255; ++k)
        if (!ports.count(k) && !overrides_.count(k)) {
          n = k;
          break;
        }
    if (n == 0) break;
    ports[n] = d;
  }
  return {ports.begin(), ports.end()};
}

}  // namespace k720
