// The number checks of the report commands and the fiscal reports' day numbers.
#include "reports/report_checks.h"

#include <gtest/gtest.h>

namespace k720::test {
namespace {

// The two checks differ in two ways. Blank text is no number for the 32-bit check but 0 for the
// other, and only the other stops at 999999. That limit works upwards only, so the lowest 32-bit
// number passes both.
TEST(ReportChecks, ThirtyTwoBitAndBelowAMillion) {
  struct Case {
    const char* text;
    std::optional<int32_t> int32;
    std::optional<int32_t> below_million;
  };
  const Case cases[] = {
      {"0", 0, 0},
      {" 42 ", 42, 42},
      {"007", 7, 7},
      {"+5", 5, 5},
      {"-1", -1, -1},
      {"999999", 999999, 999999},
      {"1000000", 1000000, std::nullopt},
      {"2147483647", 2147483647, std::nullopt},
      {"2147483648", std::nullopt, std::nullopt},
      {"-2147483648", INT32_MIN, INT32_MIN},
      {"-2147483649", std::nullopt, std::nullopt},
      {"99999999999999999999", std::nullopt, std::nullopt},
      {"", std::nullopt, 0},
      {"  ", std::nullopt, 0},
      {"-", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"12a", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reports::ParseReportInt32(c.text), c.int32) << "'" << c.text << "'";
    EXPECT_EQ(reports::ParseBelowMillion(c.text), c.below_million) << "'" << c.text << "'";
  }
  EXPECT_EQ(reports::ParseReportByte("255"), 255);
  EXPECT_EQ(reports::ParseReportByte("256"), std::nullopt);
  EXPECT_EQ(reports::ParseReportByte("-1"), std::nullopt);
}

TEST(ReportChecks, FiscalDayNumbers) {
  struct Case {
    int y, m, d;
    std::optional<int> n;
  };
  // The number is (year - 2000) * 372 + (month - 1) * 31 + (day - 1), not a count of real days.
  // The fifth of March 2013 gives 4836 + 62 + 4. The result must fit 16 bits, so 2176-03-02, at
  // 65472 + 62 + 1 = 65535, is the last day with a number.
  const Case cases[] = {
      {2000, 1, 1, 0},
      {2013, 1, 1, 4836},
      {2013, 1, 31, 4866},
      {2013, 3, 5, 4836 + 62 + 4},
      {2176, 3, 2, 65535},
      {2176, 3, 3, std::nullopt},
      {2177, 1, 1, std::nullopt},
      {1999, 12, 31, std::nullopt},
      {1900, 1, 1, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reports::FiscalDayNumber(c.y, c.m, c.d), c.n) << c.y << "-" << c.m << "-" << c.d;
}

// 0 stands for no cashier. It is the result for a dash, for empty text and for numbers outside 1
// to 8; blanks in front do not matter.
TEST(ReportChecks, TheRegisteredCashierOfTheStatusBlock) {
  EXPECT_EQ(reports::RegisteredCashier("3"), 3);
  EXPECT_EQ(reports::RegisteredCashier(" 8"), 8);
  EXPECT_EQ(reports::RegisteredCashier(" -"), 0);
  EXPECT_EQ(reports::RegisteredCashier(""), 0);
  EXPECT_EQ(reports::RegisteredCashier("9"), 0);
  EXPECT_EQ(reports::RegisteredCashier("0"), 0);
}

}  // namespace
}  // namespace k720::test
