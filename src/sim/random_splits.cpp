/*
 * Draws distinct, ascending cut positions and a pause for each; the result depends on the seed and
 * on all earlier draws.
 */
#include "sim/random_splits.h"

#include <algorithm>

namespace k720::sim {

std::vector<RandomSplits::Cut> RandomSplits::For(size_t size, int max_pause_ms) {
  std::vector<Cut> cuts;
  if (size < 2) return cuts;
  const size_t want = 1 + static_cast<size_t>(Below(3));
  std::vector<size_t> at;
  // Yields 1 to size - 1, so no piece is empty; duplicates are dropped below.
  for (size_t i = 0; i < want; ++i) at.push_back(1 + static_cast<size_t>(Below(size - 1)));
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  const uint64_t max_us = static_cast<uint64_t>(std::max(max_pause_ms, 0)) * 1000;
  for (size_t a : at) cuts.push_back({a, static_cast<long long>(Below(max_us))});
  return cuts;
}

}  // namespace k720::sim
