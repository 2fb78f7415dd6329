#pragma once
// The fixed model table and what a model type decides.
#include <string>
#include <string_view>

namespace k720 {

constexpr int kModelCount = 11;

// The name of row 1..11 (inner blanks count); empty for any other number.
const char* ModelTableName(int type);
// The row whose name matches `text` as command names are compared (letter
// case ignored, wildcards in the table name); first_match picks the first
// matching row, else the last one wins. 0 when none matches.
int MatchModel(std::string_view text, bool first_match);
// Cashiers the window offers: 8 for types 1-6 and 9-11, 32 for 7-8, else 0.
int CashierCount(int type);
// Goods records the register holds.
int MaxGoodsFor(int type);
// Tax groups of the model.
int MaxTaxGroupFor(int type);
inline bool IsLongFamily(int type) {
  return type >= 7 && type <= 11;
}
inline bool IsShortFamily(int type) {
  return type >= 1 && type <= 6;
}

}  // namespace k720
