#pragma once
// k720 --demo: a temporary configuration file and working directory (the
// user's own are never touched) and the in-process virtual register of the
// chosen type as COM1, with its model selected.
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace k720::sim {
class VirtualRegister;
}  // namespace k720::sim

namespace k720::app {

class DemoSession {
 public:
  DemoSession();
  ~DemoSession();

  bool Start(int type, std::string* error);
  const std::string& config() const { return config_; }
  const std::string& workdir() const { return workdir_; }
  sim::VirtualRegister* sim() const { return sim_.get(); }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<sim::VirtualRegister> sim_;
  std::string config_;
  std::string workdir_;
};

}  // namespace k720::app
