#pragma once
// The data of the table frames: read ("01"), write ("00") and fiscal-memory
// read ("04") of a table row, and the cashier rows the settings block writes
// as raw frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace k720::link {

constexpr std::string_view kWriteTableCode = "00";
constexpr std::string_view kReadTableCode = "01";
constexpr std::string_view kReadFmTableCode = "04";

// The code, then the table and the row index as four bytes each.
std::string TableFrame(std::string_view code, int32_t table, int32_t index);

// The cashiers' names (table 3, 24 bytes a name) and passwords (table 2).
constexpr int32_t kCashierNamesTable = 3;
constexpr int32_t kCashierPasswordsTable = 2;
constexpr size_t kCashierNameSize = 24;
// One cashier's name; rows count from 1.
std::string CashierNameFrame(int row, std::string_view name);
// Every password at once: the index is the number of them.
std::string CashierPasswordsFrame(const std::vector<int32_t>& passwords);

}  // namespace k720::link
