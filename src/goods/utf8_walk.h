#pragma once
// A forgiving UTF-8 walker: a byte that starts no valid sequence comes out as
// U+DC00 + byte, so any input is read to its end.
#include <cstddef>
#include <string>
#include <string_view>

#include "base/cp1251.h"

namespace k720::goods {

inline char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = (c >= 0xC2 && c <= 0xDF)   ? 2
            : (c >= 0xE0 && c <= 0xEF) ? 3
            : (c >= 0xF0 && c <= 0xF4) ? 4
                                       : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xDC00 + c;
  }
  char32_t u = c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    unsigned char t = b(i + k);
    if ((t & 0xC0) != 0x80) {
      ++i;
      return 0xDC00 + c;
    }
    u = (u << 6) | (t & 0x3F);
  }
  if ((len == 3 && (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))) ||
      (len == 4 && (u < 0x10000 || u > 0x10FFFF))) {
    ++i;
    return 0xDC00 + c;
  }
  i += len;
  return u;
}

// The first max_chars characters of a UTF-8 text.
inline std::string TruncateUtf8(std::string_view s, size_t max_chars) {
  // No byte makes more than one character.
  if (s.size() <= max_chars) return std::string(s);
  size_t i = 0;
  size_t n = 0;
  while (i < s.size() && n < max_chars) {
    NextCodePoint(s, i);
    ++n;
  }
  return std::string(s.substr(0, i));
}

}  // namespace k720::goods
