#pragma once
// Bytes on their way over one direction of the serial line, each with the moment its last bit
// is through. A pty passes bytes on at once whatever its baud rate; this is where they take the
// line's time instead: 10 bits a byte, one byte after the other. Times are monotonic
// nanoseconds; a byte time of 0 makes a line without time.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace k720::sim {

class LineQueue {
 public:
  // The time of one byte (start bit, 8 data bits, stop bit) at this rate; 0 for no rate.
  static long long ByteNs(long baud);

  // Bytes put on the line at `now_ns`. They follow whatever is still on its way.
  void Push(std::string_view bytes, long long now_ns, long long byte_ns);
  // The line stays quiet for `ns` after what is on its way (after now when nothing is).
  void Pause(long long ns, long long now_ns);

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // When the k-th waiting byte (from 0; k < size()) is through.
  long long DoneAt(size_t k) const;
  // How many of the first waiting bytes are through by `now_ns`.
  size_t DoneBy(long long now_ns) const;
  // The waiting bytes that were pushed together with the first one.
  size_t FirstPushSize() const { return runs_.empty() ? 0 : runs_.front().bytes.size(); }
  // The first `count` waiting bytes (fewer when fewer wait), left on the line.
  std::string Peek(size_t count) const;
  // The first `count` waiting bytes, off the line.
  std::string Take(size_t count);
  // Everything waiting is dropped; the line is free at once.
  void Clear();

 private:
  struct Run {
    long long first_done;  // the first byte is through then, each further one byte_ns later
    long long byte_ns;
    std::string bytes;
  };

  std::deque<Run> runs_;
  size_t size_ = 0;
  long long free_at_ = 0;  // the line carries nothing from then on
};

}  // namespace k720::sim
