// The layers' texts pass through the translator the window sets, and only then.
#include "base/ui_text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp1251.h"

namespace k720 {
namespace {

// Puts brackets around even an empty text, so "<>" proves that the translator was called.
std::string Shout(const char* utf8) {
  return std::string(utf8) == "Помилка" ? "ERROR" : "<" + std::string(utf8) + ">";
}

class UiTextTest : public ::testing::Test {
 protected:
  // The translator is shared by the whole process; left set, it would change the texts of tests
  // that run later.
  void TearDown() override { base::SetTextTranslator(nullptr); }
};

TEST_F(UiTextTest, TranslatedOnlyWhileATranslatorIsSet) {
  struct Case {
    const char* text;
    std::string without;
    std::string with;
  };
  const Case cases[] = {
      {"Помилка", "Помилка", "ERROR"},
      {"Порт", "Порт", "<Порт>"},
      {"", "", "<>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::UiText(c.text), c.without);
    EXPECT_EQ(base::UiTextCp(c.text), base::Utf8ToCp1251(c.without));
  }
  base::SetTextTranslator(&Shout);
  for (const Case& c : cases) {
    EXPECT_EQ(base::UiText(c.text), c.with);
    EXPECT_EQ(base::UiText(std::string_view(c.text)), c.with);
    EXPECT_EQ(base::UiTextCp(c.text), base::Utf8ToCp1251(c.with));
  }
  // Shout is still set, yet the result is "" and not "<>": a null text must not reach the
  // translator, which would build a string from it.
  EXPECT_EQ(base::UiText(static_cast<const char*>(nullptr)), "");
  base::SetTextTranslator(nullptr);
  for (const Case& c : cases) EXPECT_EQ(base::UiText(c.text), c.without);
}

TEST_F(UiTextTest, TableFollowsTheTranslatorAndKeepsOldReferences) {
  static const char* const kTexts[] = {"Помилка", "Порт"};
  const base::UiTextTable table(kTexts, 2);
  // Held as a reference across the change of translator below, so the table may not overwrite or
  // free a string it has handed out.
  const std::string& first = table.Cp(0);
  EXPECT_EQ(first, base::Utf8ToCp1251("Помилка"));
  EXPECT_EQ(table.Utf8(1), "Порт");
  base::SetTextTranslator(&Shout);
  EXPECT_EQ(table.Utf8(0), "ERROR");
  EXPECT_EQ(table.Cp(1), base::Utf8ToCp1251("<Порт>"));
  // Handed out before the change: still the old text, still alive.
  EXPECT_EQ(first, base::Utf8ToCp1251("Помилка"));
  // The table has two texts, so index 2 is just past the end and must give an empty text.
  EXPECT_EQ(table.Utf8(2), "");
  base::SetTextTranslator(nullptr);
  EXPECT_EQ(table.Utf8(0), "Помилка");
}

}  // namespace
}  // namespace k720
