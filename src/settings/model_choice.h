#pragma once
// The model selector's rows and what a model type decides in the window.
#include <string_view>

namespace k720::settings {

struct SelectorRow {
  const char* text;  // as the selector shows it and the configuration file stores it
  int type;          // model-table type
  int icon;          // Icon_1 .. Icon_6
};

constexpr int kSelectorRowCount = 10;
constexpr int kNoModelIcon = 4;

// Row 0..9; nullptr for any other number.
const SelectorRow* SelectorRowAt(int row);
// The row whose text equals `text` exactly (blanks count), else -1.
int SelectorRowByText(std::string_view text);
// The row of a model type, else -1 (type 3 has none).
int SelectorRowOfType(int type);

// What a model type sets in the window.
struct ModelSettings {
  int cashier_rows;   // rows of the cashiers grid, title row included
  int cashier_limit;  // highest cashier count; 0 leaves it as it is
  int max_goods;      // goods records the register holds
  int sixth_tax_row;  // 1 shown, 0 hidden, -1 left as it is
};
// on_connect: connecting leaves the cashier limit of type 0 as it is.
ModelSettings ModelSettingsFor(int type, bool on_connect);

// The About box's family picture of a type: 1..5, 0 for none.
int FamilyPicture(int type);

}  // namespace k720::settings
