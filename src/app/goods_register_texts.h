/*
 * Keeps user-visible wording as constant char arrays, free of Qt types, so nothing has to be
 * constructed at start-up and the inline definitions are shared by every source that includes
 * them. The transfer bar passes its captions and tooltips through Q() while it builds its buttons,
 * so a changed text shows up the next time the widget is created. Names ending in Hint are the
 * longer explanations that go with a shorter caption.
 */
#pragma once
// The texts of the goods page's register side: the side panel's groups, the
// hidden buttons and menus, the file dialogs and the transfer bar. UTF-8; the
// operations' messages are the goods layer's (goods/goods_ops_texts.h).

namespace k720::app::grtxt {

// --- page buttons and bottom bar ---
inline constexpr char kGetPageHint[] = " Отримати дані від ЕККА";
inline constexpr char kSendPageHint[] = "Надіслати до ЕККА";
inline constexpr char kCombPutHint[] = "Передати активні дані в ЕККА.";
inline constexpr char kCombGetHint[] = "Отримати список товарів із ЕККА";
inline constexpr char kPutQtyHint[] =
    "Зміна кількості товару, передається в ЕККА  код товару і кількість.";

// --- pop-up menus ---
inline constexpr char kMnQtyPrepare[] = "Підготовка даних для зміни кількості товарів в ЕККА";
inline constexpr char kMnQtySend[] = "Передати кількість товарів в ЕККА ";
inline constexpr char kMnPricePrepare[] = "Prepare Data with price";
inline constexpr char kMnPriceSend[] = "Put Price to ECR";
inline constexpr char kMnBinCreate[] = "Створити файл даних ";
inline constexpr char kMnBinSend[] = "Відправити підготовлені дані в ЕККА";

// --- "Видалення товарів" ---
inline constexpr char kDeleteGroup[] = "     Видалення  товарів";
inline constexpr char kDeleteGroupHint[] = "Видалення товарів  по вибраному користувачем  методу";
inline constexpr char kDelCode[] = "Код номер";
inline constexpr char kDelCodeHint[] = "Видалити товар по коду  (артикулу)";
inline constexpr char kDelBarcode[] = "Штрих-код значення";
inline constexpr char kDelBarcodeHint[] = "Видалити товар по штрих-коду";
inline constexpr char kDelRange[] = "Коди діапазон";
inline constexpr char kDelRangeHint[] = "Видалити товари в діапазоні";
// The caption alone does not say that this choice removes the whole goods base; only the hint
// below does, so keep the two together.
inline constexpr char kDelAll[] = "Total Data";
inline constexpr char kDelAllHint[] = "Видалити всю базу товарів";
inline constexpr char kBarcodeFieldHint[] = "Видалення штрих-коду";
// The two literals are joined by the compiler, and the space after "Modes:" is what separates it
// from "Code_range".
inline constexpr char kShortAnswerHint[] =
    "Short answer, if checked - number of removed and  locked records will be displayed. Modes: "
    "Code_range; Total_delete.";
inline constexpr char kExecute[] = "Виконати";

// --- "Підготовка даних" ---
inline constexpr char kPrepareGroup[] = "     Підготовка даних";
inline constexpr char kPrepareGroupHint[] =
    " Підготовка файлу з бінарними даними; передача бінарного файлу в ЕККА";
inline constexpr char kMakeBin[] = "Створити бінарний файл";
// The space that ends the first literal keeps "даних" and "ЕККА" apart once the pieces are joined.
inline constexpr char kMakeBinHint[] =
    "Підготувати файл з даними про товари  для передачі в ЕККА.(Бінарний файл в форматі даних "
    "ЕККА)";
inline constexpr char kSendFile[] = "Відправити файл в ЕККА ";
inline constexpr char kSendFileHint[] = "Відправити підготовлені дані про товари в ЕККА";
inline constexpr char kReadToFile[] = "Отримати дані із ЕККА ";
inline constexpr char kReadToFileHint[] = "Отримати дані про товари із ЕККА (PLU*.bin)";
inline constexpr char kBinData[] = "Бінарні дані";

// --- "База в ЕККА" ---
inline constexpr char kBaseGroup[] = "     База в ЕККА";
inline constexpr char kBaseGroupHint[] = "Налаштування бази";
inline constexpr char kParams[] = "Параметри";
inline constexpr char kGoodsWord[] = "товарів ";
// The 48 counts characters, not bytes: 48 Cyrillic letters take 96 bytes in UTF-8.
inline constexpr char kName48[] = "Назва товару - 48 символів";
inline constexpr char kNotFromKeyboard[] = "Діапазон товарів, які не продаються з клавіатури";
inline constexpr char kRecountBlocked[] = "Блокування обліку кількості  ";
inline constexpr char kNumGdsHint[] = "Всього товарів в базі ЕККА";
inline constexpr char kMaxNumGdsHint[] = "Допустимий максимум товарів в базі  ЕККА";
inline constexpr char kUnknownCount[] = "xxxxx";
// The sense is inverted: a checked box means that quantity accounting is forbidden, not that it is
// on.
inline constexpr char kRecountHint[] = "Якщо відмічено - облік заборонений";
inline constexpr char kGet[] = "Отримати";

// --- file dialogs ---
inline constexpr char kChooseFile[] = "Виберіть файл ";
// Qt takes the patterns from the parentheses, so the text before them may change freely but the
// brackets must stay. The proposed goods.bin fits goods*.bin because the star also matches
// nothing.
inline constexpr char kBinFilter[] = "Binary files (goods*.bin)";
inline constexpr char kBinProposed[] = "goods.bin";
inline constexpr char kPluFilter[] = "PLU* files (plu*.bin)";
inline constexpr char kPluProposed[] = "plu.bin";

// --- the transfer bar beside status panel 1 ---
inline constexpr char kCancel[] = "Скасувати";
// Promises what GoodsTransferBar::Cancel does: the packet already sent is still answered before
// the upload stops.
inline constexpr char kCancelHint[] = "Зупинити передачу після пакета, що вже в дорозі";
inline constexpr char kContinue[] = "Продовжити";
inline constexpr char kContinueHint[] = "Передати решту з першого пакета без відповіді";

}  // namespace k720::app::grtxt
