#pragma once
// The register's side of the line: reads frames from the pty, lets the command layer answer,
// and sends the answer as packets — with the faults it was told to make, and at the line's pace
// when asked. Runs on one thread until the stop descriptor becomes readable.
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/fault_set.h"
#include "sim/frame_reader.h"
#include "sim/line_pacer.h"
#include "sim/packet_builder.h"
#include "sim/pty_endpoint.h"
#include "sim/register_commands.h"
#include "sim/sim_models.h"

namespace k720 {

class SimSession {
 public:
  // A frame left incomplete this long is noise.
  static constexpr int kPartialMs = 500;
  // How long the register waits for the continue acknowledgement after a "more" packet.
  static constexpr int kContinueMs = 5000;
  // Quiet time after a command before the idle call (the register saves its state then).
  static constexpr int kIdleMs = 200;

  SimSession(SimModel model, PtyEndpoint& pty, int stop_fd, RegisterCommands& commands,
             bool line_rate);

  // Both thread-safe.
  void SetFaults(FaultSet faults);
  std::vector<std::string> ReceivedCommands() const;

  void Run(const std::function<void()>& idle);

 private:
  enum class Wait { kInput, kTimeout, kStop };

  Wait WaitInput(int timeout_ms);
  void HandleFrame(const FrameReader::Frame& frame);
  void SendAnswer(const SimAnswer& answer, const std::vector<FaultSet::Fault>& faults);
  bool WritePacket(const std::string& packet, bool lead_zero, int split_pause_ms);
  // The drop, insert and corrupt faults that fall on these bytes of the answer.
  std::string ApplyLineFaults(std::string bytes);
  // True when the PC acknowledged; false when it did not, or sent a new command instead.
  bool WaitForContinue();

  PtyEndpoint& pty_;
  int stop_fd_;
  RegisterCommands& commands_;
  bool line_rate_;
  PacketBuilder builder_;
  FrameReader reader_;
  LinePacer pacer_;
  std::deque<FrameReader::Frame> pending_;
  bool stopping_ = false;
  long long last_input_ms_ = 0;
  std::vector<FaultSet::Fault> line_faults_;  // of the answer being sent
  size_t answer_bytes_ = 0;                   // bytes of it sent so far

  mutable std::mutex mutex_;  // guards faults_ and received_
  FaultSet faults_;
  std::vector<std::string> received_;
};

}  // namespace k720
