/*
 * Checks the goods conversions that turn typed text or a double into scaled integers, hundredths
 * for prices and thousandths for quantities, and the ones that turn numbers back into text. Two
 * parameter tables drive the text parsers, where an empty optional stands for a refusal. The plain
 * tests then build on them: PlainDecimal makes a text from a double, ParsePrice must read that
 * text back, and the overloads that take a double must agree with this longer route. The tests
 * share no state, so their order does not matter.
 */
#include "goods/goods_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace k720 {
namespace {

// One row for both parser tables. The scale of the expected figure depends on the suite that uses
// the row: "8.2" is 820 as a price and 8200 as a quantity. An empty optional means the text must
// be refused.
struct ParseCase {
  const char* text;
  std::optional<int64_t> expected;
};

// Lets gtest name a failing row by its text instead of dumping the bytes of the struct. gtest
// finds it by argument lookup, so it has to stay in the namespace of ParseCase.
std::ostream& operator<<(std::ostream& os, const ParseCase& c) {
  return os << '"' << c.text << '"';
}

class PriceParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PriceParse, GivesHundredthsOrRefuses) {
  auto v = goods::ParsePrice(GetParam().text);
  if (GetParam().expected) {
    // Stops the test here on a refusal, because the next line dereferences the optional.
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, *GetParam().expected);
  } else {
    // The streamed value is evaluated when the expectation fails, which is exactly when the
    // optional holds one.
    EXPECT_FALSE(v.has_value()) << *v;
  }
}

// Surplus decimals pass if they are zeros ("12.340" gives 1234) and are refused, not rounded, if
// they are not ("12.345"). Point and comma both separate, but one separator at most, and a digit
// must stand before it: "5." passes, ".5" does not. The upper limit is 999999.99.
INSTANTIATE_TEST_SUITE_P(
    Table, PriceParse,
    ::testing::Values(ParseCase{"12.5", 1250}, ParseCase{"12,5", 1250},
                      // binary doubles would make these 1998.99.. and refuse them
                      ParseCase{"19.99", 1999}, ParseCase{"8.2", 820}, ParseCase{"0.29", 29},
                      ParseCase{"1.15", 115}, ParseCase{"0.01", 1}, ParseCase{"100", 10000},
                      ParseCase{"12.340", 1234}, ParseCase{" 7.5 ", 750},
                      ParseCase{"999999.99", 99999999}, ParseCase{"12.345", std::nullopt},
                      ParseCase{".5", std::nullopt}, ParseCase{",5", std::nullopt},
                      ParseCase{"1000000", std::nullopt}, ParseCase{"", std::nullopt},
                      ParseCase{"1.2.3", std::nullopt}, ParseCase{"1,2.3", std::nullopt},
                      ParseCase{"abc", std::nullopt}, ParseCase{"1e2", std::nullopt},
                      ParseCase{"5.", 500}, ParseCase{"-1.5", -150},
                      ParseCase{"99999999999999999999999999999999999999999", std::nullopt}));

// gtest binds a table to a fixture by its name, so quantities need a class of their own to keep
// the price rows out.
class QtyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(QtyParse, GivesThousandthsOrRefuses) {
  auto v = goods::ParseQuantity(GetParam().text);
  if (GetParam().expected) {
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, *GetParam().expected);
  } else {
    EXPECT_FALSE(v.has_value()) << *v;
  }
}

// The top is the largest signed 32-bit integer: 2147483.647 gives 2147483647, and one thousandth
// more is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, QtyParse,
    ::testing::Values(ParseCase{"1,5", 1500}, ParseCase{"1.5", 1500}, ParseCase{"8.2", 8200},
                      ParseCase{"0.001", 1}, ParseCase{"2.345", 2345}, ParseCase{"0", 0},
                      ParseCase{"0.0001", std::nullopt}, ParseCase{"2147483.647", 2147483647},
                      ParseCase{"2147483.648", std::nullopt}, ParseCase{"", std::nullopt}));

// Empty text means 0 for a code or a barcode but is refused for a department. Departments are
// typed from 1 to 64 and come back from 0 to 63.
TEST(GoodsParsers, CodeDepartmentByteBarcode) {
  EXPECT_EQ(goods::ParseCode(""), 0);
  EXPECT_EQ(goods::ParseCode("999999"), 999999);
  EXPECT_FALSE(goods::ParseCode("1000000"));
  EXPECT_FALSE(goods::ParseCode("-1"));
  EXPECT_FALSE(goods::ParseCode("12a"));
  EXPECT_EQ(goods::ParseDepartment("1"), 0);
  EXPECT_EQ(goods::ParseDepartment("64"), 63);
  EXPECT_FALSE(goods::ParseDepartment("0"));
  EXPECT_FALSE(goods::ParseDepartment("65"));
  EXPECT_FALSE(goods::ParseDepartment(""));
  EXPECT_EQ(goods::ParseByte("255"), 255);
  EXPECT_FALSE(goods::ParseByte("256"));
  EXPECT_EQ(goods::ParseBarcode(""), 0);
  EXPECT_EQ(goods::ParseBarcode("9223372036854775807"), INT64_MAX);
  EXPECT_FALSE(goods::ParseBarcode("9223372036854775808"));
  // The largest divisor is 1099511627775 hundredths, which is 2^40 - 1; one hundredth more is
  // refused.
  EXPECT_EQ(goods::ParsePriceDivisor("10995116277.75"), 1099511627775LL);
  EXPECT_FALSE(goods::ParsePriceDivisor("10995116277.76"));
}

TEST(GoodsParsers, PlainDecimalIsTheShortestTextWithoutExponent) {
  EXPECT_EQ(goods::PlainDecimal(19.99), "19.99");
  EXPECT_EQ(goods::PlainDecimal(8.2), "8.2");
  EXPECT_EQ(goods::PlainDecimal(0.01), "0.01");
  EXPECT_EQ(goods::PlainDecimal(12.5), "12.5");
  EXPECT_EQ(goods::PlainDecimal(100), "100");
  // Exponent form would not do here, since the price parser refuses texts such as "1e2".
  EXPECT_EQ(goods::PlainDecimal(1e-7), "0.0000001");
  EXPECT_EQ(goods::PlainDecimal(-0.0), "0");
  // The text of a stored price parses back to the exact hundredths.
  for (int h = 0; h < 100000; h += 7) {
    // The step of 7 shares no factor with 100, so the loop meets every pair of final digits, up to
    // 999.95.
    ASSERT_EQ(goods::ParsePrice(goods::PlainDecimal(h / 100.0)), h) << h;
  }
}

// A double read straight must give what its plain decimal text gives: the
// goods build reads prices and quantities that way.
TEST(GoodsParsers, DoubleReadsAsItsPlainText) {
  // Holds both sides of the price and quantity limits, signed zeros, the smallest denormal, and
  // the doubles right next to 19.99, whose shortest texts have far more than two decimals.
  std::vector<double> values = {0.0, -0.0, 0.1, 0.2, 0.1 + 0.2, 0.29, 0.005, 1.005, 0.001,
                                0.0005, 19.99, 12.345, 12.3456, -0.01, -12.5, 999999.99,
                                1000000.0, 999999.994, 2147483.647, 2147483.648, -2147483.648,
                                -2147483.649, 9999999.999, 1e7, 1.5e7, 1e15, 5e-324, 1e-300,
                                std::nextafter(19.99, 20.0), std::nextafter(19.99, 0.0),
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // The fixed seed makes a failure repeat on the next run.
  std::mt19937_64 rng(720);
  for (int i = 0; i < 20000; ++i) {
    // Decimals of a few digits as a user types them, and their neighbours.
    const int64_t n = static_cast<int64_t>(rng() % 4000000000ULL) - 2000000000LL;
    // Shifts a whole number by zero to five decimal places: 1234567 with three places is 1234.567,
    // a valid quantity but one decimal too many for a price.
    const double d = static_cast<double>(n) / std::pow(10.0, static_cast<double>(rng() % 6));
    values.push_back(d);
    values.push_back(std::nextafter(d, 1e300));
    // And any bits in the range where the shortcut answers.
    uint64_t bits = rng();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    // The comparison is false for NaN, so this drops NaN and infinities as well as large values.
    if (std::fabs(any) < 1e7) values.push_back(any);
  }
  for (double v : values) {
    const std::string text = goods::PlainDecimal(v);
    // Two refusals count as agreement, so the double must also be refused wherever its text is.
    EXPECT_EQ(goods::ParsePrice(v), goods::ParsePrice(text)) << text;
    EXPECT_EQ(goods::ParseQuantity(v), goods::ParseQuantity(text)) << text;
  }
}

// An exact half goes to the even neighbour, other fractions to the nearest integer, and negative
// amounts mirror positive ones.
TEST(GoodsParsers, MultiplyRoundsHalfToEven) {
  auto price = [](const char* t) { return *goods::ParseDecimalText(t); };
  EXPECT_EQ(goods::MultiplyPrice(110, price("10")), 1100);
  EXPECT_EQ(goods::MultiplyPrice(110, price("0.99")), 109);  // 108.9
  EXPECT_EQ(goods::MultiplyPrice(150, price("0.05")), 8);    // 7.5 -> 8
  EXPECT_EQ(goods::MultiplyPrice(50, price("0.05")), 2);     // 2.5 -> 2
  EXPECT_EQ(goods::MultiplyPrice(50, price("0.07")), 4);     // 3.5 -> 4
  EXPECT_EQ(goods::MultiplyPrice(-110, price("0.99")), -109);
  // The divisor is in hundredths: 10 divided by 2.00 is 5.00, which comes back as 500.
  EXPECT_EQ(goods::DividePrice(price("10"), 200), 500);
  EXPECT_EQ(goods::DividePrice(price("0.05"), 200), 2);  // 2.5 -> 2
  EXPECT_EQ(goods::DividePrice(price("0.07"), 200), 4);  // 3.5 -> 4
  EXPECT_EQ(goods::DividePrice(price("1"), 300), 33);
}

// The second argument is the number of decimals. Small values get leading zeros, and the sign
// survives a zero integer part.
TEST(GoodsParsers, FormatFixed) {
  EXPECT_EQ(goods::FormatFixed(1250, 2), "12.50");
  EXPECT_EQ(goods::FormatFixed(5, 2), "0.05");
  EXPECT_EQ(goods::FormatFixed(-5, 3), "-0.005");
  EXPECT_EQ(goods::FormatFixed(1500, 3), "1.500");
}

}  // namespace
}  // namespace k720
