#pragma once
// The settings layer's own texts, in one table. Written in UTF-8 here, handed out
// in cp1251 like every text that reaches Feedback.
#include <string>

namespace k720::settings {

enum class SettingsText {
  // Status panel texts of the page operations.
  kDateTime,
  kSurDisc,
  kPayments,
  kCashiers,
  kCashiersAllowed,
  kDepartments,
  kVat,
  kPasswords,
  kHeader,
  kBottom,
  kOther,
  kComment,
  kDep,  // "Dep" + row, while the departments go out
  // Messages.
  kError,    // "Помилка", followed by a blank and the code
  kBadDate,  // the register's date does not parse
  kBadTime,
  kBadNumber,
  kShortReply,  // fewer fields than the block reads
  kTextRefused,
  kBadPercent,
  kBadDateToSend,
  kBadTimeToSend,
  // Names of the values a message talks about.
  kWhatDepartment,
  kWhatPayment,
  kWhatHeaderLine,
  kWhatBottomMessage,
  kWhatComment,
  kWhatSeniorPassword,
  kWhatAdminPassword,
  kWhatSurcharge,
  kWhatDiscount,
  kWhatFactor,
  kWhatDivider,
  kWhatInterval,
  kWhatLimit,
  kWhatVatRate,
  kWhatLevyRate,
  kWhatLevyName,
  kCount
};

// The text in cp1251, in the user's language (base/ui_text.h).
const std::string& SettingsString(SettingsText id);

}  // namespace k720::settings
