#pragma once
// The goods grid's columns as the exports see them: ordnum and the fields in
// grid order, each with its title. The window hands over the columns it
// shows; without a window the normal layout is used.
#include <optional>
#include <string>
#include <vector>

#include "goods/goods_field.h"

namespace k720::goods {

struct GoodsColumn {
  std::optional<GoodsField> field;  // empty: the ordnum column
  std::string title;                // UTF-8; the X column has none

  bool is_ordnum() const { return !field.has_value(); }
  // "ordnum" or the field's name.
  std::string field_name() const;
};

// The grid's title of a column (UTF-8).
const std::string& GoodsColumnTitle(std::optional<GoodsField> field);
// ordnum, then every field in grid order; ChQty only when asked for (the
// grid hides it after connecting).
std::vector<GoodsColumn> GoodsGridColumns(bool with_chqty = false);
// The field whose grid title this is (any case, blanks around ignored).
std::optional<GoodsField> FieldByTitle(const std::string& utf8_title);

}  // namespace k720::goods
