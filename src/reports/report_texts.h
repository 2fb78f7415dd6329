/*
 * Holds message parts, captions and record descriptions, many of them fragments that the readers
 * join at run time. Message fragments go through Cp() first and are joined in cp1251; X-report
 * captions go to the grid directly as UTF-8. Spaces and punctuation in a fragment therefore show
 * in the finished text. Being char arrays, two constants cannot be added with + until one side is
 * a std::string.
 */
#pragma once
// The reports layer's own texts, in UTF-8 as the grid holds them; Cp() gives
// the cp1251 form that Feedback takes, in the user's language (base/ui_text.h).
#include <string>
#include <string_view>

namespace k720::reports::report_text {

// Takes UTF-8 only: a joined message is already cp1251 and must not pass through again.
std::string Cp(std::string_view utf8);

// --- messages ---
inline constexpr char kNotSupported[] = "Не підтримується";
inline constexpr char kFileNotFound[] = "Файл не знайдено";
inline constexpr char kReport[] = "Звіт";
// Alone it refuses an empty x3.bin; followed by kByCashiers it is logged for an x5.bin whose eight
// records are all zero.
inline constexpr char kNoData[] = "Немає даних";
inline constexpr char kByCashiers[] = "по касирам";
// Opens the line that ends in kHaveData, with the cashier numbers between: for 1 and 3 it reads
// "Касири:  1, 3,  є дані".
inline constexpr char kCashiers[] = "Касири";
inline constexpr char kHaveData[] = "є дані";
// Goes between the model name and kNotSupported in the X1 dialog, hence the separator at its start
// and the space at its end.
inline constexpr char kViewReportX1[] = "; View report X1 ";
inline constexpr char kSavedIn[] = "Збережено в";
inline constexpr char kFile[] = "Файл";
inline constexpr char kError[] = "Помилка";
inline constexpr char kNoFiscalReports[] = "Фіскальні звіти відсутні";
inline constexpr char kEmpty[] = "Empty...";
inline constexpr char kBadParam[] = "Неправильний параметр";
inline constexpr char kUnidentified[] = "Запис неможливо ідентифікувати";
// Ours: a file the reader refuses for its size, or one that ends inside a record.
inline constexpr char kBadFileSize[] = "неправильний розмір файлу";
// Follows the actual size, before kExpected and the wanted one: a 100-byte x2.bin gives "100 байт,
// очікується 1536".
inline constexpr char kBytes[] = "байт";
inline constexpr char kExpected[] = "очікується";
inline constexpr char kCutRecord[] = "запис обірваний кінцем файлу";
inline constexpr char kAtOffset[] = "зміщення";

// --- X1 rows ---
inline constexpr char kX1TaxRecord[] = "Номер запису про податки";
inline constexpr char kX1RatesDate[] = "Дата запису ставок ПДВ";
inline constexpr char kX1VatFlags[] = "Прапорці ПДВ";
// The reader adds ", N1" for the first rate and " N2" to " N4" for the others, so no comma belongs
// here.
inline constexpr char kX1VatRate[] = "Значення ставки ПДВ";
inline constexpr char kX1LevyRate[] = "Значення ставки додаткового збору";
inline constexpr char kX1LevyName[] = "Назва додаткового збору";
inline constexpr char kX1ZNumber[] = "Номер поточного Z звіту";
// The six texts from here to kX1ReturnsLevy follow the order of the 40-byte blocks in x1.bin; each
// gets " N1" to " N5" added.
inline constexpr char kX1SalesTurnover[] = "Оборот, продаж, ставка";
inline constexpr char kX1SalesTax[] = "Податок, продаж, ставка";
inline constexpr char kX1SalesLevy[] = "Збір, продаж, ставка";
inline constexpr char kX1ReturnsTurnover[] = "Оборот, повернення, ставка";
inline constexpr char kX1ReturnsTax[] = "Податок, повернення, ставка";
inline constexpr char kX1ReturnsLevy[] = "Збір, повернення, ставка";
inline constexpr char kX1SalesReceipts[] = "Кількість чеків, продаж";
inline constexpr char kX1ReturnReceipts[] = "Кількість чеків , повернення";
inline constexpr char kX1Number[] = "#";
inline constexpr char kX1Parameter[] = "Назва параметра";
inline constexpr char kX1Value[] = "Значення";

// --- X2, X3, X6 columns ---
inline constexpr char kDepartment[] = "Відділ";
// Joined with kSales or kReturns in brackets for the X2 columns, as in "Сума(продаж)".
inline constexpr char kSum[] = "Сума";
inline constexpr char kQuantity[] = "Кількість";
inline constexpr char kSales[] = "продаж";
inline constexpr char kReturns[] = "повернення";
inline constexpr char kX3Code[] = "Код";
inline constexpr char kX3Price[] = "Ціна";
// This caption and the next two appear only when bit 0, 1 or 2 of the x3.bin flag byte is set, in
// that order.
inline constexpr char kX3Name[] = "Найменування товару";
inline constexpr char kX3Barcode[] = "Штрих-код";
inline constexpr char kX3Stock[] = "Залишок";
// From here to kX3ReturnsTurnover the captions keep the field order of the record: four for sales,
// then the same four for returns.
inline constexpr char kX3SoldQty[] = "Кількість (продаж)";
inline constexpr char kX3SalesMarkup[] = "Націнка (продаж) ";
inline constexpr char kX3SalesDiscount[] = "Знижка (продаж)";
inline constexpr char kX3SalesTurnover[] = "Оборот (продаж)";
inline constexpr char kX3ReturnedQty[] = "Кількість (повернення)";
inline constexpr char kX3ReturnsMarkup[] = "Націнка (повернення)";
inline constexpr char kX3ReturnsDiscount[] = "Знижка (повернення)";
inline constexpr char kX3ReturnsTurnover[] = "Оборот (повернення)";
inline constexpr char kX6Period[] = "Період (час)";
inline constexpr char kX6Turnover[] = "Оборот";
inline constexpr char kX6Receipts[] = "Кількість чеків";

// --- journal ---
inline constexpr char kEjFlags[] = " Flags(Hex)";
// One text with three captions, each closed by a semicolon.
inline constexpr char kEjHeader[] = "Код ; статус; запис рядка операції;";

// Test-mode descriptions of the record kinds, as the register's documents name them.
inline constexpr char kEjPersonalisation[] = "Запись о персонализации ";
inline constexpr char kEjConfirmation[] = "Запись о подтверждении ";
inline constexpr char kEjServiceData[] = "Служебные данные  ";
inline constexpr char kEjReceiptCopy[] = "Печать копии чека  ";
inline constexpr char kEjSaleF0[] = "Продажа товара ($f000)";
inline constexpr char kEjSaleF1[] = "Продажа товара ($f100)";
inline constexpr char kEjComment[] = "Комментарий";
inline constexpr char kEjArchiveMark[] = "Маркер снятия отчета архива";
inline constexpr char kEjEmpty[] = "Пустая запись";
inline constexpr char kEjReport[] = "Запись об отчете ";
inline constexpr char kEjPayment[] = "Оплата ";
inline constexpr char kEjCancel[] = "Отмена чека";
inline constexpr char kEjClose[] = "Закрытие чека";
inline constexpr char kEjReturnOpen[] = "Открытие расходного чека";
inline constexpr char kEjReturnOpenDeleted[] = "Открытие расходного чека (Deleted)";
inline constexpr char kEjOpen[] = "Открытие чека";
inline constexpr char kEjOpenDeleted[] = "Открытие чека (deleted)";
inline constexpr char kEjAdjustment[] = "Запись о скидке/наценке ";
inline constexpr char kEjSaleFC[] = "Продажа товара ($fc00)";
inline constexpr char kEjCashier[] = "Регистрация кассира";
inline constexpr char kEjCashMove[] = "Служебный внос/вынос денег";
inline constexpr char kEjClosing[] = "Запись с номером последнего чека ";

// --- fiscal memory ---
inline constexpr char kFmRecordNumber[] = "Запис номер";
inline constexpr char kFmDate[] = "Дата";
inline constexpr char kFmTurnover[] = "Оборот по ставці";
inline constexpr char kFmVat[] = "ПДВ";
inline constexpr char kFmLevy[] = "Додатковий збір";
inline constexpr char kFmReceipts[] = "Кількість чеків";

}  // namespace k720::reports::report_text
