// The model selector's rows and what each model type sets in the window.
#include "settings/model_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace k720::test {
namespace {

struct RowCase {
  int row;
  const char* text;
  int type;
  int icon;
};

class SelectorRows : public ::testing::TestWithParam<RowCase> {};

// The configuration file keeps the text; a row found by it, or by its type,
// is the same row.
TEST_P(SelectorRows, TextTypeAndIconFindTheSameRow) {
  const RowCase& c = GetParam();
  const settings::SelectorRow* r = settings::SelectorRowAt(c.row);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->text, c.text);
  EXPECT_EQ(r->type, c.type);
  EXPECT_EQ(r->icon, c.icon);
  EXPECT_EQ(settings::SelectorRowByText(c.text), c.row);
  EXPECT_EQ(settings::SelectorRowOfType(c.type), c.row);
}

INSTANTIATE_TEST_SUITE_P(AllRows, SelectorRows,
                         ::testing::Values(RowCase{0, "ORBI-K 720LX  7201-1", 1, 1},
                                           RowCase{1, "ORBI-K 720LX  7201-2", 2, 1},
                                           RowCase{2, "ORBI-K53      5301-1", 4, 2},
                                           RowCase{3, "ORBI-K63      6301-1", 5, 3},
                                           RowCase{4, "ORBI-K 720LX  7201-3", 6, 1},
                                           RowCase{5, "ORBI-PR56.01  5601P1", 7, 5},
                                           RowCase{6, "ORBI-PR83.01  8301P1", 8, 6},
                                           RowCase{7, "ORBI-K 720LX  7201-4", 9, 1},
                                           RowCase{8, "ORBI-K53.01   5301-2", 10, 2},
                                           RowCase{9, "ORBI-K63.01   6301-2", 11, 3}));

TEST(SelectorRows, NoRowOutsideTheTableOrForANearText) {
  EXPECT_EQ(settings::kSelectorRowCount, 10);
  for (int row : {-1, 10, 11}) EXPECT_EQ(settings::SelectorRowAt(row), nullptr) << row;
  // Blanks count: the text is matched exactly, as the configuration file keeps it.
  for (const char* text :
       {"ORBI-K53 5301-1", "ORBI-K53      5301-1 ", "orbi-k53      5301-1", "", "Error (ini)"})
    EXPECT_EQ(settings::SelectorRowByText(text), -1) << text;
  // Type 3 is in the model table but has no row; 0 is no model.
  for (int type : {0, 3, 12, -1}) EXPECT_EQ(settings::SelectorRowOfType(type), -1) << type;
}

struct SettingsCase {
  int type;
  bool on_connect;
  settings::ModelSettings want;
  int picture;
};

class ModelSettingsOfType : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ModelSettingsOfType, CashiersGoodsTaxRowAndPicture) {
  const SettingsCase& c = GetParam();
  const settings::ModelSettings got = settings::ModelSettingsFor(c.type, c.on_connect);
  EXPECT_EQ(got.cashier_rows, c.want.cashier_rows);
  EXPECT_EQ(got.cashier_limit, c.want.cashier_limit);
  EXPECT_EQ(got.max_goods, c.want.max_goods);
  EXPECT_EQ(got.sixth_tax_row, c.want.sixth_tax_row);
  EXPECT_EQ(settings::FamilyPicture(c.type), c.picture);
}

// No model: one empty cashier row; a connect leaves the cashier limit and the
// sixth tax row as they are, a selection sets the limit to 8.
INSTANTIATE_TEST_SUITE_P(
    EveryType, ModelSettingsOfType,
    ::testing::Values(
        SettingsCase{0, true, {2, 0, 5120, -1}, 0}, SettingsCase{0, false, {2, 8, 5120, -1}, 0},
        SettingsCase{1, true, {9, 8, 5120, 0}, 1}, SettingsCase{2, false, {9, 8, 5120, 0}, 1},
        SettingsCase{3, true, {9, 8, 5120, 0}, 0}, SettingsCase{4, true, {9, 8, 5120, 0}, 2},
        SettingsCase{5, true, {9, 8, 5120, 0}, 3}, SettingsCase{6, true, {9, 8, 5120, 0}, 1},
        SettingsCase{7, true, {33, 32, 16384, 1}, 4}, SettingsCase{8, false, {33, 32, 16384, 1}, 5},
        SettingsCase{9, true, {9, 8, 8192, 1}, 1}, SettingsCase{10, true, {9, 8, 12288, 1}, 2},
        SettingsCase{11, false, {9, 8, 12288, 1}, 3}));

}  // namespace
}  // namespace k720::test
