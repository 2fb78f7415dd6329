#pragma once
// Bytes for the tests' assertions and fixtures: hex both ways, little-endian numbers.
#include <cstddef>
#include <cstdint>
#include <string>

namespace k720::test {

// Hex of bytes as "1B 02 56"; for readable assertions.
std::string Hex(const std::string& bytes);
// Bytes from "1B 02 56" or "1b0256": any character that is no hex digit is passed over.
std::string Bytes(const std::string& hex);
// UTF-8 text (the tests' sources) in code page 1251, as the link and the Feedback carry it.
std::string Cp(const std::string& utf8);
// s cut or filled with `fill` to n bytes: a fixed-width register text field.
std::string Pad(const std::string& s, size_t n, char fill = '\0');
// The low `width` bytes of v, least significant first (negative numbers in two's complement).
std::string Le(uint64_t v, int width);
// A table command's data as the register receives it: code, table and row index.
std::string D(const char* code, int32_t table, int32_t index);

}  // namespace k720::test
