// The one-line form of a fiscal-memory daily report, per model family.
#include "link/daily_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/text.h"
#include "support/bytes.h"

namespace k720 {
namespace {

using test::Le;

// Record 12 of 05.03.2013: total k is k*100+1 hundredths, total 1 negative.
std::string Record(size_t size, int totals) {
  // Eight bytes of number and date, 8 per total, 8 for the two signed counts and 4 for the tail
  // make 260 bytes with 30 totals and 308 with 36.
  std::string r = Le(12, 4) + "\x05\x03" + Le(2013, 2);
  for (int k = 0; k < totals; ++k) r += Le(k == 1 ? -250 : k * 100 + 1, 8);
  r += Le(40, 4) + Le(-2, 4);
  // 23:29:58 is 84598 seconds, too many for 16 bits; halved, 42299 fits.
  r += "\x09\xFF" + Le((23 * 3600 + 29 * 60 + 58) / 2, 2);  // 23:29:58 in 2-second units
  // Zeros fill the last four bytes, up to 264 or 312.
  r.resize(size, '\0');
  return r;
}

TEST(DailyRecord, Sizes) {
  EXPECT_EQ(link::DailyRecordSize(0), 0u);
  EXPECT_EQ(link::DailyRecordSize(1), 264u);
  EXPECT_EQ(link::DailyRecordSize(6), 264u);
  EXPECT_EQ(link::DailyRecordSize(7), 312u);
  EXPECT_EQ(link::DailyRecordSize(11), 312u);
  EXPECT_EQ(link::DailyRecordSize(12), 0u);
}

TEST(DailyRecord, LineFormPerModel) {
  struct Case {
    int model;
    bool extras;
    size_t fields;
    bool tail;  // the two bytes and the time close the line
  };
  // The flag decides the tail for model 2 only: 1 and 3 lack it even with the flag set, and 10
  // keeps it with the flag clear.
  const Case cases[] = {
      {1, true, 34, false}, {3, true, 34, false},  {2, true, 37, true}, {4, true, 37, true},
      {6, true, 37, true},  {2, false, 34, false}, {7, true, 43, true}, {10, false, 43, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const bool is_long = c.model >= 7;
    std::string line = link::DailyRecordLine(
        Record(link::DailyRecordSize(c.model), is_long ? 36 : 30), c.model, c.extras);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), ';');
    std::vector<std::string> f = base::SplitFields(";", line);
    ASSERT_EQ(f.size(), c.fields);
    EXPECT_EQ(f[0], "12");
    EXPECT_EQ(f[1], "05.03.2013");
    EXPECT_EQ(f[2], "0.01");
    EXPECT_EQ(f[3], "-2.50");
    EXPECT_EQ(f[4], "2.01");
    // Number and date, then 30 or 36 totals, put the first count at index 32 or 38. The field
    // before it is the last total: k = 29 gives 2901, printed as 29.01.
    size_t counts = is_long ? 38 : 32;
    EXPECT_EQ(f[counts - 1], is_long ? "35.01" : "29.01");
    EXPECT_EQ(f[counts], "40");
    EXPECT_EQ(f[counts + 1], "-2");
    if (c.tail) {
      EXPECT_EQ(f[counts + 2], "9");
      EXPECT_EQ(f[counts + 3], "255");
      EXPECT_EQ(f[counts + 4], "23:29:58");
    }
  }
}

TEST(DailyRecord, ShortRecordReadsZerosBeyondItsEnd) {
  // Only the number is present, so the date and the totals come from missing bytes and must print
  // as zeros.
  std::string line = link::DailyRecordLine(Le(5, 4), 1);
  EXPECT_EQ(line.substr(0, 19), "5;00.00.0;0.00;0.00");
}

}  // namespace
}  // namespace k720
