/*
 * Exercises GoodsTable directly on a SQLite file: what it opens, stores and refuses, how filter
 * and order shape the active records, and what is left after a crash or a failed copy. Records can
 * be read through a list of ids or in one pass with ForEachActive, and the tests hold both to the
 * same order. A plain SQLite connection plays another program, and a forked child plays the crash.
 * Tests that fork or replace the table's file close the table first and open it again afterwards.
 */
#include "goods/goods_table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/file_util.h"
#include "goods_fixture.h"

namespace k720::test {
namespace {

class GoodsTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.File("goods.cds");
    // The file must be made first, since Open refuses a missing one.
    ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(path));
    ASSERT_TRUE(table.Open(path));
  }

  void Add(const std::vector<goods::GoodsRow>& rows) {
    for (const auto& r : rows) ASSERT_TRUE(table.Insert(r));
  }

  std::vector<std::string> Names() {
    std::vector<std::string> out;
    std::vector<goods::GoodsRow> rows;
    EXPECT_TRUE(table.ReadWindow(0, table.Count(), rows));
    for (const auto& r : rows) out.push_back(r.Name());
    return out;
  }

  // Runs body in a child process that ends with _exit, never closing anything:
  // what it committed must be on disk, what it did not must be gone.
  static void InChildThenDie(const std::function<void()>& body) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      body();
      // _exit skips destructors and exit handlers, so the child neither closes its table nor runs
      // the test program's own shutdown.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
  }

  TempDir dir;
  std::string path;
  goods::GoodsTable table;
};

TEST_F(GoodsTableTest, StoresTheThirteenFieldsInOrder) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // table_info returns one row per column in table order, with the column's name at index 1.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA table_info(goods)", -1, &st, nullptr), SQLITE_OK);
  std::vector<std::string> cols;
  while (sqlite3_step(st) == SQLITE_ROW) {
    cols.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  const std::vector<std::string> expected = {"X",         "Code",   "Dep",  "Price", "Barcode",
                                             "Name",      "Qty",    "Tax",  "Div",   "Sldsbl",
                                             "Recntdsbl", "Snglsl", "ChQty"};
  EXPECT_EQ(cols, expected);
}

TEST_F(GoodsTableTest, OpenRefusesWhatIsNoGoodsTable) {
  goods::GoodsTable other;
  std::string why;
  EXPECT_FALSE(other.Open(dir.File("missing.cds"), &why));
  EXPECT_FALSE(base::FileExists(dir.File("missing.cds")));  // opening never creates a file
  // These bytes lack the header of a SQLite file. other.cds below is a sound database whose goods
  // table has the wrong columns, so the two are refused for different reasons.
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("junk.cds"), std::string(4096, 'x')));
  EXPECT_FALSE(other.Open(dir.File("junk.cds"), &why));
  sqlite3* db = nullptr;
  sqlite3_open(dir.File("other.cds").c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE goods(a, b)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(other.Open(dir.File("other.cds"), &why));
  EXPECT_FALSE(other.IsOpen());
}

TEST_F(GoodsTableTest, WrongValueTypesAreRefusedNotStored) {
  Add({MakeRow(1, "a", 1)});
  int64_t id = table.ActiveIds()[0];
  std::string why;
  EXPECT_FALSE(table.SetValue(id, goods::GoodsField::Code, std::string("abc"), &why));
  // The text must be a number to its end, so 12x is refused. A comma is taken as the decimal
  // point: 12,5 is stored as 12.5.
  EXPECT_FALSE(table.SetText(id, goods::GoodsField::Price, "12x", &why));
  EXPECT_EQ(why, "Неправильне значення, поле Price: '12x'");
  EXPECT_TRUE(table.SetText(id, goods::GoodsField::Price, "12,5", &why));
  goods::GoodsRow row;
  ASSERT_TRUE(table.ReadById(id, row));
  // The refused write left the old code in place.
  EXPECT_EQ(row.Int(goods::GoodsField::Code), 1);
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Price), "12.5");
}

// Whole groups of one statement and the rest one by one, all in their order;
// a group with a value of the wrong type adds none of its rows.
TEST_F(GoodsTableTest, InsertManyKeepsTheOrderAndRefusesAGroupWhole) {
  const size_t group = goods::GoodsTable::kInsertGroup;
  // The sizes step around the group limit: no rows, one, one short of a group, exactly a group,
  // and two groups with 5 rows left over.
  for (size_t n : {size_t{0}, size_t{1}, group - 1, group, 2 * group + 5}) {
    ASSERT_TRUE(table.DeleteAll());
    std::vector<goods::GoodsRow> rows;
    for (size_t i = 0; i < n; ++i)
      rows.push_back(MakeRow(static_cast<int>(i) + 1, "n" + std::to_string(i), 1));
    ASSERT_TRUE(table.InsertMany(rows)) << n;
    std::vector<std::string> want;
    for (size_t i = 0; i < n; ++i) want.push_back("n" + std::to_string(i));
    EXPECT_EQ(Names(), want) << n;
  }
  ASSERT_TRUE(table.DeleteAll());
  std::vector<goods::GoodsRow> rows;
  for (size_t i = 0; i < 2 * group; ++i) rows.push_back(MakeRow(static_cast<int>(i) + 1, "g", 1));
  // Get gives direct access to the value, so a text can be put where a number belongs. Row group +
  // 3 lies in the second group, which is refused whole.
  rows[group + 3].Get(goods::GoodsField::Code) = std::string("text");
  std::string why;
  EXPECT_FALSE(table.InsertMany(rows, &why));
  EXPECT_NE(why.find("Code"), std::string::npos) << why;
  EXPECT_EQ(table.Count(), static_cast<int64_t>(group));  // the first group stays
}

// The list the grid shows is sorted apart from SQLite; it must be SQLite's
// order (the one exports read with ORDER BY) for every field, both ways, with
// empty fields and ties among the values.
TEST_F(GoodsTableTest, TheListsOrderIsTheOrderOfTheStatements) {
  const char* names[] = {"яблуко", "Банан", "аґрус", "",  "ЯБЛУКО", "Ґудзик",
                         "груша",  "apple", "Apple", "б", "Їжа",    "ірис"};
  std::vector<goods::GoodsRow> rows;
  for (int i = 0; i < 60; ++i) {
    // The small moduli make values repeat and cross zero: codes run from -3 to 7 and prices from
    // -4 to 5. For i = 1 the code is 37 % 11 - 3 = 1.
    goods::GoodsRow row = MakeRow((i * 37) % 11 - 3, names[i % 12], (i % 7) * 1.5 - 4, 1 + i % 5,
                                  i % 3, (i % 4) * 0.25);
    // monostate is the empty value. The different steps, 9, 8 and 10, keep the empty names, prices
    // and codes mostly on different rows.
    if (i % 9 == 0) row.Get(goods::GoodsField::Name) = std::monostate{};
    if (i % 8 == 0) row.Get(goods::GoodsField::Price) = std::monostate{};
    if (i % 10 == 0) row.Get(goods::GoodsField::Code) = std::monostate{};
    row.SetBool(goods::GoodsField::Div, i % 3 == 0);
    rows.push_back(row);
  }
  Add(rows);
  // Takes out 12 of the 60 rows, so the order is checked on a list with gaps in its ids.
  ASSERT_TRUE(table.SetFilter("Dep <> 2") == goods::FilterExpr::Status::kOk);
  for (int f = 0; f < goods::kGoodsFieldCount; ++f) {
    for (bool up : {true, false}) {
      table.SetOrder(static_cast<goods::GoodsField>(f), up);
      std::vector<int64_t> by_statement;
      ASSERT_TRUE(table.ForEachActive([&](const goods::GoodsRow& r) {
        by_statement.push_back(r.id);
        return true;
      }));
      // The order is set again so that the list is not read from whatever state the pass above
      // left behind.
      table.SetOrder(static_cast<goods::GoodsField>(f), up);
      // Comparing ids rather than values means that rows with equal values must come in the same
      // order too.
      EXPECT_EQ(table.ActiveIds(), by_statement)
          << goods::GoodsFields()[f].name << (up ? " up" : " down");
    }
  }
}

// A table of another program may hold a text where a number belongs (no
// STRICT); the list then keeps SQLite's order of mixed values.
TEST_F(GoodsTableTest, MixedValuesOfAnotherProgramsTableKeepSqlitesOrder) {
  const std::string other = dir.File("other.cds");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  // The INTEGER column keeps 2.5 as a real and 'x' as a text, because neither converts to a whole
  // number without loss. The Price column keeps 'cheap' in the same way.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE goods(\"X\" INTEGER, \"Code\" INTEGER, \"Dep\" INTEGER, "
                         "\"Price\" REAL, \"Barcode\" INTEGER, \"Name\" TEXT, \"Qty\" REAL, "
                         "\"Tax\" INTEGER, \"Div\" INTEGER, \"Sldsbl\" INTEGER, "
                         "\"Recntdsbl\" INTEGER, \"Snglsl\" INTEGER, \"ChQty\" REAL);"
                         "INSERT INTO goods(Code, Name, Price) VALUES (5, 'b', 1), ('x', 'a', 2),"
                         " (2, 'c', 'cheap'), (NULL, 'd', 0.5), (2.5, 'e', 3);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  goods::GoodsTable t;
  ASSERT_TRUE(t.Open(other));
  for (goods::GoodsField f :
       {goods::GoodsField::Code, goods::GoodsField::Price, goods::GoodsField::Name}) {
    for (bool up : {true, false}) {
      t.SetOrder(f, up);
      std::vector<int64_t> by_statement;
      ASSERT_TRUE(t.ForEachActive([&](const goods::GoodsRow& r) {
        by_statement.push_back(r.id);
        return true;
      }));
      t.SetOrder(f, up);
      EXPECT_EQ(t.ActiveIds(), by_statement) << goods::FieldName(f) << (up ? " up" : " down");
    }
  }
  t.SetOrder(goods::GoodsField::Code, true);
  // Ids follow the order of the inserts, so 4 is the record without a code and 2 the one with 'x'.
  // SQLite puts NULL before numbers and numbers before texts.
  EXPECT_EQ(t.ActiveIds(), (std::vector<int64_t>{4, 3, 5, 1, 2}));  // NULL, 2, 2.5, 5, 'x'
}

TEST_F(GoodsTableTest, AscendingIgnoresCaseDescendingIsPlain) {
  Add({MakeRow(1, "яблуко", 1), MakeRow(2, "Банан", 1), MakeRow(3, "аґрус", 1),
       MakeRow(4, "Ананас", 1), MakeRow(5, "Ґудзик", 1), MakeRow(6, "груша", 1)});
  table.SetOrder(goods::GoodsField::Name, true);
  // Ґ sorts right after Г: "аґрус" before "Ананас".
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"аґрус", "Ананас", "Банан", "груша", "Ґудзик", "яблуко"}));
  table.SetOrder(goods::GoodsField::Name, false);  // plain: by code point, case counts
  // Not the ascending list reversed. Ґ is U+0490 and comes after я, U+044F, so it leads here;
  // small letters have higher code points than capitals, so аґрус stands before Банан.
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"Ґудзик", "яблуко", "груша", "аґрус", "Банан", "Ананас"}));
}

TEST_F(GoodsTableTest, OrdnumAndWindowsFollowOrderAndFilter) {
  std::vector<goods::GoodsRow> rows;
  for (int i = 1; i <= 100; ++i) rows.push_back(MakeRow(i, "n" + std::to_string(i), i));
  Add(rows);
  table.SetOrder(goods::GoodsField::Price, false);
  // Codes 11 to 60 are fifty records, and leaving out 50 makes 49. Price equals code here, so the
  // descending order runs from 60 down to 11.
  ASSERT_EQ(table.SetFilter("Code > 10 and Code <= 60 and not (Code = 50)"),
            goods::FilterExpr::Status::kOk);
  EXPECT_EQ(table.Count(), 49);
  EXPECT_EQ(table.TotalCount(), 100);
  std::vector<goods::GoodsRow> window;
  ASSERT_TRUE(table.ReadWindow(10, 3, window));
  ASSERT_EQ(window.size(), 3u);
  // Positions start at 0 but ordnum at 1, so the record at position 10 has ordnum 11.
  EXPECT_EQ(window[0].ordnum, 11);
  EXPECT_EQ(window[0].Int(goods::GoodsField::Code), 49);  // 60..51 are the first ten, 50 is out
  EXPECT_EQ(window[2].Int(goods::GoodsField::Code), 47);
  ASSERT_TRUE(table.ReadWindow(47, 10, window));
  // Ten were asked for from position 47, but 49 records end at position 48, so a window may come
  // back shorter than requested.
  EXPECT_EQ(window.size(), 2u);
  goods::GoodsRow row;
  // One past the last position fails instead of giving some other row.
  EXPECT_FALSE(table.RowAt(49, row));
  EXPECT_EQ(table.IndexOfId(window[1].id), 48);
  uint64_t rev = table.revision();
  // window[1] is the last record, code 11. Code 5 no longer meets "Code > 10", so the edit itself
  // takes the record out of the active ones.
  ASSERT_TRUE(table.SetValue(window[1].id, goods::GoodsField::Code, int64_t{5}));
  EXPECT_EQ(table.Count(), 48);  // it left the filter at once
  EXPECT_NE(table.revision(), rev);
}

// A listing, a build or an export reads in one read transaction: while it
// runs, the file stays locked for reading, so another program cannot change
// it between two of its rows (and the file is locked once, not once a row).
TEST_F(GoodsTableTest, ReadingTheActiveRecordsHoldsOneReadTransaction) {
  std::vector<goods::GoodsRow> rows;
  for (int i = 1; i <= 50; ++i) rows.push_back(MakeRow(i, "n", i));
  Add(rows);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Without a wait, a blocked write returns SQLITE_BUSY at once. The reader is in this same
  // thread, so waiting could not help.
  sqlite3_busy_timeout(other, 0);
  auto write_from_outside = [&] {
    return sqlite3_exec(other, "UPDATE goods SET Name = 'changed' WHERE Code = 50", nullptr,
                        nullptr, nullptr);
  };
  // Three ways through ForEachActive, chosen by whether the list of ids exists and by its last
  // argument. The callback returns true for each row, so 50 names are expected even where
  // stops_early is set.
  const struct {
    const char* how;
    bool list_made;  // the grid's list exists: the records are read by id
    bool stops_early;
  } cases[] = {{"one statement", false, false},
               {"by id after a sort", false, true},
               {"by id along the grid's list", true, false}};
  for (const auto& c : cases) {
    table.SetOrder(goods::GoodsField::Code, false);
    if (c.list_made) {
      // Asking for the count is what makes the list in this case.
      ASSERT_EQ(table.Count(), 50);
    }
    // Starts as SQLITE_OK, so the check for SQLITE_BUSY also fails if the outside write was not
    // tried at all.
    int outside = SQLITE_OK;
    std::vector<std::string> names;
    ASSERT_TRUE(table.ForEachActive(
        [&](const goods::GoodsRow& row) {
          // Tried at the second row, in the middle of the reading. Code 50 is the first in this
          // order and has already been read.
          if (row.ordnum == 2) outside = write_from_outside();
          names.push_back(row.Name());
          return true;
        },
        nullptr, c.stops_early))
        << c.how;
    EXPECT_EQ(outside, SQLITE_BUSY) << c.how;
    EXPECT_EQ(names.size(), 50u) << c.how;
    // Once it is over, the other program gets its turn.
    EXPECT_EQ(write_from_outside(), SQLITE_OK) << c.how;
    // Puts the names back, and shows once more that the file is free before the next case.
    ASSERT_EQ(sqlite3_exec(other, "UPDATE goods SET Name = 'n'", nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  sqlite3_close(other);
}

TEST_F(GoodsTableTest, FilterValuesNeverBecomeSql) {
  Add({MakeRow(1, "x' or 1=1 --", 1), MakeRow(2, "plain", 2), MakeRow(3, "it's", 3)});
  // A doubled quote inside a quoted text stands for one quote, so the filter looks for exactly x'
  // or 1=1 -- and finds record 1 alone.
  ASSERT_EQ(table.SetFilter("Name = 'x'' or 1=1 --'"), goods::FilterExpr::Status::kOk);
  EXPECT_EQ(table.Count(), 1);
  // Here the value is '; DROP TABLE goods; -- and no record has that name.
  ASSERT_EQ(table.SetFilter("Name = '''; DROP TABLE goods; --'"), goods::FilterExpr::Status::kOk);
  EXPECT_EQ(table.Count(), 0);
  ASSERT_EQ(table.SetFilter("Name = \"it's\""), goods::FilterExpr::Status::kOk);
  EXPECT_EQ(table.Count(), 1);
  table.SetFilterOff();
  EXPECT_EQ(table.Count(), 3);  // the table is still there
  // Whole-number division would give 1 / 2 = 0 and match nothing.
  ASSERT_EQ(table.SetFilter("Code / 2 = 0.5"), goods::FilterExpr::Status::kOk);
  EXPECT_EQ(table.Count(), 1);  // floating-point division
  // Dividing by zero is no error: the filter is accepted and matches no record, as SQLite yields
  // NULL for it.
  ASSERT_EQ(table.SetFilter("Code / 0 = 1"), goods::FilterExpr::Status::kOk);
  EXPECT_EQ(table.Count(), 0);
  // SQLite's own limits refuse a filter too, rather than fail later.
  std::string chain = "Code = 1";
  // 1201 comparisons joined by "or" nest deeper than SQLite's default limit for an expression.
  for (int i = 0; i < 1200; ++i) chain += " or Code = 1";
  EXPECT_EQ(table.SetFilter(chain), goods::FilterExpr::Status::kInvalid);
  // A refused filter also ends the one before it. "Code / 0 = 1" matched nothing, so a count of 3
  // shows that it is gone.
  EXPECT_FALSE(table.filter_on());
  EXPECT_EQ(table.Count(), 3);
}

// An empty field (a record added in the grid with boxes left unticked) is
// false, 0 or '' to the filter, as it is to the builder and the selection
// commands.
TEST_F(GoodsTableTest, EmptyFieldsCompareAsTheirEmptyValue) {
  goods::GoodsRow typed;  // only its code was typed
  // The other twelve fields are left unset, unlike the explicit zeros further down. Both must give
  // the same answers.
  typed.SetInt(goods::GoodsField::Code, 1);
  goods::GoodsRow full = MakeRow(2, "x", 5, 3, 2, 1.5);
  for (goods::GoodsField f :
       {goods::GoodsField::X, goods::GoodsField::Div, goods::GoodsField::Sldsbl,
        goods::GoodsField::Recntdsbl, goods::GoodsField::Snglsl}) {
    full.SetBool(f, true);
  }
  full.SetInt(goods::GoodsField::Barcode, 7);
  goods::GoodsRow zeros = MakeRow(3, "", 0, 0, 0, 0);  // explicit False and 0, name empty
  zeros.SetNull(goods::GoodsField::Name);
  goods::GoodsRow nothing;  // not even a code
  Add({typed, full, zeros, nothing});
  const std::vector<int64_t> all_but_full = {1, 3, 0};
  // With plain NULLs a comparison would be NULL and the record would drop out, even under "not".
  // Taken as 0, an empty price passes "Price * 2 + 1 < 2" with 1 < 2, while the full record gives
  // 11.
  const struct {
    const char* filter;
    std::vector<int64_t> codes;  // 0: the record without a code
  } cases[] = {
      {"Div = False", all_but_full},
      {"not (Div = True)", all_but_full},
      {"not Div", all_but_full},
      {"Div", {2}},
      {"Div = True or Snglsl", {2}},
      {"X <> True", all_but_full},
      {"Sldsbl = Recntdsbl", {1, 2, 3, 0}},
      {"Name = ''", all_but_full},
      {"Name <> 'x'", all_but_full},
      {"Name < 'a'", all_but_full},
      {"Price = 0", all_but_full},
      {"Price * 2 + 1 < 2", all_but_full},
      {"Qty < 1 and Tax = 0", all_but_full},
      {"Dep + Tax = 0", all_but_full},
      {"Barcode = 0", all_but_full},
      {"ChQty = 0", {1, 2, 3, 0}},
      {"Code = 0", {0}},
      {"Code < 2", {1, 0}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(table.SetFilter(c.filter), goods::FilterExpr::Status::kOk) << c.filter;
    std::vector<int64_t> got;
    ASSERT_TRUE(table.ForEachActive([&](const goods::GoodsRow& row) {
      // Gives the record without a code the 0 that the expected lists use for it.
      got.push_back(row.Int(goods::GoodsField::Code).value_or(0));
      return true;
    }));
    EXPECT_EQ(got, c.codes) << c.filter;
  }
  // "Invert selection" counts an empty X as false too.
  ASSERT_EQ(table.SetFilter("X = False"), goods::FilterExpr::Status::kOk);
  // The filter holds the three records with an empty or false X. Inverting makes them true, and
  // with the full record, true from the start, that makes four.
  ASSERT_TRUE(table.InvertActive(goods::GoodsField::X));
  ASSERT_EQ(table.SetFilter("X"), goods::FilterExpr::Status::kOk);
  EXPECT_EQ(table.Count(), 4);
}

TEST_F(GoodsTableTest, APostedEditSurvivesACrashRightAfterIt) {
  Add({MakeRow(1, "a", 1)});
  int64_t id = table.ActiveIds()[0];
  // Closed before the fork, because a SQLite connection must not be carried into a child process.
  // The child opens its own.
  table.Close();
  // There is no Begin here, so each edit is committed by the time its call returns. The exit codes
  // tell the steps apart.
  InChildThenDie([&] {
    goods::GoodsTable t;
    if (!t.Open(path)) _exit(3);
    if (!t.SetText(id, goods::GoodsField::Name, "posted")) _exit(4);
    if (!t.ToggleBool(id, goods::GoodsField::X)) _exit(5);
  });
  ASSERT_TRUE(table.Open(path));
  goods::GoodsRow row;
  ASSERT_TRUE(table.ReadById(id, row));
  EXPECT_EQ(row.Name(), "posted");
  EXPECT_TRUE(row.Bool(goods::GoodsField::X));
}

TEST_F(GoodsTableTest, ACrashInsideABulkEditLosesNothingCommitted) {
  Add({MakeRow(1, "a", 1), MakeRow(2, "b", 2)});
  table.Close();
  InChildThenDie([&] {
    goods::GoodsTable t;
    if (!t.Open(path)) _exit(3);
    // This transaction is left open when the child dies. Opening the file again must undo both the
    // new prices and the deletion.
    if (!t.Begin()) _exit(4);
    if (!t.SetValueActive(goods::GoodsField::Price, 99.0)) _exit(5);
    if (!t.DeleteAll()) _exit(6);
  });
  ASSERT_TRUE(table.Open(path));
  EXPECT_EQ(table.Count(), 2);
  goods::GoodsRow row;
  // Position 1 is the second record, whose price must be 2 again and not 99.
  ASSERT_TRUE(table.RowAt(1, row));
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Price), "2");
}

TEST_F(GoodsTableTest, ReplacingFailingHalfWayLeavesTheOldTable) {
  Add({MakeRow(1, "old", 1)});
  table.Close();
  std::string src = dir.File("Data.cds");
  {
    // The block ends the life of t, so the source is closed before it is copied.
    goods::GoodsTable t;
    ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(src));
    ASSERT_TRUE(t.Open(src));
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(t.Insert(MakeRow(i + 10, "new", 2)));
  }
  std::string before;
  // The whole file is kept as bytes, so that even a change that leaves the records alike would be
  // noticed.
  ASSERT_TRUE(base::ReadFile(path, before));
  std::string why;
  // The progress callback stops the copy by returning false, here once 50 of the 100 records are
  // reported. By then part of the new table exists, yet the old file must be untouched.
  EXPECT_FALSE(goods::GoodsTable::CopyTableFile(
      src, path, [](int64_t done, int64_t) { return done < 50; }, &why));
  std::string after;
  ASSERT_TRUE(base::ReadFile(path, after));
  EXPECT_EQ(after, before);
  // A stopped copy must clean up after itself as well: no .tmp file may stay in the folder.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
  }
  // An unreadable source is the other way to fail, and the old file must stay byte for byte the
  // same again.
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("broken.cds"), std::string(8192, '\x01')));
  EXPECT_FALSE(goods::GoodsTable::CopyTableFile(dir.File("broken.cds"), path, {}, &why));
  ASSERT_TRUE(base::ReadFile(path, after));
  EXPECT_EQ(after, before);

  ASSERT_TRUE(goods::GoodsTable::CopyTableFile(src, path, {}, &why)) << why;
  ASSERT_TRUE(table.Open(path));
  // Exactly 100: the copy replaces the table and does not add to it, so the old record is gone.
  EXPECT_EQ(table.Count(), 100);
}

TEST_F(GoodsTableTest, AHotJournalOfTheOldFileIsNeverAppliedToTheNewOne) {
  Add({MakeRow(1, "old", 1)});
  table.Close();
  std::string src = dir.File("Data.cds");
  {
    goods::GoodsTable t;
    ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(src));
    ASSERT_TRUE(t.Open(src));
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(t.Insert(MakeRow(i + 10, std::string(40, 'n'), 2)));
  }
  // A tiny page cache makes the unfinished transaction reach the file itself.
  InChildThenDie([&] {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(3);
    sqlite3_exec(db,
                 "PRAGMA cache_size=1; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                 "SELECT i+1 FROM n WHERE i<500) INSERT INTO goods(Code, Name) "
                 "SELECT i, printf('%.*c', 1000, 'z') FROM n;",
                 nullptr, nullptr, nullptr);
  });
  // Makes sure that the child really left a journal, as otherwise the rest would prove nothing.
  ASSERT_TRUE(base::FileExists(path + "-journal"));
  std::string why;
  ASSERT_TRUE(goods::GoodsTable::CopyTableFile(src, path, {}, &why)) << why;
  // SQLite finds a journal by the file's name. If this one stayed, the next open would write the
  // old table's pages into the new file.
  EXPECT_FALSE(base::FileExists(path + "-journal"));
  ASSERT_TRUE(table.Open(path));
  EXPECT_EQ(table.Count(), 300);
  // The count alone would not show damaged pages, so the 40-letter names are compared as well.
  ASSERT_EQ(table.SetFilter("Name = 'nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn'"),
            goods::FilterExpr::Status::kOk);
  EXPECT_EQ(table.Count(), 300);
}

TEST_F(GoodsTableTest, SavingOverTheOpenFileIsRefused) {
  Add({MakeRow(1, "a", 1), MakeRow(2, "b", 2)});
  // With the filter on, a save over the table's own file would lose record 2.
  ASSERT_EQ(table.SetFilter("Code = 1"), goods::FilterExpr::Status::kOk);
  std::string why;
  EXPECT_FALSE(table.SaveActiveAs(path, {}, &why));
  // The same file under another spelling, so comparing the two paths as texts would not be enough.
  EXPECT_FALSE(table.SaveActiveAs(dir.path() + "/./goods.cds", {}, &why));
  table.SetFilterOff();
  EXPECT_EQ(table.Count(), 2);
}

TEST_F(GoodsTableTest, SavedActiveRecordsLoadBackUnchanged) {
  // Values that are easily damaged on the way: a name with a semicolon and both kinds of quotes,
  // and a quantity of 2147483647 thousandths, the largest signed 32-bit number.
  goods::GoodsRow odd = MakeRow(7, "Ї;\"'", 0.01, 64, 6, 2147483.647);
  // An empty barcode must come back empty and not as 0.
  odd.SetNull(goods::GoodsField::Barcode);
  odd.SetBool(goods::GoodsField::X, true);
  odd.SetReal(goods::GoodsField::ChQty, -1.5);
  Add({MakeRow(3, "c", 3), odd, MakeRow(5, "e", 5), MakeRow(1, "a", 1)});
  // Codes 7, 5 and 3 remain, in that order, which differs from the order of the inserts. Code 1 is
  // filtered out.
  table.SetOrder(goods::GoodsField::Code, false);
  ASSERT_EQ(table.SetFilter("Code > 2"), goods::FilterExpr::Status::kOk);
  std::vector<goods::GoodsRow> expected;
  ASSERT_TRUE(table.ReadWindow(0, 10, expected));
  ASSERT_TRUE(table.SaveActiveAs(dir.File("Data.cds")));
  goods::GoodsTable copy;
  ASSERT_TRUE(copy.Open(dir.File("Data.cds")));
  std::vector<goods::GoodsRow> got;
  ASSERT_TRUE(copy.ReadWindow(0, 10, got));  // file order = the order saved
  ASSERT_EQ(got.size(), 3u);
  for (size_t i = 0; i < got.size(); ++i) {
    // The field values are compared and not the ids, which belong to the separate files.
    EXPECT_EQ(got[i].values, expected[i].values) << i;
  }
}

// What the table tells the user about a file it cannot take is in Ukrainian; the
// library's own words, where any, follow in brackets.
TEST_F(GoodsTableTest, RefusalsSpeakUkrainian) {
  std::string error;
  goods::GoodsTable other;
  const std::string missing = dir.File("none.cds");
  EXPECT_FALSE(other.Open(missing, &error));
  EXPECT_EQ(error, "Файл не знайдено: " + missing);
  EXPECT_FALSE(goods::GoodsTable::CopyTableFile(missing, dir.File("copy.cds"), {}, &error));
  EXPECT_EQ(error, "Файл не знайдено: " + missing);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dir.File("other.cds").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(a)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // A sound SQLite database, but with no goods table, so the message has no library text to add.
  EXPECT_FALSE(goods::GoodsTable::IsGoodsFile(dir.File("other.cds"), &error));
  EXPECT_EQ(error, "Файл не є таблицею товарів");

  ASSERT_TRUE(base::WriteFileAtomic(dir.File("text.cds"), std::string(4096, 'x')));
  EXPECT_FALSE(goods::GoodsTable::IsGoodsFile(dir.File("text.cds"), &error));
  // rfind with position 0 tests the beginning of the text. What SQLite says inside the brackets is
  // left open.
  EXPECT_EQ(error.rfind("Файл бази товарів пошкоджений (", 0), 0u) << error;

  EXPECT_FALSE(table.SaveActiveAs(path, {}, &error));
  EXPECT_EQ(error, "Це власний файл таблиці");
  // Once the table is closed there is no own file to protect, and the refusal becomes the one for
  // a table that is not open.
  table.Close();
  EXPECT_FALSE(table.SaveActiveAs(dir.File("x.cds"), {}, &error));
  EXPECT_EQ(error, "База даних не підключена");
}

}  // namespace
}  // namespace k720::test
