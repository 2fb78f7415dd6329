#pragma once
// The register's goods base: up to MaxGoods 70-byte goods records (code i4, additional
// information b, department b, price i4, barcode i8, name 48, quantity i4) kept by position,
// with at most one record per code.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace k720 {

class GoodsBase {
 public:
  static constexpr size_t kRecordSize = 70;

  explicit GoodsBase(int capacity) : capacity_(capacity) {}

  int capacity() const { return capacity_; }
  int count() const { return static_cast<int>(slots_.size()); }

  // "30": a new item, or the item with the same code replaced. 0 or a register code.
  int AddOrUpdate(std::string_view record);
  // "32": overwrite the base from a position without searching; a record whose code sits at
  // another position moves here.
  void SetWritePosition(uint32_t position) { write_position_ = position; }
  int WriteNext(std::string_view record);
  int WriteAt(uint32_t position, std::string_view record);

  const std::string* FindCode(int32_t code) const;
  // The position of the record with this code, -1 when there is none.
  int64_t PositionOf(int32_t code) const;
  const std::string* FindBarcode(int64_t barcode) const;
  bool Remove(int32_t code);
  // The codes of the base in this range, in code order.
  std::vector<int32_t> Codes(int32_t first, int32_t last) const;
  void AddQuantity(int32_t code, int64_t delta_thousandths);
  void Clear();

  // A plain goods file: the records one after another, by position.
  std::string Serialize() const;
  // False when the data are no goods file of this capacity; nothing changes then.
  bool Deserialize(std::string_view data);

  static int32_t Code(std::string_view r);
  static unsigned Addinf(std::string_view r);
  static int32_t Price(std::string_view r);
  static int64_t Barcode(std::string_view r);
  static int32_t Quantity(std::string_view r);
  // 0, or the register's code for a record it would not keep.
  static int Check(std::string_view record);

 private:
  void Reindex();

  int capacity_;
  std::vector<std::string> slots_;
  std::map<int32_t, size_t> by_code_;
  uint32_t write_position_ = 0;
};

}  // namespace k720
