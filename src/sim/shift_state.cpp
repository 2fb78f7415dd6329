/*
 * Saves the shift as text lines and reads it back. Serialize writes a line per field, and
 * Deserialize parses into a fresh ShiftState that replaces this one only when every line was
 * accepted. Both spell out the key names, so a new field has to be added to both or it comes back
 * with its default.
 */
#include "sim/shift_state.h"

#include <cstdio>
#include <sstream>

#include "sim/key_value_lines.h"

namespace k720::sim {

std::string ShiftState::Serialize() const {
  std::ostringstream out;
  out << "shift_open=" << (shift_open ? 1 : 0) << "\n";
  out << "shift_number=" << shift_number << "\n";
  out << "receipt_number=" << receipt_number << "\n";
  out << "receipts_before_shift=" << receipts_before_shift << "\n";
  out << "shift_start_date=" << shift_start_date << "\n";
  out << "shift_start_time=" << shift_start_time << "\n";
  out << "cashier=" << cashier << "\n";
  out << "sales_receipts=" << sales_receipts << "\n";
  out << "return_receipts=" << return_receipts << "\n";
  for (size_t i = 0; i < cash.size(); ++i) out << "cash" << i << "=" << cash[i] << "\n";
  return out.str();
}

bool ShiftState::Deserialize(std::string_view text) {
  ShiftState s;
  const bool read = ForEachKeyValue(text, [&s](const std::string& key, const std::string& value) {
    long long v = 0;
    char end = 0;
    // The extra %c catches trailing characters: "12" converts one item and passes, "12x" converts
    // two and fails, and an empty value converts none.
    if (std::sscanf(value.c_str(), "%lld%c", &v, &end) != 1) return false;
    if (key == "shift_open")
      s.shift_open = v != 0;
    else if (key == "shift_number")
      s.shift_number = static_cast<int>(v);
    else if (key == "receipt_number")
      s.receipt_number = static_cast<int32_t>(v);
    else if (key == "receipts_before_shift")
      s.receipts_before_shift = static_cast<int32_t>(v);
    else if (key == "shift_start_date")
      s.shift_start_date = static_cast<uint16_t>(v);
    else if (key == "shift_start_time")
      s.shift_start_time = static_cast<uint16_t>(v);
    else if (key == "cashier")
      s.cashier = static_cast<int>(v);
    else if (key == "sales_receipts")
      s.sales_receipts = static_cast<int32_t>(v);
    else if (key == "return_receipts")
      s.return_receipts = static_cast<int32_t>(v);
    else if (key.size() == 5 && key.compare(0, 4, "cash") == 0 && key[4] >= '0' && key[4] <= '7')
      s.cash[key[4] - '0'] = v;
    // An unknown key with a numeric value is ignored, and a missing key leaves its default.
    return true;
  });
  if (!read) return false;
  *this = s;
  return true;
}

}  // namespace k720::sim
