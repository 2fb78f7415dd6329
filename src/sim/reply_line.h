#pragma once
// The register's replies on their way to the PC: over the line (LineQueue), then handed to the
// PC either as they come through (in groups of about a millisecond of line time when the line
// has a rate) or, with a burst set, as a USB-serial adapter hands them over: a piece goes when
// `bytes` have gathered or `ms` after the piece's first byte, whichever comes first.
#include <string>
#include <string_view>

#include "sim/line_queue.h"

namespace k720::sim {

class ReplyLine {
 public:
  // 0 bytes: no adapter.
  void SetBurst(size_t bytes, int ms);

  void Push(std::string_view bytes, long long now_ns, long long byte_ns) {
    line_.Push(bytes, now_ns, byte_ns);
  }
  void Pause(long long ns, long long now_ns) { line_.Pause(ns, now_ns); }
  bool empty() const { return line_.empty(); }
  // When the next piece goes to the PC; only while not empty.
  long long NextRelease() const;
  // The next piece, due or not.
  std::string TakeNext();
  // Every piece due by `now_ns`, in order, as one string.
  std::string TakeDue(long long now_ns);
  void Clear() { line_.Clear(); }

 private:
  // The next piece: its size, and when it goes.
  size_t NextPiece(long long* when) const;

  LineQueue line_;
  size_t burst_bytes_ = 0;
  long long burst_ns_ = 0;
};

}  // namespace k720::sim
