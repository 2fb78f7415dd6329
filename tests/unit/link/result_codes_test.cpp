/*
 * Checks the text given for a result code: a known code yields its number, a hyphen and its own
 * wording, any other the number, a spaced hyphen and one common message. The texts are CP1251, so
 * they are converted before being compared with UTF-8 literals.
 */
#include "link/result_codes.h"

#include <gtest/gtest.h>

#include "base/cp1251.h"

namespace k720 {
namespace {

TEST(ResultCodes, Texts) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {0, "0-Виконано"},
      {43, "43-ЕККА зайнятий і не може виконати команду"},
      {308, "308-ЕККА зайнята і не може виконати команду"},
      {91, "91-12_V_MORE_LIMIT "},
      {96, "96-5 _V_LESS_LIMIT "},
      {255, "255-INIT_PARAM_ERROR"},
      {317, "317-Cash register disabled"},
      {9, "9 - Невідомий код помилки"},
      {309, "309 - Невідомий код помилки"},
      {318, "318 - Невідомий код помилки"},
      {-5, "-5 - Невідомий код помилки"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(base::Cp1251ToUtf8(link::ErrorText(c.code)), c.text) << c.code;
  EXPECT_NE(base::Cp1251ToUtf8(link::ErrorText(81)).find("81-"), std::string::npos);
  // The spaced hyphen occurs in the fallback, so its absence shows that 81 has its own entry.
  EXPECT_EQ(link::ErrorText(81).find(" - "), std::string::npos);
}

TEST(ResultCodes, DefaultRanges) {
  const std::string fallback = " - " + base::Utf8ToCp1251("Невідомий код помилки");
  for (int code : {10, 25, 26,  45,  48,  53,  56,  58,  69,  76,  78,  83,
                   90, 98, 199, 202, 204, 207, 239, 242, 253, 256, 299, 1000})
    EXPECT_EQ(link::ErrorText(code), std::to_string(code) + fallback) << code;
}

}  // namespace
}  // namespace k720
