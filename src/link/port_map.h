#pragma once
// COM numbers and the devices behind them. COMn is what the section "Ports" of
// the configuration file maps it to (COM3=/dev/ttyUSB0), or a mapping given for
// one run, else /dev/ttyS(n-1) (on Windows the system's own \\.\COMn).
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace k720::link {

// One row of the port list.
struct PortEntry {
  int number = 0;
  std::string path;
  // The number leads to this device already (a mapping, or the ttyS default);
  // false: the lowest free number, proposed until it is written to "Ports".
  bool mapped = false;
  // The adapter's maker and product where the system names them (USB).
  std::string description;
};

class PortMap {
 public:
  // config: the configuration file, empty for none.
  explicit PortMap(std::string config = {}) : config_(std::move(config)) {}

  void Set(int port, std::string path) { overrides_[port] = std::move(path); }
  void SetConfig(std::string config) { config_ = std::move(config); }
  // Where the system's serial devices are looked up (a test gives a tree of its own).
  void SetSystemDirs(std::string sys_tty, std::string dev) {
    sys_tty_ = std::move(sys_tty);
    dev_ = std::move(dev);
  }
  std::string Resolve(int port) const;

  // The ports to offer, by number: mapped ports whose device exists and the
  // serial devices the system names, each once. A ttyS device keeps its own
  // number when that is free; the others get the lowest free numbers in the
  // order of their names. Nothing is opened.
  std::vector<PortEntry> List() const;
  // The USB adapter's name of a tty device such as /dev/ttyUSB0, from the
  // product and manufacturer of the USB device above it; empty when none.
  std::string Describe(const std::string& device) const;

 private:
  std::string config_;
  std::map<int, std::string> overrides_;
  std::string sys_tty_ = "/sys/class/tty";
  std::string dev_ = "/dev";
};

}  // namespace k720::link
