#pragma once
// The register's shift: whether it is open, its counters, the cash in the drawer by payment type
// and the cashier who is registered.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace k720::sim {

class ShiftState {
 public:
  bool shift_open = false;
  int shift_number = 0;        // the current shift, or the last one closed
  int32_t receipt_number = 0;  // the last receipt closed
  int32_t receipts_before_shift = 0;
  uint16_t shift_start_date = 0;
  uint16_t shift_start_time = 0;
  int cashier = 0;                // 0: nobody registered
  std::array<int64_t, 8> cash{};  // hundredths, by payment type
  int32_t sales_receipts = 0;
  int32_t return_receipts = 0;

  // "key=value" lines.
  std::string Serialize() const;
  // False on a malformed text; nothing changes then.
  bool Deserialize(std::string_view text);
};

}  // namespace k720::sim
