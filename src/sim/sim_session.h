#pragma once
// The register's side of the line: reads frames from the pty, lets the command layer answer,
// and sends the answer as packets — with the faults it was told to make, at the line's pace
// when asked (both ways), and handed over in bursts when asked. Runs on one thread until the
// stop descriptor becomes readable; every wait is one poll on the pty and the stop descriptor.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/fault_set.h"
#include "sim/frame_reader.h"
#include "sim/line_queue.h"
#include "sim/packet_builder.h"
#include "sim/pty_endpoint.h"
#include "sim/random_splits.h"
#include "sim/register_commands.h"
#include "sim/reply_line.h"
#include "sim/sim_models.h"

namespace k720::sim {

class SimSession {
 public:
  // A frame left incomplete this long is noise.
  static constexpr int kPartialMs = 500;
  // How long the register waits for the continue acknowledgement after a "more" packet.
  static constexpr int kContinueMs = 5000;
  // Quiet time after a command before the idle call (the register saves its state then).
  static constexpr int kIdleMs = 200;
  // The PC takes nothing from the line this long: what waits for it is dropped.
  static constexpr int kStallMs = 2000;

  struct Line {
    bool line_rate = false;  // both directions take 10 bits a byte at the PC's baud rate
    size_t burst_bytes = 0;  // with burst_ms: replies handed over as an adapter does
    int burst_ms = 0;
    uint32_t seed = 0;       // of the random faults
    size_t kept_frames = 0;  // received frames kept for ReceivedCommands
  };

  SimSession(SimModel model, PtyEndpoint& pty, int stop_fd, RegisterCommands& commands,
             const Line& line);

  // All three thread-safe; the first two take effect at the next frame.
  void SetFaults(FaultSet faults);
  void SetBurst(size_t bytes, int ms);
  // The last kept_frames command frames' data, oldest first.
  std::vector<std::string> ReceivedCommands() const;

  void Run(const std::function<void()>& idle);

 private:
  // Waits until `deadline_ns` at the latest, or until something happened on the line (input,
  // output due, a byte of the waiting frame through); false once stopped.
  bool Pump(long long deadline_ns);
  void ReadInput(long long now_ns);
  // True when bytes went to the frame reader.
  bool FeedArrived(long long now_ns);
  void FlushOutput(long long now_ns);
  bool OutputWaiting() const { return !out_.empty() || !unwritten_.empty(); }
  long long ByteNs() const;

  // from_ns: when the frame was through; the answer goes on the line from then on.
  void HandleFrame(const FrameReader::Frame& frame, long long from_ns);
  void SendAnswer(const SimAnswer& answer, const std::vector<FaultSet::Fault>& faults);
  void PutPacket(const std::string& packet, bool lead_zero, int split_write_ms, int split_ms);
  // The drop, insert and corrupt faults that fall on these bytes of the answer.
  std::string ApplyLineFaults(std::string bytes);
  // The time an answer's next bytes are put on the line at.
  long long AnswerNow() const;
  // True when the PC acknowledged; false when it did not, or sent a new command instead.
  bool WaitForContinue();

  PtyEndpoint& pty_;
  int stop_fd_;
  RegisterCommands& commands_;
  const bool line_rate_;
  const size_t kept_frames_;
  PacketBuilder builder_;
  FrameReader reader_;
  LineQueue in_;           // from the PC, bytes not through yet
  ReplyLine out_;          // to the PC, not handed over yet
  std::string unwritten_;  // handed over, but the pty has no room yet
  long long last_progress_ns_ = 0;
  long long last_fed_ns_ = 0;
  // When the last byte fed to the frame reader was through the line (its scheduled time, not
  // when this thread woke up for it).
  long long last_through_ns_ = 0;
  // The answer being sent starts on the line from here: the moment its frame was through, so
  // that a late wake-up of this thread does not add to the line's time.
  long long answer_from_ns_ = 0;
  std::deque<FrameReader::Frame> pending_;
  RandomSplits splits_;
  bool stopping_ = false;
  std::vector<FaultSet::Fault> line_faults_;  // of the answer being sent
  size_t answer_bytes_ = 0;                   // bytes of it sent so far

  mutable std::mutex mutex_;  // guards faults_, the burst asked for and received_
  FaultSet faults_;
  size_t burst_bytes_;
  int burst_ms_;
  std::deque<std::string> received_;
};

}  // namespace k720::sim
