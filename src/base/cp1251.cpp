#include "base/cp1251.h"

#include <array>
#include <cstdint>

namespace k720::base {
namespace {

constexpr char32_t kNoChar = 0xFFFD;

// Unicode of the bytes 0x80..0xFF; 0x98 has none.
constexpr std::array<char32_t, 128> kHigh = {
    0x0402,  0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC,  0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452,  0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    kNoChar, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0,  0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401,  0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0,  0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451,  0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410,  0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418,  0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420,  0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428,  0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430,  0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438,  0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440,  0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448,  0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// Reverse lookup in three dense windows: U+00A0..U+00BF, U+0400..U+049F and
// U+2010..U+212F; 0 marks "none" (no byte >= 0x80 maps to 0).
struct Reverse {
  std::array<unsigned char, 0x20> latin{};
  std::array<unsigned char, 0xA0> cyrillic{};
  std::array<unsigned char, 0x120> punct{};
};

constexpr Reverse MakeReverse() {
  Reverse r;
  for (int i = 0; i < 128; ++i) {
    char32_t u = kHigh[i];
    auto b = static_cast<unsigned char>(0x80 + i);
    if (u >= 0x00A0 && u < 0x00C0) r.latin[u - 0x00A0] = b;
    if (u >= 0x0400 && u < 0x04A0) r.cyrillic[u - 0x0400] = b;
    if (u >= 0x2010 && u < 0x2130) r.punct[u - 0x2010] = b;
  }
  return r;
}
constexpr Reverse kReverse = MakeReverse();

// Case partners among 0x80..0xFF, upper first.
constexpr std::array<std::array<unsigned char, 2>, 15> kPairs = {{
    {0x80, 0x90},  // Ђ ђ
    {0x81, 0x83},  // Ѓ ѓ
    {0x8A, 0x9A},  // Љ љ
    {0x8C, 0x9C},  // Њ њ
    {0x8D, 0x9D},  // Ќ ќ
    {0x8E, 0x9E},  // Ћ ћ
    {0x8F, 0x9F},  // Џ џ
    {0xA1, 0xA2},  // Ў ў
    {0xA3, 0xBC},  // Ј ј
    {0xA5, 0xB4},  // Ґ ґ
    {0xA8, 0xB8},  // Ё ё
    {0xAA, 0xBA},  // Є є
    {0xAF, 0xBF},  // Ї ї
    {0xB2, 0xB3},  // І і
    {0xBD, 0xBE},  // Ѕ ѕ
}};

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

constexpr CaseTables MakeCase() {
  CaseTables t;
  for (int c = 0; c < 256; ++c) {
    t.upper[c] = static_cast<unsigned char>(c);
    t.lower[c] = static_cast<unsigned char>(c);
  }
  for (int c = 'a'; c <= 'z'; ++c) t.upper[c] = static_cast<unsigned char>(c - 32);
  for (int c = 'A'; c <= 'Z'; ++c) t.lower[c] = static_cast<unsigned char>(c + 32);
  for (int c = 0xE0; c <= 0xFF; ++c) t.upper[c] = static_cast<unsigned char>(c - 32);
  for (int c = 0xC0; c <= 0xDF; ++c) t.lower[c] = static_cast<unsigned char>(c + 32);
  for (const auto& p : kPairs) {
    t.upper[p[1]] = p[0];
    t.lower[p[0]] = p[1];
  }
  return t;
}
constexpr CaseTables kCase = MakeCase();

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when the
// byte at i does not start a well-formed sequence (overlong forms and
// surrogates included).
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& u) {
  auto b0 = static_cast<unsigned char>(s[i]);
  size_t len;
  char32_t min;
  if (b0 < 0x80) {
    u = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, min = 0x80, u = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, min = 0x800, u = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, u = b0 & 0x07;
  } else {
    return 0;
  }
  if (s.size() - i < len) return 0;
  for (size_t k = 1; k < len; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    u = (u << 6) | (b & 0x3F);
  }
  if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

char32_t Cp1251ToUnicode(unsigned char c) {
  return c < 0x80 ? c : kHigh[c - 0x80];
}

int UnicodeToCp1251(char32_t u) {
  if (u < 0x80) return static_cast<int>(u);
  unsigned char b = 0;
  if (u >= 0x00A0 && u < 0x00C0) {
    b = kReverse.latin[u - 0x00A0];
  } else if (u >= 0x0400 && u < 0x04A0) {
    b = kReverse.cyrillic[u - 0x0400];
  } else if (u >= 0x2010 && u < 0x2130) {
    b = kReverse.punct[u - 0x2010];
  }
  return b ? b : -1;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  // Runs of ASCII go over in one piece: most of a goods file is digits.
  size_t i = 0;
  while (i < cp1251.size()) {
    size_t j = i;
    while (j < cp1251.size() && static_cast<unsigned char>(cp1251[j]) < 0x80) ++j;
    out.append(cp1251.data() + i, j - i);
    if (j == cp1251.size()) break;
    AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(cp1251[j])));
    i = j + 1;
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8, char missing) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t u;
    size_t len = DecodeUtf8(utf8, i, u);
    if (len == 0) {
      // One stand-in for each byte that is not part of a valid sequence.
      out += missing;
      ++i;
      continue;
    }
    int b = UnicodeToCp1251(u);
    out += b < 0 ? missing : static_cast<char>(b);
    i += len;
  }
  return out;
}

unsigned char Cp1251Upper(unsigned char c) {
  return kCase.upper[c];
}
unsigned char Cp1251Lower(unsigned char c) {
  return kCase.lower[c];
}

}  // namespace k720::base
