/*
 * Turns typed report parameters into checked numbers, with an empty optional, or 0 for the
 * cashier, as the refusal. ParseReportInt32 does the reading, and the other text checks narrow its
 * range.
 */
#include "reports/report_checks.h"

#include "base/text.h"

namespace k720::reports {

std::optional<int32_t> ParseReportInt32(const std::string& text) {
  const std::string t = base::Trim(text);
  size_t i = 0;
  bool minus = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) minus = t[i++] == '-';
  if (i == t.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    v = v * 10 + (t[i] - '0');
    // Stopping here keeps v far from 64-bit overflow however long the text is. 2147483648 itself
    // passes, since with a minus it is the lowest 32-bit value.
    if (v > 2147483648LL) return std::nullopt;
  }
  if (minus) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

std::optional<int32_t> ParseBelowMillion(const std::string& text) {
  if (base::Trim(text).empty()) return 0;
  std::optional<int32_t> v = ParseReportInt32(text);
  if (!v || *v >= 1000000) return std::nullopt;
  return v;
}

std::optional<uint8_t> ParseReportByte(const std::string& text) {
  std::optional<int32_t> v = ParseReportInt32(text);
  if (!v || *v < 0 || *v > 255) return std::nullopt;
  return static_cast<uint8_t>(*v);
}

std::optional<int> FiscalDayNumber(int year, int month, int day) {
  if (year < 2000 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  // Months count as 31 days, so 2 March 2001 gives 1 + 62 + 372 = 435.
  const int64_t n = (day - 1) + 31LL * (month - 1) + 372LL * (year - 2000);
  if (n > 65535) return std::nullopt;
  return static_cast<int>(n);
}

int RegisteredCashier(const std::string& text) {
  std::optional<int32_t> v = ParseReportInt32(text);
  return v && *v >= 1 && *v <= 8 ? *v : 0;
}

}  // namespace k720::reports
