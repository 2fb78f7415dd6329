#pragma once
// The older names of a few model facts, kept for code written before the model
// table (link/model_traits.h); each reads its row. New code reads ModelTraits.
#include "link/frame.h"
#include "link/model_traits.h"

namespace k720::link {

// Cashiers the window lists: 8, 32 for types 7-8, 0 without a model.
inline int CashierCount(int type) {
  return TraitsOf(type).cashiers;
}
inline int MaxGoodsFor(int type) {
  return TraitsOf(type).max_goods;
}
inline int MaxTaxGroupFor(int type) {
  return TraitsOf(type).tax_groups;
}
inline bool IsLongFamily(int type) {
  return FamilyOf(type) == FrameFamily::kLong;
}
inline bool IsShortFamily(int type) {
  return FamilyOf(type) == FrameFamily::kShort;
}

}  // namespace k720::link
