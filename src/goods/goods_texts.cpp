/*
 * Holds the goods texts as two parallel arrays, one in UTF-8 and one converted to cp1251, and
 * hands out entries by GoodsText value. Both arrays are filled together in the constructor of
 * Tables, so a lookup converts nothing and costs one array access.
 */
#include "goods/goods_texts.h"

#include <array>

#include "base/cp1251.h"

namespace k720 {
namespace {

constexpr std::array<const char*, static_cast<size_t>(GoodsText::kCount)> kUtf8 = {
    "База даних не підключена",
    "База даних вже підключена",
    "Файл не знайдено",
    "записів",
    "в базі",
    "Помилка",
    "Всі дані будуть видалені!",
    "Ви впевнені?",
    "Файл збережений",
    "Немає активних даних ",
    "A-Z Index; ",
    "Z-A Index; ",
    "Неправильні параметри ",
    "Фільтр не може бути порожнім рядком",
    "Фільтр",
    "Фільтр вимкнений",
    "Місце для вводу фільтра",
    "Виявлено помилку",
    "код товару",
    "Поле",
    "Занадто багато даних",
    "Максимальна кількість записів",
    "Кількість підготовлених товарів",
    "для каси:",
    "Файл",
    "Максимальне число записів підготовлено",
    "Неправильний файл",
    "Немає даних",
    "Очистити базу даних",
    "База даних обнулена",
    "Дані будуть додані до існуючих",
    "Запис",
    "Операція закінчена",
    "Видалення товарів",
    "Код товару;Результат;",
    "Число видалених записів про товари",
    "Число не видалених записів про товари",
    "Збережено",
    "Відкрити",
    "Неправильне значення",
    "Файл не є таблицею товарів",
    "Операція скасована",
    "Transliterate on",
};

struct Tables {
  std::array<std::string, kUtf8.size()> cp;
  std::array<std::string, kUtf8.size()> utf8;
  Tables() {
    for (size_t i = 0; i < kUtf8.size(); ++i) {
      utf8[i] = kUtf8[i];
      cp[i] = Utf8ToCp1251(kUtf8[i]);
    }
  }
};

const Tables& GetTables() {
  // Built on the first lookup, and only once even if several threads arrive together. The tables
  // then live until the program exits, which is why the lookups can return references instead of
  // copies.
  static const Tables tables;
  return tables;
}

}  // namespace

const std::string& GoodsTextOf(GoodsText id) {
  // The enum value is the index, so strings and enumerators must keep the same order: kRecords is
  // 3 and picks the fourth string.
  return GetTables().cp[static_cast<size_t>(id)];
}
const std::string& GoodsTextUtf8(GoodsText id) {
  return GetTables().utf8[static_cast<size_t>(id)];
}

}  // namespace k720
