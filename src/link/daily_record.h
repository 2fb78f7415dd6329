#pragma once
// The fiscal memory's daily-report record and its one-line text form.
#include <cstddef>
#include <string>
#include <string_view>

namespace k720::link {

// Bytes of one daily-report record: 264 for types 1-6, 312 for types 7-11, 0 otherwise.
size_t DailyRecordSize(int model_type);

// One record as "number;dd.mm.yyyy;total;...;": types 1-6 carry 30 totals and the two
// receipt counts, types 7-11 36 totals, the two counts, two bytes and a time. The link's
// own line (with_extras) adds bytes 256, 257 and the time at 258 for types 2 and 4-6;
// the reports page lists records without them. A record shorter than the model's size
// reads as zeros beyond its end.
std::string DailyRecordLine(std::string_view record, int model_type, bool with_extras = true);

}  // namespace k720::link
