/*
 * Keeps one ordered table that pairs each goods field with its Ukrainian grid title and answers
 * lookups in both directions. The entry without a field is the ordnum column. Titles are held in
 * UTF-8 and turned into cp1251 only for the comparison in FieldByTitle.
 */
#include "goods/goods_columns.h"

#include <array>

#include "base/cp1251.h"
#include "base/text.h"

namespace k720::goods {
namespace {

struct TitleEntry {
  std::optional<GoodsField> field;
  const char* title;
};

// Grid order.
const std::array<TitleEntry, kGoodsFieldCount + 1>& Titles() {
  static const std::array<TitleEntry, kGoodsFieldCount + 1> kTitles = {{
      {std::nullopt, "№"},
      {GoodsField::X, ""},
      {GoodsField::Code, "Код товару"},
      {GoodsField::Name, "Найменування"},
      {GoodsField::Price, "Ціна"},
      {GoodsField::Dep, "Відділ"},
      {GoodsField::Tax, "ПДВ"},
      {GoodsField::Qty, "Кількість"},
      {GoodsField::Div, "Ваговий"},
      {GoodsField::Barcode, "Штрих-код"},
      {GoodsField::Recntdsbl, "Підрахунок забор."},
      {GoodsField::Sldsbl, "Продаж забор."},
      {GoodsField::Snglsl, "Одиночна продаж"},
      {GoodsField::ChQty, "Зміна кількості"},
  }};
  return kTitles;
}

}  // namespace

std::string GoodsColumn::field_name() const {
  return field ? FieldName(*field) : "ordnum";
}

const std::string& GoodsColumnTitle(std::optional<GoodsField> field) {
  // Built once and kept for the program's life, so the returned reference stays valid. Its indexes
  // match those of Titles().
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> v;
    for (const auto& t : Titles()) v.emplace_back(t.title);
    return v;
  }();
  for (size_t i = 0; i < Titles().size(); ++i) {
    if (Titles()[i].field == field) return texts[i];
  }
  // A field without an entry would get the ordnum title.
  return texts[0];
}

std::vector<GoodsColumn> GoodsGridColumns(bool with_chqty) {
  std::vector<GoodsColumn> out;
  for (const auto& t : Titles()) {
    if (t.field == GoodsField::ChQty && !with_chqty) continue;
    out.push_back({t.field, t.title});
  }
  return out;
}

std::optional<GoodsField> FieldByTitle(const std::string& utf8_title) {
  const std::string wanted = base::Trim(base::Utf8ToCp1251(utf8_title));
  // The X column's title is empty, so a blank text would otherwise match it.
  if (wanted.empty()) return std::nullopt;
  for (const auto& t : Titles()) {
    // Testing t.field first passes over ordnum: "№" finds no field.
    if (t.field && base::EqualsNoCase(wanted, base::Utf8ToCp1251(t.title))) return t.field;
  }
  return std::nullopt;
}

}  // namespace k720::goods
