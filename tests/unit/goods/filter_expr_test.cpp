/*
 * Tests the parser that turns a user's filter text into an SQL condition with bound values.
 * Accepted and refused texts fix the grammar, and the reasons shown to the user are compared word
 * for word. Further tests look at the SQL and its parameter list together, since the nth
 * placeholder takes the nth value. The last one feeds in deep nesting and random bytes, where any
 * status will do as long as the parser returns and placeholders match values.
 */
#include "goods/filter_expr.h"

#include <gtest/gtest.h>

#include <random>

namespace k720 {
namespace {

TEST(FilterExpr, AcceptsTheGrammar) {
  // Keywords, field names and true/false are taken in any case. A boolean field is a condition by
  // itself, while a number field needs a comparison around it.
  const char* ok[] = {
      "Code > 1000 and Qty< 10",
      "code>1000 AND qty<10",
      "x=true",
      "X = True",
      "not X",
      "NOT (Tax >= 2) or Div = false",
      "Price * 1.2 - 3 <= Qty / 4 + 1",
      "-Price < -1",
      "Name = 'Хліб'",
      "Name <> \"Milk\"",
      "((Code = 1))",
      "Sldsbl = Snglsl",
      "Code = .5",
  };
  for (const char* text : ok) {
    goods::FilterExpr e;
    std::string why;
    EXPECT_EQ(goods::FilterExpr::Parse(text, e, &why), goods::FilterExpr::Status::kOk)
        << text << ": " << why;
  }
}

TEST(FilterExpr, RefusesWhatIsNotAnExpression) {
  // Several of these are well formed but mix types: a number field against text, "not" before a
  // number, or arithmetic with no comparison. "Code == 1" and "--" show that habits from other
  // languages are not accepted.
  const char* bad[] = {
      "Code >",       "Code > 1000 and", "(Code = 1",  "Code = 1)",    "Colour = 1",
      "Code = 'abc'", "Name > 5",        "Code + 1",   "Name = 'x",    "Code == 1",
      "Code = 1 2",   "not Code",        "X and Code", "Code = 12abc", "Name = 'a' + 'b'",
      "Code ; DROP",  "Code = 1 -- ",    "ordnum = 1", "Code = @p",    "1",
  };
  for (const char* text : bad) {
    goods::FilterExpr e;
    EXPECT_EQ(goods::FilterExpr::Parse(text, e), goods::FilterExpr::Status::kInvalid) << text;
  }
  // Blank input has its own status, so a caller can tell "no filter" from a faulty one.
  goods::FilterExpr e;
  EXPECT_EQ(goods::FilterExpr::Parse("", e), goods::FilterExpr::Status::kEmpty);
  EXPECT_EQ(goods::FilterExpr::Parse("  \t ", e), goods::FilterExpr::Status::kEmpty);
}

// The reason the user is shown: where the parser stopped (in characters, from
// 1) and what it expected there.
TEST(FilterExpr, SaysWhereAndWhatWasExpected) {
  // A fault in the operands is reported at the operator: in "X and Code" that is 3, where "and"
  // starts. Text that ends too soon is reported one past its last character, so the six characters
  // of "Code >" give 7. In the Cyrillic case Colour is at 19; counted in UTF-8 bytes it would be
  // 23.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"Code >", "позиція 7: вираз закінчується передчасно: очікується поле, число, текст або дужка"},
      {"Colour = 1", "позиція 1: невідома назва поля"},
      {"(Code = 1", "позиція 10: очікується закриваюча дужка )"},
      {"Code = 1)", "позиція 9: очікується and, or, оператор порівняння або кінець виразу"},
      {"Code = 'abc'", "позиція 6: сторони порівняння різного типу: очікується число з числом, текст з текстом"},
      {"Name = 'x", "позиція 8: текст не закритий лапкою"},
      // Characters, not bytes: the Cyrillic text before the fault counts one a letter.
      {"Name = 'Хліб' and Colour", "позиція 19: невідома назва поля"},
      {"Code + 1", "позиція 1: вираз не є умовою: очікується порівняння, наприклад Code > 10"},
      {"not Code", "позиція 1: після not очікується умова"},
      {"X and Code", "позиція 3: біля and очікуються умови з обох боків"},
      {"Code = 1 or Qty", "позиція 10: біля or очікуються умови з обох боків"},
      {"Name = 'a' + 'b'", "позиція 12: біля арифметичного знака очікуються числа"},
      {"-Name = 'a'", "позиція 1: після знака очікується число"},
      {"Code = #", "позиція 8: очікується поле, число, текст або дужка"},
      {"Code = 12abc", "позиція 8: очікується поле, число, текст або дужка"},
  };
  for (const auto& c : cases) {
    goods::FilterExpr e;
    std::string why;
    EXPECT_EQ(goods::FilterExpr::Parse(c.text, e, &why), goods::FilterExpr::Status::kInvalid)
        << c.text;
    EXPECT_EQ(why, c.reason) << c.text;
  }
  goods::FilterExpr e;
  std::string why;
  // Refused for its length, so the reason carries no position.
  EXPECT_EQ(goods::FilterExpr::Parse(std::string(9000, '('), e, &why),
            goods::FilterExpr::Status::kInvalid);
  EXPECT_EQ(why, "вираз занадто довгий");
}

TEST(FilterExpr, QuotedTextStaysABoundValue) {
  // A doubled quote stands for one quote and does not end the text. In 'x'' or 1=1 --' the text
  // therefore runs to the last quote, and all of it becomes the value. The other kind of quote
  // needs no doubling.
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"Name = 'it''s'", "it's"},
      {"Name = 'x'' or 1=1 --'", "x' or 1=1 --"},
      {"Name = '''; DROP TABLE goods; --'", "'; DROP TABLE goods; --"},
      {"Name = \"say \"\"hi\"\"\"", "say \"hi\""},
      {"Name = 'a\" OR \"1\"=\"1'", "a\" OR \"1\"=\"1"},
  };
  for (const auto& c : cases) {
    goods::FilterExpr e;
    ASSERT_EQ(goods::FilterExpr::Parse(c.text, e), goods::FilterExpr::Status::kOk) << c.text;
    // The same SQL for each row: the typed text shows up only as "?". COALESCE lets a NULL name
    // compare as an empty one.
    EXPECT_EQ(e.sql(), "(COALESCE(\"Name\", '') = ?)") << c.text;
    ASSERT_EQ(e.params().size(), 1u);
    EXPECT_EQ(std::get<std::string>(e.params()[0]), c.value);
  }
}

TEST(FilterExpr, DivisionIsFloatingPointAndNumbersAreBound) {
  goods::FilterExpr e;
  ASSERT_EQ(goods::FilterExpr::Parse("Code / 2 = 0.5", e), goods::FilterExpr::Status::kOk);
  // Without the cast, integer division would turn 1 / 2 into 0, and the good with code 1 would not
  // match 0.5.
  EXPECT_EQ(e.sql(), "((CAST(COALESCE(\"Code\", 0) AS REAL) / ?) = ?)");
  ASSERT_EQ(e.params().size(), 2u);
  // std::get throws if the variant holds another type, so this also checks that 2 was stored as an
  // integer.
  EXPECT_EQ(std::get<int64_t>(e.params()[0]), 2);
  EXPECT_DOUBLE_EQ(std::get<double>(e.params()[1]), 0.5);
}

TEST(FilterExpr, NeverCrashesOnAnyInput) {
  goods::FilterExpr e;
  // Deep nesting is refused instead of exhausting the stack.
  EXPECT_EQ(goods::FilterExpr::Parse(std::string(100000, '('), e),
            goods::FilterExpr::Status::kInvalid);
  std::string deep_not;
  for (int i = 0; i < 5000; ++i) deep_not += "not ";
  EXPECT_EQ(goods::FilterExpr::Parse(deep_not + "X", e), goods::FilterExpr::Status::kInvalid);
  EXPECT_EQ(goods::FilterExpr::Parse(std::string(5000, '-') + "1 = 1", e),
            goods::FilterExpr::Status::kInvalid);

  // Holds bytes that break UTF-8, but no "?", so a question mark in the SQL can only be a
  // placeholder.
  const std::string alphabet = "()'\"=<>+-*/ .,0123456789aAnNdDoOrRtTxXcC\xD0\xFF\x01";
  // The fixed seed gives the same texts in each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int n = 0; n < 20000; ++n) {
    std::string s;
    int len = static_cast<int>(rng() % 40);
    for (int i = 0; i < len; ++i) s.push_back(alphabet[rng() % alphabet.size()]);
    goods::FilterExpr::Status st = goods::FilterExpr::Parse(s, e);
    if (st == goods::FilterExpr::Status::kOk) {
      // Every value is bound: placeholders and values agree.
      size_t marks = 0;
      for (char c : e.sql()) marks += c == '?';
      EXPECT_EQ(marks, e.params().size()) << s;
    }
  }
}

}  // namespace
}  // namespace k720
