/*
 * Checks the conversions between text arguments and the integers sent over the link. The functions
 * that read text return whether it was accepted and hand the number back through a reference, so
 * the number means something only after true. Most of the range checks sit right at a limit, with
 * one value that just fits and one that just does not. The way back, from integers to text, is
 * checked for padding, signs and the extremes of its type. The tests keep no common state.
 */
#include "link/args.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace k720 {
namespace {

using namespace link::args;

// The clock's fields as the register gives them, out of range too: two
// digits for 0..99, else the figure as it is.
TEST(Args, DateAndTimeTexts) {
  // The third field shows the difference between the two forms: a date leaves it unpadded
  // ("99.01.0") because it is a year, while a time pads it ("99:01:00"). Negative figures get no
  // padding in either form.
  struct Case {
    int a, b, c;
    const char* date;
    const char* time;
  } cases[] = {
      {5, 12, 2026, "05.12.2026", "05:12:2026"},
      {0, 9, 59, "00.09.59", "00:09:59"},
      {99, 1, 0, "99.01.0", "99:01:00"},
      {-1, 100, 7, "-1.100.7", "-1:100:07"},
      {24, -3, 65535, "24.-3.65535", "24:-3:65535"},
      {1000000, 255, -2000, "1000000.255.-2000", "1000000:255:-2000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDate(c.a, c.b, c.c), c.date);
    EXPECT_EQ(FormatTime(c.a, c.b, c.c), c.time);
  }
}

// Decimals beyond the requested number pass only as zeros: "1.500" with two gives 150, while
// "1.001" is refused. A bare ".5" is accepted here, unlike in goods::ParsePrice, but a lone "."
// has no digit and fails.
TEST(Args, DecimalsAreExact) {
  struct Case {
    const char* text;
    int decimals;
    bool ok;
    int64_t value;
  } cases[] = {
      {"19.99", 2, true, 1999}, {"8.2", 2, true, 820},    {"10,5", 2, true, 1050},
      {"1.1", 3, true, 1100},   {"0.01", 2, true, 1},     {"1.500", 2, true, 150},
      {"12", 2, true, 1200},    {".5", 2, true, 50},      {"5.", 2, true, 500},
      {" 7.25 ", 2, true, 725}, {"1.001", 2, false, 0},   {"1.2.3", 2, false, 0},
      {"", 2, false, 0},        {".", 2, false, 0},       {"1e3", 2, false, 0},
      {"abc", 2, false, 0},     {"-2.5", 3, true, -2500}, {"4294967.295", 3, true, 4294967295},
  };
  for (const auto& c : cases) {
    int64_t v = -1;
    EXPECT_EQ(ToScaled(c.text, c.decimals, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// The limits follow the kind, not just the integer type: a percentage stops at 99.99 and a price
// at 999999.99, although their types could hold more. An amount stops at 2^40 - 1 hundredths.
TEST(Args, KindLimits) {
  int32_t i;
  int16_t p;
  int64_t a;
  uint8_t b;
  EXPECT_TRUE(ToPrice("999999.99", i));
  EXPECT_FALSE(ToPrice("1000000.00", i));
  EXPECT_FALSE(ToPrice("-1", i));
  EXPECT_TRUE(ToQuantity("2147483.647", i));
  EXPECT_FALSE(ToQuantity("2147483.648", i));
  EXPECT_TRUE(ToPercent("99.99", p));
  EXPECT_FALSE(ToPercent("100", p));
  EXPECT_TRUE(ToAmount("10995116277.75", a));
  EXPECT_FALSE(ToAmount("10995116277.76", a));
  EXPECT_TRUE(ToByte("255", b));
  EXPECT_FALSE(ToByte("256", b));
  EXPECT_FALSE(ToByte("-1", b));
  EXPECT_TRUE(ToCode("999999", i));
  EXPECT_FALSE(ToCode("1000000", i));
  EXPECT_TRUE(ToInt("-2147483648", i));
  EXPECT_FALSE(ToInt("2147483648", i));
  EXPECT_FALSE(ToInt("12a", i));
  EXPECT_TRUE(ToDepartment("64", b));
  // Departments are typed from 1 and stored from 0, so 64 becomes 63.
  EXPECT_EQ(b, 63);
  EXPECT_FALSE(ToDepartment("0", b));
  EXPECT_FALSE(ToDepartment("65", b));
}

TEST(Args, DatesAndTimes) {
  uint16_t v;
  ASSERT_TRUE(ToDate("20.12.2026", v));
  EXPECT_EQ(v, PackDate(20, 12, 2026));
  EXPECT_EQ(PackedDateText(v), "20.12.2026");
  // Months count as 31 days, and month and day start from 0: (26 * 12 + 11) * 31 + 19 = 10032.
  EXPECT_EQ(v, ((2026 - 2000) * 12 + 11) * 31 + 19);
  EXPECT_FALSE(ToDate("32.01.2026", v));
  EXPECT_FALSE(ToDate("01.13.2026", v));
  EXPECT_FALSE(ToDate("01.01.1999", v));
  EXPECT_FALSE(ToDate("01.01.2177", v));  // beyond 16 bits
  ASSERT_TRUE(ToTime("23:59:59", v));
  // Time is kept in units of two seconds: 86399 / 2 gives 43199, which reads back as 86398
  // seconds. An odd second is therefore lost, as the next line shows.
  EXPECT_EQ(v, (23 * 3600 + 59 * 60 + 59) / 2);
  EXPECT_EQ(PackedTimeText(v), "23:59:58");
  EXPECT_FALSE(ToTime("24:00:00", v));
  EXPECT_EQ(PackedDateText(0xFFFF).substr(6), "2000");
}

TEST(Args, MoneyForms) {
  EXPECT_EQ(Money(1999), "19.99");
  EXPECT_EQ(Money(5), "0.05");
  EXPECT_EQ(Money(-5), "-0.05");
  EXPECT_EQ(Quantity(1500), "1.500");
  EXPECT_EQ(Rate(2000), "20.00");
  // Text has a fixed width: short input is filled with zero bytes and long input is cut. The
  // expected string needs its length spelled out, or it would end at the first zero byte.
  EXPECT_EQ(Text("ab", 4), std::string("ab\0\0", 4));
  EXPECT_EQ(Text("abcdef", 4), "abcd");
}

// Every conversion at and just past the ends of its range; none may overflow
// on the way (the sanitizer build reports it if one does).
TEST(Args, IntegerEdges) {
  // The kind chooses the function in the loop below, and for "scaled" the rest of the word is the
  // number of decimals, so "scaled18" asks for 18. The value in a refused row is not compared.
  // Quantities are symmetric: -2147483.648 is refused although -2147483648 fits in 32 bits. The
  // quantity 9223372036854775.807 still fits in 64 bits when scaled, so it checks that the 32-bit
  // limit is applied before narrowing.
  struct Case {
    const char* kind;
    const char* text;
    bool ok;
    int64_t value;
  } cases[] = {
      {"int", "-2147483648", true, INT32_MIN},
      {"int", "2147483647", true, INT32_MAX},
      {"int", "-2147483649", false, 0},
      {"int", "+2147483647", true, INT32_MAX},
      {"int", "99999999999999999999999", false, 0},
      {"int", "-99999999999999999999999", false, 0},
      {"int", "+-5", false, 0},
      {"int", "++5", false, 0},
      {"int", "--5", false, 0},
      {"int", "-", false, 0},
      {"int", "+", false, 0},
      {"int", " -0 ", true, 0},
      {"int64", "-9223372036854775808", true, INT64_MIN},
      {"int64", "9223372036854775807", true, INT64_MAX},
      {"int64", "9223372036854775808", false, 0},
      {"int64", "-9223372036854775809", false, 0},
      {"code", "-1", false, 0},
      {"code", "2147483648", false, 0},
      {"byte", "-2147483648", false, 0},
      {"department", "-2147483648", false, 0},
      {"department", "1", true, 0},
      {"quantity", "-2147483.647", true, -2147483647},
      {"quantity", "-2147483.648", false, 0},
      {"quantity", "9223372036854775.807", false, 0},
      {"price", "92233720368547758.07", false, 0},
      {"amount", "92233720368547758.07", false, 0},
      {"amount", "-0.01", false, 0},
      {"scaled2", "92233720368547758.07", true, INT64_MAX},
      {"scaled2", "-92233720368547758.07", true, -INT64_MAX},
      {"scaled2", "92233720368547758.08", false, 0},
      {"scaled2", "92233720368547759", false, 0},
      {"scaled2", "999999999999999999999999", false, 0},
      {"scaled2", "0.00000000000000000000000000", true, 0},
      {"scaled18", "9.223372036854775807", true, INT64_MAX},
      {"scaled18", "9.223372036854775808", false, 0},
      {"scaled18", "10", false, 0},
      {"scaled19", "1", false, 0},
      {"scaled-1", "1", false, 0},
  };
  for (const Case& c : cases) {
    // All rows share the same expectations, so this adds the kind and text of the row to a failure
    // message.
    SCOPED_TRACE(std::string(c.kind) + " " + c.text);
    const std::string kind = c.kind;
    int64_t v = -7;
    bool ok = false;
    if (kind == "int") {
      int32_t x;
      ok = ToInt(c.text, x);
      v = x;
    } else if (kind == "int64") {
      ok = ToInt64(c.text, v);
    } else if (kind == "code") {
      int32_t x;
      ok = ToCode(c.text, x);
      v = x;
    } else if (kind == "byte") {
      uint8_t x;
      ok = ToByte(c.text, x);
      v = x;
    } else if (kind == "department") {
      uint8_t x;
      ok = ToDepartment(c.text, x);
      v = x;
    } else if (kind == "quantity") {
      int32_t x;
      ok = ToQuantity(c.text, x);
      v = x;
    } else if (kind == "price") {
      int32_t x;
      ok = ToPrice(c.text, x);
      v = x;
    } else if (kind == "amount") {
      ok = ToAmount(c.text, v);
    } else if (kind.rfind("scaled", 0) == 0) {
      ok = ToScaled(c.text, std::stoi(kind.substr(6)), v);
    } else {
      // A misspelt kind in the table fails loudly here instead of passing as a refusal.
      FAIL() << "no such kind";
    }
    EXPECT_EQ(ok, c.ok);
    if (c.ok && ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

TEST(Args, DateAndTimeEdges) {
  uint16_t v = 0;
  // Traced by the packing formula: (176 * 12 + 2) * 31 + 1 = 65535, so one day more no longer
  // fits.
  EXPECT_TRUE(ToDate("02.03.2176", v));  // the last day 16 bits hold
  EXPECT_EQ(v, 65535);
  EXPECT_FALSE(ToDate("03.03.2176", v));
  // The year itself fits in 32 bits, but multiplied by 12 * 31 it would not, so it has to be
  // checked before packing or computed in a wider type. The hours below are the same case with
  // 3600.
  EXPECT_FALSE(ToDate("31.12.999999999", v));
  EXPECT_FALSE(ToDate("31.12.9999999999", v));  // more digits than a number takes
  EXPECT_FALSE(ToDate("99999999999999999999.1.2026", v));
  EXPECT_FALSE(ToTime("999999999:00:00", v));
  EXPECT_TRUE(ToTime("23:59:59", v));
  // The smallest value has no positive counterpart in 64 bits, so the digits cannot be had by
  // simply negating it.
  EXPECT_EQ(Money(INT64_MIN), "-92233720368547758.08");
  EXPECT_EQ(Quantity(INT64_MAX), "9223372036854775.807");
  // The text is not limited to one day: 65535 * 2 = 131070 seconds, which is 36 hours, 24 minutes
  // and 30 seconds.
  EXPECT_EQ(PackedTimeText(0xFFFF), "36:24:30");
}

}  // namespace
}  // namespace k720
