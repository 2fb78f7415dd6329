#include "settings/model_choice.h"

#include "link/model_traits.h"

namespace k720::settings {

namespace {
// Row 7's text differs from its model-table name in spacing; the text is what
// the configuration file keeps.
constexpr SelectorRow kRows[kSelectorRowCount] = {
    {"ORBI-K 720LX  7201-1", 1, 1},  {"ORBI-K 720LX  7201-2", 2, 1},
    {"ORBI-K53      5301-1", 4, 2},  {"ORBI-K63      6301-1", 5, 3},
    {"ORBI-K 720LX  7201-3", 6, 1},  {"ORBI-PR56.01  5601P1", 7, 5},
    {"ORBI-PR83.01  8301P1", 8, 6},  {"ORBI-K 720LX  7201-4", 9, 1},
    {"ORBI-K53.01   5301-2", 10, 2}, {"ORBI-K63.01   6301-2", 11, 3},
};
}  // namespace

const SelectorRow* SelectorRowAt(int row) {
  return row >= 0 && row < kSelectorRowCount ? &kRows[row] : nullptr;
}

int SelectorRowByText(std::string_view text) {
  for (int i = 0; i < kSelectorRowCount; ++i)
    if (text == kRows[i].text) return i;
  return -1;
}

int SelectorRowOfType(int type) {
  for (int i = 0; i < kSelectorRowCount; ++i)
    if (kRows[i].type == type) return i;
  return -1;
}

ModelSettings ModelSettingsFor(int type, bool on_connect) {
  const link::ModelTraits& t = link::TraitsOf(type);
  // No model: one empty cashier row, and the sixth tax row left as it is.
  if (!t.known()) return {2, on_connect ? 0 : 8, t.max_goods, -1};
  return {t.cashiers + 1, t.cashiers, t.max_goods, t.tax_groups > 5 ? 1 : 0};
}

int FamilyPicture(int type) {
  return link::TraitsOf(type).about_picture;
}

}  // namespace k720::settings
