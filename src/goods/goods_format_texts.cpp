/*
 * Keeps the import and export messages and hands them out by id in cp1251 or UTF-8.
 */
#include "goods/goods_format_texts.h"

#include <array>

#include "base/ui_text.h"

namespace k720::goods {
namespace {

// The texts follow the order of FormatText, whose value is the index. A text too few would compile
// and leave a null pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(FormatText::kCount)> kUtf8 = {
    "буде видалений",
    "буде замінений",
    "Виконання операції",
    "Неможливо зберегти файл",
    "Записів вибрано для збереження",
    "Активні дані збережені в буфері обміну.",
    "Зв'язатися з",
    "Неможливо з'єднатися з",
    "Не могу выполнить Sql запрос ",
    "Помилка перетворення",
    "\"Повідомлення програми\"",
    "Рядок",
};

// Built on the first call and shared by both lookups.
const base::UiTextTable& Table() {
  static const base::UiTextTable table(kUtf8.data(), kUtf8.size());
  return table;
}

}  // namespace

const std::string& FormatTextOf(FormatText id) {
  return Table().Cp(static_cast<size_t>(id));
}
const std::string& FormatTextUtf8(FormatText id) {
  return Table().Utf8(static_cast<size_t>(id));
}

}  // namespace k720::goods
