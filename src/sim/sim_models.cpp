/*
 * Answers what a model type number means for the simulated register, from frame family and name
 * text to goods limit and fiscal record length; types outside the name table take the fallback
 * branch.
 */
#include "sim/sim_models.h"

namespace k720::sim {

namespace {
const char* const kNames[] = {
    "ORBI-K 720LX  7201-1", "ORBI-K 720LX  7201-2", "ORBI-K 720LX -72-01",  "ORBI-K53      5301-1",
    "ORBI-K63      6301-1", "ORBI-K 720LX  7201-3", "ORBI-PR56.01  5601P1", "ORBI-PR83.01  8301P1",
    "ORBI-K720LX   7201-4", "ORBI-K53.01   5301-2", "ORBI-K63.01   6301-2",
};
}  // namespace

link::FrameFamily SimModel::family() const {
  return type_ >= 1 && type_ <= 6 ? link::FrameFamily::kShort : link::FrameFamily::kLong;
}

std::string SimModel::Name() const {
  // Type 1 is entry 0; known() keeps the index within the eleven entries, and type 12 gives
  // "VIRTUAL-ECR 12".
  return known() ? kNames[type_ - 1] : "VIRTUAL-ECR " + std::to_string(type_);
}

int SimModel::CashierCount() const {
  return type_ == 7 || type_ == 8 ? 32 : 8;
}

int SimModel::MaxGoods() const {
  if (type_ >= 1 && type_ <= 6) return 5120;
  if (type_ == 7 || type_ == 8) return 16384;
  if (type_ == 9) return 8192;
  return 12288;
}

bool SimModel::LongRecords() const {
  return !(type_ >= 1 && type_ <= 6);
}

bool SimModel::HasPersonalisation() const {
  return type_ == 2 || type_ == 4 || type_ == 5 || type_ == 6;
}

}  // namespace k720::sim
