/*
 * Answers a few questions about a model type, such as its name, cashiers and goods limit, from
 * values written out here in namespace k720. The same values stand in the rows of
 * link/model_traits.cpp, and nothing ties the two together, so a change to one has to be repeated
 * in the other.
 */
#include "link/models.h"

#include "base/text.h"

namespace k720 {

namespace {
constexpr const char* kNames[kModelCount + 1] = {
    "",
    "ORBI-K 720LX  7201-1",
    "ORBI-K 720LX  7201-2",
    "ORBI-K 720LX -72-01",
    "ORBI-K53      5301-1",
    "ORBI-K63      6301-1",
    "ORBI-K 720LX  7201-3",
    "ORBI-PR56.01  5601P1",
    "ORBI-PR83.01  8301P1",
    "ORBI-K720LX   7201-4",
    "ORBI-K53.01   5301-2",
    "ORBI-K63.01   6301-2",
};
}  // namespace

const char* ModelTableName(int type) {
  return type >= 1 && type <= kModelCount ? kNames[type] : "";
}

int MatchModel(std::string_view text, bool first_match) {
  int found = 0;
  for (int t = 1; t <= kModelCount; ++t) {
    if (MatchesMask(kNames[t], text)) {
      found = t;
      if (first_match) break;
    }
  }
  return found;
}

int CashierCount(int type) {
  if ((type >= 1 && type <= 6) || (type >= 9 && type <= 11)) return 8;
  if (type == 7 || type == 8) return 32;
  return 0;
}

int MaxGoodsFor(int type) {
  switch (type) {
    case 7:
    case 8:
      return 16384;
    case 9:
      return 8192;
    case 10:
    case 11:
      return 12288;
    // Types 1 to 6 land here, and so does any unknown number: 0 gives 5120 goods, although
    // CashierCount gives it no cashiers.
    default:
      return 5120;
  }
}

int MaxTaxGroupFor(int type) {
  return IsLongFamily(type) ? 6 : 5;
}

}  // namespace k720
