#pragma once
// Where the register cuts a packet it sends, and how long it pauses at each cut: drawn from a
// generator of its own, so that one seed gives the same cuts run after run.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace k720::sim {

class RandomSplits {
 public:
  struct Cut {
    size_t at;           // the piece before the cut ends here (0 < at < size)
    long long pause_us;  // the register's pause before the next piece, below the maximum
  };

  explicit RandomSplits(uint32_t seed) : rng_(seed) {}

  // One to three cuts, in order, for a packet of `size` bytes (none for a single byte).
  std::vector<Cut> For(size_t size, int max_pause_ms);

 private:
  // mt19937's output is the same on every platform; the library's distributions are not.
  uint64_t Below(uint64_t n) { return n == 0 ? 0 : rng_() % n; }

  std::mt19937 rng_;
};

}  // namespace k720::sim
