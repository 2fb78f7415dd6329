/*
 * Exercises the commands a user gives on the goods table: connecting, sorting, filtering, marking,
 * clearing, copying and changing prices or other columns. Commands on active records touch only
 * the rows that pass the current filter, so tests set a filter, run a command and switch the
 * filter off to see what happened to the rest. Results are read from the table and from the
 * recording feedback, which collects log lines, errors and dialogs and answers questions with its
 * confirm value. A dialog is recorded as a number and a text in code page 1251; here 1 goes with
 * errors, 2 with notices and 3 with questions.
 */
#include "goods/goods_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "base/file_util.h"
#include "goods_fixture.h"

namespace k720::test {
namespace {

class GoodsDatabaseTest : public GoodsFixture {};

TEST_F(GoodsDatabaseTest, ConnectCreatesFromTemplatesAndSortsByCode) {
  // The directory has no goods.cds yet, so connecting copies both goods.cds and goodstmp.cds from
  // the template and starts with no records.
  ASSERT_TRUE(db.Connect());
  EXPECT_TRUE(Logged("Файл не знайдено Goods.cds"));
  EXPECT_TRUE(Logged("Copy goods.cds to " + dir.File("goods.cds")));
  EXPECT_TRUE(Logged("Copy goods.cds to " + dir.File("goodstmp.cds")));
  EXPECT_TRUE(Logged("0 записів в базі"));
  EXPECT_EQ(fb.checks.front(), std::make_pair(std::string("cbfltronoff"), false));
  // Inserted out of order on purpose, so that the sorted result can only come from the table's
  // order.
  for (int code : {30, 10, 20}) ASSERT_TRUE(db.table().Insert(MakeRow(code, "n", 1)));
  EXPECT_EQ(Codes(), (std::vector<int64_t>{10, 20, 30}));
  EXPECT_EQ(db.sort_field(), goods::GoodsField::Code);
  EXPECT_EQ(db.sort_direction(), "up");

  ASSERT_TRUE(db.table().SetFilter("Code > 10") == goods::FilterExpr::Status::kOk);
  // Drops the messages of the first connection; the comparison below expects exactly one text.
  fb.status.clear();
  EXPECT_TRUE(db.Connect());  // already connected: only the status text
  EXPECT_EQ(fb.Panel1(), std::vector<std::string>{base::Utf8ToCp1251("База даних вже підключена")});
  // A second Connect must not reopen the table, or the user's filter would be lost.
  EXPECT_TRUE(db.table().filter_on());
  EXPECT_EQ(Codes(), (std::vector<int64_t>{20, 30}));
}

TEST_F(GoodsDatabaseTest, MissingTemplatesAreLoggedAndConnectFails) {
  db.set_template_dir(dir.File("nowhere"));
  EXPECT_FALSE(db.Connect());
  EXPECT_TRUE(Logged("Помилка Copy goods.cds to " + dir.File("goods.cds")));
  EXPECT_FALSE(db.table().IsOpen());
}

TEST_F(GoodsDatabaseTest, TitleClicksToggleTheDirection) {
  ConnectWith({MakeRow(2, "b", 1), MakeRow(1, "a", 1), MakeRow(3, "c", 1)});
  // Connecting has already sorted by Code upwards, so the first click on that column turns the
  // order round.
  db.TitleClick(goods::GoodsField::Code);
  EXPECT_TRUE(Logged("Code. Z-A Index; 3 записів"));
  EXPECT_EQ(Codes(), (std::vector<int64_t>{3, 2, 1}));
  EXPECT_EQ(db.sort_direction(), "down");
  db.TitleClick(goods::GoodsField::Code);
  EXPECT_TRUE(Logged("Code. A-Z Index; 3 записів"));
  EXPECT_EQ(Codes(), (std::vector<int64_t>{1, 2, 3}));
  // The direction is shared by all columns: it was up after the last click, so a click on another
  // column also turns it to down instead of starting at up.
  db.TitleClick(goods::GoodsField::Name);
  EXPECT_EQ(db.sort_field(), goods::GoodsField::Name);
  EXPECT_EQ(db.sort_direction(), "down");
}

TEST_F(GoodsDatabaseTest, ClearAsksAndNoKeepsEverything) {
  ConnectWith({MakeRow(1, "a", 1), MakeRow(2, "b", 1)});
  fb.confirm = false;
  // A refused question counts as failure for the caller, and both rows stay.
  EXPECT_FALSE(db.Clear());
  EXPECT_EQ(db.table().Count(), 2);
  ASSERT_FALSE(fb.dialogs.empty());
  EXPECT_EQ(fb.dialogs.back(),
            std::make_pair(3, base::Utf8ToCp1251("Всі дані будуть видалені!\n\rВи впевнені?")));
  fb.confirm = true;
  EXPECT_TRUE(db.Clear());
  EXPECT_EQ(db.table().TotalCount(), 0);
  db.Disconnect();
  // The answer would still be yes, but with the table closed the last dialog is the error and not
  // the question.
  EXPECT_FALSE(db.Clear());
  EXPECT_EQ(fb.dialogs.back(), std::make_pair(1, base::Utf8ToCp1251("База даних не підключена")));
}

TEST_F(GoodsDatabaseTest, BinaryCopyHoldsTheFilteredRecordsAndImportReplacesTheTable) {
  ConnectWith({MakeRow(1, "a", 1), MakeRow(2, "b", 2), MakeRow(3, "c", 3)});
  ASSERT_TRUE(db.FilterSwitchOn("Price >= 2"));
  // The name is given without an extension and gets .cds. Only the rows with codes 2 and 3 pass
  // the filter and go into the copy.
  ASSERT_TRUE(db.SaveBinary("part"));
  EXPECT_EQ(db.current_file(), "part.cds");
  EXPECT_EQ(fb.dialogs.back(), std::make_pair(2, base::Utf8ToCp1251("Файл збережений: part.cds")));
  // An empty name falls back to Data.cds.
  ASSERT_TRUE(db.SaveBinary(""));
  EXPECT_TRUE(base::FileExists(dir.File("Data.cds")));

  db.FilterOff();
  // Makes the table differ from the copy: it holds codes 1 to 4 now, and the import has to leave
  // just 2 and 3.
  ASSERT_TRUE(db.table().Insert(MakeRow(4, "d", 4)));
  ASSERT_TRUE(db.ImportFromDbFile("part.cds"));
  EXPECT_TRUE(db.table().IsOpen());
  EXPECT_FALSE(db.table().filter_on());
  EXPECT_EQ(Codes(), (std::vector<int64_t>{2, 3}));

  // The import has to notice that this is no table before the present rows are given up, since
  // they must still be there afterwards.
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("bad.cds"), "not a table"));
  EXPECT_FALSE(db.ImportFromDbFile("bad.cds"));
  EXPECT_TRUE(db.table().IsOpen());
  EXPECT_EQ(Codes(), (std::vector<int64_t>{2, 3}));  // the table the user had
}

TEST_F(GoodsDatabaseTest, FilterSwitchMessages) {
  ConnectWith({MakeRow(1, "a", 1, 1, 1), MakeRow(2, "b", 1, 1, 2), MakeRow(3, "c", 1, 1, 3)});
  // The log repeats the filter as typed, with its blanks.
  EXPECT_TRUE(db.FilterSwitchOn(" Tax  >= 2"));
  EXPECT_TRUE(Logged("Фільтр:  Tax  >= 2"));
  EXPECT_TRUE(Logged("2 записів"));
  // A refused expression does not leave the earlier filter in force: filtering is off afterwards.
  // The text has six characters, so its end is reported as position 7.
  EXPECT_FALSE(db.FilterSwitchOn("Tax >="));
  EXPECT_EQ(fb.dialogs.back(),
            std::make_pair(1, base::Utf8ToCp1251("Неправильні параметри \n\rпозиція 7: вираз "
                                                 "закінчується передчасно: очікується поле, число, "
                                                 "текст або дужка")));
  EXPECT_FALSE(db.table().filter_on());
  // Blanks alone count as an empty filter and get a message of their own.
  EXPECT_FALSE(db.FilterSwitchOn("   "));
  EXPECT_EQ(fb.dialogs.back(),
            std::make_pair(1, base::Utf8ToCp1251("Фільтр не може бути порожнім рядком")));
  db.FilterSwitchOff();
  EXPECT_EQ(db.table().Count(), 3);

  // Until an expression has been accepted the dialog proposes this example; afterwards it proposes
  // the accepted one.
  EXPECT_EQ(db.FilterDialogProposal(), "Code > 1000 and Qty< 10");
  EXPECT_TRUE(db.FilterDialogAccepted("Code = 3"));
  EXPECT_EQ(db.FilterDialogProposal(), "Code = 3");
  EXPECT_EQ(Codes(), (std::vector<int64_t>{3}));
  // The dialog's expression refused says why, as the switch does.
  EXPECT_FALSE(db.FilterDialogAccepted("Colour = 3"));
  EXPECT_EQ(
      fb.dialogs.back(),
      std::make_pair(1, base::Utf8ToCp1251("Неправильні параметри \n\rпозиція 1: невідома назва "
                                           "поля")));
  // Cancelling brings the built-in example back and forgets the accepted "Code = 3".
  db.FilterDialogCancelled();
  EXPECT_EQ(db.FilterDialogProposal(), "Code > 1000 and Qty< 10");
  db.FilterOff();
  EXPECT_EQ(fb.Panel1().back(), base::Utf8ToCp1251("Фільтр вимкнений"));
  EXPECT_EQ(db.table().Count(), 3);
}

TEST_F(GoodsDatabaseTest, DynamicSelectionKeepsEarlierMarks) {
  std::vector<goods::GoodsRow> rows;
  for (int i = 1; i <= 10; ++i) rows.push_back(MakeRow(i, "n", 1));
  rows[8].SetBool(goods::GoodsField::X, true);  // marked earlier through X
  ConnectWith(rows);
  const auto& ids = db.table().ActiveIds();
  // The ids come in the current order, by Code, so the first five belong to codes 1 to 5.
  std::vector<int64_t> marked(ids.begin(), ids.begin() + 5);
  // Sets X on the given rows and then filters by X. Marks already present are not removed, which
  // is why code 9 shows up beside the five.
  db.DynamicSelectionFilter(marked);
  EXPECT_EQ(Codes(), (std::vector<int64_t>{1, 2, 3, 4, 5, 9}));
  EXPECT_EQ(db.table().filter_text(), "x=true");
}

TEST_F(GoodsDatabaseTest, SelectionCommandsAndDeletingActiveRecords) {
  std::vector<goods::GoodsRow> rows;
  for (int i = 1; i <= 6; ++i) rows.push_back(MakeRow(i, "n", 1));
  rows[0].SetNull(goods::GoodsField::X);  // an empty X counts as false
  ConnectWith(rows);
  ASSERT_TRUE(db.FilterSwitchOn("Code <= 3"));
  // Only the three rows passing the filter are inverted. Row 1 goes from an empty X to true like
  // the other two, and rows 4 to 6 stay unmarked.
  ASSERT_TRUE(db.InvertSelection());
  db.FilterSwitchOff();
  ASSERT_TRUE(db.FilterSwitchOn("X"));
  EXPECT_EQ(Codes(), (std::vector<int64_t>{1, 2, 3}));
  // The filter in force is X itself, so the rows drop out of view as they lose their mark and the
  // count falls to 0.
  ASSERT_TRUE(db.UnselectAllActive());
  EXPECT_EQ(db.table().Count(), 0);
  db.FilterSwitchOff();
  ASSERT_TRUE(db.SelectAllActive());
  ASSERT_TRUE(db.FilterSwitchOn("Code > 4"));
  // All six rows are marked at this point, yet only 5 and 6 go: deletion follows the filter, not
  // the marks.
  ASSERT_TRUE(db.DeleteActiveRecords());
  EXPECT_TRUE(Logged("0 записів"));
  db.FilterSwitchOff();
  EXPECT_EQ(Codes(), (std::vector<int64_t>{1, 2, 3, 4}));
}

// One price command with the prices before it, the prices expected after it and its expected
// result. A false ok does not mean that nothing changed, since rows handled before the stop keep
// their new price.
struct PriceCase {
  const char* command;
  std::vector<double> before;
  std::vector<std::string> after;  // price texts afterwards
  bool ok;
};

// GoogleTest finds this by argument type and uses it to name the parameter in its output; without
// it the struct would be shown as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) {
  *os << '"' << c.command << '"';
}

class PriceCommandTest : public GoodsFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceCommandTest, ChangesPricesOfTheActiveRecords) {
  const PriceCase& c = GetParam();
  std::vector<goods::GoodsRow> rows;
  for (size_t i = 0; i < c.before.size(); ++i) {
    // Codes run from 1 in the order of before, so reading the table sorted by Code gives the
    // prices back in the same order.
    rows.push_back(MakeRow(static_cast<int64_t>(i + 1), "n", c.before[i]));
  }
  ConnectWith(rows);
  db.set_error_text([](int code) { return std::to_string(code) + "-bad"; });
  EXPECT_EQ(db.PriceCommand(c.command), c.ok) << c.command;
  std::vector<goods::GoodsRow> got;
  ASSERT_TRUE(db.table().ReadWindow(0, 100, got));
  std::vector<std::string> prices;
  // Compared as the text shown to the user, which avoids comparing doubles and also checks that
  // trailing zeros are dropped.
  for (const auto& r : got) prices.push_back(goods::FieldText(r, goods::GoodsField::Price));
  EXPECT_EQ(prices, c.after) << c.command;
}

// Results are rounded to hundredths, ties to even: 0.05 * 1.5 = 0.075 gives 0.08, 0.07 * 1.5 =
// 0.105 gives 0.1, and 0.05 / 2 = 0.025 gives 0.02. Dividing by 0 succeeds and changes nothing. A
// number alone sets the price; three decimals are refused. Rows go in order until one fails: "*2"
// stores 800000, stops because 1200000 is too large, and leaves the third price alone.
INSTANTIATE_TEST_SUITE_P(
    Table, PriceCommandTest,
    ::testing::Values(
        PriceCase{"*1.1", {10.0, 0.99}, {"11", "1.09"}, true},
        PriceCase{"* 1 . 5", {0.05, 0.07}, {"0.08", "0.1"}, true},  // blanks removed; half to even
        PriceCase{"/2", {10.0, 0.05, 0.07}, {"5", "0.02", "0.04"}, true},
        PriceCase{"/0", {10.0, 0.99}, {"10", "0.99"}, true},
        PriceCase{"/2", {10.0, 0.0, 8.0}, {"5", "0", "8"}, false},  // stops at the zero price
        PriceCase{"*", {10.0}, {"10"}, false}, PriceCase{"/", {10.0}, {"10"}, false},
        PriceCase{"*1.001", {10.0}, {"10"}, false}, PriceCase{"12.345", {10.0}, {"10"}, false},
        PriceCase{"19.99", {1.0, 2.0}, {"19.99", "19.99"}, true},
        PriceCase{"*100", {500000.0, 999999.0, 1.0}, {"500000", "999999", "1"}, false},
        PriceCase{"*2", {400000.0, 600000.0, 1.0}, {"800000", "600000", "1"}, false},
        PriceCase{"/21474836.48", {10.0}, {"10"}, false}, PriceCase{"", {10.0}, {"10"}, false}));

TEST_F(GoodsDatabaseTest, PriceErrorsGoToTheErrorWindow) {
  ConnectWith({MakeRow(1, "n", 10)});
  // Error texts come from this function, so the test can see which code was raised; "*" without a
  // number raises 302.
  db.set_error_text([](int code) { return std::to_string(code) + "-message"; });
  EXPECT_FALSE(db.PriceCommand("*"));
  EXPECT_EQ(fb.errors.back(), "302-message");
  fb.log.clear();
  EXPECT_TRUE(db.PriceCommand("*1.1"));
  EXPECT_TRUE(Logged("> mul: #*#1.1#"));
  // The factor is logged in thousandths: 1.1 appears as 1100.
  EXPECT_TRUE(Logged(" Mult res >  mul 1100 ?"));
}

// Another program holds the file's write lock: a price change that cannot be
// written says so and fails (it used to report success with nothing changed),
// and marks that cannot be written select nothing.
TEST_F(GoodsDatabaseTest, ChangesThatCannotBeWrittenFail) {
  ConnectWith({MakeRow(1, "n", 10), MakeRow(2, "n", 20)});
  // A copy, taken while the file is still free, so later changes in the table cannot affect it.
  const std::vector<int64_t> ids = db.table().ActiveIds();
  ASSERT_EQ(ids.size(), 2u);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.GoodsPath().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait until its first
  // write. Other connections can still read, so only the writes of db fail.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  fb.errors.clear();
  EXPECT_FALSE(db.PriceCommand("*2"));
  EXPECT_EQ(fb.errors.size(), 1u);
  // If the filter were switched on although the marks could not be stored, the user would see an
  // empty selection instead of an error.
  db.DynamicSelectionFilter({ids[0]});
  EXPECT_EQ(fb.errors.size(), 2u);
  EXPECT_FALSE(db.table().filter_on());
  // Releases the lock before the rows are read again to prove that neither command left a partial
  // change.
  EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  std::vector<goods::GoodsRow> got;
  ASSERT_TRUE(db.table().ReadWindow(0, 100, got));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(goods::FieldText(got[0], goods::GoodsField::Price), "10");
  EXPECT_EQ(goods::FieldText(got[1], goods::GoodsField::Price), "20");
  EXPECT_FALSE(got[0].Bool(goods::GoodsField::X));
}

TEST_F(GoodsDatabaseTest, ColumnValueCommands) {
  ConnectWith({MakeRow(1, "n", 1, 1, 1), MakeRow(2, "n", 1, 1, 1)});
  // Reads the row anew on each call, so the checks see what was stored and not an old copy.
  auto first = [&] {
    goods::GoodsRow r;
    EXPECT_TRUE(db.table().RowAt(0, r));
    return r;
  };
  // The second argument is the highest tax accepted: 7 is refused under a limit of 6, and 6 passes
  // there but not under a limit of 5. A refusal leaves the stored value alone.
  EXPECT_FALSE(db.SetTaxActive("7", 6));
  EXPECT_EQ(first().Int(goods::GoodsField::Tax), 1);
  EXPECT_TRUE(db.SetTaxActive("6", 6));
  EXPECT_EQ(first().Int(goods::GoodsField::Tax), 6);
  EXPECT_FALSE(db.SetTaxActive("6", 5));
  // A department above 64 is not an error: the command succeeds and stores 0. The next call shows
  // that 64 itself is kept.
  EXPECT_TRUE(db.SetDepActive("65"));
  EXPECT_EQ(first().Int(goods::GoodsField::Dep), 0);
  EXPECT_TRUE(db.SetDepActive("64"));
  EXPECT_EQ(first().Int(goods::GoodsField::Dep), 64);
  // A decimal comma is accepted and shown as a point. A quantity that is too large, as in the next
  // call, is stored as 0 and still reported as success.
  EXPECT_TRUE(db.SetQtyActive("2,5"));
  EXPECT_EQ(goods::FieldText(first(), goods::GoodsField::Qty), "2.5");
  EXPECT_TRUE(db.SetQtyActive("4294967001"));
  EXPECT_EQ(goods::FieldText(first(), goods::GoodsField::Qty), "0");
  // One more than the largest signed 32-bit number, so 0 is stored; negative values such as -3 are
  // allowed in this column.
  EXPECT_TRUE(db.SetChQtyActive("2147483648"));
  EXPECT_EQ(goods::FieldText(first(), goods::GoodsField::ChQty), "0");
  EXPECT_TRUE(db.SetChQtyActive("-3"));
  EXPECT_EQ(goods::FieldText(first(), goods::GoodsField::ChQty), "-3");
  // Text that is no number and an empty entry are real failures, unlike values out of range, and
  // each adds one error.
  size_t errors = fb.errors.size();
  EXPECT_FALSE(db.SetQtyActive("abc"));
  EXPECT_FALSE(db.SetDepActive(""));
  EXPECT_EQ(fb.errors.size(), errors + 2);
  db.ColumnCommandCancelled();
  EXPECT_EQ(fb.beeps.back(), std::make_pair(200, 500));
}

}  // namespace
}  // namespace k720::test
