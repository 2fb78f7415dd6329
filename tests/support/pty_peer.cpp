/*
 * Gives tests the far end of a serial line on a pseudo-terminal. Pty is the bare master side,
 * while PtyPeer runs a serve function on its own thread that reads command frames and writes
 * replies. A pipe carries the stop request: the waits in Pause and ReadFrame watch it, so Stop can
 * interrupt them and join the thread. Bytes read beyond one frame stay in in_ for the next
 * ReadFrame.
 */
#include "support/pty_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace k720::test {

Pty::Pty() {
  master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return;
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    ::close(master);
    master = -1;
    return;
  }
  path = ::ptsname(master);
}

Pty::~Pty() {
  if (master >= 0) ::close(master);
}

bool Pty::Send(const std::string& bytes) {
  return ::write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

PtyPeer::PtyPeer() {
  if (::pipe2(stop_, O_CLOEXEC) != 0) return;
  int m = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m < 0 || ::grantpt(m) != 0 || ::unlockpt(m) != 0) {
    if (m >= 0) ::close(m);
    return;
  }
  path_ = ::ptsname(m);
  // Holding the slave side open keeps the master from reporting a hang-up while the program under
  // test has the line closed.
  keep_slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  master_ = m;
}

PtyPeer::~PtyPeer() {
  // The thread must be joined before the descriptors it uses are closed.
  Stop();
  HangUp();
  if (keep_slave_ >= 0) ::close(keep_slave_);
  for (int fd : stop_)
    if (fd >= 0) ::close(fd);
}

void PtyPeer::Start(std::function<void(PtyPeer&)> serve) {
  thread_ = std::thread([this, serve = std::move(serve)] { serve(*this); });
}

void PtyPeer::Stop() {
  if (stop_[1] >= 0) {
    // No one reads this byte back, so the pipe stays readable and later waits end at once too.
    char c = 1;
    (void)!::write(stop_[1], &c, 1);
  }
  if (thread_.joinable()) thread_.join();
}

void PtyPeer::HangUp() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

bool PtyPeer::Pause(int ms) {
  if (ms <= 0) return true;
  struct pollfd p = {stop_[0], POLLIN, 0};
  // True when the full time passed, false when a stop came first or poll failed.
  return ::poll(&p, 1, ms) == 0;
}

bool PtyPeer::ReadFrame(link::FrameFamily family, std::string& frame, int timeout_ms) {
  const size_t head = family == link::FrameFamily::kLong ? 3 : 2;
  for (;;) {
    // Skip anything that is no frame head.
    size_t start = 0;
    while (start < in_.size() && in_[start] != static_cast<char>(link::kHead) &&
           in_[start] != static_cast<char>(link::kContinue))
      ++start;
    in_.erase(0, start);
    if (in_.size() >= head) {
      size_t n = static_cast<unsigned char>(in_[1]);
      if (head == 3) n |= static_cast<size_t>(static_cast<unsigned char>(in_[2])) << 8;
      // Waits for head, data and two check bytes; the check bytes are not verified here, so the
      // caller gets the frame as it came.
      if (in_.size() >= head + n + 2) {
        frame = in_.substr(0, head + n + 2);
        in_.erase(0, frame.size());
        return true;
      }
    }
    struct pollfd p[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    // The time-out starts anew with each poll, so it limits the silence between arrivals and not
    // the whole frame.
    int r = ::poll(p, 2, timeout_ms);
    // A stop wins over data that arrived at the same moment.
    if (r <= 0 || (p[1].revents & POLLIN) || !(p[0].revents & POLLIN)) return false;
    char buf[512];
    ssize_t got = ::read(master_, buf, sizeof buf);
    if (got <= 0) return false;
    in_.append(buf, static_cast<size_t>(got));
  }
}

bool PtyPeer::Write(std::string_view bytes, size_t piece, int pause_ms) {
  // Zero means all in one piece. With piece 3, seven bytes go as 3, 3 and 1 with a pause before
  // the second and third.
  if (piece == 0) piece = bytes.size();
  for (size_t at = 0; at < bytes.size(); at += piece) {
    if (at > 0 && !Pause(pause_ms)) return false;
    std::string_view part = bytes.substr(at, std::min(piece, bytes.size() - at));
    // write may take only part of the bytes, so the rest is offered again.
    while (!part.empty()) {
      ssize_t w = ::write(master_, part.data(), part.size());
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      part.remove_prefix(static_cast<size_t>(w));
    }
  }
  return true;
}

}  // namespace k720::test
