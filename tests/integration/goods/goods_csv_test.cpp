#include "goods/goods_csv.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/file_util.h"
#include "goods/goods_bin_builder.h"
#include "goods_fixture.h"

namespace k720::test {
namespace {

class GoodsCsvTest : public GoodsFixture {
 protected:
  std::string Sample() const { return std::string(K720_TEST_DATA_DIR) + "/goods/sample.csv"; }
};

TEST_F(GoodsCsvTest, ImportedCsvBuildsTheSameBytesAsAnIndependentEncoder) {
  if (std::system("python3 -c 0 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  ASSERT_TRUE(db.Connect());
  CsvImportResult r = ImportGoodsCsv(db.table(), fb, Sample());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.added, 8);
  EXPECT_EQ(r.skipped, 1);  // the 10-field line
  db.Disconnect();
  ASSERT_TRUE(db.Connect());  // ordered by code, as the register file is built
  TableBuildOptions o;
  o.work_dir = dir.path();
  PacketList packets;
  TableBuildResult b = BuildGoodsBin(db.table(), fb, o, packets);
  ASSERT_EQ(b.failed, 0);
  ASSERT_EQ(b.prepared, 8);
  std::string cmd = "python3 '" + std::string(K720_TEST_DATA_DIR) + "/goods/encode_goods.py' '" +
                    Sample() + "' '" + dir.File("expected.bin") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string ours, theirs;
  ASSERT_TRUE(ReadFile(dir.File("Goods.bin"), ours));
  ASSERT_TRUE(ReadFile(dir.File("expected.bin"), theirs));
  ASSERT_EQ(ours.size(), theirs.size());
  for (size_t at = 0; at < ours.size(); at += 70) {
    EXPECT_EQ(ours.substr(at, 70), theirs.substr(at, 70)) << "record " << at / 70;
  }
}

TEST_F(GoodsCsvTest, ExportThenImportReproducesTheRecordsButX) {
  ASSERT_TRUE(db.Connect());
  ASSERT_TRUE(ImportGoodsCsv(db.table(), fb, Sample()).ok);
  ASSERT_TRUE(db.SelectAllActive());
  std::vector<GoodsRow> before;
  db.table().ReadWindow(0, 100, before);
  std::string written;
  ASSERT_TRUE(ExportGoodsCsv(db.table(), fb, dir.File("out"), &written));
  EXPECT_EQ(written, dir.File("out.csv"));
  fb.confirm = true;
  ASSERT_TRUE(db.Clear());
  ASSERT_TRUE(ImportGoodsCsv(db.table(), fb, written).ok);
  std::vector<GoodsRow> after;
  db.table().ReadWindow(0, 100, after);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_FALSE(after[i].Bool(GoodsField::X));
    before[i].SetBool(GoodsField::X, false);
    EXPECT_EQ(after[i].values, before[i].values) << i;
  }
  ASSERT_EQ(db.table().SetFilter("Code = 8"), FilterExpr::Status::kOk);
  GoodsRow row;
  ASSERT_TRUE(db.table().RowAt(0, row));
  EXPECT_EQ(row.Name(), "a;b;c");
}

TEST_F(GoodsCsvTest, ExportHoldsOnlyTheFilteredRecordsWithDecimalPoints) {
  ConnectWith({MakeRow(1, "a;b", 12.5, 2, 3, 1.5), MakeRow(2, "x", 1)});
  ASSERT_EQ(db.table().SetFilter("Code = 1"), FilterExpr::Status::kOk);
  ASSERT_TRUE(ExportGoodsCsv(db.table(), fb, dir.File("f.csv")));
  std::string text;
  ASSERT_TRUE(ReadFile(dir.File("f.csv"), text));
  EXPECT_EQ(text, "1;a\\;b;12.5;2;3;1.5;False;0;False;False;False;0;\r\n");
  EXPECT_TRUE(Logged("a\\;b 3"));
}

TEST_F(GoodsCsvTest, NamesWithHashesSurvive) {
  ConnectWith({MakeRow(1, "No##1;x", 1)});
  ASSERT_TRUE(ExportGoodsCsv(db.table(), fb, dir.File("h.csv")));
  fb.confirm = true;
  ASSERT_TRUE(db.Clear());
  ASSERT_TRUE(ImportGoodsCsv(db.table(), fb, dir.File("h.csv")).ok);
  GoodsRow row;
  ASSERT_TRUE(db.table().RowAt(0, row));
  EXPECT_EQ(row.Name(), "No##1;x");
}

TEST_F(GoodsCsvTest, ABadValueStopsTheImportKeepingEarlierRows) {
  ConnectWith({});
  ASSERT_TRUE(WriteFileAtomic(dir.File("bad.csv"),
                              "1;a;1,25;1;1;1;False;0;False;False;False;\r\n"
                              "2;b;abc;1;1;1;False;0;False;False;False;0;\r\n"
                              "3;c;1;1;1;1;False;0;False;False;False;0;\r\n"));
  CsvImportResult r = ImportGoodsCsv(db.table(), fb, dir.File("bad.csv"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.added, 1);
  EXPECT_FALSE(fb.errors.empty());
  EXPECT_EQ(Codes(), (std::vector<int64_t>{1}));
  GoodsRow row;
  ASSERT_TRUE(db.table().RowAt(0, row));
  EXPECT_EQ(FieldText(row, GoodsField::Price), "1.25");
  EXPECT_EQ(FieldText(row, GoodsField::ChQty), "0");
}

TEST_F(GoodsCsvTest, ImportNeedsAnOpenTable) {
  CsvImportResult r = ImportGoodsCsv(db.table(), fb, Sample());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(fb.dialogs.back(), std::make_pair(1, Utf8ToCp1251("База даних не підключена")));
}

}  // namespace
}  // namespace k720::test
