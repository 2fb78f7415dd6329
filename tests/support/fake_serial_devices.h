#pragma once
// A folder that looks to PortMap like /sys/class/tty and /dev: serial devices
// by name, a USB adapter's product and maker above its tty, legacy ttyS slots
// without a driver, and virtual consoles without a device.
#include <filesystem>
#include <fstream>
#include <string>

namespace k720::test {

class FakeSerialDevices {
 public:
  explicit FakeSerialDevices(const std::string& root)
      : sys_tty_(root + "/sys/class/tty"), devices_(root + "/sys/devices"), dev_(root + "/dev") {
    std::filesystem::create_directories(sys_tty_);
    std::filesystem::create_directories(devices_);
    std::filesystem::create_directories(dev_);
  }

  const std::string& sys_tty() const { return sys_tty_; }
  const std::string& dev() const { return dev_; }
  std::string Device(const std::string& name) const { return dev_ + "/" + name; }

  // A UART slot: with a driver it is a port, without one the kernel's empty slot.
  void Uart(const std::string& name, bool driver = true) {
    std::filesystem::create_directories(sys_tty_ + "/" + name + "/device");
    if (driver) std::filesystem::create_directories(sys_tty_ + "/" + name + "/device/driver");
    Node(name);
  }
  // A USB adapter: usb/<bus>/<interface>[/<name>] with product and maker on the bus device.
  // target: what /dev/<name> is (a link to a pty, say); empty for a plain file.
  void Usb(const std::string& name, const std::string& product, const std::string& maker,
           bool port_dir = true, const std::string& target = {}) {
    const std::string usb = devices_ + "/usb1/1-" + std::to_string(++usb_count_);
    std::string dev = usb + "/1-" + std::to_string(usb_count_) + ":1.0";
    if (port_dir) dev += "/" + name;
    std::filesystem::create_directories(dev);
    if (!product.empty()) Write(usb + "/product", product + "\n");
    if (!maker.empty()) Write(usb + "/manufacturer", maker + "\n");
    std::filesystem::create_directories(sys_tty_ + "/" + name);
    std::filesystem::create_directory_symlink(dev, sys_tty_ + "/" + name + "/device");
    if (target.empty())
      Node(name);
    else
      std::filesystem::create_symlink(target, Device(name));
  }
  // A tty with no device behind it (a virtual console).
  void Console(const std::string& name) {
    std::filesystem::create_directories(sys_tty_ + "/" + name);
    Node(name);
  }

 private:
  void Node(const std::string& name) { Write(Device(name), ""); }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
  }

  std::string sys_tty_, devices_, dev_;
  int usb_count_ = 0;
};

}  // namespace k720::test
