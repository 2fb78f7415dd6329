#pragma once
// COM numbers and the devices behind them. COMn is what the section "Ports" of
// the configuration file maps it to (COM3=/dev/ttyUSB0), or a mapping given for
// one run, else /dev/ttyS(n-1) (on Windows the system's own \\.\COMn).
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace k720 {

class PortMap {
 public:
  // config: the configuration file, empty for none.
  explicit PortMap(std::string config = {}) : config_(std::move(config)) {}

  void Set(int port, std::string path) { overrides_[port] = std::move(path); }
  void SetConfig(std::string config) { config_ = std::move(config); }
  std::string Resolve(int port) const;

  // The ports to offer: mapped ports whose device exists and the serial
  // devices the system names, each once; devices without a mapping get the
  // lowest free numbers in the order of their names. Nothing is opened.
  std::vector<std::pair<int, std::string>> List(
      const std::string& sys_tty = "/sys/class/tty") const;

 private:
  std::string config_;
  std::map<int, std::string> overrides_;
};

}  // namespace k720
