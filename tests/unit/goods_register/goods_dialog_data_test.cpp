// The range and write-goods dialogs as data, and the progress of a transfer
// as the window and the CLI show it.
#include <gtest/gtest.h>

#include "base/cp1251.h"
#include "goods/range_dialog_data.h"
#include "goods/transfer_progress.h"
#include "goods/write_dialog_data.h"

namespace k720 {
namespace {

// Modes are matched exactly, so "GDS" gets the plain look of an unknown mode. For the numeric
// modes the input is limited to six digits; a maximum length of 0 goes with the looks that are not
// restricted to digits.
TEST(RangeDialogData, ModesGiveTheirLook) {
  struct Case {
    const char* mode;
    bool options_row, digits_only;
    int max_length;
    const char* mode_after;
  };
  const Case cases[] = {{"gds", false, true, 6, "gds"},
                        {"x3p", false, true, 6, "x3p"},
                        {"z3", false, true, 6, "z3"},
                        {"x3", true, true, 6, ""},
                        {"", false, false, 0, ""},
                        {"GDS", false, false, 0, "GDS"},
                        {"shortdlt", false, false, 0, "shortdlt"}};
  for (const Case& c : cases) {
    goods::RangeDialogData d;
    d.RangeMode = c.mode;
    // Show has to run before the mode is checked, because it changes it: "x3" is used up and left
    // empty, while the other modes stay as they were.
    goods::RangeDialogData::Look look = d.Show();
    EXPECT_EQ(look.options_row, c.options_row) << c.mode;
    EXPECT_EQ(look.digits_only, c.digits_only) << c.mode;
    EXPECT_EQ(look.max_length, c.max_length) << c.mode;
    EXPECT_EQ(d.RangeMode, c.mode_after) << c.mode;
  }
}

// The options are coded as a sum in decimal text: name is 1, barcode 2 and quantity 4, so name
// with quantity gives "5" and all three give "7". The sum replaces whatever RangeMode held before.
TEST(RangeDialogData, ExecuteCodesTheOptionsAndCancelEmptiesTheRange) {
  const struct {
    bool name, barcode, qty;
    const char* mode;
  } cases[] = {{true, true, true, "7"},   {false, false, false, "0"}, {true, false, false, "1"},
               {false, true, false, "2"}, {false, false, true, "4"},  {true, false, true, "5"}};
  for (const auto& c : cases) {
    goods::RangeDialogData d;
    d.Execute("12", "345", c.name, c.barcode, c.qty);
    EXPECT_TRUE(d.DialogConfirmed);
    EXPECT_EQ(d.RangeFirst, "12");
    EXPECT_EQ(d.RangeLast, "345");
    EXPECT_EQ(d.RangeMode, c.mode);
  }
  goods::RangeDialogData d;
  // The fields are filled first so that the emptying by Cancel can be seen.
  d.RangeFirst = "1";
  d.RangeLast = "999999";
  d.RangeMode = "gds";
  d.Cancel();
  EXPECT_FALSE(d.DialogConfirmed);
  EXPECT_EQ(d.RangeFirst, "");
  EXPECT_EQ(d.RangeLast, "");
}

// An offset counts only when the first argument is true, which also turns WriteAddUpdate off; with
// false the offset is forced to 0. Offsets out of range are clamped to 0 or kMaxOffset, not
// refused.
TEST(WriteDialogData, ChoiceOffsetAndCaption) {
  goods::WriteDialogData d;
  d.PreparedCount = 300;
  EXPECT_EQ(d.Caption(), base::Utf8ToCp1251("Запис товарів в ЕККА. Кількість: 300"));
  d.Execute(true, 100);
  EXPECT_TRUE(d.DialogConfirmed);
  EXPECT_FALSE(d.WriteAddUpdate);
  EXPECT_EQ(d.WriteOffset, 100);
  d.Execute(false, 100);
  EXPECT_TRUE(d.WriteAddUpdate);
  EXPECT_EQ(d.WriteOffset, 0);
  d.Execute(true, -5);
  EXPECT_EQ(d.WriteOffset, 0);
  d.Execute(true, 5000000);
  EXPECT_EQ(d.WriteOffset, goods::WriteDialogData::kMaxOffset);
  d.Exit();
  EXPECT_FALSE(d.DialogConfirmed);
  // The last Execute had turned this flag off, so Exit does more than withdraw the confirmation:
  // it also puts the flag back to true.
  EXPECT_TRUE(d.WriteAddUpdate);
}

TEST(UploadClock, TimeLeftFromThePaceOfThisRun) {
  using namespace std::chrono;
  goods::UploadClock clock;
  // Times are handed to the clock as arguments, so the test fixes the pace exactly and needs no
  // waiting.
  const auto t0 = goods::UploadClock::Clock::time_point{} + hours(1);
  // A continued list: 300 of 1000 were answered before; 100 more took 10 s.
  clock.Start(1000, 300, t0);
  // The pace is (400 - 300) / 10 s = 10 records a second, so 600 left take 60 s. Counting the 300
  // earlier records as well would give 40 a second and a false 15 s.
  goods::TransferProgress p = clock.Packet(400, t0 + seconds(10));
  EXPECT_EQ(p.sent, 400);
  EXPECT_EQ(p.left, 600);
  EXPECT_DOUBLE_EQ(p.seconds_left, 60.0);
  EXPECT_EQ(goods::ProgressText(p), "400 / 1000, залишилось 600, 00:01:00");
  // Nothing of this run yet: unknown, not zero.
  EXPECT_LT(clock.Packet(300, t0).seconds_left, 0);
  // With nothing left the answer is exactly 0, whatever the pace was.
  EXPECT_EQ(clock.Packet(1000, t0 + seconds(70)).seconds_left, 0);
}

TEST(TransferProgressText, RangeReadCountsWhatArrived) {
  goods::TransferProgress p;
  // The kind selects the wording: this one reports records and bytes received, with no total and
  // no time left.
  p.kind = goods::TransferProgress::Kind::kRangeRead;
  p.records = 120;
  p.bytes = 8430;
  EXPECT_EQ(goods::ProgressText(p), "Отримано: 120 записів, 8430 байт");
}

}  // namespace
}  // namespace k720
