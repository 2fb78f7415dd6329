#pragma once
// Goods records as the register keeps them, numbered for the tests that fill a base.
#include <cstdint>
#include <string>

#include "link/args.h"

namespace k720::test {

// A 70-byte goods record: code, flags, department code % 64, price code * 10 (hundredths),
// barcode 4820000000000 + code, name "Goods <code>", quantity (thousandths).
inline std::string SampleGoodRec(int32_t code, unsigned flags, int32_t quantity) {
  std::string r;
  link::args::PutI32(r, code);
  link::args::PutU8(r, flags);
  link::args::PutU8(r, static_cast<unsigned>(code % 64));
  link::args::PutI32(r, code * 10);
  link::args::PutI64(r, 4820000000000LL + code);
  r += link::args::Text("Goods " + std::to_string(code), 48);
  link::args::PutI32(r, quantity);
  return r;
}

}  // namespace k720::test
