/*
 * Holds the user-visible strings of the window as compile-time char arrays, grouped by the page,
 * menu or dialog they belong to. Nothing here runs: other code takes a constant by name, and
 * inline constexpr lets each source file include the header while sharing one definition. The
 * using directive also makes the settings layer's texts reachable through this namespace, but a
 * constant declared here hides one of the same name there. The arrays hold raw bytes, so the
 * compiler has to treat the source as UTF-8. Blanks at the start or end of some strings matter
 * where pieces are joined.
 */
#pragma once
// The window's own texts: captions, hints and messages, all in one place.
// UTF-8; the page logic converts them to cp1251 where they meet the link.
// Free of Qt so that the block sequences can use them too.

#include "settings/ecr_texts.h"

namespace k720::app::txt {

// The identification and status texts are the settings layer's.
using namespace settings::ecr_txt;

// --- program ---
inline constexpr char kWindowTitle[] = "K720";
// Equal to kWindowTitle but a separate constant, so changing one leaves the other as it is.
inline constexpr char kShortTitle[] = "K720";
inline constexpr char kAlreadyRunning[] = "Вже запущена";
// An identifier, not a text to show. Processes meet on a named system object only if they use
// exactly the same characters, so it must not be translated or tidied up.
inline constexpr char kMutexName[] = "5E2A9C31-7B44-4F0D-9C18-3A6D2E81F5B7";
inline constexpr char kMenuDesign[] = "ECR";

// --- pages ---
inline constexpr char kPageConnect[] = "Зв'язок і дані про ЕККА";
inline constexpr char kPageGoods[] = "Дані про товари";
inline constexpr char kPageReports[] = "Звіти";
inline constexpr char kPageSettings[] = "Налаштування";
inline constexpr char kPageReceipt[] = "Параметри друку і чека";
inline constexpr char kPageMessages[] = "Повідомлення програми";

// --- main menu ---
inline constexpr char kMenuPort[] = "Порт";
inline constexpr char kMenuPortOpen[] = "Відкрити";
inline constexpr char kMenuPortClose[] = "Закрити";
inline constexpr char kMenuWorkDir[] = "Робочий каталог";
inline constexpr char kMenuWorkDirShow[] = "Показати";
inline constexpr char kMenuWorkDirChange[] = "Змінити";
inline constexpr char kMenuWorkDirBrowse[] = "Відкрити у провіднику Windows";
inline constexpr char kMenuFont[] = "Активувати шрифт (Arial Unicode)";
inline constexpr char kMenuAbout[] = "Про програму";
inline constexpr char kMenuHelp[] = "Допомога";
inline constexpr char kMenuHelpContents[] = "Зміст довідки";
inline constexpr char kMenuExit[] = "Вихід";
inline constexpr char kMenuDebug[] = "Debg...";

// --- message boxes ---
inline constexpr char kCaptionWarning[] = "Попередження";
inline constexpr char kCaptionError[] = "Помилка";
inline constexpr char kCaptionInformation[] = "Інформація";
inline constexpr char kCaptionConfirmation[] = "Підтвердження";
inline constexpr char kSure[] = "Ви впевнені?";
inline constexpr char kYes[] = "Так";
inline constexpr char kNo[] = "Ні";
inline constexpr char kOk[] = "OK";
// Message boxes break lines with LF CR.
inline constexpr char kBoxBreak[] = "\n\r";
inline constexpr char kExitQuestion[] = "Вихід з програми";

// --- configuration file ---
inline constexpr char kFileNotFound[] = "Файл не знайдено";
inline constexpr char kPrtset[] = "prtset";

// --- connection group ---
inline constexpr char kConnGroup[] = "Параметри з'єднання";
inline constexpr char kConnect[] = "Підключити";
inline constexpr char kDisconnect[] = "Відключити";
// The same word stands in kPageSave, kMsgSave and kTraceSave. With four constants, the wording for
// one place can change without touching the others.
inline constexpr char kSaveSettings[] = "Зберегти";
inline constexpr char kSaveSettingsHint[] = "Зберегти налаштування";
inline constexpr char kDetails[] = "Деталі";
inline constexpr char kModelLabel[] = "Модель ЕККА";
inline constexpr char kInterfaceLabel[] = "Інтерфейс";
inline constexpr char kInterfaceRow[] = "COM-порт";
inline constexpr char kPortListHint[] = "Список Com-портів  в ПК ";
// Tells the user that the COM number is written when the settings are saved, not before. The
// section name [Ports] is spelled out here, so renaming the section means editing this text as
// well.
inline constexpr char kPortProposed[] =
    "Номер COM буде записано в розділ [Ports] при збереженні налаштувань";
inline constexpr char kRefreshHint[] = "Оновити список доступних COM портів";
// Cyrillic letters take two bytes each in UTF-8 and one in cp1251: this word is 8 bytes here, 9
// with the terminator, but 4 after conversion. Take lengths for the link after converting, never
// from sizeof.
inline constexpr char kPortLabel[] = "Порт";
inline constexpr char kBaudLabel[] = "Швидкість";
inline constexpr char kParityLabel[] = "Парність";
inline constexpr char kByteSizeLabel[] = "Біти даних";
inline constexpr char kStopBitsLabel[] = "Стоп-біти";
inline constexpr char kFlowControl[] = "Flow Control";
inline constexpr char kOutputState[] = "Output State";
inline constexpr char kRtsCts[] = "RTS/CTS";
inline constexpr char kXonXoff[] = "XON/XOFF";
inline constexpr char kDtr[] = "DTR";
inline constexpr char kRts[] = "RTS";
inline constexpr char kSettingsSaved[] = "параметри порту збережені";
inline constexpr char kAlreadyOpen[] = "Вже відкритий";
// This text and the next two begin in lower case, so they read as the end of a message that has
// already named the port, unlike kPortListUpdated, which is a full sentence.
inline constexpr char kPortClosed[] = "закритий";
inline constexpr char kPortBusy[] = "зайнятий";
inline constexpr char kPortNotOpen[] = "не відкрито";
inline constexpr char kPortListUpdated[] = "Список COM-портів оновлено";
inline constexpr char kNoPortChosen[] = "COM-порт не вибрано";
// This text, kNotChosen, kUnknownModel and kModelNotServed tell apart four outcomes: nothing
// identified, nothing chosen, a model that is not known, and a model that is not supported.
// Merging them would hide from the user which step failed.
inline constexpr char kNotIdentified[] = "ЕККА не ідентифіковано";
inline constexpr char kNotChosen[] = "ЕККА не вибрано";
inline constexpr char kUnknownModel[] = "Unknown model of cash register";
inline constexpr char kConnected[] = "Підключено";
inline constexpr char kModelNotServed[] = "Дана модель не підтримується";

// --- page buttons ---
inline constexpr char kPageGet[] = "Отримати";
// Get and Send speak of the register, Save and Load below of a profile. The hints carry that
// difference, since the short captions alone don't say where the data goes.
inline constexpr char kPageGetHint[] = "Отримати дані з ЕККА";
inline constexpr char kPageSend[] = "Відправити";
inline constexpr char kPageSendHint[] = "Надіслати до ЕККА";
inline constexpr char kPageSave[] = "Зберегти";
inline constexpr char kPageSaveHint[] = "Зберегти профіль";
inline constexpr char kPageLoad[] = "Завантажити";
inline constexpr char kPageLoadHint[] = "Завантажити профіль";
inline constexpr char kPageSelect[] = "Вибрати/Скасувати";
// The blocks meant here are the ones with a selection box in their caption, as BlockFrame builds
// them.
inline constexpr char kPageSelectHint[] = "Вибрати блоки / Скасувати вибір";
inline constexpr char kPageCompare[] = "Порівняти";
inline constexpr char kPageCompareHint[] = "Порівняти завантажений профіль з даними ЕККА";
// Ends in a blank so that the number can follow directly: with 3 differences the line reads
// "Відмінностей від профілю: 3".
inline constexpr char kCompareCount[] = "Відмінностей від профілю: ";
inline constexpr char kCompareInEcr[] = "В ЕККА: ";
// This and the next two put a control's state into words after kCompareInEcr: ticked, not ticked,
// or no entry chosen. A ticked box gives "В ЕККА: позначено".
inline constexpr char kCompareChecked[] = "позначено";
inline constexpr char kCompareUnchecked[] = "не позначено";
inline constexpr char kCompareNone[] = "не вибрано";

// --- identification block ---
inline constexpr char kInfoGroup[] = "Інформація по ЕККА";
inline constexpr char kInfoModel[] = "Модель";
inline constexpr char kInfoSoftVersion[] = "Версія ПО";
inline constexpr char kInfoSerNum[] = "Серійний номер";
inline constexpr char kInfoManufactDate[] = "Дата виробництва";
inline constexpr char kInfoMbsernum[] = "Серійний номер плати";
inline constexpr char kInfoFiscDate[] = "Дата фіскалізації";
inline constexpr char kInfoFiscNumber[] = "Фіскальний номер";
inline constexpr char kInfoDevNum[] = "Номер пристрою";
inline constexpr char kInfoCurDate[] = "Поточна дата";
inline constexpr char kInfoCurTime[] = "Поточний час";
inline constexpr char kInfoLastZDate[] = "Дата останнього Z-звіту";
inline constexpr char kInfoNumOfZRep[] = "Кількість Z-звітів";
inline constexpr char kInfoNumTaxRateChg[] = "Кількість змін ставок ПДВ";
inline constexpr char kInfoNumResets[] = "Кількість скидань пам'яті";
inline constexpr char kInfoSrvDate[] = "Дата сервісного обслуговування";

// --- blocked state ---
inline constexpr char kBlocked[] = "Заблоковано";
// Separate from kBlocked, so the word can stand alone or lead on to a reason. Neither piece holds
// a blank: joined directly with k72Hours they give "Заблоковано:72 години".
inline constexpr char kBlockedColon[] = ":";
inline constexpr char k72Hours[] = "72 години";
inline constexpr char kPersonalization[] = "Персоналізація";
// Carries its own leading blank, so appending it to k72Hours gives "72 години !".
inline constexpr char kExclaim[] = " !";

// --- status block ---
inline constexpr char kStatusBlock[] = "     Статус";
inline constexpr char kCurrentShift[] = "Поточна зміна";
inline constexpr char kClosedShifts[] = "Закриті зміни";
inline constexpr char kShiftOpnHint[] = "Стан зміни - відкрита/закрита";
inline constexpr char kShiftNum[] = "Номер";
// The number, like the start date and time below, has a meaning only while a shift is open, and
// the hints say so because the fields themselves can't.
inline constexpr char kShiftNumHint[] = "Якщо зміна відкрита - номер зміни";
inline constexpr char kShiftStart[] = "Початок";
inline constexpr char kStrtDateHint[] = "Якщо зміна відкрита - дата початку зміни";
inline constexpr char kStrtTimeHint[] = "Якщо зміна відкрита - час початку зміни";
inline constexpr char kShiftLength[] = "Тривалість";
inline constexpr char kShiftLengthHint[] = "Тривалість відкритої зміни";
inline constexpr char kRcptSts[] = "Стан чеку";
// Legend for a state shown as a bare number: 0 closed, 1 open for sale, 2 payment only, 3 refund
// receipt. The codes are typed into the text, so a change of their meaning has to be repeated here
// by hand.
inline constexpr char kRcptStsHint[] =
    "0-закритий; 1 - відкритий для продажу; 2-тільки для оплати; 3 - чек для повернення";
inline constexpr char kLastClRcpt[] = "Останній чек N";
inline constexpr char kCashrN[] = "Зареєстрований касир N";
// Zero is not a cashier's number but the mark for nobody being registered.
inline constexpr char kCashrNHint[] = "Якщо 0 - касир не зареєстрований";
inline constexpr char kZ1Date[] = "Перший Z-звіт";
inline constexpr char kLastZRep[] = "Останній Z-звіт N";
inline constexpr char kLstRcpPreShift[] = "Останній чек попередньої зміни N";
inline constexpr char kZRepBalance[] = "Залишок фіскальних звітів";
// The busy indicator while the window waits for the register.
inline constexpr char kBusyExchange[] = "Обмін з ЕККА";
inline constexpr char kBusyConnect[] = "Підключення";
// The hours are part of the text here and in kShift24. Changing a limit in code doesn't change
// what the user reads, so both have to be edited together.
inline constexpr char kShift23[] = "Зміна> 23 годин";
inline constexpr char kShift24[] = "Зміна> 24 годин";
inline constexpr char kIfTicked[] = "якщо прапорець встановлений";
inline constexpr char kReport[] = "Звіт";
// Differs from kHasDataGroup only in the case of its first letter: this one fits inside a line,
// the other starts one.
inline constexpr char kHasData[] = "є дані";
inline constexpr char kHasDataGroup[] = "Є дані";

// --- messages page ---
inline constexpr char kMsgSave[] = "Зберегти";
inline constexpr char kMsgSaveHint[] = "Зберегти повідомлення в файл";
inline constexpr char kMsgClear[] = "Очистити";
inline constexpr char kMsgClearHint[] = "Очистити повідомлення";
inline constexpr char kMsgEnable[] = "Повідомлення дозволити/заборонити ";
inline constexpr char kMsgEnableHint[] = "Якщо відмічено, повідомлення дозволені";
// A bare name without a directory. Opened as it stands, it lands in the process's current
// directory, so the place of the file moves whenever that directory changes.
inline constexpr char kLogFile[] = "Messages.log";
inline constexpr char kLogSaved[] = "Збережено";
inline constexpr char kLogCleared[] = "Очищено";
inline constexpr char kFileSaved[] = "Файл збережений";
inline constexpr char kConsoleGroup[] = "Інтерактивний режим ";
inline constexpr char kConsoleGroupHint[] = "Додаткові можливості роботи з ЕККА";
// Shows the form of a console command: a name followed by its arguments, each part closed by a
// semicolon, the last one too.
inline constexpr char kConsoleInitial[] = "read_table;3;10;";
inline constexpr char kDoIt[] = "DoIt";
inline constexpr char kDoItHint[] = "Виконати введену команду";
inline constexpr char kInfoErr[] = "InfoErr";
inline constexpr char kInfoErrHint[] = "Error information";
// A search for an all-Latin "Clr" doesn't match this string, and it takes four bytes before the
// terminator, not three.
inline constexpr char kClr[] = "Сlr";  // its first letter is the Cyrillic С
inline constexpr char kClrHint[] = "Очистити поле виводу";
inline constexpr char kGetLastError[] = "Get_last_error";
inline constexpr char kTestMode[] = "Тестовий режим";
inline constexpr char kTestModeOff[] = "вимкнений";

// --- wire trace (test mode) ---
inline constexpr char kTraceGroup[] = "Обмін з ЕККА (трасування)";
// Explains the notation of the trace lines: > for frames to the register, < for packets from it,
// then milliseconds since the start and the bytes in hex. If the line format changes, this hint
// has to change with it.
inline constexpr char kTraceGroupHint[] =
    "Кадри до ЕККА (>) і пакети від ЕККА (<): мілісекунди від запуску, байти в hex";
inline constexpr char kTraceSave[] = "Зберегти";
// Repeats the file name that kTraceFile holds. The two are not linked, so renaming the file takes
// an edit in both places.
inline constexpr char kTraceSaveHint[] = "Зберегти трасування в файл Trace.log";
inline constexpr char kTraceClear[] = "Очистити";
inline constexpr char kTraceClearHint[] = "Очистити трасування";
inline constexpr char kTraceFile[] = "Trace.log";
// Warns that the trace no longer reaches back to its beginning, so a reader doesn't take the first
// line shown for the start of the exchange.
inline constexpr char kTraceDropped[] = "Найстаріші рядки трасування відкинуто";

// --- About box ---
inline constexpr char kAboutCaption[] = "Про програму";
inline constexpr char kAboutSubtitle[] = "Програмування та зчитування ЕККА";
inline constexpr char kAboutVersionDesign[] = "Версія 0.0.0.0";
inline constexpr char kAboutYear[] = "2013";
// The blanks in this string, kAboutV and kAboutEcrType separate the label from what is joined to
// it: "ecr_type " followed by 5 gives "ecr_type 5".
inline constexpr char kAboutVersion[] = "version ";
inline constexpr char kAboutV[] = " v";
inline constexpr char kAboutEcrType[] = "ecr_type ";
inline constexpr char kMakerLine[] = "Розробники K720";
inline constexpr char kMakerUrl[] = "https://k720.example.org";

// --- working directory ---
inline constexpr char kCurrentDir[] = "Поточний каталог";
inline constexpr char kDirCaption[] = "Вибір каталога";
inline constexpr char kDirFolders[] = "Папки : ";
inline constexpr char kDirChoose[] = "Вибрати";
inline constexpr char kDirCancel[] = "Відміна";

}  // namespace k720::app::txt
