#pragma once
// The number checks of the report commands and the day numbers of the
// fiscal-memory reports. Free of Qt, so that they are tested alone.
#include <cstdint>
#include <optional>
#include <string>

namespace k720::reports {

// "32-bit": the trimmed text is a signed 32-bit integer (an optional sign,
// then digits only).
std::optional<int32_t> ParseReportInt32(const std::string& text);
// "below 1000000": a 32-bit integer less than 1000000; an empty text is 0.
std::optional<int32_t> ParseBelowMillion(const std::string& text);
// A byte: 0 .. 255.
std::optional<uint8_t> ParseReportByte(const std::string& text);

// The day number of a fiscal-report date, (day - 1) + 31 (month - 1) +
// 372 (year - 2000); nullopt for a date before 1 January 2000 (which would
// give a negative number) or one whose number exceeds 65535.
std::optional<int> FiscalDayNumber(int year, int month, int day);

// The registered cashier of the status block's text: 1..8, else 0 (an empty
// field, " -", a number out of range).
int RegisteredCashier(const std::string& text);

}  // namespace k720::reports
