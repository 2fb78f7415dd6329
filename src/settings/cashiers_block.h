#pragma once
// Cashiers block: how many cashiers may work, and each cashier's name and password.
// The names and passwords go out as raw table frames through the transfer exchange.
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class CashiersBlock {
 public:
  explicit CashiersBlock(BlockIo& io);

  CashiersRecord cashiersN;

  // Cashiers of the model (grid rows): 8, 32 for types 7-8, 0 without a model.
  int Rows() const;
  // The count's maximum: 32 for types 7-8, else 8.
  static int CountLimit(int type);
  // Cuts CashrsNumEnbl to 1..CountLimit of the current model.
  void LimitCount();

  int ReadCount();
  int ReadNames();  // names, then passwords
  int WriteCount();
  int WriteNames();  // a frame per name, then one with all passwords

  void Clear();  // "C": every name and password a single blank
  void Fill();   // "F": row r gets row 1's name + r, password "0"

 private:
  BlockIo& io_;
};

}  // namespace k720::settings
