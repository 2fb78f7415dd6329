#pragma once
// One record of the goods table: the thirteen stored fields, each possibly
// empty (null), plus its identity and its number in the current order.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "goods/goods_field.h"

namespace k720::goods {

// Empty, whole number (booleans as 0/1), real, or UTF-8 text.
using GoodsValue = std::variant<std::monostate, int64_t, double, std::string>;

struct GoodsRow {
  int64_t id = 0;      // the record's identity in the table (stable across orders)
  int64_t ordnum = 0;  // position in the current order and filter, from 1
  std::array<GoodsValue, kGoodsFieldCount> values;

  const GoodsValue& Get(GoodsField f) const { return values[static_cast<int>(f)]; }
  GoodsValue& Get(GoodsField f) { return values[static_cast<int>(f)]; }
  bool IsNull(GoodsField f) const { return std::holds_alternative<std::monostate>(Get(f)); }

  std::optional<int64_t> Int(GoodsField f) const;
  std::optional<double> Real(GoodsField f) const;
  // An empty boolean counts as false.
  bool Bool(GoodsField f) const;
  std::string Name() const;  // UTF-8, empty when null

  void SetNull(GoodsField f) { Get(f) = std::monostate{}; }
  void SetInt(GoodsField f, int64_t v) { Get(f) = v; }
  void SetReal(GoodsField f, double v) { Get(f) = v; }
  void SetBool(GoodsField f, bool v) { Get(f) = static_cast<int64_t>(v ? 1 : 0); }
  void SetText(GoodsField f, std::string v) { Get(f) = std::move(v); }

  // A new record as the imports add it: X false, ChQty 0, the rest empty.
  static GoodsRow Blank();
};

// The text of a field as the table shows it: "" for empty, "True"/"False",
// whole numbers in decimal, reals in their plain decimal form with ".".
std::string FieldText(const GoodsRow& row, GoodsField f);

// Converts a text into a field value as the table does when a text is
// assigned to it: empty -> null; numbers with "." or ","; booleans True/False
// (any case, or 1/0); Dep and Tax 0..255; names cut to 48 characters.
// false when the text does not fit the field's type.
bool ValueFromText(GoodsField f, const std::string& utf8_text, GoodsValue& out);

}  // namespace k720::goods
