// The goods base's capacity and positions.
#include "sim/goods_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "sim/le_bytes.h"

namespace k720 {
namespace {

// Builds one record with the code at offset 0 and the barcode at offset 10, both little-endian.
// Barcode 0 means the good has none.
std::string Good(int32_t code, int64_t barcode = 0, const char* name = "g") {
  std::string r;
  sim::PutLe(r, static_cast<uint32_t>(code), 4);
  r += std::string(2, '\0');
  sim::PutLe(r, 100, 4);
  sim::PutLe(r, static_cast<uint64_t>(barcode), 8);
  r += sim::FixedText(name, 48);
  sim::PutLe(r, 0, 4);
  return r;
}

TEST(GoodsBase, AFullBaseRefusesNewCodesButTakesUpdates) {
  sim::GoodsBase base(3);
  for (int code : {1, 2, 3}) EXPECT_EQ(base.AddOrUpdate(Good(code)), 0);
  // 39 is the refusal for lack of room. Code 2 is already held, so it needs no new slot and is
  // taken even when the base is full.
  EXPECT_EQ(base.AddOrUpdate(Good(4)), 39);
  EXPECT_EQ(base.AddOrUpdate(Good(2)), 0);
  // Positions run from 0 to capacity - 1, so position 3 is already outside a base of three.
  EXPECT_EQ(base.WriteAt(3, Good(5)), 39);
  EXPECT_EQ(base.count(), 3);
}

TEST(GoodsBase, OverwriteMovesACodeInsteadOfDoublingIt) {
  sim::GoodsBase base(10);
  for (int code : {1, 2, 3}) base.AddOrUpdate(Good(code));
  base.SetWritePosition(0);
  EXPECT_EQ(base.WriteNext(Good(3)), 0);  // 3 moves to position 0, replacing 1
  EXPECT_EQ(base.count(), 2);
  // Codes come out in ascending order, while the positions now hold 3, then 2.
  EXPECT_EQ(base.Codes(0, 999999), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(base.FindCode(1), nullptr);
  std::string saved = base.Serialize();
  sim::GoodsBase again(10);
  ASSERT_TRUE(again.Deserialize(saved));
  EXPECT_EQ(again.Codes(0, 999999), (std::vector<int32_t>{2, 3}));
  EXPECT_FALSE(again.Deserialize(saved + saved)) << "two records with one code";
  EXPECT_FALSE(sim::GoodsBase(1).Deserialize(saved)) << "more than the capacity";
}

// The base as a plain list of records by position, every operation a linear search: what the
// keyed base must agree with.
class PlainBase {
 public:
  explicit PlainBase(int capacity) : capacity_(capacity) {}
  // Returns the position of the code or -1. The first match is the only one, because both ways of
  // writing keep a code from appearing twice.
  int Find(int32_t code) const {
    for (size_t i = 0; i < r_.size(); ++i)
      if (sim::GoodsBase::Code(r_[i]) == code) return static_cast<int>(i);
    return -1;
  }
  int AddOrUpdate(const std::string& rec) {
    int i = Find(sim::GoodsBase::Code(rec));
    // A known code is replaced where it stands, before the capacity is looked at, so updates
    // succeed on a full list and keep their position.
    if (i >= 0) {
      r_[i] = rec;
      return 0;
    }
    if (static_cast<int>(r_.size()) >= capacity_) return 39;
    r_.push_back(rec);
    return 0;
  }
  int WriteAt(uint32_t position, const std::string& rec) {
    if (position >= static_cast<uint32_t>(capacity_)) return 39;
    // A position past the end means append. This cannot exceed the capacity: at equals the size
    // only if the size is at most position, which is below the capacity.
    size_t at = std::min<size_t>(position, r_.size());
    int old = Find(sim::GoodsBase::Code(rec));
    if (old >= 0 && static_cast<size_t>(old) != at) {
      r_.erase(r_.begin() + old);
      // Erasing an earlier record shifts the target down by one. With codes 1, 2, 3, writing code
      // 1 at position 2 erases it, leaves 2, 3 and replaces the 3 at position 1, giving 2, 1.
      if (static_cast<size_t>(old) < at) --at;
    }
    if (at == r_.size())
      r_.push_back(rec);
    else
      r_[at] = rec;
    return 0;
  }
  bool Remove(int32_t code) {
    int i = Find(code);
    if (i < 0) return false;
    r_.erase(r_.begin() + i);
    return true;
  }
  // When several goods share a barcode, the one at the lowest position wins, and the keyed base
  // must pick the same one.
  const std::string* FindBarcode(int64_t barcode) const {
    if (barcode == 0) return nullptr;
    for (const std::string& r : r_)
      if (sim::GoodsBase::Barcode(r) == barcode) return &r;
    return nullptr;
  }
  std::string Serialize() const {
    std::string s;
    for (const std::string& r : r_) s += r;
    return s;
  }
  size_t size() const { return r_.size(); }

 private:
  int capacity_;
  std::vector<std::string> r_;
};

// Random adds, overwrites at positions, deletes and barcode look-ups on a small base (so that it
// fills up and its empty slots get squeezed out many times) give what the plain list gives.
TEST(GoodsBase, AgreesWithAPlainListUnderRandomWork) {
  for (int capacity : {1, 7, 40}) {
    SCOPED_TRACE(capacity);
    sim::GoodsBase keyed(capacity);
    PlainBase plain(capacity);
    // The fixed seed makes a failure repeat at the same step.
    std::mt19937 rng(static_cast<unsigned>(capacity));
    // More codes than places, for example 17 codes for capacity 7, so new codes keep meeting a
    // full base.
    const int codes = capacity * 2 + 3;
    for (int step = 0; step < 20000; ++step) {
      const int32_t code = 1 + static_cast<int32_t>(rng() % codes);
      // Few barcodes, so that several goods share one.
      const int64_t barcode = rng() % 4 == 0 ? 0 : 1 + rng() % 5;
      // The step number serves as the name, so an update that left the old record in place would
      // show in the comparison.
      const std::string rec = Good(code, barcode, std::to_string(step).c_str());
      switch (rng() % 5) {
        case 0:
        case 1:
          ASSERT_EQ(keyed.AddOrUpdate(rec), plain.AddOrUpdate(rec)) << step;
          break;
        case 2: {
          // Reaches up to capacity + 1, so the two positions just outside the base are tried as
          // well.
          const uint32_t pos = rng() % (capacity + 2);
          ASSERT_EQ(keyed.WriteAt(pos, rec), plain.WriteAt(pos, rec)) << step;
          break;
        }
        case 3:
          ASSERT_EQ(keyed.Remove(code), plain.Remove(code)) << step;
          break;
        case 4: {
          const std::string* a = keyed.FindBarcode(barcode);
          const std::string* b = plain.FindBarcode(barcode);
          // Both must find or both must miss; only then can the records be compared through the
          // pointers.
          ASSERT_EQ(a == nullptr, b == nullptr) << step;
          if (a) {
            ASSERT_EQ(*a, *b) << step;
          }
          break;
        }
      }
      ASSERT_EQ(keyed.count(), static_cast<int>(plain.size())) << step;
      // The count is compared at every step, but only the serialized form shows the order and
      // contents of all records.
      if (step % 97 == 0) {
        ASSERT_EQ(keyed.Serialize(), plain.Serialize()) << step;
      }
    }
    EXPECT_EQ(keyed.Serialize(), plain.Serialize());
    std::vector<int32_t> want;
    // Counting the codes upwards gives the ascending list that Codes must return, whatever the
    // positions are.
    for (int32_t c = 1; c <= codes; ++c)
      if (plain.Find(c) >= 0) want.push_back(c);
    EXPECT_EQ(keyed.Codes(0, 999999), want);
  }
}

}  // namespace
}  // namespace k720
