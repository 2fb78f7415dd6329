#pragma once
// Code page 1251 <-> UTF-8. Command lines, replies and register texts are
// single-byte cp1251 strings (std::string used as a byte string).
#include <string>
#include <string_view>

namespace k720::base {

// Characters that code page 1251 cannot hold become `missing`.
std::string Utf8ToCp1251(std::string_view utf8, char missing = '?');
// Every cp1251 byte has a Unicode twin except 0x98, which becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view cp1251);
// The Unicode code point of one cp1251 byte (0xFFFD for 0x98).
char32_t Cp1251ToUnicode(unsigned char c);
// One code point appended as UTF-8 (inline: the decoders call it a character at a time).
inline void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (u >> 18)));
    out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}
// The cp1251 byte of a code point, or -1 when it has none.
int UnicodeToCp1251(char32_t u);

// Letter case in cp1251, Latin and Cyrillic alike.
unsigned char Cp1251Upper(unsigned char c);
unsigned char Cp1251Lower(unsigned char c);

}  // namespace k720::base
