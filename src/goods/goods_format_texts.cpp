#include "goods/goods_format_texts.h"

#include <array>

#include "base/cp1251.h"

namespace k720 {
namespace {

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
  static const Tables tables;
  return tables;
}

}  // namespace

const std::string& FormatTextOf(FormatText id) {
  return GetTables().cp[static_cast<size_t>(id)];
}
const std::string& FormatTextUtf8(FormatText id) {
  return GetTables().utf8[static_cast<size_t>(id)];
}

}  // namespace k720
