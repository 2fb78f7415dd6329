/*
 * Serves the texts of the goods operations from one table, in cp1251 or in UTF-8, looked up by the
 * OpsText value.
 */
#include "goods/goods_ops_texts.h"

#include <array>

#include "base/ui_text.h"

namespace k720::goods {
namespace {

// The order must follow OpsText, since an entry is found by position. A surplus entry fails to
// compile, but a forgotten one leaves a null pointer at the end.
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

const base::UiTextTable& Table() {
  // Built on the first call and shared by both lookups from then on.
  static const base::UiTextTable table(kUtf8.data(), kUtf8.size());
  return table;
}

}  // namespace

const std::string& OpsTextOf(OpsText id) {
  return Table().Cp(static_cast<size_t>(id));
}

const std::string& OpsTextUtf8(OpsText id) {
  return Table().Utf8(static_cast<size_t>(id));
}

}  // namespace k720::goods
