// k720-cli goods on goods.cds in the working directory.
#include <gtest/gtest.h>

#include "base/file_util.h"
#include "cli/goods_command.h"
#include "goods/good_rec.h"
#include "goods_fixture.h"

namespace k720::test {
namespace {

// Each test works in its own temporary directory, because the command looks for goods.cds and
// Goods.bin in the working directory. That directory belongs to the whole process, so the
// destructor puts the old one back; its body runs before dir is destroyed.
class GoodsCliTest : public ::testing::Test {
 protected:
  GoodsCliTest() {
    old_dir_ = base::CurrentDir();
    base::SetCurrentDir(dir.path());
    // goods.cds is made from the templates beside the program (bin/EmptyDB).
  }
  ~GoodsCliTest() override { base::SetCurrentDir(old_dir_); }

  // Returns the command's exit status. Runs within one test share fb, so log lines and the confirm
  // answer carry over from one to the next.
  int Run(std::vector<std::string> args) { return cli::RunGoodsCommand(args, fb); }

  TempDir dir;
  RecordingFeedback fb;
  std::string old_dir_;
};

TEST_F(GoodsCliTest, ImportBuildListExport) {
  ASSERT_TRUE(base::WriteFileAtomic(
      dir.File("in.csv"), base::Utf8ToCp1251("5;Хліб;19.99;2;1;8.2;False;0;False;False;False;0;\r\n"
                                             "6;Сіль;3;2;7;1;False;0;False;False;False;\r\n")));
  // The second row ends after eleven fields. It is still taken, and its absent ChQty becomes 0, as
  // the export below shows.
  ASSERT_EQ(Run({"import", "in.csv"}), 0);
  EXPECT_TRUE(base::FileExists(dir.File("goods.cds")));
  // The second row's Tax 7 is refused by the builder.
  EXPECT_EQ(Run({"build", "--type", "9"}), 1);
  std::string bin;
  ASSERT_TRUE(base::ReadFile(dir.File("Goods.bin"), bin));
  // One record is 70 bytes, so the good row was written even though the build exited with 1.
  EXPECT_EQ(bin.size(), 70u);
  // With the Tax 7 row filtered out nothing is refused, and the status is 0.
  EXPECT_EQ(Run({"build", "--filter", "Tax < 7"}), 0);
  EXPECT_EQ(Run({"export", "out.csv", "--filter", "Code = 6"}), 0);
  std::string out;
  ASSERT_TRUE(base::ReadFile(dir.File("out.csv"), out));
  EXPECT_EQ(out, base::Utf8ToCp1251("6;Сіль;3;2;7;1;False;0;False;False;False;0;\r\n"));
  EXPECT_EQ(Run({"list"}), 0);
}

TEST_F(GoodsCliTest, ImportsExitWith1WhenSomethingWasRefused) {
  // Starts at the separator, so each case puts its own code in front; "x" in that place gives a
  // bad Code.
  const std::string line = ";a;1;1;1;1;False;0;False;False;False;0;\r\n";
  goods::GoodRec sound;
  sound.Code = 7;
  goods::GoodRec refused = sound;
  refused.Deptmnt = 64;
  const struct {
    const char* file;
    std::string bytes;
    int status;
    const char* logged;
  } cases[] = {
      {"short.csv", "1" + line + "2;short;\r\n", 0,
       "Додано рядків: 1; пропущено коротких рядків: 1"},
      {"bad.csv", "3" + line + "x" + line, 1, "Неправильне значення, рядок 2, поле Code: 'x'"},
      {"sound.bin", sound.Encode(), 0, "1 записів"},
      {"mixed.bin", sound.Encode() + refused.Encode(), 1, "Відхилено записів: 1 / 2"},
      {"tail.bin", sound.Encode() + "x", 1, "; fs=71"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(base::WriteFileAtomic(dir.File(c.file), c.bytes));
    // Without this a message from an earlier case could satisfy the search below.
    fb.log.clear();
    EXPECT_EQ(Run({"import", c.file}), c.status) << c.file;
    bool found = false;
    for (const auto& l : fb.log) found |= l.find(base::Utf8ToCp1251(c.logged)) != std::string::npos;
    EXPECT_TRUE(found) << c.file << ": " << c.logged;
  }
}

TEST_F(GoodsCliTest, BadUsageAndBadFilterExitWith2) {
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({"frobnicate"}), 2);
  EXPECT_EQ(Run({"import"}), 2);
  EXPECT_EQ(Run({"build", "--type", "12"}), 2);
  // The text has six characters, so the parser reports its end as position 7.
  EXPECT_EQ(Run({"list", "--filter", "Code >"}), 2);
  // The parser's reason reaches the log: where and what was expected.
  EXPECT_EQ(fb.log.back(),
            base::Utf8ToCp1251("Неправильні параметри Code >: позиція 7: вираз "
                               "закінчується передчасно: очікується поле, число, текст "
                               "або дужка"));
  // An empty filter that was given explicitly is a usage error, not a request for all rows.
  EXPECT_EQ(Run({"list", "--filter", ""}), 2);
  // The command line is well formed here, so the failure is 1 and not 2.
  EXPECT_EQ(Run({"import", "missing.csv"}), 1);
}

TEST_F(GoodsCliTest, MaxGoodsFollowsTheModelType) {
  {
    goods::GoodsTable t;
    ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(dir.File("goods.cds")));
    ASSERT_TRUE(t.Open(dir.File("goods.cds")));
    // One transaction spares a separate commit for each of the 9000 rows.
    ASSERT_TRUE(t.Begin());
    for (int i = 1; i <= 9000; ++i) ASSERT_TRUE(t.Insert(MakeRow(i, "g", 1)));
    ASSERT_TRUE(t.Commit());
  }
  // With 9000 rows stored, no type and type 3 both stop at 5120 and type 9 at 8192, while 7 and 10
  // take them all.
  const struct {
    const char* type;
    size_t records;
  } cases[] = {{nullptr, 5120}, {"3", 5120}, {"9", 8192}, {"7", 9000}, {"10", 9000}};
  for (const auto& c : cases) {
    std::vector<std::string> args = {"build"};
    if (c.type) {
      args.push_back("--type");
      args.push_back(c.type);
    }
    Run(args);
    std::string bin;
    ASSERT_TRUE(base::ReadFile(dir.File("Goods.bin"), bin));
    EXPECT_EQ(bin.size(), c.records * 70) << (c.type ? c.type : "none");
  }
}

TEST_F(GoodsCliTest, TheClearQuestionIsAnsweredNoUnlessYes) {
  ASSERT_TRUE(
      base::WriteFileAtomic(dir.File("in.csv"), "1;a;1;1;1;1;False;0;False;False;False;0;\r\n"));
  ASSERT_EQ(Run({"import", "in.csv"}), 0);
  goods::GoodRec rec;
  rec.Code = 2;
  rec.Deptmnt = 0;
  rec.SetName("b");
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("plu.bin"), rec.Encode()));
  // Answering no keeps the old row, so code 2 joins code 1 and the count is 2.
  fb.confirm = false;
  ASSERT_EQ(Run({"import", "plu.bin"}), 0);
  goods::GoodsTable t;
  ASSERT_TRUE(t.Open(dir.File("goods.cds")));
  EXPECT_EQ(t.Count(), 2);
  t.Close();
  // The feedback would still answer no; --yes overrides it, the table is cleared first and one row
  // remains.
  ASSERT_EQ(Run({"import", "plu.bin", "--yes"}), 0);
  ASSERT_TRUE(t.Open(dir.File("goods.cds")));
  EXPECT_EQ(t.Count(), 1);
}

}  // namespace
}  // namespace k720::test
