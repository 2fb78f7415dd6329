/*
 * Ties each stored goods field to its name and value type in one constant table, reached by enum
 * value as an index or by name through a scan.
 */
#include "goods/goods_field.h"

#include "base/text.h"

namespace k720::goods {

const std::array<GoodsFieldInfo, kGoodsFieldCount>& GoodsFields() {
  // The entries must stand in enum order, because FieldInfo indexes with the enum value: Price is
  // 3 and so the fourth entry. A new field needs the same place in both.
  static constexpr std::array<GoodsFieldInfo, kGoodsFieldCount> kFields = {{
      {GoodsField::X, "X", GoodsFieldType::kBool},
      {GoodsField::Code, "Code", GoodsFieldType::kInteger},
      {GoodsField::Dep, "Dep", GoodsFieldType::kInteger},
      {GoodsField::Price, "Price", GoodsFieldType::kReal},
      {GoodsField::Barcode, "Barcode", GoodsFieldType::kInteger},
      {GoodsField::Name, "Name", GoodsFieldType::kText},
      {GoodsField::Qty, "Qty", GoodsFieldType::kReal},
      {GoodsField::Tax, "Tax", GoodsFieldType::kInteger},
      {GoodsField::Div, "Div", GoodsFieldType::kBool},
      {GoodsField::Sldsbl, "Sldsbl", GoodsFieldType::kBool},
      {GoodsField::Recntdsbl, "Recntdsbl", GoodsFieldType::kBool},
      {GoodsField::Snglsl, "Snglsl", GoodsFieldType::kBool},
      {GoodsField::ChQty, "ChQty", GoodsFieldType::kReal},
  }};
  return kFields;
}

const GoodsFieldInfo& FieldInfo(GoodsField f) {
  return GoodsFields()[static_cast<int>(f)];
}
const char* FieldName(GoodsField f) {
  return FieldInfo(f).name;
}

// " price " finds Price. An unknown or blank name gives nullopt.
std::optional<GoodsField> FieldByName(std::string_view name) {
  std::string trimmed = base::Trim(name);
  for (const auto& info : GoodsFields()) {
    if (base::EqualsNoCase(trimmed, info.name)) return info.field;
  }
  return std::nullopt;
}

}  // namespace k720::goods
