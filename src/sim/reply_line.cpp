#include "sim/reply_line.h"

#include <algorithm>

namespace k720::sim {

namespace {
// Without an adapter a paced line hands its bytes on in groups of this much line time, so that a
// long reply does not take one wake-up a byte.
constexpr long long kGroupNs = 1000000;
}  // namespace

void ReplyLine::SetBurst(size_t bytes, int ms) {
  burst_bytes_ = bytes;
  burst_ns_ = static_cast<long long>(std::max(ms, 0)) * 1000000LL;
}

size_t ReplyLine::NextPiece(long long* when) const {
  const long long first = line_.DoneAt(0);
  if (burst_bytes_ > 0) {
    const long long timer = first + burst_ns_;
    if (line_.size() >= burst_bytes_ && line_.DoneAt(burst_bytes_ - 1) <= timer) {
      *when = line_.DoneAt(burst_bytes_ - 1);
      return burst_bytes_;
    }
    *when = timer;
    return std::min(line_.DoneBy(timer), burst_bytes_);
  }
  // Pieces of a line without an adapter keep the register's own pauses between them.
  size_t n = line_.FirstPushSize();
  const long long byte_ns = n > 1 ? line_.DoneAt(1) - first : 0;
  if (byte_ns > 0) n = std::min<size_t>(n, static_cast<size_t>(std::max(1LL, kGroupNs / byte_ns)));
  *when = line_.DoneAt(n - 1);
  return n;
}

long long ReplyLine::NextRelease() const {
  long long when = 0;
  NextPiece(&when);
  return when;
}

std::string ReplyLine::TakeNext() {
  if (line_.empty()) return {};
  long long when = 0;
  return line_.Take(NextPiece(&when));
}

std::string ReplyLine::TakeDue(long long now_ns) {
  std::string out;
  while (!line_.empty()) {
    long long when = 0;
    const size_t n = NextPiece(&when);
    if (when > now_ns) break;
    out += line_.Take(n);
  }
  return out;
}

}  // namespace k720::sim
