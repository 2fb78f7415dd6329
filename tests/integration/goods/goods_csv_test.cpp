/*
 * Carries goods between CSV files and the table in both directions and checks the stored rows, the
 * returned counts and the messages. A typical test connects the fixture's table, writes a file
 * into the temporary directory, imports it and reads the rows back with ReadWindow, RowAt or
 * Codes. Messages come in code page 1251 while the literals here are UTF-8, so one side is
 * converted before comparing. Loops over cases reuse one table, which has to be emptied before
 * each import. Clearing asks for confirmation, hence fb.confirm is set first.
 */
#include "goods/goods_csv.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/file_util.h"
#include "goods/goods_bin_builder.h"
#include "goods/goods_bin_readers.h"
#include "goods_fixture.h"

namespace k720::test {
namespace {

class GoodsCsvTest : public GoodsFixture {
 protected:
  std::string Sample() const { return std::string(K720_TEST_DATA_DIR) + "/goods/sample.csv"; }
};

// Compares Goods.bin with the output of a separate Python script that reads the same CSV, so a
// mistake in the C++ encoding cannot hide by being repeated in a C++ reader.
TEST_F(GoodsCsvTest, ImportedCsvBuildsTheSameBytesAsAnIndependentEncoder) {
  // A nonzero status means python3 could not be run; the test is then skipped rather than failed.
  if (std::system("python3 -c 0 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  ASSERT_TRUE(db.Connect());
  goods::CsvImportResult r = goods::ImportGoodsCsv(db.table(), fb, Sample());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.added, 8);
  EXPECT_EQ(r.skipped, 1);  // the 10-field line
  db.Disconnect();
  ASSERT_TRUE(db.Connect());  // ordered by code, as the register file is built
  goods::TableBuildOptions o;
  // The builder writes Goods.bin here, where it is read back below.
  o.work_dir = dir.path();
  goods::PacketList packets;
  goods::TableBuildResult b = goods::BuildGoodsBin(db.table(), fb, o, packets);
  ASSERT_EQ(b.failed, 0);
  ASSERT_EQ(b.prepared, 8);
  std::string cmd = "python3 '" + std::string(K720_TEST_DATA_DIR) + "/goods/encode_goods.py' '" +
                    Sample() + "' '" + dir.File("expected.bin") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string ours, theirs;
  ASSERT_TRUE(base::ReadFile(dir.File("Goods.bin"), ours));
  ASSERT_TRUE(base::ReadFile(dir.File("expected.bin"), theirs));
  // Must hold before the loop: substr throws when its start lies past the end of the string, which
  // a shorter expected file would cause.
  ASSERT_EQ(ours.size(), theirs.size());
  // Steps by whole 70-byte records so that a difference names its record; offset 140, for example,
  // is record 2.
  for (size_t at = 0; at < ours.size(); at += 70) {
    EXPECT_EQ(ours.substr(at, 70), theirs.substr(at, 70)) << "record " << at / 70;
  }
}

TEST_F(GoodsCsvTest, ExportThenImportReproducesTheRecordsButX) {
  ASSERT_TRUE(db.Connect());
  ASSERT_TRUE(goods::ImportGoodsCsv(db.table(), fb, Sample()).ok);
  // Sets X in the rows before the export. Otherwise X would be false on both sides and the test
  // could not show that the CSV leaves it out.
  ASSERT_TRUE(db.SelectAllActive());
  std::vector<goods::GoodsRow> before;
  ASSERT_TRUE(db.table().ReadWindow(0, 100, before));
  std::string written;
  // The name has no extension; the export adds .csv and hands the final path back through written,
  // which the import then uses.
  ASSERT_TRUE(goods::ExportGoodsCsv(db.table(), fb, dir.File("out"), &written));
  EXPECT_EQ(written, dir.File("out.csv"));
  fb.confirm = true;
  ASSERT_TRUE(db.Clear());
  ASSERT_TRUE(goods::ImportGoodsCsv(db.table(), fb, written).ok);
  std::vector<goods::GoodsRow> after;
  ASSERT_TRUE(db.table().ReadWindow(0, 100, after));
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_FALSE(after[i].Bool(goods::GoodsField::X));
    // X is the one expected difference, so it is levelled here and all other values can be
    // compared at once.
    before[i].SetBool(goods::GoodsField::X, false);
    EXPECT_EQ(after[i].values, before[i].values) << i;
  }
  // This sample row has separators inside its name, so it shows that escaping on export and
  // unescaping on import match.
  ASSERT_EQ(db.table().SetFilter("Code = 8"), goods::FilterExpr::Status::kOk);
  goods::GoodsRow row;
  ASSERT_TRUE(db.table().RowAt(0, row));
  EXPECT_EQ(row.Name(), "a;b;c");
}

TEST_F(GoodsCsvTest, ExportHoldsOnlyTheFilteredRecordsWithDecimalPoints) {
  // The arguments after the name are price, department, tax and quantity, in the order in which
  // they appear in the exported line.
  ConnectWith({MakeRow(1, "a;b", 12.5, 2, 3, 1.5), MakeRow(2, "x", 1)});
  ASSERT_EQ(db.table().SetFilter("Code = 1"), goods::FilterExpr::Status::kOk);
  ASSERT_TRUE(goods::ExportGoodsCsv(db.table(), fb, dir.File("f.csv")));
  std::string text;
  ASSERT_TRUE(base::ReadFile(dir.File("f.csv"), text));
  // The semicolon in the name is written with a backslash, so it does not count as a separator.
  // Row 2 is missing because the filter hides it.
  EXPECT_EQ(text, "1;a\\;b;12.5;2;3;1.5;False;0;False;False;False;0;\r\n");
  EXPECT_TRUE(Logged("a\\;b 3"));
}

TEST_F(GoodsCsvTest, NamesWithHashesSurvive) {
  // The name mixes a doubled hash with the separator, so a round trip that used hashes as a marker
  // for escaped semicolons would alter it.
  ConnectWith({MakeRow(1, "No##1;x", 1)});
  ASSERT_TRUE(goods::ExportGoodsCsv(db.table(), fb, dir.File("h.csv")));
  fb.confirm = true;
  ASSERT_TRUE(db.Clear());
  ASSERT_TRUE(goods::ImportGoodsCsv(db.table(), fb, dir.File("h.csv")).ok);
  goods::GoodsRow row;
  ASSERT_TRUE(db.table().RowAt(0, row));
  EXPECT_EQ(row.Name(), "No##1;x");
}

TEST_F(GoodsCsvTest, ABadValueStopsTheImportKeepingEarlierRows) {
  ConnectWith({});
  // The first line has a decimal comma and lacks ChQty, yet it is accepted. The second has a price
  // that is no number. The third is sound but comes after the stop, so it must not be stored.
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("bad.csv"),
                                    "1;a;1,25;1;1;1;False;0;False;False;False;\r\n"
                                    "2;b;abc;1;1;1;False;0;False;False;False;0;\r\n"
                                    "3;c;1;1;1;1;False;0;False;False;False;0;\r\n"));
  goods::CsvImportResult r = goods::ImportGoodsCsv(db.table(), fb, dir.File("bad.csv"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.added, 1);
  EXPECT_FALSE(fb.errors.empty());
  EXPECT_EQ(Codes(), (std::vector<int64_t>{1}));
  goods::GoodsRow row;
  ASSERT_TRUE(db.table().RowAt(0, row));
  // The comma was read as the decimal sign, and the absent last field became 0.
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Price), "1.25");
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::ChQty), "0");
}

TEST_F(GoodsCsvTest, TheMessageNamesTheLineAndFieldAndTheLogCountsTheLines) {
  const std::string good = ";a;1;1;1;1;False;0;False;False;False;0;\r\n";
  const std::string header =
      "Code;Name;Price;Dep;Tax;Qty;Div;Barcode;Recntdsbl;Sldsbl;Snglsl;ChQty;\r\n";
  // More lines than the table stores in one statement, then a bad one.
  std::string many;
  for (int i = 1; i <= 70; ++i) many += std::to_string(i) + good;
  const struct {
    std::string text;
    // bad_line counts from 1 over all lines, skipped ones included, and is 0 when no value was
    // bad.
    int64_t added, skipped, bad_line;
    const char* message;  // empty: no bad value
  } cases[] = {
      {many + "71;e;1;1;1;1;False;0;False;False;False;x;\r\n" + "72" + good, 70, 0, 71,
       "Неправильне значення, рядок 71, поле ChQty: 'x'"},
      {header + "1" + good, 0, 0, 1, "Неправильне значення, рядок 1, поле Code: 'Code'"},
      {"1" + good + "1;short;2;\r\n\r\n" + "4" + good +
           "5;e;abc;1;1;1;False;0;False;False;False;0;\r\n" + "6" + good,
       2, 1, 5, "Неправильне значення, рядок 5, поле Price: 'abc'"},
      {"1" + good + "2;b;1;1;1;1;Maybe;0;False;False;False;0;\n", 1, 0, 2,
       "Неправильне значення, рядок 2, поле Div: 'Maybe'"},
      {"1;a;1;300;1;1;False;0;False;False;False;\r", 0, 0, 1,
       "Неправильне значення, рядок 1, поле Dep: '300'"},
      {"1;x;2;\r\n" + std::string("1") + good + "a;b;c\r\n" + "3" + good, 2, 2, 0, ""},
  };
  for (const auto& c : cases) {
    ConnectWith({});
    fb.confirm = true;
    // From the second case on, the table still holds the rows of the case before, and connecting
    // again does not remove them.
    ASSERT_TRUE(db.Clear());
    ASSERT_TRUE(base::WriteFileAtomic(dir.File("in.csv"), c.text));
    fb.errors.clear();
    goods::CsvImportResult r = goods::ImportGoodsCsv(db.table(), fb, dir.File("in.csv"));
    // The import succeeds exactly when the case expects no message; short lines alone do not make
    // it fail.
    EXPECT_EQ(r.ok, *c.message == 0) << c.text;
    EXPECT_EQ(r.added, c.added) << c.text;
    EXPECT_EQ(r.skipped, c.skipped) << c.text;
    EXPECT_EQ(r.bad_line, c.bad_line) << c.text;
    EXPECT_EQ(db.table().Count(), c.added) << c.text;  // the rows before a bad value stay
    EXPECT_EQ(base::Cp1251ToUtf8(r.error), c.message) << c.text;
    if (*c.message) {
      ASSERT_FALSE(fb.errors.empty());
      EXPECT_EQ(base::Cp1251ToUtf8(fb.errors.back()), c.message);
    }
    // The summary is logged for a stopped import as well as for a complete one.
    EXPECT_TRUE(Logged("Додано рядків: " + std::to_string(c.added) +
                       "; пропущено коротких рядків: " + std::to_string(c.skipped)))
        << c.text;
  }
}

TEST_F(GoodsCsvTest, AFileOfValidUtf8IsReadAsUtf8AnyOtherAsCodePage1251) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string rest = ";19.99;1;1;1;False;0;False;False;False;0;\r\n";
  // In code page 1251 the name is the bytes D1 B3 EB FC. The first two happen to form a valid
  // UTF-8 pair, but EB needs a continuation byte next and FC is none, so the text is not UTF-8.
  const std::string broken = base::Utf8ToCp1251("2;Сіль") + rest;  // not UTF-8
  // Plain ASCII reads the same either way and is reported as not UTF-8 unless the byte order mark
  // is present. In the last case the UTF-8 bytes of the first name are taken one by one as code
  // page 1251 characters, so its 8 bytes give 8 characters.
  const struct {
    std::string bytes;
    bool utf8;
    std::string first_name;
  } cases[] = {
      {"1;Хліб ґречаний Її" + rest, true, "Хліб ґречаний Її"},
      {bom + "1;Хліб" + rest, true, "Хліб"},
      {bom + "1;Bread" + rest, true, "Bread"},
      {"1;Bread" + rest, false, "Bread"},
      {base::Utf8ToCp1251("1;Хліб ґречаний Її") + rest, false, "Хліб ґречаний Її"},
      // One line that is no UTF-8 makes the whole file code page 1251.
      {"1;Хліб" + rest + broken, false, base::Cp1251ToUtf8("Хліб")},
  };
  for (const auto& c : cases) {
    ConnectWith({});
    fb.confirm = true;
    ASSERT_TRUE(db.Clear());
    ASSERT_TRUE(base::WriteFileAtomic(dir.File("in.csv"), c.bytes));
    goods::CsvImportResult r = goods::ImportGoodsCsv(db.table(), fb, dir.File("in.csv"));
    ASSERT_TRUE(r.ok) << base::Cp1251ToUtf8(r.error);
    EXPECT_EQ(r.utf8, c.utf8) << c.first_name;
    goods::GoodsRow row;
    ASSERT_TRUE(db.table().RowAt(0, row));
    EXPECT_EQ(row.Int(goods::GoodsField::Code), 1)
        << c.first_name;  // the mark is no part of the code
    EXPECT_EQ(row.Name(), c.first_name);
    EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Price), "19.99");
  }
}

// A write refused by the file-size limit (RLIMIT_FSIZE, in a child process)
// stops the import with that reason and keeps the table as it was.
TEST_F(GoodsCsvTest, AnImportStoppedByAFileSizeLimitSaysSo) {
  ConnectWith({MakeRow(1, "kept", 1), MakeRow(2, "kept", 2)});
  // A SQLite connection must not be carried across fork, so the parent closes its own and each
  // child opens a new one.
  db.Disconnect();
  std::string csv;
  std::string bin;
  // Makes 5990 rows with 40-character names, about 240 KB of names alone, well beyond the largest
  // growth of 16384 bytes allowed below.
  for (int i = 10; i < 6000; ++i) {
    csv += std::to_string(i) + ";" + std::string(40, 'n') +
           ";1;1;1;1;False;0;False;False;False;0;\r\n";
    goods::GoodRec r;
    r.Code = i;
    r.SetName(std::string(40, 'n'));
    bin += r.Encode();
  }
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("big.csv"), csv));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("plu.bin"), bin));
  // The limits are set relative to the file's present size, so the import can begin writing and
  // then fails on the way.
  const auto size = static_cast<rlim_t>(std::filesystem::file_size(db.GoodsPath()));
  const struct {
    bool csv;
    rlim_t limit;  // on a page boundary the write fails with EFBIG, else it is cut short
  } cases[] = {{true, size + 16384},
               {true, size + 10000},
               {true, 2000},  // no room for the journal: the first row fails
               {false, size + 16384},
               {false, 2000}};
  for (const auto& c : cases) {
    // The child has its own memory, so the message it received comes back to the parent through
    // this pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The limit applies to a whole process. Setting it in a child leaves the test program and the
    // later cases unrestricted.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      // By default this signal ends the process. Once it is ignored, the write returns an error
      // that the import can report.
      signal(SIGXFSZ, SIG_IGN);
      rlimit lim{};
      getrlimit(RLIMIT_FSIZE, &lim);
      lim.rlim_cur = c.limit;
      // _exit skips the exit handlers and buffered output copied from the parent. The codes tell
      // the stages apart: 3 for the limit, 4 for connecting, 5 for an import with the wrong
      // outcome.
      if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(3);
      RecordingFeedback child_fb;
      goods::GoodsDatabase child(child_fb);
      child.set_work_dir(dir.path());
      if (!child.Connect()) _exit(4);
      std::string said;
      if (c.csv) {
        goods::CsvImportResult r =
            goods::ImportGoodsCsv(child.table(), child_fb, dir.File("big.csv"));
        // Rows accepted before the failing write must be undone too, so added has to be 0 and not
        // the number reached.
        if (r.ok || r.added != 0) _exit(5);
        said = r.error;
      } else {
        goods::PacketList packets;
        if (goods::ImportGoodsFile(child, dir.File("plu.bin"), packets)) _exit(5);
        said = child_fb.errors.empty() ? std::string() : child_fb.errors.back();
      }
      (void)!write(fds[1], said.data(), said.size());
      _exit(0);
    }
    // The read loop below ends only when no write end is open, so the parent must close its copy.
    close(fds[1]);
    std::string said;
    char buf[512];
    ssize_t got;
    while ((got = read(fds[0], buf, sizeof buf)) > 0) said.append(buf, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << c.limit;
    const std::string text = base::Cp1251ToUtf8(said);
    EXPECT_NE(text.find("Імпорт зупинено"), std::string::npos) << text;
    EXPECT_NE(text.find("Перевищено обмеження розміру файлу"), std::string::npos) << text;
    EXPECT_NE(text.find("Жодного запису не додано"), std::string::npos) << text;
    // SQLite can roll a transaction back by itself after a failed write, and a further rollback
    // then complains that there is none. That later error must not replace the real reason.
    EXPECT_EQ(text.find("no transaction"), std::string::npos) << text;
    // The table is whole and as it was.
    ASSERT_TRUE(db.Connect());
    EXPECT_EQ(Codes(), (std::vector<int64_t>{1, 2}));
    db.Disconnect();
  }
}

TEST_F(GoodsCsvTest, ImportNeedsAnOpenTable) {
  // The fixture does not connect on its own, so the table is still closed here, and the refusal
  // appears as a dialog.
  goods::CsvImportResult r = goods::ImportGoodsCsv(db.table(), fb, Sample());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(fb.dialogs.back(), std::make_pair(1, base::Utf8ToCp1251("База даних не підключена")));
}

}  // namespace
}  // namespace k720::test
