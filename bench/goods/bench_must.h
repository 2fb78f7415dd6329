#pragma once
// A bench whose set-up failed measures nothing: it says what failed and ends.
#include <cstdio>
#include <cstdlib>

namespace k720::bench {

inline void Must(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "bench set-up failed: %s\n", what);
  std::exit(1);
}

}  // namespace k720::bench
