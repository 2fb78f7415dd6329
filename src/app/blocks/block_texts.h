/*
 * Supplies the wording for the blocks of the settings and receipt pages as UTF-8 constants,
 * including two arrays picked by index. The block widgets take these strings when they build their
 * controls, some directly and some joined with numbers or other pieces. A leading or trailing
 * blank can therefore be part of the layout, and the order of array entries is part of their
 * meaning.
 */
#pragma once
// Captions and hints of the settings and receipt pages' blocks (UTF-8).
namespace k720::app::btxt {

// Outer captions: five blanks leave room for the selection box.
inline constexpr char kDatTim[] = "     Дата і час";
// The selection box is placed by measuring these leading blanks, so trimming them would push the
// box onto the first letter.
inline constexpr char kSurDisc[] = "     Націнка/Знижка";
inline constexpr char kPayments[] = "     Типи оплати";
inline constexpr char kCashiers[] = "     Касири";
inline constexpr char kDepartments[] = "     Відділи";
inline constexpr char kTax[] = "     ПДВ";
inline constexpr char kPwd[] = "     Паролі";
inline constexpr char kPrHead[] = "     Друк заголовку";
inline constexpr char kPrBottom[] = "     Завершальні повідомлення";
inline constexpr char kRcptOther[] = "     Додаткові  властивості чека";
inline constexpr char kComment[] = "     Коментар";

// Date and time.
inline constexpr char kDateHint[] = "Дата";
inline constexpr char kTimeHint[] = "Час";
inline constexpr char kTimerHint[] = "Якщо позначено , час ПК";
inline constexpr char kDateSet[] = "Каса";
inline constexpr char kDateSetHint[] = "Якщо позначено , дата до EККA";
inline constexpr char kTimeSetHint[] = "Якщо позначено , час до EККA";
inline constexpr char kSrvDate[] = "Дата сервісного обслуговування";

// Discount and surcharge.
inline constexpr char kSurDiscHint[] =
    "Націнка/знижка - дозволити/заборонити, встановити  значення  ";
inline constexpr char kSurcharge[] = "Націнка";
inline constexpr char kDiscount[] = "Знижка";
inline constexpr char kValue[] = "Значення";
// The unit of the value beside it is a hundredth of a percent: 1250 stands for 12.50%, and 5 for
// 0.05%.
inline constexpr char kHundredths[] = "x0.01%";

// Passwords.
inline constexpr char kSeniorCashier[] = "Старший касир";
inline constexpr char kAdministrator[] = "Адміністратор";

// Cashiers and departments.
inline constexpr char kCashiersHint[] = "Імена касирів та паролі";
inline constexpr char kCashier[] = "Касир";
inline constexpr char kPassword[] = "Пароль";
inline constexpr char kCashiersAllowed[] = "Дозволено  касирів";
inline constexpr char kClear[] = "C";
inline constexpr char kFill[] = "F";
inline constexpr char kClearAllHint[] = "Очистити все";
// Describes what the fill button does with the first row. CashiersWidget leaves the work to the
// block's Fill(), so the text has to follow any change made there.
inline constexpr char kFillCashiersHint[] =
    "Fill cells from Cell1 as Cell1+Order Number, cell2 as order number";
// The count of 64 is typed into the text and doesn't follow any constant, so it has to be edited
// by hand if the number of departments changes.
inline constexpr char kDepartmentsHint[] = "Назви відділів, кількість 64 ";
inline constexpr char kDepartmentName[] = "Назва відділу";
inline constexpr char kClearDepartmentsHint[] = "Очистити назви всіх відділів";
inline constexpr char kFillDepartmentsHint[] = "Fill names from Cell1 as Cell1+Order Number";

// Payment types.
inline constexpr char kPaymentsHint[] = "Типи  оплати";
inline constexpr char kPay[] = "Оплата";
inline constexpr char kRefund[] = "Повернення";
inline constexpr char kCashIn[] = "Внесення";
inline constexpr char kCashOut[] = "Винесення";
inline constexpr char kCashBox[] = "Каса";
// Marks fields whose value comes from the register and can't be sent back from the page.
inline constexpr char kReadOnlyHint[] = "Лише читання з EККA";
inline constexpr char kFactor[] = "Множник";
inline constexpr char kDivider[] = "Дільник";
inline constexpr char kCombiPay[] = "Дозвіл комбінованої оплати";
// The index is the payment type's position, so entries must not be reordered: 0 is cash, 2 is
// card, and 3 to 7 are the user types numbered 0 to 4. With fewer than eight strings the remaining
// pointers would be null; with more the array doesn't compile.
inline constexpr const char* kPaymentNames[8] = {"Готівка",
                                                 "Чек",
                                                 "Картка",
                                                 "Тип користувача 0",
                                                 "Тип користувача 1",
                                                 "Тип користувача 2",
                                                 "Тип користувача 3",
                                                 "Тип користувача 4"};

// VAT.
inline constexpr char kTaxCheckHint[] = "Лише читання";
inline constexpr char kTaxGroupHint[] = "Дані тільки зчитуються";
inline constexpr char kVatRecNum[] = "Номер запису про ПДВ";
inline constexpr char kVatDate[] = "Дата запису";
inline constexpr char kVatDateHint[] = "Дата запису податкових ставок";
inline constexpr char kVatDateDesign[] = "00.00.0000";
inline constexpr char kVatIncluded[] = "ПДВ включено у вартість";
inline constexpr char kLevyAllowed[] = "Додатковий збір дозволений";
inline constexpr char kLevySecond[] = "Другий алгоритм для підрахунку додаткового збору ";
// The trailing blank leaves room for something joined on, such as a rate's number or letter.
inline constexpr char kVatRate[] = "Ставка ПДВ ";
inline constexpr char kLevy[] = "Збір";
inline constexpr char kLevyName[] = "Назва збору";
// Two blanks here and one in kPercentLevy, so the two signs stand at different distances from
// their fields and the constants are not interchangeable.
inline constexpr char kPercentVat[] = "  %";
inline constexpr char kPercentLevy[] = " %";
inline constexpr char kPreVatHint[] = "on/off VAT write setting";
inline constexpr char kPreVat[] = "VAT";
inline constexpr char kVatWrite[] = "W";
inline constexpr char kVatWriteHint[] = "Записати ПДВ";
inline constexpr char kVatPutHint[] = "Дозволити запис ПДВ";
inline constexpr char kDebugInfo[] = "Debug Info";

// Receipt layout.
inline constexpr const char* kFonts[4] = {"Нормальний 1X", "Виділений 1X", "Нормальний 2X",
                                          "Виділений 2X"};
inline constexpr char kFont[] = "Шрифт";
inline constexpr char kPrintLineHint[] = "Дозвіл  друку вибраного рядка";
// BottomWidget sets this between the row number and the line mark, and the blanks at both ends
// keep them apart: row 1 gives "1 кінцеве повідомлення (1)".
inline constexpr char kClosingMessage[] = " кінцеве повідомлення ";
inline constexpr char kFinalMessage[] = " завершальне повідомлення ";
inline constexpr char kActiveMessage[] = "Активне повідомлення";
inline constexpr char kActiveN[] = "N";
// Added after the numbers 1 to 10 in the list of active messages, so it is the entry at index 10.
inline constexpr char kNoMessage[] = "-";
inline constexpr char kRcptInterval[] = "Міжчековий інтервал (мм)";
inline constexpr char kLimitSum[] = "Обмеження суми чека";
inline constexpr char kLimitSumHint[] = "Ліміт суми по чеку";
inline constexpr char kDsblCopy[] = "Заборона друку копії чека";
inline constexpr char kEctSmallFont[] = "Друк копії ЕКЛ зменшеним шрифтом";
inline constexpr char kDefComment[] = "Коментар за замовчуванням";
inline constexpr char kCommentInOut[] = "Коментар при службовому внесенні/винесенні ";
inline constexpr char kReceiptHint[] = "Чек";

}  // namespace k720::app::btxt
