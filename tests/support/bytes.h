#pragma once
// Bytes for the tests' assertions and fixtures: hex both ways, little-endian numbers.
#include <cstdint>
#include <string>

namespace k720::test {

// Hex of bytes as "1B 02 56"; for readable assertions.
std::string Hex(const std::string& bytes);
// Bytes from "1B 02 56" or "1b0256": any character that is no hex digit is passed over.
std::string Bytes(const std::string& hex);
// The low `width` bytes of v, least significant first (negative numbers in two's complement).
std::string Le(uint64_t v, int width);

}  // namespace k720::test
