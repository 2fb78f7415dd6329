#pragma once
// The window's language: Ukrainian, its texts as written, or English, the
// translation translations/k720_en.ts built into the program. Chosen once at
// start; the command-line programs always speak Ukrainian.
#include <string>

namespace k720::app {

enum class Language { kUkrainian, kEnglish };

// "uk" or "en" in any letter case, blanks around ignored; false for anything else.
bool ParseLanguage(const std::string& text, Language* language);

// The first that applies: the --lang option (empty when not given), the
// [Options] Lang setting (IniFile::kMissing or an unknown value: not set), the
// system's locale (a name starting with "en" is English, any other Ukrainian).
Language ChooseLanguage(const std::string& option, const std::string& setting,
                        const std::string& locale);

// The same with the setting read from the configuration file at `config`
// (one access; a missing file or key is no setting).
Language StartLanguage(const std::string& option, const std::string& config,
                       const std::string& locale);

// The system's first user-interface language, for example "en-US".
std::string SystemLocaleName();

// Puts the window and the layers below it into the language; false (and
// Ukrainian) when the translation cannot be loaded.
bool ApplyLanguage(Language language);

}  // namespace k720::app
