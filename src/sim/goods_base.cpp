/*
 * Keeps goods records in numbered slots and finds them by code, by barcode and by position. Put
 * and Vacate are the basic edits: they change a slot and bring both key indexes, the count tree
 * and count_ in line with it. AddOrUpdate and WriteAt check a record first, then replace, move or
 * append. Append squeezes when the slots run out; Squeeze, Clear and Deserialize end in Rebuild,
 * which numbers the slots from zero and derives the rest again.
 */
#include "sim/goods_base.h"

#include <algorithm>

#include "sim/le_bytes.h"
#include "sim/register_codes.h"

namespace k720::sim {

int32_t GoodsBase::Code(std::string_view r) {
  return static_cast<int32_t>(GetLeSigned(r, 0, 4));
}
unsigned GoodsBase::Addinf(std::string_view r) {
  return static_cast<unsigned>(GetLe(r, 4, 1));
}
int32_t GoodsBase::Price(std::string_view r) {
  return static_cast<int32_t>(GetLeSigned(r, 6, 4));
}
int64_t GoodsBase::Barcode(std::string_view r) {
  return GetLeSigned(r, 10, 8);
}
int32_t GoodsBase::Quantity(std::string_view r) {
  return static_cast<int32_t>(GetLeSigned(r, 66, 4));
}

int GoodsBase::Check(std::string_view record) {
  // The length comes first because the field readers use fixed offsets and take missing bytes as
  // zero, so a short record could pass the tests below.
  if (record.size() < kRecordSize) return kRcNotEnoughData;
  if (record.size() > kRecordSize) return kRcTooMuchData;
  int32_t code = Code(record);
  if (code < 1 || code > 999999) return kRcBadCode;
  if ((Addinf(record) & 7) > 5) return kRcBadGoods;
  if (static_cast<unsigned char>(record[5]) > 63) return kRcBadParam;
  int32_t price = Price(record);
  if (price < 0 || price > 99999999) return kRcBadPrice;
  if (Barcode(record) < 0) return kRcBadBarcode;
  return 0;
}

GoodsBase::GoodsBase(int capacity)
    : capacity_(std::max(capacity, 0)),
      slot_limit_(2 * static_cast<size_t>(capacity_) + 1),
      tree_(slot_limit_ + 1, 0) {}

void GoodsBase::TreeAdd(Slot slot, int delta) {
  // i & (~i + 1) is the lowest set bit of i. Adding it leads to the next node covering the slot:
  // slot 4 starts at 5, then 6, then 8, until the tree ends.
  for (size_t i = slot + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
}

int GoodsBase::PositionOf(Slot slot) const {
  int sum = 0;
  for (size_t i = slot; i > 0; i -= i & (~i + 1)) sum += tree_[i];
  return sum;
}

GoodsBase::Slot GoodsBase::SlotAt(int position) const {
  // The last tree index whose prefix count is still <= position; the slot is the one after.
  size_t at = 0;
  int left = position;
  size_t step = 1;
  while (step * 2 < tree_.size()) step *= 2;
  // With capacity 2 and slots used, empty, used, position 1 refuses step 4 (count 2), takes step 2
  // (count 1, left 0) and refuses step 1: slot 2. Taking equal counts is what skips empty slots.
  for (; step > 0; step /= 2) {
    if (at + step < tree_.size() && tree_[at + step] <= left) {
      at += step;
      left -= tree_[at];
    }
  }
  return static_cast<Slot>(at);
}

void GoodsBase::Put(Slot slot, std::string_view record) {
  std::string& r = slots_[slot];
  if (!r.empty()) {
    // The old keys come from the old record, so they go before it is overwritten. The new code
    // must not sit in another slot, or that slot would lose its index entry.
    by_code_.erase(Code(r));
    by_barcode_.erase({Barcode(r), slot});
  } else {
    TreeAdd(slot, 1);
    ++count_;
  }
  r.assign(record);
  by_code_[Code(r)] = slot;
  if (Barcode(r) != 0) by_barcode_.insert({Barcode(r), slot});
}

void GoodsBase::Vacate(Slot slot) {
  std::string& r = slots_[slot];
  if (r.empty()) return;
  by_code_.erase(Code(r));
  by_barcode_.erase({Barcode(r), slot});
  r.clear();
  r.shrink_to_fit();
  TreeAdd(slot, -1);
  --count_;
}

GoodsBase::Slot GoodsBase::Append(std::string_view record) {
  // At most capacity_ slots are in use, so squeezing makes room. It renumbers the slots, so a slot
  // number held from before is void.
  if (slots_.size() >= slot_limit_) Squeeze();
  slots_.emplace_back();
  const Slot slot = static_cast<Slot>(slots_.size() - 1);
  Put(slot, record);
  return slot;
}

void GoodsBase::Squeeze() {
  std::vector<std::string> records;
  records.reserve(static_cast<size_t>(count_));
  for (std::string& r : slots_)
    if (!r.empty()) records.push_back(std::move(r));
  Rebuild(std::move(records));
}

void GoodsBase::Rebuild(std::vector<std::string> records) {
  slots_ = std::move(records);
  by_code_.clear();
  by_barcode_.clear();
  count_ = static_cast<int>(slots_.size());
  for (Slot s = 0; s < slots_.size(); ++s) {
    by_code_[Code(slots_[s])] = s;
    if (Barcode(slots_[s]) != 0) by_barcode_.insert({Barcode(slots_[s]), s});
  }
  // The count tree in one pass: every node passes its sum on to its parent.
  std::fill(tree_.begin(), tree_.end(), 0);
  for (size_t i = 1; i <= slots_.size(); ++i) tree_[i] = 1;
  // Ascending order completes a node before it is passed on: with three records, nodes 1 to 3 hold
  // 1, 2, 1 and node 4 gets 2 + 1 = 3.
  for (size_t i = 1; i < tree_.size(); ++i) {
    const size_t up = i + (i & (~i + 1));
    if (up < tree_.size()) tree_[up] += tree_[i];
  }
}

int GoodsBase::AddOrUpdate(std::string_view record) {
  if (int rc = Check(record)) return rc;
  auto it = by_code_.find(Code(record));
  if (it != by_code_.end()) {
    Put(it->second, record);
    return 0;
  }
  if (count() >= capacity_) return kRcGoodsFull;
  Append(record);
  return 0;
}

int GoodsBase::WriteNext(std::string_view record) {
  int rc = WriteAt(write_position_, record);
  if (rc == 0) ++write_position_;
  return rc;
}

int GoodsBase::WriteAt(uint32_t position, std::string_view record) {
  if (int rc = Check(record)) return rc;
  if (position >= static_cast<uint32_t>(capacity_)) return kRcGoodsFull;
  // Positions stay dense: a position past the end appends.
  int at = std::min(static_cast<int>(position), count_);
  auto it = by_code_.find(Code(record));
  if (it != by_code_.end()) {
    const int old = PositionOf(it->second);
    if (old == at) {
      Put(it->second, record);
      return 0;
    }
    // This erases the index entry, so `it` is invalid from here on; `old` had to be read before.
    Vacate(it->second);
    // The gap shifts later records down by one. With A, B, C and A written to position 2, at
    // becomes 1, where C now is, and the result is B, A.
    if (old < at) --at;
  }
  if (at == count_) {
    if (count() >= capacity_) return kRcGoodsFull;
    Append(record);
  } else {
    Put(SlotAt(at), record);
  }
  return 0;
}

const std::string* GoodsBase::FindCode(int32_t code) const {
  auto it = by_code_.find(code);
  return it == by_code_.end() ? nullptr : &slots_[it->second];
}

int64_t GoodsBase::PositionOf(int32_t code) const {
  auto it = by_code_.find(code);
  return it == by_code_.end() ? -1 : static_cast<int64_t>(it->second);
}

const std::string* GoodsBase::FindBarcode(int64_t barcode) const {
  if (barcode == 0) return nullptr;
  auto it = by_barcode_.lower_bound({barcode, 0});
  if (it == by_barcode_.end() || it->first != barcode) return nullptr;
  return &slots_[it->second];
}

bool GoodsBase::Remove(int32_t code) {
  auto it = by_code_.find(code);
  if (it == by_code_.end()) return false;
  Vacate(it->second);
  return true;
}

std::vector<int32_t> GoodsBase::Codes(int32_t first, int32_t last) const {
  std::vector<int32_t> codes;
  for (auto it = by_code_.lower_bound(first); it != by_code_.end() && it->first <= last; ++it)
    codes.push_back(it->first);
  return codes;
}

void GoodsBase::AddQuantity(int32_t code, int64_t delta) {
  auto it = by_code_.find(code);
  if (it == by_code_.end()) return;
  std::string& r = slots_[it->second];
  int64_t q = Quantity(r) + delta;
  // The sum is held at the 32-bit limits instead of wrapping: 2147483000 + 1000 is stored as
  // 2147483647.
  if (q > INT32_MAX) q = INT32_MAX;
  if (q < INT32_MIN) q = INT32_MIN;
  SetLe(r, 66, static_cast<uint64_t>(static_cast<int32_t>(q)) & 0xFFFFFFFFu, 4);
}

void GoodsBase::Clear() {
  Rebuild({});
  write_position_ = 0;
}

std::string GoodsBase::Serialize() const {
  std::string out;
  out.reserve(static_cast<size_t>(count_) * kRecordSize);
  for (const std::string& r : slots_) out += r;
  return out;
}

bool GoodsBase::Deserialize(std::string_view data) {
  if (data.size() % kRecordSize != 0 || data.size() / kRecordSize > static_cast<size_t>(capacity_))
    return false;
  std::vector<std::string> records;
  std::set<int32_t> codes;
  for (size_t pos = 0; pos < data.size(); pos += kRecordSize) {
    std::string_view r = data.substr(pos, kRecordSize);
    // Everything is checked before Rebuild, so a bad record or a repeated code leaves the present
    // base as it was.
    if (Check(r) != 0 || !codes.insert(Code(r)).second) return false;
    records.emplace_back(r);
  }
  Rebuild(std::move(records));
  write_position_ = 0;
  return true;
}

}  // namespace k720::sim
