// Names that end in a backslash survive the goods CSV round trip: the export
// must not write a "\" that the import reads as the escape of the ";" after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/feedback.h"
#include "base/file_util.h"
#include "goods/goods_csv.h"
#include "goods/goods_table.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

goods::GoodsRow Row(int64_t code, const std::string& name) {
  goods::GoodsRow row = goods::GoodsRow::Blank();
  row.SetInt(goods::GoodsField::Code, code);
  row.SetText(goods::GoodsField::Name, name);
  row.SetReal(goods::GoodsField::Price, 1.5);
  row.SetInt(goods::GoodsField::Dep, 1);
  row.SetInt(goods::GoodsField::Tax, 1);
  return row;
}

TEST(GoodsCsvNames, EveryNameComesBackAsItWas) {
  const std::vector<std::string> names = {
      "a\\",
      "\\",
      "a\\\\",
      "a\\ ",
      "a\\  ",
      "a\\;",
      "a;\\",
      "\\;\\",
      "a\\b",
      "a ",
      std::string(47, 'x') + "\\",  // 48 characters, the longest name
  };
  test::TempDir dir;
  const std::string path = dir.File("goods.cds");
  ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(path));
  goods::GoodsTable table;
  ASSERT_TRUE(table.Open(path));
  for (size_t i = 0; i < names.size(); ++i) ASSERT_TRUE(table.Insert(Row(i + 1, names[i])));
  base::NullFeedback fb;
  std::string written;
  ASSERT_TRUE(goods::ExportGoodsCsv(table, fb, dir.File("out.csv"), &written));

  ASSERT_TRUE(table.DeleteAll());
  const goods::CsvImportResult r = goods::ImportGoodsCsv(table, fb, written);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.skipped, 0);
  ASSERT_EQ(r.added, static_cast<int64_t>(names.size()));
  std::vector<goods::GoodsRow> rows;
  ASSERT_TRUE(table.ReadWindow(0, table.Count(), rows));
  ASSERT_EQ(rows.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(rows[i].Name(), names[i]);
    EXPECT_EQ(rows[i].Real(goods::GoodsField::Price), 1.5);  // no field moved
  }
}

// A file of another program: a blank after a name's final backslash is the
// one the export writes, and is taken away; other blanks stay.
TEST(GoodsCsvNames, ImportTakesOneBlankAfterAFinalBackslash) {
  test::TempDir dir;
  const std::string path = dir.File("goods.cds");
  ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(path));
  goods::GoodsTable table;
  ASSERT_TRUE(table.Open(path));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("in.csv"),
                                    "1;a\\ ;1;1;1;1;False;0;False;False;False;0;\r\n"
                                    "2;b ;1;1;1;1;False;0;False;False;False;0;\r\n"));
  base::NullFeedback fb;
  ASSERT_TRUE(goods::ImportGoodsCsv(table, fb, dir.File("in.csv")).ok);
  std::vector<goods::GoodsRow> rows;
  ASSERT_TRUE(table.ReadWindow(0, 2, rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name(), "a\\");
  EXPECT_EQ(rows[1].Name(), "b ");
}

}  // namespace
}  // namespace k720
