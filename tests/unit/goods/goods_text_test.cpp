/*
 * Checks the text side of goods data: spelling Cyrillic in Latin letters, comparing names for
 * sorting, converting field text to typed values and back, and the encoding of the fixed messages.
 * Literals here are UTF-8, so expectations about CP1251 output go through Utf8ToCp1251 first. The
 * collation is tested directly and then serves as the yardstick for the sort key, which must order
 * texts the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/cp1251.h"
#include "goods/goods_collation.h"
#include "goods/goods_row.h"
#include "goods/goods_texts.h"
#include "goods/translit.h"

namespace k720 {
namespace {

// A capital that becomes two letters keeps just the first one large: "Щ" gives "Ch". Hard and soft
// signs vanish, while "Ґґ", Latin letters, digits and the euro sign pass through unchanged.
TEST(Translit, Table) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Ц", "Z"},
      {"щ", "ch"},
      {"Щ", "Ch"},
      {"Ь", ""},
      {"ь", ""},
      {"Ъ", ""},
      {"ё", "ye"},
      {"Є", "Ye"},
      {"ї", "yi"},
      {"І", "I"},
      {"Ґґ", "Ґґ"},
      {"Хліб", "Khlib"},
      {"Житомир 1,5 л", "Zhitomir 1,5 l"},
      {"Юля Яна", "Yulya Yana"},
      {"abc €", "abc €"},
  };
  for (const auto& c : cases) EXPECT_EQ(goods::Transliterate(c.in), c.out) << c.in;
}

TEST(GoodsCollation, IgnoresCaseCyrillicIncludedAndFollowsTheAlphabet) {
  EXPECT_EQ(goods::GoodsCollate("хліб", "ХЛІБ"), 0);
  EXPECT_EQ(goods::GoodsCollate("abc", "ABC"), 0);
  EXPECT_EQ(goods::GoodsCollate("ґанок", "ҐАНОК"), 0);
  EXPECT_EQ(goods::GoodsCollate("їжак", "ЇЖАК"), 0);
  EXPECT_LT(goods::GoodsCollate("a", "ab"), 0);
  EXPECT_GT(goods::GoodsCollate("b", "A"), 0);
  // Plain byte order would fail here: it puts "Єнот" before "Гарбуз" and "ґудзик" after the other
  // words, because those letters lie outside the main Cyrillic block.
  std::vector<std::string> words = {"Яблуко", "ґудзик", "Гарбуз",  "дині", "Єнот",  "економ",
                                    "йогурт", "їжа",    "Іграшка", "ирис", "Zebra", "apple"};
  // Testing for less than zero gives std::sort the strict ordering it requires. No two words
  // compare equal, so the result is fully determined although std::sort is not stable.
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return goods::GoodsCollate(a, b) < 0;
  });
  const std::vector<std::string> expected = {"apple",   "Zebra",  "Гарбуз", "ґудзик",
                                             "дині",    "економ", "Єнот",   "ирис",
                                             "Іграшка", "їжа",    "йогурт", "Яблуко"};
  EXPECT_EQ(words, expected);
  // Bytes that are no UTF-8 still compare, and equal inputs compare equal.
  EXPECT_EQ(goods::GoodsCollate("\xFF\xFE", "\xFF\xFE"), 0);
  // Invalid bytes must stay distinct; mapping both to one replacement character would make them
  // equal.
  EXPECT_NE(goods::GoodsCollate("\xFF", "\xFE"), 0);
}

// The sort key orders every pair of texts as the collation does.
TEST(GoodsCollation, TheKeyOrdersAsTheCollation) {
  // Mixes case pairs, prefixes, spaces, characters outside CP1251 and broken UTF-8, such as a lone
  // "\xD0" beside the complete letter "\xD0\x90".
  const std::vector<std::string> texts = {
      "",       "a",      "A",      "ab",       "aB",    "b",      "Z",        "zz",
      "0",      "10",     "9",      " x",       "x ",    "хліб",   "ХЛІБ",     "хлібець",
      "Хліб 2", "ґанок",  "Гарбуз", "дині",     "Єнот",  "економ", "ирис",     "Іграшка",
      "їжа",    "йогурт", "Яблуко", "ё",        "Ё",     "é",      "É",        "€",
      "日本",   "\xFF",   "\xFE",   "\xFF\xFE", "a\xFF", "\xD0",   "\xD0\x90", "\xF0\x9F\x98\x80",
      "ß"};
  // Both comparisons promise a sign, not a magnitude, so they are reduced to -1, 0 or 1 before
  // they are matched.
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const auto& a : texts) {
    for (const auto& b : texts) {
      const int by_key = sign(goods::GoodsCollationKey(a).compare(goods::GoodsCollationKey(b)));
      EXPECT_EQ(by_key, sign(goods::GoodsCollate(a, b))) << a << " | " << b;
    }
  }
}

TEST(GoodsFieldText, ValuesConvertAsTheTableDoes) {
  goods::GoodsValue v;
  EXPECT_TRUE(goods::ValueFromText(goods::GoodsField::Price, "12,5", v));
  EXPECT_DOUBLE_EQ(std::get<double>(v), 12.5);
  EXPECT_TRUE(goods::ValueFromText(goods::GoodsField::Div, "true", v));
  EXPECT_EQ(std::get<int64_t>(v), 1);
  // Empty text is a success that stores "no value"; it differs from a refusal, which returns
  // false.
  EXPECT_TRUE(goods::ValueFromText(goods::GoodsField::Div, "", v));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(v));
  EXPECT_FALSE(goods::ValueFromText(goods::GoodsField::Div, "maybe", v));
  EXPECT_FALSE(goods::ValueFromText(goods::GoodsField::Code, "12.5", v));
  EXPECT_FALSE(goods::ValueFromText(goods::GoodsField::Tax, "256", v));
  std::string long_name;
  // Sixty letters take 120 bytes. An overlong name is cut, not refused, and the 96 bytes left show
  // that the limit counts characters: 48 bytes would hold just 24 letters.
  for (int i = 0; i < 60; ++i) long_name += "ї";
  EXPECT_TRUE(goods::ValueFromText(goods::GoodsField::Name, long_name, v));
  EXPECT_EQ(std::get<std::string>(v).size(), 96u);  // 48 characters of two bytes

  goods::GoodsRow row = goods::GoodsRow::Blank();
  row.SetReal(goods::GoodsField::Price, 19.99);
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Price), "19.99");
  // Fields left untouched in a blank row do not share one text: the three asked for here read as
  // "False", as nothing and as "0".
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::X), "False");
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Code), "");
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::ChQty), "0");
}

// GoodsTextOf gives CP1251 bytes and GoodsTextUtf8 gives UTF-8, so they are not interchangeable.
// The space at the end of the first message belongs to it.
TEST(GoodsTexts, AreCp1251AtTheBoundary) {
  EXPECT_EQ(goods::GoodsTextOf(goods::GoodsText::kBadParams),
            base::Utf8ToCp1251("Неправильні параметри "));
  EXPECT_EQ(goods::GoodsTextOf(goods::GoodsText::kFilterEmpty),
            base::Utf8ToCp1251("Фільтр не може бути порожнім рядком"));
  EXPECT_EQ(goods::GoodsTextUtf8(goods::GoodsText::kClearDatabase), "Очистити базу даних");
}

}  // namespace
}  // namespace k720
