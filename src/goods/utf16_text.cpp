/*
 * Converts text between UTF-8 and UTF-16 and lays UTF-16 out as bytes. Malformed input never stops
 * a conversion; the bad unit is replaced and reading goes on.
 */
#include "goods/utf16_text.h"

#include "goods/utf8_walk.h"

namespace k720::goods {

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t at = i;
    char32_t u = NextCodePoint(utf8, i);
    // The walker marks a stray byte as U+DC00 + byte; a real U+DCxx never
    // comes out of it (surrogates are refused), so the mark is unambiguous.
    if (u >= 0xDC00 && u <= 0xDCFF && i == at + 1 && static_cast<unsigned char>(utf8[at]) >= 0x80)
      u = 0xFFFD;
    if (u >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten, 0x200,
      // give 0xDE00.
      u -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (u >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (u & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(u));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    // A high surrogate joins only with a low one right after it; the bounds test comes first, so a
    // high one at the end counts as unpaired.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    base::AppendUtf8(out, u);
  }
  return out;
}

std::string Utf16LeBytes(std::u16string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (char16_t c : s) {
    // Shifting fixes the byte order whatever the host's: U+0416 becomes 16 04.
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

}  // namespace k720::goods
