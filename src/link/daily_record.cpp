/*
 * Turns one binary daily-report record into a line of semicolon-ended fields, with the number of
 * totals and the tail set by the model's traits.
 */
#include "link/daily_record.h"

#include "link/args.h"
#include "link/model_traits.h"

namespace k720::link {

size_t DailyRecordSize(int model_type) {
  return TraitsOf(model_type).daily_record_size;
}

std::string DailyRecordLine(std::string_view r, int model_type, bool with_extras) {
  using namespace args;
  const ModelTraits& t = TraitsOf(model_type);
  const int totals = t.daily_totals;
  std::string line =
      std::to_string(GetI32(r, 0)) + ";" + FormatDate(GetU8(r, 4), GetU8(r, 5), GetU16(r, 6)) + ";";
  for (int k = 0; k < totals; ++k) line += Money(GetI64(r, 8 + 8 * k)) + ";";
  // The totals start at byte 8 and take 8 bytes each: 30 of them end at 248, 36 at 296.
  const size_t counts = 8 + 8 * totals;  // 248 or 296
  line += std::to_string(GetI32(r, counts)) + ";" + std::to_string(GetI32(r, counts + 4)) + ";";
  // kAlways ignores with_extras, while kLinkLine needs it to be true.
  const bool extras = t.daily_extras == DailyExtras::kAlways ||
                      (with_extras && t.daily_extras == DailyExtras::kLinkLine);
  if (extras) {
    const size_t at = counts + 8;  // 256 or 304
    line += std::to_string(GetU8(r, at)) + ";" + std::to_string(GetU8(r, at + 1)) + ";" +
            PackedTimeText(GetU16(r, at + 2)) + ";";
  }
  return line;
}

}  // namespace k720::link
