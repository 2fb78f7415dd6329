#include "sim/goods_base.h"

#include "sim/le_bytes.h"
#include "sim/register_codes.h"

namespace k720 {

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

int GoodsBase::AddOrUpdate(std::string_view record) {
  if (int rc = Check(record)) return rc;
  auto it = by_code_.find(Code(record));
  if (it != by_code_.end()) {
    slots_[it->second] = std::string(record);
    return 0;
  }
  if (count() >= capacity_) return kRcGoodsFull;
  by_code_[Code(record)] = slots_.size();
  slots_.emplace_back(record);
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
  const int32_t code = Code(record);
  auto it = by_code_.find(code);
  // Positions stay dense: a position past the end appends.
  size_t at = position < slots_.size() ? position : slots_.size();
  if (it != by_code_.end() && it->second != at) {
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(it->second));
    if (it->second < at) --at;
  }
  if (at == slots_.size()) {
    if (count() >= capacity_) return kRcGoodsFull;
    slots_.emplace_back(record);
  } else {
    slots_[at] = std::string(record);
  }
  Reindex();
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
  for (const std::string& r : slots_)
    if (Barcode(r) == barcode) return &r;
  return nullptr;
}

bool GoodsBase::Remove(int32_t code) {
  auto it = by_code_.find(code);
  if (it == by_code_.end()) return false;
  slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(it->second));
  Reindex();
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
  if (q > INT32_MAX) q = INT32_MAX;
  if (q < INT32_MIN) q = INT32_MIN;
  SetLe(r, 66, static_cast<uint64_t>(static_cast<int32_t>(q)) & 0xFFFFFFFFu, 4);
}

void GoodsBase::Clear() {
  slots_.clear();
  by_code_.clear();
  write_position_ = 0;
}

void GoodsBase::Reindex() {
  by_code_.clear();
  for (size_t i = 0; i < slots_.size(); ++i) by_code_[Code(slots_[i])] = i;
}

std::string GoodsBase::Serialize() const {
  std::string out;
  out.reserve(slots_.size() * kRecordSize);
  for (const std::string& r : slots_) out += r;
  return out;
}

bool GoodsBase::Deserialize(std::string_view data) {
  if (data.size() % kRecordSize != 0 || data.size() / kRecordSize > static_cast<size_t>(capacity_))
    return false;
  std::vector<std::string> slots;
  std::map<int32_t, size_t> by_code;
  for (size_t pos = 0; pos < data.size(); pos += kRecordSize) {
    std::string_view r = data.substr(pos, kRecordSize);
    if (Check(r) != 0 || !by_code.emplace(Code(r), slots.size()).second) return false;
    slots.emplace_back(r);
  }
  slots_ = std::move(slots);
  by_code_ = std::move(by_code);
  write_position_ = 0;
  return true;
}

}  // namespace k720
