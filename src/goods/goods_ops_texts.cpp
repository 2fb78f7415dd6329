#include "goods/goods_ops_texts.h"

#include <array>

#include "base/cp1251.h"

namespace k720 {
namespace {

constexpr std::array<const char*, static_cast<size_t>(OpsText::kCount)> kUtf8 = {
    "Додати",
    "Оновити",
    "Записати",
    " PLU",
    "Не підтримується",
    "Кількість товарів",
    "для каси:",
    "No Data",
    "Отримати дані з ЕККА",
    "Коди -діапазон",
    "Неправильний параметр",
    "Збережено в",
    "Зміна кількості товарів в ЕККА",
    "Зміна кількості",
    "Надіслати активні дані про товари в ЕККА",
    "Помилка",
    "Код",
    "Видалення товарів",
    "код товару",
    "Код товару",
    "видалено",
    "Штрих-код",
    "Всі товари будуть видалені! ",
    "Ви впевнені?",
    "всі дані",
    "Операція скасована",
    "Запис товарів в ЕККА",
    "Кількість",
    "База даних не підключена",
    "зайнятий",
    "не відкрито",
    "залишилось",
    "Отримано",
    "записів",
    "байт",
    "Немає що продовжувати",
    "Пакет без відповіді",
};

struct Table {
  std::array<std::string, kUtf8.size()> utf8, cp;
  Table() {
    for (size_t i = 0; i < kUtf8.size(); ++i) {
      utf8[i] = kUtf8[i];
      cp[i] = Utf8ToCp1251(kUtf8[i]);
    }
  }
};

const Table& Texts() {
  static const Table t;
  return t;
}

}  // namespace

const std::string& OpsTextOf(OpsText id) {
  return Texts().cp[static_cast<size_t>(id)];
}

const std::string& OpsTextUtf8(OpsText id) {
  return Texts().utf8[static_cast<size_t>(id)];
}

}  // namespace k720
