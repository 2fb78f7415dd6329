#pragma once
// Texts of the identification and status reads (UTF-8; the reads hand them out
// in cp1251). The window shows them too; its captions for the same blocks stay
// in its own table.

namespace k720::settings::ecr_txt {

// Suffixes of the identification's error lines.
inline constexpr char kError[] = "Помилка";
inline constexpr char kSufModel[] = " (Model)";
inline constexpr char kSufDateTime[] = " (Date;time)";
inline constexpr char kSufServiceDate[] = " (Service date)";
inline constexpr char kSufSerial[] = " (Serial number)";
inline constexpr char kSufBoard[] = "(Board number)";
inline constexpr char kSufFmTable[] = "( fm_table;1;1;)";
inline constexpr char kSufLastZ[] = " (Last z report)";
inline constexpr char kSufSoftVersion[] = " (SoftVersion)";
inline constexpr char kLenZero[] = "len = 0 # ";
inline constexpr char kLenZeroEnd[] = " #";
inline constexpr char kEmptyDate[] = "01.01.2000";
inline constexpr char kPlaceholder[] = " - ";
inline constexpr char kDash[] = "-";
inline constexpr char kSpaceDash[] = " -";

// Blocked state.
inline constexpr char k72HoursHint[] =
    "ЕККА заблоковано: пройшло 72 години з моменту останнього сеансу зв'язку з сервером";
inline constexpr char kPersonalizationHint[] = "ЕККА заблоковано: відсутня персоналізація";

// Status block.
inline constexpr char kShiftOpen[] = "Відкрита";
inline constexpr char kShiftClosed[] = "Закрита";
inline constexpr char kRcptClosed[] = "Закритий";
inline constexpr char kRcptSale[] = "Продаж";
inline constexpr char kRcptPayment[] = "Оплата";
inline constexpr char kRcptRefund[] = "Повернення";
inline constexpr char kRcptUnknown[] = "???";
inline constexpr char kDataError[] = "Помилка в даних";
inline constexpr char kTimeDataError[] = "2 304 ?";
inline constexpr char kStatusBegin[] = " (B) get_status;";
inline constexpr char kStatusEnd[] = " (E) get_status;";

}  // namespace k720::settings::ecr_txt
