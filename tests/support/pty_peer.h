#pragma once
// The far end of a pseudo-terminal, played by the test: it reads the frames
// the link writes and answers as the test says, in pieces and with pauses,
// or never stops answering, or hangs up.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "link/frame.h"

namespace k720::test {

// A bare pseudo-terminal: the test holds the master, the port under test opens `path`.
struct Pty {
  Pty();
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  // All of `bytes` to the port's side; false when the write fell short.
  bool Send(const std::string& bytes);
  int master = -1;
  std::string path;
};

class PtyPeer {
 public:
  PtyPeer();
  ~PtyPeer();
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;

  // The device the link opens.
  const std::string& path() const { return path_; }
  bool ok() const { return master_ >= 0; }

  // Runs `serve` on a thread of its own until it returns or Stop().
  void Start(std::function<void(PtyPeer&)> serve);
  void Stop();

  // The next frame the link wrote (a command frame or a continue
  // acknowledgement) in `family`; false when stopped or after `timeout_ms`.
  bool ReadFrame(link::FrameFamily family, std::string& frame, int timeout_ms = 5000);
  // Writes `bytes` in pieces of `piece` bytes (0: all at once), pausing
  // `pause_ms` after every piece but the last; false when stopped.
  bool Write(std::string_view bytes, size_t piece = 0, int pause_ms = 0);
  // False when stopped during the pause.
  bool Pause(int ms);
  // Closes the master side: the link's end of the line hangs up.
  void HangUp();

 private:
  int master_ = -1;
  int keep_slave_ = -1;  // so that the master never sees the line hung up
  int stop_[2] = {-1, -1};
  std::string path_;
  std::string in_;
  std::thread thread_;
};

}  // namespace k720::test
