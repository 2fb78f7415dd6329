// A goods.cds with one damaged page is no empty table: opening refuses it,
// a read that meets the damage later fails to its caller, and nothing is
// written from such a table (exports, builds, listings, binary copies).
#include <gtest/gtest.h>

#include "base/file_util.h"
#include "cli/goods_command.h"
#include "goods/goods_bin_builder.h"
#include "goods/goods_columns.h"
#include "goods/goods_csv.h"
#include "goods/goods_export.h"
#include "goods/goods_texts.h"
#include "goods_fixture.h"
#include "support/damaged_sqlite.h"

namespace k720::test {
namespace {

constexpr int kRows = 2000;

class GoodsDamageTest : public GoodsFixture {
 protected:
  void SetUp() override {
    path = db.GoodsPath();
    ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(path));
    goods::GoodsTable t;
    ASSERT_TRUE(t.Open(path));
    ASSERT_TRUE(t.Begin());
    for (int i = 1; i <= kRows; ++i) {
      ASSERT_TRUE(t.Insert(MakeRow(i, "goods " + std::to_string(i) + std::string(30, 'n'), i)));
    }
    ASSERT_TRUE(t.Commit());
  }

  // A page in the middle: one of the table's leaves, past its root.
  void Damage() { ASSERT_GT(DamageSqlitePage(path, 0), 10); }

  // Damage that reading the rows never meets: the page in the middle keeps
  // every cell, but its header misstates its fragmented bytes. Only the
  // whole-file check finds it.
  void MisstateFragments() {
    int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    unsigned char header[100];
    ASSERT_EQ(::pread(fd, header, sizeof header, 0), 100);
    const off_t page_size = header[16] * 256 + header[17];
    const off_t pages = ::lseek(fd, 0, SEEK_END) / page_size;
    ASSERT_GT(pages, 10);
    const off_t at = (pages / 2 - 1) * page_size + 7;
    unsigned char frag = 0;
    ASSERT_EQ(::pread(fd, &frag, 1, at), 1);
    frag = static_cast<unsigned char>(frag + 7);
    header[27] = static_cast<unsigned char>(header[27] + 1);
    ASSERT_EQ(::pwrite(fd, &frag, 1, at), 1);
    ASSERT_EQ(::pwrite(fd, header + 24, 4, 24), 4);
    ::close(fd);
  }

  std::string Bytes(const std::string& file) {
    std::string data;
    EXPECT_TRUE(base::ReadFile(file, data)) << file;
    return data;
  }

  bool SaidDamaged() const {
    const std::string word = goods::GoodsTextOf(goods::GoodsText::kDamaged);
    for (const auto& e : fb.errors) {
      if (e.find(word) != std::string::npos) return true;
    }
    return false;
  }

  bool SaidSaved() const {
    for (const auto& [kind, text] : fb.dialogs) {
      if (text.find(goods::GoodsTextOf(goods::GoodsText::kFileSaved)) != std::string::npos)
        return true;
    }
    return false;
  }

  std::string path;
};

TEST_F(GoodsDamageTest, OpeningRefusesADamagedFileAndLeavesItAsItIs) {
  Damage();
  const std::string before = Bytes(path);

  goods::GoodsTable t;
  std::string why;
  EXPECT_FALSE(t.Open(path, &why));
  EXPECT_NE(why.find(goods::GoodsTextUtf8(goods::GoodsText::kDamaged)), std::string::npos) << why;
  EXPECT_FALSE(t.IsOpen());
  EXPECT_FALSE(goods::GoodsTable::IsGoodsFile(path));

  EXPECT_FALSE(db.Connect());
  EXPECT_FALSE(db.table().IsOpen());
  EXPECT_TRUE(SaidDamaged());
  EXPECT_FALSE(Logged("0 записів в базі"));

  // Nor does it become the source of another table.
  const std::string other = dir.File("other.cds");
  ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(other));
  const std::string other_before = Bytes(other);
  EXPECT_FALSE(goods::GoodsTable::CopyTableFile(path, other, {}, &why));
  EXPECT_EQ(Bytes(other), other_before);
  EXPECT_EQ(Bytes(path), before);
}

TEST_F(GoodsDamageTest, TheCliWritesNothingFromADamagedTable) {
  Damage();
  const std::string before = Bytes(path);
  const std::string old_dir = base::CurrentDir();
  ASSERT_TRUE(base::SetCurrentDir(dir.path()));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("out.csv"), "the user's file\r\n"));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("Goods.bin"), "an older build"));
  ASSERT_TRUE(
      base::WriteFileAtomic(dir.File("in.csv"), "9;a;1;1;1;1;False;0;False;False;False;0;\r\n"));
  const std::vector<std::vector<std::string>> runs = {
      {"list"},
      {"list", "--filter", "Code > 10"},
      {"export", "out.csv"},
      {"build", "--type", "7"},
      {"import", "in.csv"},
  };
  for (const auto& args : runs) {
    fb.errors.clear();
    testing::internal::CaptureStdout();
    const int status = cli::RunGoodsCommand(args, fb);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1) << args[0];
    EXPECT_EQ(printed, "") << args[0];
    EXPECT_TRUE(SaidDamaged()) << args[0];
  }
  EXPECT_EQ(Bytes(dir.File("out.csv")), "the user's file\r\n");
  EXPECT_EQ(Bytes(dir.File("Goods.bin")), "an older build");
  EXPECT_FALSE(base::FileExists(dir.File("bstr.bin")));
  EXPECT_FALSE(SaidSaved());
  EXPECT_EQ(Bytes(path), before);
  base::SetCurrentDir(old_dir);
}

// The verbs that only read check the file beside their reading; damage that
// their reads never meet still stops their output.
TEST_F(GoodsDamageTest, TheCliReadingVerbsGiveNothingOutOfDamageOnlyTheCheckFinds) {
  MisstateFragments();
  {
    goods::GoodsTable t;
    ASSERT_FALSE(t.Open(path));  // the check at open finds it
  }
  const std::string old_dir = base::CurrentDir();
  ASSERT_TRUE(base::SetCurrentDir(dir.path()));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("Goods.bin"), "an older build"));
  const std::vector<std::vector<std::string>> runs = {
      {"list"}, {"list", "--filter", "Code > 10"}, {"build", "--type", "7"}};
  for (const auto& args : runs) {
    fb.errors.clear();
    testing::internal::CaptureStdout();
    const int status = cli::RunGoodsCommand(args, fb);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1) << args[0];
    EXPECT_EQ(printed, "") << args[0];
    EXPECT_TRUE(SaidDamaged()) << args[0];
  }
  EXPECT_EQ(Bytes(dir.File("Goods.bin")), "an older build");
  EXPECT_FALSE(base::FileExists(dir.File("bstr.bin")));
  base::SetCurrentDir(old_dir);
}

// A table whose check runs beside: reads go on until the verdict, which then
// fails every read and write; a sound file's verdict lets writes through.
TEST_F(GoodsDamageTest, CheckBesideGivesTheVerdictAndStopsWritesOfADamagedFile) {
  {
    goods::GoodsTable t;
    ASSERT_TRUE(t.Open(path, nullptr, goods::GoodsTable::FileCheck::kBeside));
    EXPECT_TRUE(t.AwaitFileCheck());
    EXPECT_TRUE(t.Insert(MakeRow(kRows + 1, "one more", 1)));
    EXPECT_EQ(t.TotalCount(), kRows + 1);
  }
  MisstateFragments();
  goods::GoodsTable t;
  std::string why;
  ASSERT_TRUE(t.Open(path, &why, goods::GoodsTable::FileCheck::kBeside)) << why;
  EXPECT_FALSE(t.Insert(MakeRow(kRows + 2, "not written", 1), nullptr, &why));
  EXPECT_NE(why.find(goods::GoodsTextUtf8(goods::GoodsText::kDamaged)), std::string::npos) << why;
  why.clear();
  EXPECT_FALSE(t.AwaitFileCheck(&why));
  EXPECT_NE(why.find(goods::GoodsTextUtf8(goods::GoodsText::kDamaged)), std::string::npos) << why;
  int visited = 0;
  EXPECT_FALSE(t.ForEachActive([&](const goods::GoodsRow&) { return ++visited > 0; }));
  EXPECT_EQ(visited, 0);
  t.Close();
  goods::GoodsTable plain;
  ASSERT_FALSE(plain.Open(path));
}

TEST_F(GoodsDamageTest, DamageMetAfterOpeningFailsEveryReadAndWritesNothing) {
  ASSERT_TRUE(db.Connect());
  goods::GoodsTable& table = db.table();
  Damage();

  EXPECT_EQ(table.Count(), 0);
  ASSERT_FALSE(table.read_error().empty());
  EXPECT_NE(table.read_error().find(goods::GoodsTextUtf8(goods::GoodsText::kDamaged)),
            std::string::npos);
  // It stays failed: no later read passes it off as a shorter table.
  std::vector<goods::GoodsRow> rows;
  EXPECT_FALSE(table.ReadWindow(0, 10, rows));
  EXPECT_TRUE(rows.empty());
  std::string why;
  int visited = 0;
  EXPECT_FALSE(table.ForEachActive([&](const goods::GoodsRow&) { return ++visited > 0; }, &why));
  EXPECT_EQ(visited, 0);
  EXPECT_EQ(why, table.read_error());

  ASSERT_TRUE(base::WriteFileAtomic(dir.File("out.csv"), "the user's file\r\n"));
  EXPECT_FALSE(goods::ExportGoodsCsv(table, fb, dir.File("out.csv")));
  EXPECT_EQ(Bytes(dir.File("out.csv")), "the user's file\r\n");

  goods::TableBuildOptions options;
  options.work_dir = dir.path();
  goods::PacketList packets = {"stale"};
  goods::TableBuildResult r = goods::BuildGoodsBin(table, fb, options, packets);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.prepared, 0);
  EXPECT_TRUE(packets.empty());
  EXPECT_FALSE(base::FileExists(dir.File("Goods.bin")));
  EXPECT_FALSE(base::FileExists(dir.File("bstr.bin")));

  EXPECT_FALSE(db.SaveBinary("Data"));
  EXPECT_FALSE(base::FileExists(dir.File("Data.cds")));

  fb.log.clear();
  db.FilterSwitchOn("Code > 5");
  EXPECT_FALSE(Logged("0 записів"));
  EXPECT_FALSE(SaidSaved());

  fb.errors.clear();
  EXPECT_TRUE(db.CloseIfUnreadable());
  EXPECT_FALSE(table.IsOpen());
  EXPECT_TRUE(SaidDamaged());
  EXPECT_FALSE(db.CloseIfUnreadable());
}

// The workbook, XML and HTML exports and the clipboard text read through the
// same table: damage met after opening leaves the user's file as it was.
TEST_F(GoodsDamageTest, EveryExportFormatWritesNothingFromADamagedTable) {
  ASSERT_TRUE(db.Connect());
  Damage();
  const std::vector<goods::GoodsColumn> columns = goods::GoodsGridColumns();
  const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> exports = {
      {"out.xml", [&](const std::string& f) { return goods::ExportGoodsXml(db, f); }},
      {"out.htm", [&](const std::string& f) { return goods::ExportGoodsHtml(db, f, columns); }},
      {"out.xls", [&](const std::string& f) { return goods::ExportGoodsExcel(db, f, columns); }},
      {"out.xlsx", [&](const std::string& f) { return goods::ExportGoodsExcel(db, f, columns); }},
      {"outc.xls", [&](const std::string& f) { return goods::ExportGoodsExcelC(db, f, columns); }},
  };
  fb.confirm = true;
  for (const auto& [name, run] : exports) {
    ASSERT_TRUE(base::WriteFileAtomic(dir.File(name), "the user's file"));
    fb.dialogs.clear();
    EXPECT_FALSE(run(name)) << name;
    EXPECT_EQ(Bytes(dir.File(name)), "the user's file") << name;
    EXPECT_FALSE(SaidSaved()) << name;
  }
  EXPECT_FALSE(goods::ExportGoodsClipboard(db, columns).has_value());
}

}  // namespace
}  // namespace k720::test
