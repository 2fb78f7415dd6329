#pragma once
// The register's side of a replay: waits for each frame of the trace in turn and answers it
// with the packets that followed it there, keeping the pauses the trace shows between the frame
// and each packet. A reply goes only once the whole frame that asks for it is in, so the PC's
// discarding of waiting input before a frame never meets a reply meant for it. Runs on the
// calling thread until the trace is used up and the PC has closed the line, a frame differs, or
// the stop descriptor becomes readable; every wait is one poll.
#include <deque>
#include <string>
#include <vector>

#include "link/frame.h"
#include "sim/pty_endpoint.h"
#include "sim/replay_trace.h"

namespace k720::sim {

class ReplaySession {
 public:
  // A frame that stays incomplete this long is taken as it is (and differs).
  static constexpr int kPartialMs = 500;
  // After the PC closed the line, bytes it wrote just before are still looked for this long.
  static constexpr int kCloseGraceMs = 100;

  enum class End { kUsedUp, kDiffers, kStopped };

  ReplaySession(const ReplayTrace& trace, PtyEndpoint& pty, int stop_fd);

  End Run();
  // After kDiffers: "frame N differs: expected … got …".
  const std::string& message() const { return message_; }
  // Frames answered so far.
  size_t answered() const { return next_; }

 private:
  // Looks at what came from the PC: answers a whole expected frame, or names one that differs.
  // False once a frame differs.
  bool Examine(long long now_ns);
  // The family whose frame (or continue acknowledgement) this is; none for no frame.
  static link::FrameFamily FamilyOfFrame(const std::string& frame);
  // How long a frame of the family starting with `got` is; 0 while that is not known yet or
  // never can be.
  static size_t FrameSize(const std::string& got, link::FrameFamily family);
  void Differs(size_t count);
  void Answer(const ReplayTrace::Step& step, long long now_ns);
  void Write(long long now_ns);
  bool OutputWaiting() const { return !due_.empty() || !unwritten_.empty(); }
  void DropOutput();
  // Waits for input after the PC closed the line; true when some came.
  bool LateInput();
  // False when the pty failed (nothing to read though poll said so).
  bool ReadInput(long long now_ns);

  struct Due {
    long long at_ns;
    std::string bytes;
  };

  const ReplayTrace& trace_;
  PtyEndpoint& pty_;
  int stop_fd_;
  std::vector<link::FrameFamily> families_;  // by step, one more for a frame past the end
  size_t next_ = 0;                    // the step whose frame is expected
  std::string got_;                    // from the PC, not matched yet
  long long got_ns_ = 0;               // when the newest of it came
  std::deque<Due> due_;                // packets waiting for their moment
  std::string unwritten_;              // due, but the pty had no room yet
  std::string message_;
};

}  // namespace k720::sim
