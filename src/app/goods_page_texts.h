/*
 * Supplies the wording of the goods page as compile-time constants; there is no code to run and no
 * state. The constants are inline, so several source files can include the header and still share
 * one definition of each text. Most entries are plain zero-terminated arrays that a caller turns
 * into Qt strings when it builds a widget. The two filter lists differ: they are tables to be
 * walked, and the field list ties the name shown to the user to the text that goes into the filter
 * expression.
 */
#pragma once
// The goods page's own texts: column titles, captions, hints, menu items and
// dialog texts, in one place. UTF-8; the messages of the table itself are the
// goods layer's (goods/goods_texts.h).

namespace k720::app::gtxt {

// --- grid column titles (the X column has none) ---
inline constexpr char kColOrdnum[] = "№";
inline constexpr char kColX[] = "";
inline constexpr char kColCode[] = "Код товару";
inline constexpr char kColName[] = "Найменування";
inline constexpr char kColPrice[] = "Ціна";
inline constexpr char kColDep[] = "Відділ";
inline constexpr char kColTax[] = "ПДВ";
inline constexpr char kColQty[] = "Кількість";
inline constexpr char kColDiv[] = "Ваговий";
inline constexpr char kColBarcode[] = "Штрих-код";
// Shortened to suit a column heading; kFieldList carries the same field with the word written out,
// so a change of wording has to be made in both places.
inline constexpr char kColRecntdsbl[] = "Підрахунок забор.";
inline constexpr char kColSldsbl[] = "Продаж забор.";
inline constexpr char kColSnglsl[] = "Одиночна продаж";
inline constexpr char kColChQty[] = "Зміна кількості";

// --- navigator ---
inline constexpr char kNavFirst[] = "Перший запис";
inline constexpr char kNavPrior[] = "Попередній запис";
inline constexpr char kNavNext[] = "Наступний запис";
inline constexpr char kNavLast[] = "Останній запис";
inline constexpr char kNavInsert[] = "Вставити запис";
inline constexpr char kNavDelete[] = "Видалити  запис";
inline constexpr char kNavEdit[] = "Змінити запис";
inline constexpr char kNavPost[] = "Завершення редагування";
inline constexpr char kNavCancel[] = "Скасувати редагування";
inline constexpr char kDeleteRecordQuestion[] = "Видалити запис";

// --- bottom bar ---
inline constexpr char kFilter[] = "Фільтр";
inline constexpr char kDataOn[] = "Підключити";
inline constexpr char kDataOnHint[] = "Підключення бази товарів";
inline constexpr char kDataOff[] = "Відключити";
inline constexpr char kDataOffHint[] = "Відключити базу";
inline constexpr char kSaveAs[] = "Зберегти як";
inline constexpr char kSaveAsHint[] = "Зберегти дані як ...";
inline constexpr char kLoadFrom[] = "Завантажити із";
// The same words as kColChQty and the last item of kFieldList, kept as a separate constant so that
// the button can be reworded without touching the column title.
inline constexpr char kChQty[] = "Зміна кількості";
inline constexpr char kChQtyHint[] = "Зміна кількості товару в ЕККА";
inline constexpr char kClrDb[] = "Обнулення бази";
inline constexpr char kClrDbHint[] = "Обнулення бази. Увага, всі дані будуть видалені !!! ";
inline constexpr char kBaseEtc[] = "Додаткові параметри";
inline constexpr char kBaseEtcHint[] = "Додаткові параметри налаштування бази ЕККА";

// --- filter panel ---
inline constexpr char kFilterPanelHint[] = "Filter";
inline constexpr char kFilterLabel[] = "Фільтр ";
inline constexpr char kFilterSwitchHint[] = "Увімкнути/Вимкнути фільтр";
inline constexpr char kFieldListHint[] = "Поля для  фильтрации данных";
inline constexpr char kFieldListToolTip[] = "(True/False)";
inline constexpr char kFuncListHint[] = "Функции";
inline constexpr char kClearField[] = "Очистити поле";
inline constexpr char kClearFieldHint[] = "Очистити поле вводу фільтра";
inline constexpr char kExit[] = "Вихід";

// One choice of the filter's field list. Both pointers refer to string literals, which live as
// long as the program, so nothing here is owned or freed.
struct FieldListItem {
  const char* item;
  // Ends with a blank so that whatever follows is kept apart from the field name: "Price "
  // followed by ">=" reads "Price >=". Text without the blank would run into the next word, as in
  // "Snglsland".
  const char* appended;
};
// The entries follow the order of the grid's column titles, starting at the X column; the running
// number has no entry. The array takes its length from the initialiser, so a new field needs just
// one more row here. The left texts may be translated freely, while the right ones are names the
// filter expression has to recognise.
inline constexpr FieldListItem kFieldList[] = {
    {"x", "X "},
    {"Код товару", "Code "},
    {"Назва", "Name "},
    {"Ціна", "Price "},
    {"Відділ", "Dep "},
    {"ПДВ", "Tax "},
    {"Кількість", "Qty "},
    {"Ваговий", "Div "},
    {"Штрих-код", "Barcode "},
    {"Підрахунок заборонений", "Recntdsbl "},
    {"Продаж, заборонено", "Sldsbl "},
    {"Простий продаж ", "Snglsl "},
    {"Зміна кількості", "ChQty "},
};
// Comparisons come first, then the logical words, arithmetic and brackets. Unlike the field names
// these carry no blank of their own, so the code that inserts "and" or "not" has to separate it
// from its neighbours.
inline constexpr const char* kFuncList[] = {"=",   "<>", ">=", "<=", ">", "<", "and", "or",
                                            "not", "+",  "-",  "*",  "/", "(", ")"};

// --- column pop-up menus ---
inline constexpr char kMnSetFilter[] = "Встановити фільтр";
inline constexpr char kMnMultiSelect[] = "Виділення рядків включити/виключити";
inline constexpr char kMnMultiSelectHint[] =
    "Виділення рядків,  застосовується для динамічного виділення записів";
inline constexpr char kMnDynFilter[] = "Фільтр динамічного виділення ";
inline constexpr char kMnDynFilterHint[] =
    "Фільтр для виділених записів (клавіші:'Ctrl','Shift', 'Стрілка вверх/вниз')";
inline constexpr char kMnFilterOff[] = "Виключити фільтр";
inline constexpr char kMnDelete[] = "Видалити записи";
// Warns that the item acts on a whole set of records and not just on the current row.
inline constexpr char kMnDeleteHint[] = "Всі активні записи будуть видалені";
inline constexpr char kMnSelectAll[] = "Вибрати всі активні записи";
inline constexpr char kMnUnselectAll[] = "Скасувати вибір для всіх активних записів";
inline constexpr char kMnInvert[] = "Invert selection";
inline constexpr char kMnInvertHint[] = "for all active records";
inline constexpr char kMnPrice[] = "Price";
inline constexpr char kMnQty[] = "Qty";
inline constexpr char kMnTax[] = "Tax";
inline constexpr char kMnDep[] = "Department";
// Names no particular field, so the one sentence fits the price, quantity, tax and department
// items alike.
inline constexpr char kMnValueHint[] = "set the specified field value in all active records";
inline constexpr char kMnChQty[] = "Кількість";

// --- input boxes ---
inline constexpr char kValueCaption[] = "Кількість";
inline constexpr char kValuePrompt[] = "Введіть значення";
inline constexpr char kFilterCaption[] = "Будь-яке поле або поля";
inline constexpr char kFilterPrompt[] = "Введіть вираз фільтра\n\r";
inline constexpr char kOk[] = "OK";
inline constexpr char kCancel[] = "Cancel";

// --- save menu ---
inline constexpr char kSvBinary[] = "Бінарний";
// The caption tells the user which separator to expect, so it has to change together with the one
// the export writes.
inline constexpr char kSvCsv[] = "CSV (with \";\"  to separate fields)";
inline constexpr char kSvXml[] = "XML";
inline constexpr char kSvHtml[] = "Html";
inline constexpr char kSvHtmlHint[] = "Зберегти активні дані у файлі .Html";
inline constexpr char kSvExcel[] = "Excel";
inline constexpr char kSvExcelHint[] = "Зберегти активні дані у файлі Excel";
inline constexpr char kSvClipboard[] = "Буфер обміну";
inline constexpr char kSvClipboardHint[] =
    "Зберегти активні дані в буфер обміну. Завантажити із буфера - клавіша Ctrl/V";
inline constexpr char kSvExcelC[] = "ExcelC";
inline constexpr char kSvExcelCHint[] = "Зберегти активні дані в Excel файл ";

// --- load menu ---
inline constexpr char kLdPlu[] = "Імпорт із файлу PLU*.BIN";
inline constexpr char kLdPluHint[] =
    "Бінарний файл з даними про товари, які  отримані з ЕККА (PLU*.bin)";
inline constexpr char kLdDb[] = "Імпорт із файлу бази";
inline constexpr char kLdDbHint[] = "Бінарний файл бази даних";
inline constexpr char kLdCsv[] = "Імпорт із файлу CSV";
inline constexpr char kLdXml[] = "Імпорт із файлу XML";
inline constexpr char kLdXmlHint[] = "UTF8 Format";
inline constexpr char kLdSheet[] = "Імпорт із електронної таблиці Excel";
// Lists the columns in the same order as the appended names in kFieldList, from x to chqty; a
// field added there or moved needs this hint updated too.
inline constexpr char kLdSheetHint[] =
    "Поля: x, code; name;price;dep;tax;qty;div;barcode; recntdsbl; sldsbl; snglsl;  chqty;";
inline constexpr char kLdExcel[] = "Excel";
inline constexpr char kLdExcelHint[] = "Excel file";

// --- file dialogs (Qt filter form; both cases of the extension, as on Windows) ---
inline constexpr char kCdsFilter[] = "Database files (*.cds *.CDS)";
inline constexpr char kCdsProposed[] = "Data.cds";
inline constexpr char kCdsOpenTitle[] = "Select .CDS File ";
inline constexpr char kCsvFilter[] = "CSV files (*.csv *.CSV)";
inline constexpr char kCsvProposed[] = "Data.csv";
inline constexpr char kOpenFileTitle[] = "Open file";
inline constexpr char kPluFilter[] = "PLU* files (plu*.bin PLU*.bin PLU*.BIN)";
// A star also matches nothing, so this name passes the first pattern of kPluFilter, "plu*.bin".
inline constexpr char kPluProposed[] = "plu.bin";

}  // namespace k720::app::gtxt
