// The model table, row by row, against the facts written out here once more.
#include "link/model_traits.h"

#include <gtest/gtest.h>

#include <string>

#include "link/frame.h"

namespace k720 {
namespace {

// One row of expected facts. The rows in kRows fill it by position, so a field added, removed or
// moved here must be matched in each row, and neighbouring ints that swap places would still
// compile.
struct Expected {
  int type;
  link::FrameFamily family;
  // These differ for types 9 to 11, which read ordinary replies with the plain receiver and
  // transfers with the buffered one.
  link::ReceiverKind receiver, transfer_receiver;
  bool answers_at_once;
  // The port verdict and the window verdict are independent: types 4 and 5 are refused at port
  // opening yet still have a served window.
  link::ModelVerdict open_port;
  link::WindowVerdict window;
  // Cashiers and cashier numbers are separate limits: types 9 to 11 have 8 cashiers but 32
  // numbers, and row zero has 0 and 8.
  int max_goods, cashiers, cashier_numbers, tax_groups;
  bool extended_status;
  link::StatusCashier cashier;
  int comment_flags;
  size_t daily_record;
  // Stands for three traits that go together: the extra status fields, the personalization table
  // and the link-line daily extras. It is true for types 2, 4, 5 and 6.
  bool fm_extras;
  int picture;
};

constexpr auto S = link::FrameFamily::kShort;
constexpr auto L = link::FrameFamily::kLong;
constexpr auto P = link::ReceiverKind::kPlain;
constexpr auto B = link::ReceiverKind::kBuffered;
constexpr auto A = link::ModelVerdict::kAccepted;
constexpr auto W = link::WindowVerdict::kServed;

// clang-format off
const Expected kRows[] = {
  {0, link::FrameFamily::kNone, link::ReceiverKind::kNone, link::ReceiverKind::kNone, false, link::ModelVerdict::kUnknown,
      link::WindowVerdict::kUnserved, 5120, 0, 8, 5, false, link::StatusCashier::kNone, 0, 0, false, 0},
  {1, S, P, P, false, A, W, 5120, 8, 8, 5, false, link::StatusCashier::kLowNibble, 5, 264, false, 1},
  {2, S, P, P, false, A, W, 5120, 8, 8, 5, true, link::StatusCashier::kByte29, 6, 264, true, 1},
  {3, S, P, P, false, link::ModelVerdict::kDisabled, link::WindowVerdict::kDisconnects, 5120, 8, 8, 5, false,
      link::StatusCashier::kNone, 0, 264, false, 0},
  {4, S, P, P, false, link::ModelVerdict::kRefused, W, 5120, 8, 8, 5, true, link::StatusCashier::kByte29, 6, 264, true, 2},
  {5, S, P, P, false, link::ModelVerdict::kRefused, W, 5120, 8, 8, 5, true, link::StatusCashier::kByte29, 6, 264, true, 3},
  {6, S, P, P, false, A, W, 5120, 8, 8, 5, true, link::StatusCashier::kByte29, 6, 264, true, 1},
  {7, L, B, B, true, A, W, 16384, 32, 32, 6, true, link::StatusCashier::kByte29, 6, 312, false, 4},
  {8, L, B, B, true, A, W, 16384, 32, 32, 6, true, link::StatusCashier::kByte29, 6, 312, false, 5},
  {9, L, P, B, false, A, W, 8192, 8, 32, 6, true, link::StatusCashier::kByte29, 6, 312, false, 1},
  {10, L, P, B, false, A, W, 12288, 8, 32, 6, true, link::StatusCashier::kByte29, 6, 312, false, 2},
  {11, L, P, B, false, A, W, 12288, 8, 32, 6, true, link::StatusCashier::kByte29, 6, 312, false, 3},
};
// clang-format on

class ModelTable : public testing::TestWithParam<Expected> {};

// Facts that vary by model come from the row; the rest are derived below from the type number or
// the frame family, so a model that breaks such a pattern needs its own column in Expected.
TEST_P(ModelTable, RowHoldsTheModelsFacts) {
  const Expected& e = GetParam();
  const link::ModelTraits& t = link::TraitsOf(e.type);
  EXPECT_EQ(t.type, e.type);
  EXPECT_EQ(t.known(), e.type != 0);
  EXPECT_EQ(link::KnownModelType(e.type), e.type != 0);
  EXPECT_EQ(t.family, e.family);
  EXPECT_EQ(link::FamilyOf(e.type), e.family);
  EXPECT_EQ(t.receiver, e.receiver);
  EXPECT_EQ(t.transfer_receiver, e.transfer_receiver);
  EXPECT_EQ(t.answers_at_once, e.answers_at_once);
  // Only the registers that answer at once mark no data at byte 2 and name their files.
  EXPECT_EQ(t.no_data == link::NoDataMarker::kByte2Alone, e.answers_at_once);
  EXPECT_EQ(t.names_reply_file, e.answers_at_once);
  EXPECT_EQ(t.open_port, e.open_port);
  EXPECT_EQ(t.window, e.window);
  EXPECT_EQ(t.max_goods, e.max_goods);
  EXPECT_EQ(t.cashiers, e.cashiers);
  EXPECT_EQ(t.cashier_numbers, e.cashier_numbers);
  EXPECT_EQ(t.tax_groups, e.tax_groups);
  EXPECT_EQ(t.extended_status, e.extended_status);
  EXPECT_EQ(t.status_cashier, e.cashier);
  EXPECT_EQ(t.comment_flags, e.comment_flags);
  EXPECT_EQ(t.daily_record_size, e.daily_record);
  EXPECT_EQ(t.fm_status_extras, e.fm_extras);
  EXPECT_EQ(t.personalization_table, e.fm_extras);
  EXPECT_EQ(t.daily_extras == link::DailyExtras::kLinkLine, e.fm_extras);
  EXPECT_EQ(t.about_picture, e.picture);

  // Row zero has family kNone, so both flags are false for it. Checks written as a plain is_long
  // choice therefore expect the short-frame value there, while those on is_short expect false.
  const bool is_long = e.family == link::FrameFamily::kLong;
  const bool is_short = e.family == link::FrameFamily::kShort;
  EXPECT_EQ(t.status_argument, is_long);
  EXPECT_EQ(t.long_payment, is_long);
  // Type 3 is the single exception; row zero is expected to take payment too.
  EXPECT_EQ(t.takes_payment, e.type != 3);
  EXPECT_EQ(t.table18_rows, is_long ? 3 : 1);
  EXPECT_EQ(t.table19_wide, is_long);
  // Table and row go together: table 18 row 2 for long frames, table 19 row 1 for short ones, and
  // 0 with 0 for row zero.
  EXPECT_EQ(t.small_font.table, is_long ? 18 : is_short ? 19 : 0);
  EXPECT_EQ(t.small_font.row, is_long ? 2 : is_short ? 1 : 0);
  EXPECT_EQ(t.tax_input, is_long    ? link::TaxInput::kSplit
                         : is_short ? link::TaxInput::kGroups
                                    : link::TaxInput::kNone);
  EXPECT_EQ(t.serial_record_size, is_long ? 28u : 24u);
  // Both sizes follow from the groups: 12 + 6 * (4 + 20) + 4 = 160 for long frames and 12 + 5 * (4
  // + 16) + 4 = 116 otherwise. Group count, name size and record size have to change together.
  EXPECT_EQ(t.tax_record_size, is_long ? 160u : 116u);
  EXPECT_EQ(t.tax_name_size, is_long ? 20u : 16u);
  EXPECT_EQ(t.daily_totals, is_long ? 36 : 30);
  // Unlike the two checks after it, this one is true for row zero as well.
  EXPECT_EQ(t.reads_report_files, !is_long);
  EXPECT_EQ(t.fiscal_panel, is_short);
  EXPECT_EQ(t.executes_z10, is_short);
  // The goods base write and quantity changes: every model but 7 and 8.
  const bool goods_writes = e.type != 0 && e.type != 7 && e.type != 8;
  EXPECT_EQ(t.goods_base_write, goods_writes);
  EXPECT_EQ(t.goods_quantities, goods_writes);
  EXPECT_EQ(t.daily_list_in_grid, is_short);
  // A tax record holds its groups: 12 bytes of head, 4 + name bytes a group, a last int.
  EXPECT_EQ(t.tax_record_size, 12 + t.tax_groups * (4 + t.tax_name_size) + 4);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Expected>& i) {
                           // GoogleTest needs unique suffixes of letters, digits and underscores,
                           // so no type may appear twice in kRows.
                           return "type" + std::to_string(i.param.type);
                         });

TEST(ModelTableEdges, NumbersOutsideTheTableReadRowZero) {
  // One below the table, the first number past its last row, 11, and two far beyond it.
  for (int t : {-1, 12, 255, 1 << 20}) {
    EXPECT_EQ(link::TraitsOf(t).type, 0) << t;
    EXPECT_FALSE(link::KnownModelType(t)) << t;
    EXPECT_STREQ(link::ModelTableName(t), "") << t;
  }
}

// A name has to lead back to its own type whichever way the flag is set, so no name may be caught
// by another model's row. Zero, the type of the unknown row, means no match.
TEST(ModelTableEdges, NamesMatchTheirOwnRow) {
  for (int t = 1; t <= link::kModelCount; ++t) {
    EXPECT_EQ(link::MatchModel(link::TraitsOf(t).name, true), t) << t;
    EXPECT_EQ(link::MatchModel(link::TraitsOf(t).name, false), t) << t;
  }
  EXPECT_EQ(link::MatchModel("no such register", true), 0);
}

// The two layouts differ only in levies: kGroups has 4 rates and 4 levies, kSplit 4 and 5.
TEST(ModelTableEdges, SetTaxesLayouts) {
  EXPECT_EQ(link::VatRatesOf(link::TaxInput::kNone), 0);
  EXPECT_EQ(link::LeviesOf(link::TaxInput::kNone), 0);
  EXPECT_EQ(link::VatRatesOf(link::TaxInput::kGroups), 4);
  EXPECT_EQ(link::LeviesOf(link::TaxInput::kGroups), 4);
  EXPECT_EQ(link::VatRatesOf(link::TaxInput::kSplit), 4);
  EXPECT_EQ(link::LeviesOf(link::TaxInput::kSplit), 5);
}

}  // namespace
}  // namespace k720
