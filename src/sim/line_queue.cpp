/*
 * Stores each push as one run with the time its first byte is through and the gap between bytes,
 * so byte times are calculated when asked for. Push and Pause start at free_at_ or now, whichever
 * is later, and move free_at_ on. Take does not look at the clock: DoneBy tells how many bytes are
 * through.
 */
#include "sim/line_queue.h"

#include <algorithm>

namespace k720::sim {

long long LineQueue::ByteNs(long baud) {
  return baud > 0 ? 10 * 1000000000LL / baud : 0;
}

void LineQueue::Push(std::string_view bytes, long long now_ns, long long byte_ns) {
  if (bytes.empty()) return;
  const long long start = std::max(now_ns, free_at_);
  byte_ns = std::max(byte_ns, 0LL);
  runs_.push_back({start + byte_ns, byte_ns, std::string(bytes)});
  size_ += bytes.size();
  free_at_ = start + static_cast<long long>(bytes.size()) * byte_ns;
}

void LineQueue::Pause(long long ns, long long now_ns) {
  free_at_ = std::max(now_ns, free_at_) + std::max(ns, 0LL);
}

long long LineQueue::DoneAt(size_t k) const {
  for (const Run& r : runs_) {
    if (k < r.bytes.size()) return r.first_done + static_cast<long long>(k) * r.byte_ns;
    k -= r.bytes.size();
  }
  return free_at_;
}

size_t LineQueue::DoneBy(long long now_ns) const {
  size_t done = 0;
  for (const Run& r : runs_) {
    if (now_ns < r.first_done) break;
    // With first_done 100 and byte_ns 10, time 125 gives 25 / 10 + 1 = 3 bytes, those of 100, 110
    // and 120. A byte time of 0 is handled apart to avoid dividing by it.
    const size_t in_run =
        r.byte_ns == 0
            ? r.bytes.size()
            : static_cast<size_t>(std::min<long long>(static_cast<long long>(r.bytes.size()),
                                                      (now_ns - r.first_done) / r.byte_ns + 1));
    done += in_run;
    if (in_run < r.bytes.size()) break;
  }
  return done;
}

std::string LineQueue::Peek(size_t count) const {
  std::string out;
  for (const Run& r : runs_) {
    if (out.size() >= count) break;
    out.append(r.bytes, 0, count - out.size());
  }
  return out;
}

std::string LineQueue::Take(size_t count) {
  std::string out;
  count = std::min(count, size_);
  out.reserve(count);
  while (count > 0) {
    Run& r = runs_.front();
    const size_t n = std::min(count, r.bytes.size());
    out.append(r.bytes, 0, n);
    if (n == r.bytes.size()) {
      runs_.pop_front();
    } else {
      r.bytes.erase(0, n);
      // The run now begins with a later byte, so its first time moves by n byte times and the
      // remaining bytes keep theirs.
      r.first_done += static_cast<long long>(n) * r.byte_ns;
    }
    size_ -= n;
    count -= n;
  }
  return out;
}

void LineQueue::Clear() {
  runs_.clear();
  size_ = 0;
  free_at_ = 0;
}

}  // namespace k720::sim
