#pragma once
// A virtual register on a pseudo-terminal: the PC opens DevicePath() as its serial port and
// talks to it as to a register of the chosen model type. Runs its own I/O thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/goods_packet_counter.h"

namespace k720 {

struct SimOptions {
  int model_type = 10;              // 1..11 (types outside answer as unknown)
  bool line_rate = false;           // pace replies at 10 bits a byte of the line's baud rate
  std::string state_dir;            // empty: state in memory only
  std::string name;                 // empty: the model table name (cp1251)
  std::vector<std::string> faults;  // see FaultSet
};

class VirtualRegister {
 public:
  explicit VirtualRegister(SimOptions options);
  ~VirtualRegister();  // stops
  VirtualRegister(const VirtualRegister&) = delete;
  VirtualRegister& operator=(const VirtualRegister&) = delete;

  // Makes the pty, loads the state, runs the thread. False with `error` on a bad fault name or
  // when no pty can be had.
  bool Start(std::string* error = nullptr);
  // Stops the thread and saves the state (with a state folder).
  void Stop();
  // The pty slave path for the PC to open; empty while stopped.
  std::string DevicePath() const;
  // Thread-safe; takes effect at the next frame. Names that do not parse are left out (and
  // reported on stderr).
  void SetFaults(std::vector<std::string> faults);
  int ModelType() const;
  // For tests: the command frames' data (code + args) received so far, in order.
  std::vector<std::string> ReceivedCommands() const;
  // For tests: the goods packets counted by operation, code and position (GoodsPacketCounter).
  std::map<GoodsPacketCounter::Key, int> GoodsPacketCounts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace k720
