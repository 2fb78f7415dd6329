/*
 * Turns test bytes into readable hex and back, and builds the fixed-width fields that expected
 * frames and records are made of. D appends two Le fields to a code, and the other functions stand
 * alone.
 */
#include "support/bytes.h"

#include <cstdio>

#include "base/cp1251.h"

namespace k720::test {

std::string Hex(const std::string& bytes) {
  std::string out;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", c);
    out += b;
  }
  return out;
}

std::string Bytes(const std::string& hex) {
  std::string out;
  // The pending high digit, or -1 between bytes. Skipped characters leave it alone, so "1 B" still
  // gives 0x1B, and an odd last digit is dropped.
  int nib = -1;
  for (char c : hex) {
    int v = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : -1;
    if (v < 0) continue;
    if (nib < 0) {
      nib = v;
    } else {
      out.push_back(static_cast<char>(nib * 16 + v));
      nib = -1;
    }
  }
  return out;
}

std::string Le(uint64_t v, int width) {
  std::string out;
  // Le(0x1234, 4) gives 34 12 00 00; width must stay at 8 or below, the size of v.
  for (int k = 0; k < width; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
  return out;
}

std::string Cp(const std::string& utf8) {
  return base::Utf8ToCp1251(utf8);
}

std::string Pad(const std::string& s, size_t n, char fill) {
  std::string out = s.substr(0, n);
  out.resize(n, fill);
  return out;
}

std::string D(const char* code, int32_t table, int32_t index) {
  return std::string(code) + Le(static_cast<uint32_t>(table), 4) + Le(static_cast<uint32_t>(index), 4);
}

}  // namespace k720::test
