#pragma once
// The texts of the goods operations on the register. Kept in UTF-8 in the
// source and handed out in cp1251, the encoding of the Feedback boundary.
#include <string>

namespace k720::goods {

enum class OpsText {
  kAdd,                // Додати
  kUpdate,             // Оновити
  kWrite,              // Записати
  kPlu,                // " PLU"
  kNotSupported,       // Не підтримується
  kGoodsCount,         // Кількість товарів
  kForEcr,             // для каси:
  kNoData,             // No Data
  kReadFromEcr,        // Отримати дані з ЕККА
  kCodeRange,          // Коди -діапазон
  kBadParameter,       // Неправильний параметр
  kSavedIn,            // Збережено в
  kQtyChangeInEcr,     // Зміна кількості товарів в ЕККА
  kQtyChange,          // Зміна кількості
  kSendActive,         // Надіслати активні дані про товари в ЕККА
  kError,              // Помилка
  kCode,               // Код
  kDeletion,           // Видалення товарів
  kGoodsCodeLower,     // код товару
  kGoodsCode,          // Код товару
  kDeleted,            // видалено
  kBarcode,            // Штрих-код
  kAllWillBeDeleted,   // "Всі товари будуть видалені! "
  kAreYouSure,         // Ви впевнені?
  kAllData,            // всі дані
  kCancelled,          // Операція скасована
  kWriteDialogTitle,   // Запис товарів в ЕККА
  kQuantity,           // Кількість
  kDbNotConnected,     // База даних не підключена
  kPortBusy,           // зайнятий
  kPortNotOpen,        // не відкрито
  kLeft,               // залишилось
  kReceived,           // Отримано
  kRecordsWord,        // записів
  kBytes,              // байт
  kNothingToContinue,  // Немає що продовжувати
  kUnsure,             // Пакет без відповіді
  kCount
};

// cp1251 text of an entry.
const std::string& OpsTextOf(OpsText id);
// The same entry in UTF-8.
const std::string& OpsTextUtf8(OpsText id);

}  // namespace k720::goods
