#include "link/port_map.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>

#include "base/ini_file.h"
#include "base/text.h"

namespace k720::link {

namespace fs = std::filesystem;

namespace {

// The first line of a small sysfs attribute, trimmed; empty when absent.
std::string ReadAttribute(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  return base::Trim(line);
}

// The number a /dev/ttySn device has without a mapping (n + 1), or 0.
int DefaultNumber(const std::string& name) {
  if (name.rfind("ttyS", 0) != 0 || name.size() == 4) return 0;
  int n = 0;
  auto r = std::from_chars(name.data() + 4, name.data() + name.size(), n);
  if (r.ec != std::errc() || r.ptr != name.data() + name.size() || n < 0 || n > 254) return 0;
  return n + 1;
}

}  // namespace

std::string PortMap::Resolve(int port) const {
  auto it = overrides_.find(port);
  if (it != overrides_.end()) return it->second;
  if (!config_.empty()) {
    base::IniFile ini(config_);
    std::string v = ini.Read("Ports", "COM" + std::to_string(port));
    if (v != base::IniFile::kMissing && !v.empty()) return v;
  }
  if (port < 1) return {};
#ifdef _WIN32
  return "\\\\.\\COM" + std::to_string(port);
#else
  return "/dev/ttyS" + std::to_string(port - 1);
#endif
}

std::string PortMap::Describe(const std::string& device) const {
  std::error_code ec;
  // The name as given (ttyUSB0), else what a link such as /dev/serial/by-id/… leads to.
  fs::path dev;
  for (const fs::path& p : {fs::path(device), fs::weakly_canonical(device, ec)}) {
    const std::string name = p.filename().string();
    if (name.empty()) continue;
    dev = fs::path(sys_tty_) / name / "device";
    if (fs::exists(dev, ec)) break;
    dev.clear();
  }
  if (dev.empty()) return {};
  // ttyUSB: port, interface, USB device; ttyACM: interface, USB device.
  fs::path at = fs::canonical(dev, ec);
  if (ec) return {};
  for (int up = 0; up < 4 && !at.empty() && at != at.root_path(); ++up, at = at.parent_path()) {
    const std::string product = ReadAttribute(at / "product");
    if (product.empty()) continue;
    const std::string maker = ReadAttribute(at / "manufacturer");
    if (maker.empty() || product.rfind(maker, 0) == 0) return product;
    return maker + " " + product;
  }
  return {};
}

std::vector<PortEntry> PortMap::List() const {
  std::map<int, PortEntry> ports;
  std::set<std::string> taken;
  std::error_code ec;
  auto add = [&](int n, const std::string& path, bool mapped) {
    ports[n] = PortEntry{n, path, mapped, Describe(path)};
    taken.insert(fs::weakly_canonical(path, ec).string());
  };
  // The "Ports" section in one reading of the file.
  std::set<int> configured;
  if (!config_.empty())
    for (const auto& kv : base::IniFile(config_).ReadSection("Ports")) {
      const std::string& key = kv.first;
      if (key.size() < 4 || !base::EqualsNoCase(key.substr(0, 3), "COM")) continue;
      int n = 0;
      auto parsed = std::from_chars(key.data() + 3, key.data() + key.size(), n);
      if (parsed.ec == std::errc() && parsed.ptr == key.data() + key.size() && n >= 1 && n <= 255)
        configured.insert(n);
    }
  for (int n = 1; n <= 255; ++n) {
    if (!overrides_.count(n) && !configured.count(n)) continue;
    std::string path = Resolve(n);
    if (fs::exists(path, ec)) add(n, path, true);
  }
  // Serial devices the kernel names; a ttyS without a driver behind it has no
  // "device/driver" link, and virtual consoles have no "device" at all.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(sys_tty_, ec)) {
    fs::path dev = e.path() / "device";
    if (!fs::exists(dev, ec)) continue;
    std::string name = e.path().filename().string();
    // Legacy 8250 slots exist whether or not a UART is fitted.
    if (name.rfind("ttyS", 0) == 0 && !fs::exists(dev / "driver", ec)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> rest;
  for (const auto& name : names) {
    const std::string d = (fs::path(dev_) / name).string();
    if (taken.count(fs::weakly_canonical(d, ec).string()) || !fs::exists(d, ec)) continue;
    // A ttyS device keeps its own number when nothing else has it.
    const int n = DefaultNumber(name);
    if (n > 0 && !ports.count(n) && !overrides_.count(n) && !configured.count(n) &&
        fs::weakly_canonical(Resolve(n), ec) == fs::weakly_canonical(d, ec))
      add(n, d, true);
    else
      rest.push_back(d);
  }
  for (const auto& d : rest) {
    int n = 0;
    for (int k = 1; k <= 255 && n == 0; ++k)
      if (!ports.count(k) && !overrides_.count(k) && !configured.count(k)) n = k;
    if (n == 0) break;
    add(n, d, false);
  }
  std::vector<PortEntry> out;
  for (auto& [n, e] : ports) out.push_back(std::move(e));
  return out;
}

}  // namespace k720::link
