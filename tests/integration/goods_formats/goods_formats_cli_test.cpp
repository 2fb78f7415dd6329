// k720-cli goods export / import: the format by the file's extension.
#include <gtest/gtest.h>

#include "cli/goods_command.h"
#include "formats_fixture.h"
#include "goods/sheet_reader.h"
#include "goods/sheet_writer.h"

namespace k720::test {
namespace {

// Each test gets its own temporary directory and makes it the current one, so the bare file names
// given to the commands and the goods.cds they work on both land in dir.
class GoodsFormatsCliTest : public ::testing::Test {
 protected:
  GoodsFormatsCliTest() {
    old_dir_ = base::CurrentDir();
    base::SetCurrentDir(dir.path());
  }
  // The body of a destructor runs before its members are destroyed, so the process has left the
  // temporary directory by the time dir goes away.
  ~GoodsFormatsCliTest() override { base::SetCurrentDir(old_dir_); }

  int Run(std::vector<std::string> args) { return cli::RunGoodsCommand(args, fb); }

  // Opens the table afresh for each count, so the number comes from what the finished command left
  // on disk. EXPECT is used because the ASSERT macros cannot return from a function with a result.
  int64_t Count() {
    goods::GoodsTable t;
    EXPECT_TRUE(t.Open(dir.File("goods.cds")));
    return t.TotalCount();
  }

  // Dialog texts are recorded in code page 1251 while the literals here are UTF-8, hence the
  // conversion. The whole text must be equal; a part of it is not enough.
  bool Shown(const std::string& utf8) const {
    for (const auto& d : fb.dialogs) {
      if (d.second == base::Utf8ToCp1251(utf8)) return true;
    }
    return false;
  }

  std::string Bytes(const std::string& name) const {
    std::string data;
    base::ReadFile(dir.File(name), data);
    return data;
  }

  TempDir dir;
  RecordingFeedback fb;
  std::string old_dir_;
};

TEST_F(GoodsFormatsCliTest, EveryFormatByItsExtension) {
  // The first name holds an escaped separator, so "Хліб\; житній" must stay one value. The second
  // line ends one value earlier than the first, 11 against 12, and still has to count as a record.
  ASSERT_TRUE(base::WriteFileAtomic(
      dir.File("in.csv"),
      base::Utf8ToCp1251("5;Хліб\\; житній;19.99;2;1;8.2;False;0;False;False;False;0;\r\n"
                         "6;Сіль;3;2;5;1;False;0;False;False;False;\r\n")));
  ASSERT_EQ(Run({"import", "in.csv"}), 0);
  ASSERT_EQ(Count(), 2);

  EXPECT_EQ(Run({"export", "out.xml"}), 0);
  EXPECT_EQ(ReadBack("xml", dir.File("out.xml")).size(), 14u + 2u);
  // The filter leaves one of the two records, which is why one table row is expected in the page
  // below. The upper-case .HTML after it checks that the case of an extension does not matter.
  EXPECT_EQ(Run({"export", "out.htm", "--filter", "Code = 6"}), 0);
  EXPECT_EQ(Run({"export", "out.HTML"}), 0);
  auto page = ReadBack("html", dir.File("out.htm"));
  EXPECT_EQ(std::count_if(page.begin(), page.end(),
                          [](const std::string& l) { return l.rfind("<tr><td", 0) == 0; }),
            1);
  EXPECT_EQ(Run({"export", "out.xls"}), 0);
  EXPECT_EQ(Run({"export", "outc.xlsx", "--excelc"}), 0);
  // The two workbook exports name their sheets differently, "goods" and "Goods". Both files are
  // imported below, so the import has to accept either spelling.
  EXPECT_EQ(ReadBack("xls", dir.File("out.xls"))[0], "sheet goods");
  EXPECT_EQ(ReadBack("xlsx", dir.File("outc.xlsx"))[0], "sheet Goods");

  // The imports other than CSV replace the table; a CSV import adds.
  EXPECT_EQ(Run({"import", "out.xml"}), 0);
  // Replacing keeps the count at 2, where adding would give 4. The CSV import has to come last, as
  // it brings the table to 2 + 2 = 4.
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Run({"import", "out.xls"}), 0);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Run({"import", "outc.xlsx"}), 0);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Run({"import", "in.csv"}), 0);
  EXPECT_EQ(Count(), 4);
  goods::GoodsTable t;
  ASSERT_TRUE(t.Open(dir.File("goods.cds")));
  goods::GoodsRow row;
  ASSERT_TRUE(t.RowAt(0, row));
  // The backslash of the escaped separator was dropped on reading, and the name survived the trips
  // through XML and both workbooks.
  EXPECT_EQ(row.Name(), "Хліб; житній");
}

TEST_F(GoodsFormatsCliTest, AnExistingWorkbookIsReplacedOnlyWithYes) {
  ASSERT_TRUE(
      base::WriteFileAtomic(dir.File("in.csv"), "1;a;1;1;1;1;False;0;False;False;False;0;\r\n"));
  ASSERT_EQ(Run({"import", "in.csv"}), 0);
  for (const char* file : {"keep.xls", "keep.xlsx"}) {
    // The placeholder is not a workbook, so its unchanged bytes prove a refusal, and a successful
    // OpenSheet at the end proves a real replacement.
    ASSERT_TRUE(base::WriteFileAtomic(dir.File(file), "mine"));
    fb.dialogs.clear();
    EXPECT_EQ(Run({"export", file}), 1) << file;
    EXPECT_EQ(Bytes(file), "mine");
    EXPECT_TRUE(Shown("Операція скасована")) << file;
    // The other exporter has to refuse as well, and this runs before --yes because that run
    // overwrites the placeholder.
    EXPECT_EQ(Run({"export", file, "--excelc"}), 1) << file;
    EXPECT_EQ(Bytes(file), "mine");
    EXPECT_EQ(Run({"export", file, "--yes"}), 0) << file;
    goods::SheetOpen status;
    std::string error;
    EXPECT_TRUE(goods::OpenSheet(dir.File(file), "goods", &status, &error)) << error;
  }
}

TEST_F(GoodsFormatsCliTest, ExitCodes) {
  ASSERT_TRUE(
      base::WriteFileAtomic(dir.File("in.csv"), "1;a;1;1;1;1;False;0;False;False;False;0;\r\n"));
  ASSERT_EQ(Run({"import", "in.csv"}), 0);
  // Taken after the import that fills the table. Comparing with it after each case shows that no
  // command in the list altered goods.cds, whichever code it returned.
  const std::string before = Bytes("goods.cds");
  const struct {
    std::vector<std::string> args;
    // 2 stands for a request that the command does not support, such as reading HTML; 1 stands for
    // a supported one that failed, such as a missing file or folder.
    int code;
  } cases[] = {
      {{"import", "page.htm"}, 2},  // HTML is written only
      {{"import", "page.HTML"}, 2},
      {{"export", "a.csv", "--excelc"}, 2},  // --excelc is for workbooks
      {{"import", "a.xls", "--excelc"}, 2},
      {{"import", "missing.xml"}, 1},
      {{"import", "missing.xls"}, 1},
      {{"import", "missing.xlsx"}, 1},
      {{"export", "no/folder/a.xml"}, 1},
      {{"export", "no/folder/a.xls"}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), c.code) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(Bytes("goods.cds"), before) << c.args[0] << " " << c.args[1];
  }
}

// Conversion errors leave fields empty and the import goes on; the exit
// status tells that not every value was taken.
TEST_F(GoodsFormatsCliTest, ASheetWithConversionErrorsExitsWith1) {
  ASSERT_TRUE(
      base::WriteFileAtomic(dir.File("in.csv"), "1;a;1;1;1;1;False;0;False;False;False;0;\r\n"));
  ASSERT_EQ(Run({"import", "in.csv"}), 0);
  std::string error;
  // The workbook is built cell by cell because it needs a Code that is not a number. Row 0 is the
  // header, so "abc" sits in the first record.
  auto w = goods::MakeSheetWriter(goods::SheetFormat::kXlsx, dir.File("bad.xlsx"), "Goods", &error);
  ASSERT_TRUE(w) << error;
  ASSERT_TRUE(w->Text(0, 0, "Code") && w->Text(0, 1, "Name"));
  ASSERT_TRUE(w->Text(1, 0, "abc") && w->Text(1, 1, "x"));
  ASSERT_TRUE(w->Number(2, 0, 7) && w->Text(2, 1, "y"));
  ASSERT_TRUE(w->Commit(&error)) << error;
  EXPECT_EQ(Run({"import", "bad.xlsx"}), 1);
  goods::GoodsTable t;
  ASSERT_TRUE(t.Open(dir.File("goods.cds")));
  // The single CSV record was replaced by the two sheet rows, so exit status 1 does not mean that
  // the import was undone.
  ASSERT_EQ(t.TotalCount(), 2);
  goods::GoodsRow row;
  ASSERT_TRUE(t.RowAt(0, row));
  EXPECT_TRUE(row.IsNull(goods::GoodsField::Code));
  EXPECT_EQ(row.Name(), "x");
}

}  // namespace
}  // namespace k720::test
