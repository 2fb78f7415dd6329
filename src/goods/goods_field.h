#pragma once
// The stored fields of the goods table, in the order the file keeps them.
#include <array>
#include <optional>
#include <string_view>

namespace k720::goods {

enum class GoodsField {
  X,
  Code,
  Dep,
  Price,
  Barcode,
  Name,
  Qty,
  Tax,
  Div,
  Sldsbl,
  Recntdsbl,
  Snglsl,
  ChQty,
};

inline constexpr int kGoodsFieldCount = 13;
inline constexpr int kGoodsNameChars = 48;

enum class GoodsFieldType { kBool, kInteger, kReal, kText };

struct GoodsFieldInfo {
  GoodsField field;
  const char* name;  // also the SQL column name
  GoodsFieldType type;
};

const std::array<GoodsFieldInfo, kGoodsFieldCount>& GoodsFields();
const GoodsFieldInfo& FieldInfo(GoodsField f);
const char* FieldName(GoodsField f);
// Field names match without regard to case; surrounding blanks are ignored.
std::optional<GoodsField> FieldByName(std::string_view name);

}  // namespace k720::goods
