/*
 * Picks the interface language from an ordered list of sources and switches both Qt's translator
 * and the text hook of the base layer. Ukrainian is the source text, so it means that no
 * translator is installed.
 */
#include "app/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "base/ini_file.h"
#include "base/text.h"
#include "base/ui_text.h"

namespace k720::app {

namespace {

constexpr char kEnglishTranslation[] = ":/i18n/k720_en.qm";

// Changes ASCII letters only, so the result does not depend on the C locale.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string TranslateUtf8(const char* utf8) {
  return QCoreApplication::translate(base::kTextContext, utf8).toStdString();
}

// The translator must outlive its installation, because Qt keeps only the pointer; the static
// owner holds it until the next ApplyLanguage.
std::unique_ptr<QTranslator>& Installed() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

}  // namespace

bool ParseLanguage(const std::string& text, Language* language) {
  const std::string t = Lower(base::Trim(text));
  if (t == "uk") {
    *language = Language::kUkrainian;
  } else if (t == "en") {
    *language = Language::kEnglish;
  } else {
    return false;
  }
  return true;
}

Language ChooseLanguage(const std::string& option, const std::string& setting,
                        const std::string& locale) {
  Language l;
  if (ParseLanguage(option, &l)) return l;
  if (ParseLanguage(setting, &l)) return l;
  // Only the beginning counts: "en-US" and "EN_GB" give English, while "uk-UA" and an empty name
  // give Ukrainian.
  return Lower(locale).rfind("en", 0) == 0 ? Language::kEnglish : Language::kUkrainian;
}

Language StartLanguage(const std::string& option, const std::string& config,
                       const std::string& locale) {
  return ChooseLanguage(option, base::IniFile(config).Read("Options", "Lang"), locale);
}

std::string SystemLocaleName() {
  const QStringList ui = QLocale::system().uiLanguages();
  return (ui.isEmpty() ? QLocale::system().name() : ui.first()).toStdString();
}

// The old translator is removed from Qt before it is freed, and the hook is cleared before
// anything is loaded. A failed load therefore ends in plain Ukrainian, not in a mix of both.
bool ApplyLanguage(Language language) {
  std::unique_ptr<QTranslator>& installed = Installed();
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  base::SetTextTranslator(nullptr);
  if (language == Language::kUkrainian) return true;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QString::fromLatin1(kEnglishTranslation))) return false;
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
  base::SetTextTranslator(&TranslateUtf8);
  return true;
}

}  // namespace k720::app
