#pragma once
// The register's settings tables ("01" read, "00" write): fixed-size records per table, with
// the row counts and record sizes of the model, stored as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/sim_answer.h"
#include "sim/sim_models.h"

namespace k720::sim {

class SettingsTables {
 public:
  explicit SettingsTables(SimModel model);

  // Factory contents.
  void Reset();
  // The 32-byte identification text that tables 0 and -1 answer.
  void SetIdentification(std::string_view name32);

  SimAnswer Read(int32_t table, int32_t index) const;
  // 0, or the register's code for a refused write.
  int Write(int32_t table, int32_t index, std::string_view values);

  // What receipts and cashiers need of the tables.
  uint32_t CashierPassword(int cashier) const;  // cashier from 1
  int CashiersAllowed() const;
  bool PaymentEnabled(int type) const;  // type 0..7
  bool RefundEnabled(int type) const;
  bool CombinedPayment() const;
  bool SurchargeAllowed() const;
  bool DiscountAllowed() const;
  int64_t ReceiptLimit() const;  // hundredths; 0: none
  bool RecountDisabled() const;

  std::string Serialize() const;
  // False when the data are not tables of this model; nothing changes then.
  bool Deserialize(std::string_view data);

 private:
  enum class ReadRule { kNone, kRows, kSingle, kRowsFromOne, kPair };
  enum class WriteRule { kNone, kRows, kSingle, kPair, kFonts, kVersionOption };
  struct Table {
    int32_t number;
    int count;
    int size;
    int read_size;
    ReadRule read;
    WriteRule write;
    std::vector<std::string> rows;
  };

  void Define(int32_t number, int count, int size, int read_size, ReadRule read, WriteRule write);
  Table* Find(int32_t number);
  const Table* Find(int32_t number) const;
  void SetText(int32_t table, int row, std::string_view utf8);
  void SetBytes(int32_t table, int row, size_t offset, std::string_view bytes);
  const std::string& Row(int32_t table, int row) const;

  SimModel model_;
  std::vector<Table> tables_;
};

}  // namespace k720::sim
