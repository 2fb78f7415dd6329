#include "base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k720 {
namespace {

using std::string_literals::operator""s;

TEST(Text, TrimRemovesEveryControlByteAndBlankAtTheEnds) {
  struct Case {
    std::string in, both, left, right;
  };
  const Case cases[] = {
      {"\0\0 ab c\t\0"s, "ab c", "ab c\t\0"s, "\0\0 ab c"s},
      {"\r\n\x1F"
       "x\x01",
       "x", "x\x01",
       "\r\n\x1F"
       "x"},
      {"  \0 "s, "", "", ""},
      {"", "", "", ""},
      // 0xA0 (no-break space) is a character of its own, not a blank.
      {"\xA0"
       "a\xA0",
       "\xA0"
       "a\xA0",
       "\xA0"
       "a\xA0",
       "\xA0"
       "a\xA0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::Trim(c.in), c.both);
    EXPECT_EQ(base::TrimLeft(c.in), c.left);
    EXPECT_EQ(base::TrimRight(c.in), c.right);
  }
}

TEST(Text, EqualsNoCaseFoldsLatinAndCyrillic) {
  EXPECT_TRUE(base::EqualsNoCase("GET_DATE_TIME", "Get_date_time"));
  EXPECT_FALSE(base::EqualsNoCase("get_date_time", "get_date_time_sep"));
  // "ПРИВІТ ЇЖАК ҐЄ" against "привіт їжак ґє"
  EXPECT_TRUE(base::EqualsNoCase("\xCF\xD0\xC8\xC2\xB2\xD2 \xAF\xC6\xC0\xCA \xA5\xAA",
                                 "\xEF\xF0\xE8\xE2\xB3\xF2 \xBF\xE6\xE0\xEA \xB4\xBA"));
  // І (0xB2) and Ї (0xAF) are different letters.
  EXPECT_FALSE(base::EqualsNoCase("\xB2", "\xBF"));
  EXPECT_FALSE(base::EqualsNoCase("a\0"s, "a"));
  EXPECT_EQ(base::UpperCase("abc\xE0\xFF\xB3\xB4;1"), "ABC\xC0\xDF\xB2\xA5;1");
}

TEST(Text, MatchesMask) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"read_table", "READ_TABLE", true},
      {"read_table", "read_tabl", false},
      {"read_table", "read_tables", false},
      {"read_*", "read_fm_table", true},
      {"read_*", "read_", true},
      {"read*", "read", true},  // the name runs out at a trailing wildcard
      {"read_*", "read", false},
      {"r*x", "rabc", true},  // "*" takes the rest, whatever follows it
      {"get_?", "get_x", true},
      {"get_?", "get_", true},
      {"get_?", "get_xy", false},
      {"a?c", "aXc", true},
      {"a?c", "ac", false},
      {"a??", "a", true},
      {"ab?d", "ab", false},  // a literal after the wildcard is not trailing
      {"", "", true},
      {"", "a", false},
      {"*", "", true},
      {"\xCA\xC0*", "\xEA\xE0\xF1\xE8\xF0", true},  // "КА*" against "касир"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::MatchesMask(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
  }
}

struct SplitCase {
  std::string sep;
  std::string text;
  std::vector<std::string> fields;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.sep) << " " << testing::PrintToString(c.text);
}

class SplitFieldsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, Cuts) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(base::SplitFields(c.sep, c.text), c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Text, SplitFieldsTest,
    testing::Values(SplitCase{";", "", {}}, SplitCase{";", ";", {""}},
                    SplitCase{";", ";;", {"", ""}}, SplitCase{";", "a", {"a"}},
                    SplitCase{";", "a;", {"a"}}, SplitCase{";", "a;b", {"a", "b"}},
                    SplitCase{";", "a;;b;", {"a", "", "b"}}, SplitCase{";", ";a", {"", "a"}},
                    SplitCase{";", "0;12.05.2024;10:11:12;", {"0", "12.05.2024", "10:11:12"}},
                    // Line breaks in the text cut as well: CR, LF and CR LF alike.
                    SplitCase{";", "a\r\nb;c", {"a", "b", "c"}},
                    SplitCase{";", "a\rb\nc", {"a", "b", "c"}},
                    SplitCase{";", "a\n\rb", {"a", "", "b"}}, SplitCase{";", "\r\n", {""}},
                    SplitCase{";", "a\r", {"a"}}, SplitCase{";", "a\n\n", {"a", ""}},
                    // The separator turns into CR LF, so a break right after it adds a field.
                    SplitCase{";", "a;\n", {"a", ""}}, SplitCase{";", "a;\r\n", {"a", ""}},
                    // A CR before the separator is a break of its own.
                    SplitCase{";", "a\r;b", {"a", "", "b"}},
                    // Longer separators, compared without regard to case (Cyrillic too).
                    SplitCase{"ab", "xAByaBz", {"x", "y", "z"}},
                    SplitCase{"\xC0",
                              "1\xE0"
                              "2\xC0",
                              {"1", "2"}},
                    SplitCase{"aa", "aaa", {"", "a"}},
                    // No separator: only line breaks cut.
                    SplitCase{"", "a;b\nc", {"a;b", "c"}},
                    // Zero bytes are ordinary bytes.
                    SplitCase{";", "a\0b;\0;"s, {"a\0b"s, "\0"s}}));

TEST(Text, ReplaceAll) {
  EXPECT_EQ(base::ReplaceAll("a\\;b\\;", "\\;", "##"), "a##b##");
  EXPECT_EQ(base::ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(base::ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(base::ReplaceAll("abc", "abc", ""), "");
  EXPECT_EQ(base::ReplaceAll("x##y", "##", ";"), "x;y");
}

// Every byte below 0x20 (zero included) becomes \xHH in capitals; DEL too
// unless kept; bytes from 0x80 (UTF-8, cp1251) pass as they are.
TEST(Text, EscapeControlBytes) {
  EXPECT_EQ(base::EscapeControlBytes("a\nb\r\x1f"), "a\\x0Ab\\x0D\\x1F");
  EXPECT_EQ(base::EscapeControlBytes("\0z"s), "\\x00z");
  EXPECT_EQ(base::EscapeControlBytes("x\x7Fy"), "x\\x7Fy");
  EXPECT_EQ(base::EscapeControlBytes("x\x7Fy", /*keep_del=*/true), "x\x7Fy");
  EXPECT_EQ(base::EscapeControlBytes("Каса \x80\xFF ~"), "Каса \x80\xFF ~");
  EXPECT_EQ(base::EscapeControlBytes(""), "");
}

}  // namespace
}  // namespace k720
