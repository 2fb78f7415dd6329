#pragma once
// The goods layer's own texts. Kept in UTF-8 in the source and handed out in
// cp1251, the encoding of the Feedback boundary.
#include <string>

namespace k720::goods {

enum class GoodsText {
  kDbNotConnected,      // База даних не підключена
  kDbAlreadyConnected,  // База даних вже підключена
  kFileNotFound,        // Файл не знайдено
  kRecords,             // записів
  kInBase,              // в базі
  kError,               // Помилка
  kAllDataDeleted,      // Всі дані будуть видалені!
  kAreYouSure,          // Ви впевнені?
  kFileSaved,           // Файл збережений
  kNoActiveData,        // Немає активних даних
  kAzIndex,             // A-Z Index;
  kZaIndex,             // Z-A Index;
  kBadParams,           // Неправильні параметри
  kFilterEmpty,         // Фільтр не може бути порожнім рядком
  kFilter,              // Фільтр
  kFilterOff,           // Фільтр вимкнений
  kFilterHint,          // Місце для вводу фільтра
  kErrorFound,          // Виявлено помилку
  kGoodsCode,           // код товару
  kField,               // Поле
  kTooMuchData,         // Занадто багато даних
  kMaxRecords,          // Максимальна кількість записів
  kPreparedGoods,       // Кількість підготовлених товарів
  kForEcr,              // для каси:
  kFileWord,            // Файл
  kMaxPrepared,         // Максимальне число записів підготовлено
  kBadFile,             // Неправильний файл
  kNoData,              // Немає даних
  kClearDatabase,       // Очистити базу даних
  kDatabaseCleared,     // База даних обнулена
  kDataAppended,        // Дані будуть додані до існуючих
  kRecordWord,          // Запис
  kOperationDone,       // Операція закінчена
  kGoodsDeletion,       // Видалення товарів
  kCodeResultHeader,    // Код товару;Результат;
  kDeletedCount,        // Число видалених записів про товари
  kNotDeletedCount,     // Число не видалених записів про товари
  kSavedWord,           // Збережено
  kOpenWord,            // Відкрити
  kBadValue,            // Неправильне значення
  kNotGoodsTable,       // Файл не є таблицею товарів
  kOperationCancelled,  // Операція скасована
  kTranslitOn,          // Transliterate on
  kDamaged,             // Файл бази товарів пошкоджений
  kDiskFull,            // Диск заповнений
  kFileSizeLimit,       // Перевищено обмеження розміру файлу
  kFileInUse,           // Файл зайнятий іншою програмою
  kIoError,             // Помилка читання або запису файлу
  kImportStopped,       // Імпорт зупинено
  kNothingAdded,        // Жодного запису не додано
  kLineWord,            // рядок
  kFieldWord,           // поле
  kLinesAdded,          // Додано рядків
  kShortLinesSkipped,   // пропущено коротких рядків
  kRecordsRefused,      // Відхилено записів
  kFilterPosition,      // позиція
  kFilterExpectEnd,     // очікується and, or, оператор порівняння або кінець виразу
  kFilterNotCondition,  // вираз не є умовою: очікується порівняння, наприклад Code > 10
  kFilterTooDeep,       // вираз вкладений занадто глибоко
  kFilterOrNeedsConditions, // біля or очікуються умови з обох боків
  kFilterAndNeedsConditions, // біля and очікуються умови з обох боків
  kFilterNotNeedsCondition, // після not очікується умова
  kFilterTypesDiffer,   // сторони порівняння різного типу: очікується число з числом, текст з текстом
  kFilterArithmeticNumbers, // біля арифметичного знака очікуються числа
  kFilterSignNumber,    // після знака очікується число
  kFilterExpectParen,   // очікується закриваюча дужка )
  kFilterUnknownField,  // невідома назва поля
  kFilterEndsEarly,     // вираз закінчується передчасно: очікується поле, число, текст або дужка
  kFilterExpectOperand, // очікується поле, число, текст або дужка
  kFilterQuoteNotClosed, // текст не закритий лапкою
  kFilterTooLong,       // вираз занадто довгий
  kFilterTooComplex,    // вираз занадто складний
  kFilterInvalid,       // неправильний вираз
  kFileInTransaction,   // Файл має незавершену транзакцію і зайнятий
  kCannotWriteCopy,     // Не вдається записати копію
  kOwnFile,             // Це власний файл таблиці
  kTableReadFailed,     // Помилка читання таблиці
  kWrongValueType,      // Неправильний тип значення поля
  kChangesUndone,       // Зміни скасовано після невдалого запису
  kDbFailure,           // Помилка бази даних товарів
  kCannotWrite,         // Не вдається записати
  kNoGoodsField,        // Перший рядок не називає жодного поля товарів
  kCannotStartXlsReader, // Не вдається запустити читач файлів .xls
  kWorkbookUnreadable,  // Книгу не вдається прочитати (пошкоджена або не є файлом .xls)
  kCannotStartWorkbook, // Не вдається створити книгу
  kWorkbookDamaged,     // Книга пошкоджена
  kNoSheet,             // Немає аркуша
  kNoTempFile,          // Немає тимчасового файлу для книги
  kCannotReadPart,      // Не вдається прочитати частину книги
  kCellNotWritten,      // Не вдається записати клітинку книги
  kRecordLower,         // запис
  kCount
};

// cp1251 text of an entry.
const std::string& GoodsTextOf(GoodsText id);
// The same entry in UTF-8.
const std::string& GoodsTextUtf8(GoodsText id);
// A file that could not be written, in UTF-8: the goods text and the path, the
// writer's own (English) words in brackets for whoever reads the log.
std::string GoodsCannotWrite(const std::string& path, const std::string& detail);

}  // namespace k720::goods
