#pragma once
// Reply fields of the table commands, each ended by ";".
#include <cstddef>
#include <string>
#include <string_view>

#include "link/args.h"

namespace k720::link::fields {

inline std::string TextOut(std::string_view p, size_t off, size_t n) {
  return args::EscapeSemicolons(args::TextField(p, off, n)) + ";";
}
inline std::string RawOut(std::string_view p, size_t off, size_t n) {
  return args::EscapeSemicolons(args::RawField(p, off, n)) + ";";
}
inline std::string IntOut(std::string_view p, size_t off) {
  return std::to_string(args::GetI32(p, off)) + ";";
}
inline std::string ByteOut(std::string_view p, size_t off) {
  return std::to_string(args::GetU8(p, off)) + ";";
}
inline std::string U16Out(std::string_view p, size_t off) {
  return std::to_string(args::GetU16(p, off)) + ";";
}
// Day, month and a two-byte year.
inline std::string DateOut(std::string_view p, size_t off) {
  return args::FormatDate(args::GetU8(p, off), args::GetU8(p, off + 1), args::GetU16(p, off + 2)) +
         ";";
}

// A non-zero whole number of `size`-byte records, each formatted by `one`.
template <class F>
bool Records(std::string_view p, size_t size, std::string& out, F one) {
  if (p.empty() || p.size() % size != 0) return false;
  for (size_t off = 0; off < p.size(); off += size) out += one(p.substr(off, size));
  return true;
}

}  // namespace k720::link::fields
