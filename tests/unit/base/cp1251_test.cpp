/*
 * Checks the code page 1251 conversions and case tables byte by byte. The platform's own converter
 * serves as the reference for decoding, so a wrong table entry can't be hidden by an equally wrong
 * reverse entry. Encoding is then checked by round trip, malformed UTF-8 by a list of cases, and
 * letter case both by a rule over Unicode and by pairs written out by hand.
 */
#include "base/cp1251.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace k720 {
namespace {

#ifdef _WIN32
// The system's code page 1251 as an independent reference for the table.
std::string IconvToUtf8(unsigned char byte) {
  const char in = static_cast<char>(byte);
  wchar_t w[4] = {};
  // The flag makes an undefined byte fail instead of turning into a substitute character.
  int n = MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &in, 1, w, 4);
  if (n <= 0) return "<invalid>";
  char out[8] = {};
  int m = WideCharToMultiByte(CP_UTF8, 0, w, n, out, sizeof out, nullptr, nullptr);
  // The input length was given, so m counts no terminator, and byte 0 yields a string of one zero
  // byte.
  return std::string(out, m > 0 ? m : 0);
}
#else
// glibc's converter as an independent reference for the table.
std::string IconvToUtf8(unsigned char byte) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  // The marker text equals no converted byte, so a system without this converter fails the
  // comparison instead of passing unnoticed.
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  size_t inleft = 1, outleft = sizeof out;
  size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return "<invalid>";
  // iconv lowers outleft by what it wrote: a three-byte character leaves 5 of 8, so 3 bytes are
  // returned.
  return std::string(out, sizeof out - outleft);
}
#endif

TEST(Cp1251, EveryDefinedByteMatchesReferenceAndRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    // The one byte without a character; the next test covers it.
    if (b == 0x98) continue;
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = base::Cp1251ToUtf8(byte);
    EXPECT_EQ(utf8, IconvToUtf8(static_cast<unsigned char>(b))) << "byte " << b;
    // '#' stands in for anything that can't be encoded, so a lost character shows up as a mismatch
    // for every byte but '#' itself.
    EXPECT_EQ(base::Utf8ToCp1251(utf8, '#'), byte) << "byte " << b;
    EXPECT_EQ(base::UnicodeToCp1251(base::Cp1251ToUnicode(static_cast<unsigned char>(b))), b)
        << "byte " << b;
  }
}

TEST(Cp1251, UndefinedByteBecomesReplacementCharacter) {
  EXPECT_EQ(base::Cp1251ToUnicode(0x98), U'\uFFFD');
  EXPECT_EQ(base::Cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
  EXPECT_EQ(base::UnicodeToCp1251(0xFFFD), -1);
  EXPECT_EQ(base::Utf8ToCp1251("\xEF\xBF\xBD"), "?");
}

TEST(Cp1251, UkrainianTextBothWays) {
  const std::string utf8 = "Ґанок Їжак Євген Іван ґ ї є і — №5 «€» ’";
  const std::string cp =
      "\xA5\xE0\xED\xEE\xEA \xAF\xE6\xE0\xEA \xAA\xE2\xE3\xE5\xED \xB2\xE2\xE0\xED "
      "\xB4 \xBF \xBA \xB3 \x97 \xB9"
      "5 \xAB\x88\xBB \x92";
  EXPECT_EQ(base::Utf8ToCp1251(utf8), cp);
  EXPECT_EQ(base::Cp1251ToUtf8(cp), utf8);
}

TEST(Cp1251, ZeroBytesPassThrough) {
  // The explicit length keeps the zeros; built from the pointer alone the string would end after
  // "A".
  const std::string cp("A\0\0\xC0", 4);
  EXPECT_EQ(base::Utf8ToCp1251(base::Cp1251ToUtf8(cp)), cp);
}

TEST(Cp1251, BadOrForeignUtf8BecomesMissing) {
  struct Case {
    std::string utf8;
    std::string expected;
  };
  // Each byte that can't belong to a valid sequence costs one '#', while a valid character outside
  // the page costs one in all, whatever its length. So the four bytes past U+10FFFF give "####",
  // but the emoji gives "#".
  const Case cases[] = {
      {"a\xFF"
       "b",
       "a#b"},          // not a lead byte
      {"a\xD0", "a#"},  // cut short at the end
      {"\xD0"
       "a",
       "#a"},                        // lead byte without its continuation
      {"\x80\x80", "##"},            // stray continuation bytes
      {"\xC0\xAF", "##"},            // overlong "/"
      {"\xE0\x80\xAF", "###"},       // overlong "/" in three bytes
      {"\xED\xA0\x80", "###"},       // a surrogate
      {"\xF4\x90\x80\x80", "####"},  // past U+10FFFF
      {"x中y", "x#y"},               // valid, but not in the code page
      {"😀", "#"},                    // four bytes, one character
      {"Ωµ", "#\xB5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::Utf8ToCp1251(c.utf8, '#'), c.expected) << c.utf8;
  }
}

// The upper-case twin of a code point among the characters the code page holds.
char32_t UnicodeUpper(char32_t u) {
  if (u >= U'a' && u <= U'z') return u - 32;
  if (u >= 0x0430 && u <= 0x044F) return u - 0x20;
  // This block sits 0x50 above its capitals: U+0454 goes to U+0404.
  if (u >= 0x0450 && u <= 0x045F) return u - 0x50;
  // Ґ and ґ are neighbours, outside both ranges above.
  if (u == 0x0491) return 0x0490;
  return u;
}

TEST(Cp1251, CaseTablesAgreeWithUnicode) {
  for (int b = 0; b < 256; ++b) {
    auto c = static_cast<unsigned char>(b);
    int expected = base::UnicodeToCp1251(UnicodeUpper(base::Cp1251ToUnicode(c)));
    // Happens for 0x98: it decodes to U+FFFD, which encodes to -1, so the byte is expected to stay
    // as it is.
    if (expected < 0) expected = b;
    EXPECT_EQ(base::Cp1251Upper(c), expected) << "byte " << b;
    unsigned char up = base::Cp1251Upper(c);
    // A lower-case byte must come back through Lower, and an upper-case one through Upper of its
    // lower twin; together they prove the two tables are inverses.
    if (up != c) {
      EXPECT_EQ(base::Cp1251Lower(up), c) << "byte " << b;
    } else if (base::Cp1251Lower(c) != c) {
      EXPECT_EQ(base::Cp1251Upper(base::Cp1251Lower(c)), c) << "byte " << b;
    } else {
      EXPECT_EQ(base::Cp1251Lower(c), c);
    }
  }
}

TEST(Cp1251, NamedCasePairs) {
  // Upper case first. Many of these pairs lie at irregular distances, such as 0xA5 and 0xB4, so no
  // single offset could produce them.
  const unsigned char pairs[][2] = {
      {'A', 'a'},   {'Z', 'z'},   {0xC0, 0xE0}, {0xDF, 0xFF}, {0xA8, 0xB8},
      {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xA5, 0xB4}, {0xA1, 0xA2},
      {0xA3, 0xBC}, {0xBD, 0xBE}, {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A},
      {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(base::Cp1251Upper(p[1]), p[0]) << int(p[1]);
    EXPECT_EQ(base::Cp1251Lower(p[0]), p[1]) << int(p[0]);
  }
  // Signs without case stay as they are.
  for (int b : {int{'1'}, int{';'}, 0xB9, 0xB5, 0x88, 0xA0, 0x00}) {
    auto c = static_cast<unsigned char>(b);
    EXPECT_EQ(base::Cp1251Upper(c), c);
    EXPECT_EQ(base::Cp1251Lower(c), c);
  }
}

}  // namespace
}  // namespace k720
