#pragma once
// The register's goods base: up to MaxGoods 70-byte goods records (code i4, additional
// information b, department b, price i4, barcode i8, name 48, quantity i4) kept by position,
// with at most one record per code.
//
// Records sit in slots that never move: a deleted record leaves its slot empty, and a count
// tree over the slots turns a slot into its position and back, so positions stay dense while
// every write, read and delete costs O(log n). Empty slots are squeezed out once they are as
// many as the capacity.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace k720::sim {

class GoodsBase {
 public:
  static constexpr size_t kRecordSize = 70;

  explicit GoodsBase(int capacity);

  int capacity() const { return capacity_; }
  int count() const { return count_; }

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
  // The first record by position with this barcode; none for barcode 0.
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
  using Slot = uint32_t;

  // The count tree (a Fenwick tree over the slots, 1 for a slot in use).
  void TreeAdd(Slot slot, int delta);
  // Slots in use before this one: the record's position.
  int PositionOf(Slot slot) const;
  // The slot of the record at this position (position < count).
  Slot SlotAt(int position) const;

  Slot Append(std::string_view record);
  void Put(Slot slot, std::string_view record);  // the slot's record and its keys
  void Vacate(Slot slot);
  void Squeeze();
  void Rebuild(std::vector<std::string> records);

  int capacity_;
  size_t slot_limit_;
  std::vector<std::string> slots_;  // by slot; empty: a deleted record's place
  std::vector<int> tree_;           // 1-based, slot_limit_ + 1 entries
  int count_ = 0;
  std::map<int32_t, Slot> by_code_;
  std::set<std::pair<int64_t, Slot>> by_barcode_;  // slots follow positions: first is first
  uint32_t write_position_ = 0;
};

}  // namespace k720::sim
