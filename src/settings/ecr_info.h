#pragma once
// The identification block: its record and its read sequence.
#include <string>

#include "settings/block_io.h"
#include "settings/block_view.h"

namespace k720::settings {

// What the identification block last read from the register (cp1251 texts).
struct ECRinfo {
  std::string Model, SoftVersion, SerNum, ManufactDate, Mbsernum, FiscDate, FiscNumber, ObjNum,
      DevNum, curdate, curtime, lastzdate, Numofzrep, NumTaxratechg, NumResets, srvDate1;

  static constexpr int kFieldCount = 16;
  // Field i in record order, and the control that shows it ("L9" shows ObjNum).
  std::string& Field(int i);
  static const char* Control(int i);
};

// Reads the identification block into its edits and the record. Only the model
// read and the final status read end the sequence on failure; the steps in
// between log their failure and go on.
void ReadEcrInfo(LineRunner& runner, BlockView& view, ECRinfo& record);

}  // namespace k720::settings
