// A goods file from the register whose name holds 0x98, the one byte code
// page 1251 has no character for, is refused at that record: taken, it would
// go back to the register with a "?" in its place.
#include <gtest/gtest.h>

#include <string>

#include "base/file_util.h"
#include "goods/good_rec.h"
#include "goods/goods_bin_readers.h"
#include "goods/goods_database.h"
#include "goods/goods_table.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

TEST(GoodsBinNames, ANameWithNoCharacterOfTheCodePageIsRefused) {
  test::TempDir dir;
  test::RecordingFeedback fb;
  fb.answers = {true};  // empty the table first
  goods::GoodsDatabase db(fb);
  db.set_work_dir(dir.path());
  ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(db.GoodsPath()));
  ASSERT_TRUE(db.Connect());

  std::string file;
  for (const char* name : {"Sugar", "a\x98z", "\xd1\xe8\xf0"}) {  // the last: "Сир"
    goods::GoodRec r;
    r.Code = static_cast<int32_t>(file.size() / goods::GoodRec::kSize + 1);
    r.Price = 100;
    r.SetName(name);
    file += r.Encode();
  }
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("plu.bin"), file));
  goods::PacketList packets;
  EXPECT_FALSE(goods::ImportGoodsFile(db, dir.File("plu.bin"), packets));
  EXPECT_EQ(db.table().TotalCount(), 2);
  goods::GoodsRow row;
  ASSERT_TRUE(db.table().RowAt(1, row));
  EXPECT_EQ(row.Name(), "Сир");
}

}  // namespace
}  // namespace k720
