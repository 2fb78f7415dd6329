#include "settings/settings_texts.h"

#include <array>

#include "base/cp1251.h"

namespace k720 {

namespace {

constexpr const char* kUtf8[] = {
    "Дата і час",
    "Націнка/Знижка",
    "Типи оплати",
    "Касири",
    "Дозволено касирів ",
    "Відділи",
    "ПДВ",
    "Паролі",
    "Друк заголовку",
    "Кінцеві повідомлення",
    "Додаткові  властивості чека",
    "Коментар",
    "Dep",
    "Помилка",
    "ЕККА повідомив дату, яку неможливо прочитати: ",
    "ЕККА повідомив час, який неможливо прочитати: ",
    "ЕККА повідомив не число: ",
    "Відповідь ЕККА неповна: ",
    ": цей текст не можна передати до ЕККА (він містить \"##\", \"#\" перед \";\", "
    "\"\\\" у кінці або переведення рядка)",
    ": має бути відсоток від 0 до 99,99, а не ",
    "Дата для ЕККА не розпізнана: ",
    "Час для ЕККА не розпізнаний: ",
    "Відділ ",
    "Тип оплати ",
    "Рядок заголовка ",
    "Кінцеве повідомлення ",
    "Коментар",
    "Старший касир",
    "Адміністратор",
    "Націнка",
    "Знижка",
    "Множник",
    "Дільник",
    "Міжчековий інтервал",
    "Обмеження суми чека",
    "Ставка ПДВ ",
    "Збір ",
    "Назва збору ",
};
static_assert(std::size(kUtf8) == static_cast<size_t>(SettingsText::kCount));

}  // namespace

const std::string& SettingsString(SettingsText id) {
  static const auto table = [] {
    std::array<std::string, std::size(kUtf8)> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = Utf8ToCp1251(kUtf8[i]);
    return t;
  }();
  size_t i = static_cast<size_t>(id);
  static const std::string kNone;
  return i < table.size() ? table[i] : kNone;
}

}  // namespace k720
