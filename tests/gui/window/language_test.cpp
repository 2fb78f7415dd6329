// The window's language: the option, else the setting, else the locale; and
// what installing it does to the window's and the layers' texts.
#include "app/language.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/app_texts.h"
#include "app/qt_text.h"
#include "base/file_util.h"
#include "base/ui_text.h"
#include "link/result_codes.h"
#include "settings/settings_texts.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace k720::test {
namespace {

constexpr app::Language kUk = app::Language::kUkrainian;
constexpr app::Language kEn = app::Language::kEnglish;

TEST(Language, OptionThenSettingThenLocale) {
  struct Case {
    const char* option;   // "" not given
    const char* setting;  // nullptr: no Lang key in the file; "-": no file at all
    const char* locale;
    app::Language want;
  };
  const Case cases[] = {
      // The option wins over everything.
      {"en", "uk", "uk-UA", kEn},
      {"uk", "en", "en-US", kUk},
      {"EN", nullptr, "uk-UA", kEn},
      // No option: the setting, in any letter case, blanks around it ignored.
      {"", "en", "uk-UA", kEn},
      {"", "uk", "en-GB", kUk},
      {"", " En ", "de-DE", kEn},
      // No setting, an unknown one or no file: the locale.
      {"", nullptr, "en-US", kEn},
      {"", nullptr, "en", kEn},
      {"", nullptr, "EN_us", kEn},
      {"", "fr", "en-US", kEn},
      {"", "", "uk-UA", kUk},
      {"", "-", "en-AU", kEn},
      {"", "-", "uk-UA", kUk},
      {"", nullptr, "ru-RU", kUk},
      {"", nullptr, "C", kUk},
      {"", nullptr, "", kUk},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string config = dir.File("k720.ini");
    if (!c.setting) {
      ASSERT_TRUE(base::WriteFileAtomic(config, "[Options]\nPort=1\n"));
    } else if (std::string(c.setting) != "-") {
      ASSERT_TRUE(
          base::WriteFileAtomic(config, std::string("[Options]\nLang=") + c.setting + "\n"));
    }
    EXPECT_EQ(app::StartLanguage(c.option, config, c.locale), c.want)
        << "option '" << c.option << "' setting '" << (c.setting ? c.setting : "(none)")
        << "' locale '" << c.locale << "'";
  }
}

// English translates the window's tables and, through the hook, the layers'
// tables; Ukrainian puts both back as written. References once handed out by
// a layer's table stay valid across the change.
TEST(Language, InstallingTranslatesTheWindowAndTheLayers) {
  EnsureApplication();
  const std::string& before = settings::SettingsString(settings::SettingsText::kComment);
  const std::string before_copy = before;
  ASSERT_TRUE(app::ApplyLanguage(kEn));
  struct Case {
    QString got;
    QString want;
  };
  const Case english[] = {
      {app::Q(app::txt::kPageSettings), "Settings"},
      {app::FromCp(app::CpOf(app::txt::kConnected)), "Connected"},
      {app::FromCp(settings::SettingsString(settings::SettingsText::kComment)), "Comment"},
      {app::FromCp(link::ErrorText(link::kPortError)), "301-Port error"},
      {app::FromCp(link::ResultMessage(link::kBadCommand)), "Wrong command"},
      {QString::fromStdString(base::UiText("Звіти")), "Reports"},
      // Not in the tables: as it is.
      {app::Q("ORBI-K53.01   5301-2"), "ORBI-K53.01   5301-2"},
      {app::Q("Немає такого тексту"), "Немає такого тексту"},
  };
  for (const Case& c : english) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(before, before_copy);
  ASSERT_TRUE(app::ApplyLanguage(kUk));
  const Case ukrainian[] = {
      {app::Q(app::txt::kPageSettings), "Налаштування"},
      {app::FromCp(settings::SettingsString(settings::SettingsText::kComment)), "Коментар"},
      {app::FromCp(link::ErrorText(link::kPortError)), "301-Помилка порту"},
  };
  for (const Case& c : ukrainian) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace k720::test
