// The text form of page files: UTF-16LE with a mark and CR LF when written;
// every form a page file may come in when read.
#include "profiles/page_file.h"

#include <gtest/gtest.h>

#include "base/cp1251.h"

namespace k720 {
namespace {

using Lines = std::vector<std::string>;

TEST(PageText, WritesUtf16LittleEndianWithMarkAndCrLf) {
  std::string image;
  size_t bad = 99;
  ASSERT_TRUE(profiles::EncodePageText({"A;", base::Utf8ToCp1251("Їж"), ""}, image, bad));
  // The length is given because the literal is full of zero bytes and would otherwise end at the
  // first. It adds up as 2 for the mark, 8 for "A;" with its break, 8 for the two Cyrillic letters
  // with theirs, and 4 for the empty line: 22.
  const std::string expected(
      "\xFF\xFE"
      "A\0;\0\r\0\n\0"
      "\x07\x04\x36\x04\r\0\n\0"
      "\r\0\n\0",
      22);
  EXPECT_EQ(image, expected);
}

TEST(PageText, RefusesAValueThatWouldSplitIntoTwoLines) {
  for (const char* value : {"a\nb", "a\rb", "\r"}) {
    std::string image = "kept";
    // Starting from 0 shows that the call really sets the index. It counts from the header, so the
    // third value is 2.
    size_t bad = 0;
    EXPECT_FALSE(profiles::EncodePageText({"head", "ok", value}, image, bad)) << value;
    EXPECT_EQ(bad, 2u);
    EXPECT_EQ(image, "kept");
  }
}

TEST(PageText, ReadsEveryFormAPageFileComesIn) {
  const struct {
    const char* what;
    // Images with zero bytes need an explicit length. In the pair case the units D83D and DE00
    // join into U+1F600, which is F0 9F 98 80 in UTF-8.
    std::string image;
    // A break ends a line and does not open a new one, so "a\nb\n" gives two lines, while breaks
    // in a row keep the empty lines between them.
    Lines lines;
  } cases[] = {
      {"UTF-16LE, CR LF", std::string("\xFF\xFEx\0\r\0\n\0\x07\x04\r\0\n\0", 14), {"x", "Ї"}},
      {"UTF-16BE", std::string("\xFE\xFF\0x\0\r\0\n\x04\x07", 10), {"x", "Ї"}},
      {"UTF-8 mark", "\xEF\xBB\xBFx\r\n\xD0\x87", {"x", "Ї"}},
      {"no mark: cp1251", "x\r\n\xAF", {"x", "Ї"}},
      {"LF alone", "a\nb\n", {"a", "b"}},
      {"CR alone", "a\rb", {"a", "b"}},
      {"empty lines stay", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
      {"no break at the end", "a\r\nb", {"a", "b"}},
      {"a surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), {"\xF0\x9F\x98\x80"}},
      {"nothing", "", {}},
      {"a mark alone", "\xFF\xFE", {}},
  };
  for (const auto& c : cases) {
    Lines lines;
    EXPECT_TRUE(profiles::DecodePageText(c.image, lines)) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

TEST(PageText, RefusesBrokenUtf16AndUtf8) {
  const struct {
    const char* what;
    // A high surrogate must be followed directly by a low one, and C0 AF is refused because it
    // spells "/" in two bytes where one is enough.
    std::string image;
  } cases[] = {
      {"odd length", std::string("\xFF\xFEx\0y", 5)},
      {"low surrogate alone", std::string("\xFF\xFE\x00\xDE", 4)},
      {"high surrogate at the end", std::string("\xFF\xFEx\0\x3D\xD8", 6)},
      {"high surrogate before a letter", std::string("\xFF\xFE\x3D\xD8x\0", 6)},
      {"UTF-8 cut short", "\xEF\xBB\xBF\xD0"},
      {"UTF-8 overlong", "\xEF\xBB\xBF\xC0\xAF"},
  };
  for (const auto& c : cases) {
    Lines lines;
    EXPECT_FALSE(profiles::DecodePageText(c.image, lines)) << c.what;
  }
}

TEST(PageText, EveryCp1251ByteComesBackAsItWas) {
  std::string all;
  // CR and LF are left out because the encoder refuses them. The other 254 values go in, zero and
  // 0x98 among them.
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') all.push_back(static_cast<char>(b));
  std::string image;
  size_t bad;
  ASSERT_TRUE(profiles::EncodePageText({"h", all}, image, bad));
  Lines lines;
  ASSERT_TRUE(profiles::DecodePageText(image, lines));
  // Two lines mean that no other control byte, such as a form feed, was taken for a line break.
  ASSERT_EQ(lines.size(), 2u);
  std::string back;
  ASSERT_TRUE(profiles::LineToCp1251(lines[1], back));
  EXPECT_EQ(back, all);
}

TEST(PageText, ACharacterOutsideCp1251IsNamed) {
  std::string out = "kept";
  char32_t bad = 0;
  EXPECT_FALSE(profiles::LineToCp1251("ab\xE4\xB8\xAD", out, &bad));
  // The whole code point is reported, not a byte of it: E4 B8 AD decodes to U+4E2D.
  EXPECT_EQ(bad, U'\u4E2D');
  EXPECT_EQ(out, "kept");
  // The euro sign has its byte.
  EXPECT_TRUE(profiles::LineToCp1251("\xE2\x82\xAC", out));
  EXPECT_EQ(out, "\x88");
}

}  // namespace
}  // namespace k720
