#include "link/daily_record.h"

#include "link/args.h"
#include "link/models.h"

namespace k720 {

size_t DailyRecordSize(int model_type) {
  if (IsShortFamily(model_type)) return 264;
  if (IsLongFamily(model_type)) return 312;
  return 0;
}

std::string DailyRecordLine(std::string_view r, int model_type, bool with_extras) {
  using namespace args;
  const bool is_long = IsLongFamily(model_type);
  const int totals = is_long ? 36 : 30;
  std::string line =
      std::to_string(GetI32(r, 0)) + ";" + FormatDate(GetU8(r, 4), GetU8(r, 5), GetU16(r, 6)) + ";";
  for (int k = 0; k < totals; ++k) line += Money(GetI64(r, 8 + 8 * k)) + ";";
  const size_t counts = 8 + 8 * totals;  // 248 or 296
  line += std::to_string(GetI32(r, counts)) + ";" + std::to_string(GetI32(r, counts + 4)) + ";";
  const bool extras =
      is_long || (with_extras && (model_type == 2 || (model_type >= 4 && model_type <= 6)));
  if (extras) {
    const size_t at = counts + 8;  // 256 or 304
    line += std::to_string(GetU8(r, at)) + ";" + std::to_string(GetU8(r, at + 1)) + ";" +
            PackedTimeText(GetU16(r, at + 2)) + ";";
  }
  return line;
}

}  // namespace k720
