#pragma once
// The profile layer's own texts, in one table. Written in UTF-8 here, handed
// out in cp1251 like every text that reaches Feedback, in the user's language.
#include <string>

namespace k720::profiles {

enum class ProfileText {
  // The operations' log lines.
  kBoardSerial,  // "Серійний номер плати"
  kEmpty,        // "порожній"
  kSaved,        // "Профіль збережений"
  kLoaded,       // "Профіль завантажений"
  kForPage,      // "для сторінки"
  kNoData,       // "Немає збережених даних"
  kFile,         // "Файл"
  kExists,       // "існує"
  kNotFound,     // "Файл не знайдено"
  kError,        // "Помилка"
  kCopying,      // "Копіювання"
  kRenamed,      // "Файл перейменований"
  kRenameError,  // "Error File  rename goods.cds goods.old"
  // Page captions where no window shows one.
  kCaptionA,
  kCaptionB,
  kCaptionC,
  kCaptionD,
  kCaptionE,
  // The window's open dialog, hints and menu items.
  kOpenFilter,
  kOpenTitle,
  kHintLoadReceipt,
  kHintSaveGoods,
  kHintLoadGoods,
  kMenuSaveGoods,
  kMenuLoadGoods,
  // Messages of our own.
  kBadSerial,       // a board serial that cannot name a file
  kArchiveRefused,  // an archive with a hostile entry
  kWhyFolder,
  kWhyDotDot,
  kWhyDrive,
  kWhyAbsolute,
  kWhyLink,
  kWhyNoName,
  kWhyControl,
  kWhyTwice,
  kArchiveUnreadable,  // not a ZIP archive, or damaged
  kEntryUnreadable,
  kEntryTooLarge,
  kArchiveNotWritten,
  kNotSaved,   // "профіль не збережено"
  kNotLoaded,  // "профіль не завантажено"
  kLine,       // "рядок"
  kTooFewLines,
  kNotNumber,
  kOutOfRange,
  kNotDate,
  kNotTime,
  kNotCp1251,
  kLineBreak,
  kBadEncoding,
  kGoodsNotReplaced,
  kCount
};

// The text in cp1251, in the user's language (base/ui_text.h).
const std::string& ProfileString(ProfileText id);

}  // namespace k720::profiles
