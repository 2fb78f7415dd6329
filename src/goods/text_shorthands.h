#pragma once
// The short names the goods sources use for their texts (all cp1251):
// `using namespace goods_shorthands;` inside a source's own namespace.
#include <string>

#include "base/cp1251.h"
#include "goods/goods_format_texts.h"
#include "goods/goods_texts.h"

namespace k720::goods::goods_shorthands {

inline const std::string& T(GoodsText id) {
  return GoodsTextOf(id);
}
inline const std::string& F(FormatText id) {
  return FormatTextOf(id);
}
inline std::string Cp(const std::string& utf8) {
  return base::Utf8ToCp1251(utf8);
}

}  // namespace k720::goods::goods_shorthands
