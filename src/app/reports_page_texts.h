/*
 * Keeps the page's wording behind named constants, so that code refers to a name and a text is
 * changed in one place. Being inline constexpr arrays, they can be included by several sources
 * without clashing definitions; sizeof gives bytes with the terminator, and a Ukrainian letter
 * takes two bytes. Some entries are more than prose: file-dialog filters, file names and a
 * settings key change behaviour when reworded. A text that goes on to cp1251 must keep to the
 * characters that code page has.
 */
#pragma once
// The reports page's own texts: the report block, the report grid and its
// tools, the range, write-goods and journal dialogs, the goods viewers. UTF-8;
// the page converts them to cp1251 where they meet Feedback and the link.
// Free of Qt.

namespace k720::app::rtxt {

// --- the report block ---
inline constexpr char kBlock[] = "     Виконання звітів";
// Names the actions in the order of the column captions below: get, print on the register,
// execute, zero.
inline constexpr char kPanelXz[] = "Звіти-отримати; роздрукувати на ЕККА; виконати; обнулити";
inline constexpr char kPanelGoods[] = "Goods - get, open, send";
inline constexpr char kPanelDps[] = "Інформація про передачу Z-звітів в ДПС";
inline constexpr char kRadioXz[] = "X/Z звіти";
inline constexpr char kRadioFiscal[] = "Фіскальні звіти";
inline constexpr char kRadioGoods[] = "Товари";
inline constexpr char kRadioDps[] = "ДПС";
inline constexpr char kColGet[] = "Отримати";
inline constexpr char kColPrint[] = "Роздрук на ЕККА";
// One caption for two actions, execute and zero; kExecute and kClear hold the same two words
// apart.
inline constexpr char kColExecute[] = "Виконати Обнулити";
inline constexpr char kColHasData[] = "Є дані";
inline constexpr char kRowDaily[] = "Денний";
inline constexpr char kRowDepartments[] = "По відділах";
inline constexpr char kRowGoods[] = "По товарах";
inline constexpr char kRowCashiers[] = "По касирах";
inline constexpr char kRowHours[] = "По годинах";
inline constexpr char kRowEjReceipts[] = "Е.Ж. по чеках";
inline constexpr char kRowJournal[] = "Ел. журнал";
inline constexpr char kCashierBoxes[] = "Касири";
// The caption is too short to explain itself, so the hint carries the warning that all reports are
// zeroed.
inline constexpr char kZAll[] = "ZAll";
inline constexpr char kZAllHint[] = "Обнулити всі звіти";

// Menu items of the get and zero buttons.
inline constexpr char kGet[] = "Отримати";
inline constexpr char kOpen[] = "Відкрити";
inline constexpr char kExecuteZ2[] = "Виконати  Z2";
inline constexpr char kExecute[] = "Виконати";
inline constexpr char kClear[] = "Обнулити";
// The scope matters here: executing Z5 zeroes the data of the registered cashier alone, while
// kClearX5Hint announces the removal of all cashiers' data. Keep the two hints distinct when
// rewording either.
inline constexpr char kZ5Hint[] =
    "Дані при виконанні звіту Z5, будуть  обнулені ТІЛЬКИ для зареєстрованого касира";
inline constexpr char kClearX5Hint[] = "Будуть видалені всі дані по всіх касирах";
inline constexpr char kGetEj[] = "Отримати EJ";
inline constexpr char kOpenEj[] = "Відкрити  EJ";

// --- fiscal panel ---
inline constexpr char kFiscal701[] = "Звіт фіскальної пам''яті 701";
// The four texts from here form two pairs: 702 and 703 select by date, 704 and 705 by number, and
// the second of each pair is the shortened report. The number at the end of the text tells them
// apart.
inline constexpr char kFiscal702[] = "Звіт фіскальної пам'яті по датах 702";
inline constexpr char kFiscal703[] = "Звіт фіскальної пам'яті по датах, скорочений 703";
inline constexpr char kFiscal704[] = "Звіт фіскальної пам'яті по номерах 704";
inline constexpr char kFiscal705[] = "Звіт фіскальної пам'яті по номерах, скорочений 705";
inline constexpr char kDateFromHint[] = "Початкове значення дати";
inline constexpr char kDateToHint[] = "Кінцеве значення дати";
inline constexpr char kFmFetchLabel[] = "Отримати щоденні звіти з фіскальної пам'яті";
// States the accepted range in words and checks nothing, so a changed limit has to be changed both
// here and wherever the input is checked.
inline constexpr char kFmRange[] = "Допустимий діапазон вводу  [1.. 2560 ]";
// Explains a number beyond the stored reports: with 100 reports, entering 150 shows all of them,
// while 40 shows record 40. The two literals join into one string, so the space ending the first
// keeps the words apart.
inline constexpr char kFmNumberHint[] =
    "При вводі значення, що перевищує кількість звітів виводяться всі, в іншому випадку "
    "вказаний запис.";
inline constexpr char kFmOpenLabel[] = "Відкрити файл з фіскальними звітами";
inline constexpr char kFmOpenTitle[] = "Виберіть файл зі звітами з ФП";
// In a Qt filter the pattern is what stands in the closing parentheses. The "*.bin" before them is
// caption text, so a .bin file whose name does not begin with FMTbl3 is not listed.
inline constexpr char kFmOpenFilter[] = "FM reports files *.bin   (FMTbl3*.bin)";

// --- goods panel ---
inline constexpr char kSendGoods[] = "Записати";
inline constexpr char kSendGoodsHint[] = "Вибрати та передати в ЕККА підготовлені дані про товари";
inline constexpr char kGetGoods[] = "Get PLU";
inline constexpr char kGetGoodsHint[] = "Get PLU from ECR";
inline constexpr char kOpenGoods[] = "Відкрити";
inline constexpr char kOpenGoodsHint[] = "Відкрити файл з товарами в таблиці звітів";
inline constexpr char kViewGoodsBin[] = "Goods*.bin";
// A caption, not a filter: its parentheses hold an explanation, which a file dialog would take for
// name patterns. The backslashes only escape the quotes, so the reader sees ";" in quotes.
inline constexpr char kViewGoodsCsv[] = "Goods*.CSV (with \";\"  to separate fields)";
inline constexpr char kViewAnyCsv[] = "*.CSV  (з \";\"  для розділення полів)";
inline constexpr char kTrash[] = "Trash";
inline constexpr char kOpenGoodsOut[] = "Open Goods_out";
inline constexpr char kGoodsOutCsv[] = "File CSV (with \";\"  to separate fields)";
inline constexpr char kFixedText[] = "Text file with fixed length fields";
inline constexpr char kOpenFileTitle[] = "Open file";
// Two filters parted by ";;", the form Qt file dialogs split on. The narrow one stands first, as
// the dialog starts with the first filter unless told otherwise; the second admits any .bin name.
inline constexpr char kGoodsBinFilter[] =
    "BIN files with PLU info from ECR (Goods*.bin);;All bin files (*.bin)";
inline constexpr char kGoodsCsvFilter[] = "CSV files (Goods*.csv)";
inline constexpr char kAnyCsvFilter[] = "CSV files (*.csv)";
// A space parts several patterns within one filter. Both letter cases are listed because name
// matching can be case-sensitive, depending on the platform.
inline constexpr char kGoodsOutCsvFilter[] =
    "CSV files (Goods_out*.csv Goods_out*.CSV);;All CSV files (*.csv)";
// The second filter's bare "*" also admits names without an extension, which "*.*" might not.
inline constexpr char kGoodsInFilter[] = "Goods_in ECR files (Goods_in*.dat);;All  files (*)";
inline constexpr char kGoodsOutTxtFilter[] =
    "Text files (Goods_out*.txt Goods_out*.TXT);;All Text files (*.txt *.TXT)";
inline constexpr char kNotOk[] = "Not ok";
inline constexpr char kAddUpdatePlu[] = "Додати/Оновити PLU";
inline constexpr char kWritePlu[] = "Записати PLU";
inline constexpr char kDate[] = "Дата";
// This name fits neither Goods*.csv nor Goods_in*.dat; of the filters above, the "All files" entry
// of kGoodsInFilter lists it. GoodsECR.bin, by contrast, fits the first pattern of
// kGoodsBinFilter.
inline constexpr char kGoodsCsvDat[] = "Goodscsv.dat";
inline constexpr char kGoodsEcrBin[] = "GoodsECR.bin";
// Ours: the tail of a fixed-length goods text shorter than a record.
inline constexpr char kBytesLeft[] = "байт після останнього запису не показано";

// --- messages ---
inline constexpr char kSavedIn[] = "Збережено в";
inline constexpr char kSavedInClipboard[] = "Збережено в буфері обміну";
inline constexpr char kStart[] = "Start";
inline constexpr char kEnd[] = "End";
// The same word as kExecute, with no question mark and no report name, unlike kClearQuestion,
// which is a whole question.
inline constexpr char kExecuteQuestion[] = "Виконати";
inline constexpr char kClearQuestion[] = "Ви дійсно хочете обнулити цей звіт?";
inline constexpr char kBadParam[] = "Неправильний параметр";
inline constexpr char kError[] = "Помилка";
inline constexpr char kNotSupported[] = "Не підтримується";
inline constexpr char kReport[] = "Звіт";
inline constexpr char kFiscalReports[] = "Фіскальні звіти";
inline constexpr char kOperationDone[] = "Операція закінчена";
inline constexpr char kFileWord[] = "Файл";
inline constexpr char kOpenWord[] = "Відкрити";

// --- report grid tools ---
inline constexpr char kGridLines[] = "Показати сітку";
inline constexpr char kRowHeightHint[] = "Висота рядка";
inline constexpr char kInsRow[] = "InsRow";
inline constexpr char kInsRowHint[] = "Вставити рядок в текучій позиції";
inline constexpr char kDelRow[] = "DelRow";
inline constexpr char kDelRowHint[] = "Delete current row";
inline constexpr char kInsCol[] = "Insert Col";
inline constexpr char kInsColHint[] = "Insert column as last";
inline constexpr char kDelCol[] = "Delete Col";
inline constexpr char kDelColHint[] = "Delete last column ";
inline constexpr char kClrCol[] = "Clear Col";
inline constexpr char kClrColHint[] = "Clear current column ";
inline constexpr char kAutosize[] = "Авторозмір";
inline constexpr char kHide[] = "Приховати";
// Covers two cases in one hint: ordinary hiding of a column, and hiding all columns when the check
// is on.
inline constexpr char kHideHint[] = "Hide column(s) if checked (All columns)  then all";
inline constexpr char kAll[] = "Всі";
inline constexpr char kClearGrid[] = "Очистити";
inline constexpr char kClearGridHint[] = "Видалити все";
inline constexpr char kSave[] = "Зберегти";
inline constexpr char kSaveHint[] = "Зберегти документ як файл ...";
inline constexpr char kSaveText[] = "Зберегти як текст";
// The separator is what sets the two saved forms apart: a tab in the text form, a semicolon in the
// CSV form as kCsvFilter says.
inline constexpr char kSaveTextHint[] = "Роздільник - знак табуляції";
inline constexpr char kSaveCsv[] = "Зберегти як файл .CSV ";
inline constexpr char kSaveClipboard[] = "Зберегти до буфера обміну";
inline constexpr char kSaveClipboardHint[] = "Вивантаження з буфера обміну Ctrl/v";
inline constexpr char kPrint[] = "Друк";
inline constexpr char kPrintHint[] = "Документ на принтер";
inline constexpr char kTextFilter[] = "Text-File (*.txt)";
// The first parentheses belong to the caption; Qt takes the patterns from the last pair, which
// must therefore stay at the end of the text.
inline constexpr char kCsvFilter[] = "CSV-File( with ';' for fields separated) (*.csv *.CSV)";

// --- charts ---
inline constexpr char kChartHours[] = "Оборот по годинах";
inline constexpr char kChartDepartments[] = "Продажі по відділах";
inline constexpr char kChartTurnover[] = "Оборот";
inline constexpr char kChartSales[] = "продаж";
inline constexpr char kChartReturns[] = "повернення";

// --- range dialog ---
inline constexpr char kRangeCaption[] = "Діапазон вводу";
inline constexpr char kRangeStart[] = "Початок";
inline constexpr char kRangeEnd[] = "Кінець";
inline constexpr char kRangeStartHint[] = "Початкове значення";
inline constexpr char kRangeEndHint[] = "Кінцеве значення";
inline constexpr char kRangeOk[] = "Виконати";
inline constexpr char kRangeCancel[] = "Відміна";
inline constexpr char kRangeName[] = "Найменування";
// This hint and the two like it name both states, send and do not send, so one text serves whether
// the box is ticked or not.
inline constexpr char kRangeNameHint[] = "Передавати / Не передавати найменування товару";
inline constexpr char kRangeBarcode[] = "Штрих-код";
inline constexpr char kRangeBarcodeHint[] = "Передавати / Не передавати штрих-код товару";
// The label says quantity, but its hint makes clear that the goods' remaining stock is meant, not
// a number of items to transfer.
inline constexpr char kRangeQty[] = "Кількість";
inline constexpr char kRangeQtyHint[] = "Передавати / Не передавати залишок товару";

// --- write-goods dialog ---
inline constexpr char kWriteCaption[] = "Запис товарів в ЕККА";
inline constexpr char kWriteCount[] = "Кількість";
inline constexpr char kWriteAddUpdate[] = "Додавання/Оновлення";
inline constexpr char kWriteAddUpdateHint[] = "Додавання/оновлення товарів";
inline constexpr char kWriteBase[] = "Запис бази";
// One hint of five lines, each "\n" starting a new one. It holds the conditions for choosing this
// mode over adding and updating: records go over the existing base from a given position without a
// search by code, which is faster, but it may be done only after all reports are zeroed.
inline constexpr char kWriteBaseHint[] =
    "Запис бази\n"
    "Можна задати зміщення - позицію, з якої почнеться запис.\n"
    "Цей метод швидший: товари записуються без пошуку товару з тим самим кодом,\n"
    "поверх існуючої бази.\n"
    "Можна виконувати лише після ОБНУЛЕННЯ всі звітів.";
inline constexpr char kWriteOffsetHint[] = "Поточна позиція для запису";
inline constexpr char kWriteOk[] = "Виконати";
inline constexpr char kWriteExit[] = "Вихід";

// --- journal parameters dialog ---
inline constexpr char kEjCaption[] = "Параметри зчитування електронного журналу";
// The two headlines are one sentence split over two lines, so they have to be reworded together.
inline constexpr char kEjHeadline1[] = "Виберіть потрібні параметри";
inline constexpr char kEjHeadline2[] = "для формування звіту";
// This and the next two texts name the ways to choose the extent: the whole journal, by receipts
// or by records. kEjReceipts and kEjRecords are the bare nouns for the same two units.
inline constexpr char kEjWhole[] = "Весь журнал";
inline constexpr char kEjByReceipts[] = "По чеках";
inline constexpr char kEjByRecords[] = "По записах";
inline constexpr char kEjReceipts[] = "Чеки";
inline constexpr char kEjRecords[] = "Записи";
inline constexpr char kEjFirst[] = "Початковий номер";
inline constexpr char kEjLast[] = "Кінцевий номер";
inline constexpr char kEjReceiptsOnly[] = "Тільки чеки";
inline constexpr char kEjNames[] = "Назва товару";
inline constexpr char kEjBarcodes[] = "Штрих-код";
inline constexpr char kEjOk[] = "Виконати";
inline constexpr char kEjExit[] = "Вихід";
// The "*.*" is caption text; the pattern in force is the "*" in parentheses.
inline constexpr char kEjOpenFilter[] = "ej*.bin files  (ej*.bin);;All files *.*  (*)";

// --- the fiscal-report password setting ---
inline constexpr char kFiscalPasswordKey[] = "FiscRepPwd";
inline constexpr char kFiscalPasswordDefault[] = "58207";

}  // namespace k720::app::rtxt
