#pragma once
// The texts of the goods imports and exports (XML, HTML, workbooks, the
// clipboard). Kept in UTF-8 in the source and handed out in cp1251, the
// encoding of the Feedback boundary.
#include <string>

namespace k720::goods {

enum class FormatText {
  kWillBeDeleted,    // буде видалений
  kWillBeReplaced,   // буде замінений
  kWorking,          // Виконання операції
  kCannotSave,       // Неможливо зберегти файл
  kChosenForSaving,  // Записів вибрано для збереження
  kClipboardSaved,   // Активні дані збережені в буфері обміну.
  kConnectTo,        // Зв'язатися з
  kCannotConnect,    // Неможливо з'єднатися з
  kCannotQuery,      // Не могу выполнить Sql запрос
  kConversionError,  // Помилка перетворення
  kMessagesPage,     // "Повідомлення програми"
  kRow,              // Рядок
  kCount
};

const std::string& FormatTextOf(FormatText id);    // cp1251
const std::string& FormatTextUtf8(FormatText id);  // UTF-8

}  // namespace k720::goods
