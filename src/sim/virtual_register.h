#pragma once
// A virtual register on a pseudo-terminal: the PC opens DevicePath() as its serial port and
// talks to it as to a register of the chosen model type. Runs its own I/O thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/goods_packet_counter.h"

namespace k720::sim {

struct SimOptions {
  int model_type = 10;  // 1..11 (types outside answer as unknown)
  // Both directions take 10 bits a byte at the baud rate the PC set: a frame is taken only when
  // its last byte is through, and replies come no faster than the line carries them.
  bool line_rate = false;
  // Replies handed over as a USB-serial adapter does: a piece goes when burst_bytes have
  // gathered or burst_ms after the piece's first byte, whichever comes first. 0: at once.
  size_t burst_bytes = 0;
  int burst_ms = 0;
  std::string state_dir;            // empty: state in memory only
  std::string name;                 // empty: the model table name (cp1251)
  std::vector<std::string> faults;  // see FaultSet
  std::optional<uint32_t> seed;     // of the random faults; none: a seed of its own (Seed())
  size_t kept_frames = 32768;       // received frames kept for ReceivedCommands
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
  // Thread-safe; takes effect at the next frame. 0 bytes: replies at once.
  void SetBurst(size_t bytes, int ms);
  // The seed the random faults draw from.
  uint32_t Seed() const;
  int ModelType() const;
  // For tests: the data (code + args) of the last kept_frames command frames, in order.
  std::vector<std::string> ReceivedCommands() const;
  // For tests: the goods packets counted by operation, code and position (GoodsPacketCounter).
  std::map<GoodsPacketCounter::Key, int> GoodsPacketCounts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace k720::sim
