#pragma once
// The status block: its record, its read sequence and the short status read
// that the report operations run after themselves.
#include <optional>
#include <string>

#include "settings/block_io.h"
#include "settings/block_view.h"

namespace k720::settings {

// The last status read from the register (cp1251 texts; check boxes "1"/"0").
struct infstatus {
  std::string Shift_opn, ShiftNum, strt_date, strt_time, shftinterval, rcpt_sts, LastClRcpt, CashrN,
      cb_X2, cb_X3, cb_X5, cb_X6, cb_shift23, cb_shift24, Z1Date, repLastzrepn, repLastzrepdate,
      Lstrcppreshift, ZRepbalance;

  static constexpr int kFieldCount = 19;
  std::string& Field(int i);
  // The control of field i; its name is the field's name.
  static const char* Control(int i);
  static bool IsCheck(int i);
};

// The receipt state as the block shows it: "Закритий", "Продаж", ... or "???" (cp1251).
std::string ReceiptStateText(const std::string& code);

// The length of an open shift, "hh:mm:ss" with at least two digits of hours,
// from its start ("dd.mm.yyyy" or "dd.mm.yy", "hh:mm:ss") to the register's
// present moment; nullopt when the start does not parse.
struct Moment {
  int year, month, day, hour, minute, second;
};
std::optional<Moment> ParseMoment(const std::string& date, const std::string& time,
                                  bool* date_ok = nullptr);
std::string ShiftInterval(const Moment& start, const Moment& now);

void ReadStatus(LineRunner& runner, BlockView& view, infstatus& record);

// The short status read: cashier, the has-data boxes of the reports and the
// blocked state, then the success text.
void GetSts1(LineRunner& runner, BlockView& view);

}  // namespace k720::settings
