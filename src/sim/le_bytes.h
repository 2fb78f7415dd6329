#pragma once
// Little-endian numbers inside byte strings: command arguments, packets and records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace k720::sim {

inline void PutLe(std::string& out, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline void SetLe(std::string& out, size_t offset, uint64_t value, int width) {
  if (out.size() < offset + width) out.resize(offset + width, '\0');
  for (int i = 0; i < width; ++i) out[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Unsigned value of `width` bytes at `offset`; bytes past the end count as zero.
inline uint64_t GetLe(std::string_view data, size_t offset, int width) {
  uint64_t v = 0;
  for (int i = 0; i < width; ++i) {
    if (offset + i >= data.size()) break;
    v |= static_cast<uint64_t>(static_cast<unsigned char>(data[offset + i])) << (8 * i);
  }
  return v;
}

// The same value sign-extended from `width` bytes.
inline int64_t GetLeSigned(std::string_view data, size_t offset, int width) {
  uint64_t v = GetLe(data, offset, width);
  if (width < 8 && (v >> (8 * width - 1)) & 1) v |= ~uint64_t{0} << (8 * width);
  return static_cast<int64_t>(v);
}

// A text field of exactly `width` bytes: cut, or padded with zero bytes.
inline std::string FixedText(std::string_view text, size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, '\0');
  return s;
}

}  // namespace k720::sim
