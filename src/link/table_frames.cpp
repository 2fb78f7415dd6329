/*
 * Builds the byte strings of table requests: both cashier functions put their values behind the
 * header that TableFrame lays down.
 */
#include "link/table_frames.h"

#include "link/args.h"

namespace k720::link {

std::string TableFrame(std::string_view code, int32_t table, int32_t index) {
  std::string d(code);
  args::PutI32(d, table);
  args::PutI32(d, index);
  return d;
}

std::string CashierNameFrame(int row, std::string_view name) {
  // Row 1 goes out as index 0, since the frame counts from 0.
  return TableFrame(kWriteTableCode, kCashierNamesTable, row - 1) +
         args::Text(name, kCashierNameSize);
}

std::string CashierPasswordsFrame(const std::vector<int32_t>& passwords) {
  std::string d =
      TableFrame(kWriteTableCode, kCashierPasswordsTable, static_cast<int32_t>(passwords.size()));
  for (int32_t p : passwords) args::PutI32(d, p);
  return d;
}

}  // namespace k720::link
