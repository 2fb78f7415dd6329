// The goods base's capacity and positions.
#include "sim/goods_base.h"

#include <gtest/gtest.h>

#include "sim/le_bytes.h"

namespace k720 {
namespace {

std::string Good(int32_t code) {
  std::string r;
  PutLe(r, static_cast<uint32_t>(code), 4);
  r += std::string(2, '\0');
  PutLe(r, 100, 4);
  PutLe(r, 0, 8);
  r += FixedText("g", 48);
  PutLe(r, 0, 4);
  return r;
}

TEST(GoodsBase, AFullBaseRefusesNewCodesButTakesUpdates) {
  GoodsBase base(3);
  for (int code : {1, 2, 3}) EXPECT_EQ(base.AddOrUpdate(Good(code)), 0);
  EXPECT_EQ(base.AddOrUpdate(Good(4)), 39);
  EXPECT_EQ(base.AddOrUpdate(Good(2)), 0);
  EXPECT_EQ(base.WriteAt(3, Good(5)), 39);
  EXPECT_EQ(base.count(), 3);
}

TEST(GoodsBase, OverwriteMovesACodeInsteadOfDoublingIt) {
  GoodsBase base(10);
  for (int code : {1, 2, 3}) base.AddOrUpdate(Good(code));
  base.SetWritePosition(0);
  EXPECT_EQ(base.WriteNext(Good(3)), 0);  // 3 moves to position 0, replacing 1
  EXPECT_EQ(base.count(), 2);
  EXPECT_EQ(base.Codes(0, 999999), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(base.FindCode(1), nullptr);
  std::string saved = base.Serialize();
  GoodsBase again(10);
  ASSERT_TRUE(again.Deserialize(saved));
  EXPECT_EQ(again.Codes(0, 999999), (std::vector<int32_t>{2, 3}));
  EXPECT_FALSE(again.Deserialize(saved + saved)) << "two records with one code";
  EXPECT_FALSE(GoodsBase(1).Deserialize(saved)) << "more than the capacity";
}

}  // namespace
}  // namespace k720
