/*
 * Holds the settings layer's texts in one UTF-8 table and hands them out by SettingsText value
 * through a converting table, built on the first call and kept from then on.
 */
#include "settings/settings_texts.h"

#include <iterator>

#include "base/ui_text.h"

namespace k720::settings {

namespace {

// The position in this table is the enum value, so a new text goes in at the same place in both
// lists. Texts ending in a blank are joined to what follows, as in "Ставка ПДВ " and a row number.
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
    // One text in two pieces (brackets: not a missing comma).
    (": цей текст не можна передати до ЕККА (він містить \"##\", \"#\" перед \";\", "
     "\"\\\" у кінці або переведення рядка)"),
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
// This catches a missing or extra text, but not two texts in the wrong order.
static_assert(std::size(kUtf8) == static_cast<size_t>(SettingsText::kCount));

}  // namespace

const std::string& SettingsString(SettingsText id) {
  static const base::UiTextTable table(kUtf8, std::size(kUtf8));
  return table.Cp(static_cast<size_t>(id));
}

}  // namespace k720::settings
