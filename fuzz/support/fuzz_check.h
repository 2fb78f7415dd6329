#pragma once
// A broken promise of the code under test: said on stderr, then abort, so the
// fuzzer keeps the input and the corpus replay fails.
#include <cstdio>
#include <cstdlib>

#define K720_FUZZ_CHECK(cond)                                                       \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)
