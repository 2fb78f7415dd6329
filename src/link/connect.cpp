#include "link/connect.h"

#include "base/cp1251.h"
#include "link/models.h"
#include "link/result_codes.h"

namespace k720 {

ModelOutcome CommandModelOutcome(int type) {
  switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
      return {ModelVerdict::kAccepted, MaxGoodsFor(type)};
    case 3:
      return {ModelVerdict::kDisabled, 5120};
    case 4:
    case 5:
      return {ModelVerdict::kRefused, 5120};
    default:
      return {ModelVerdict::kUnknown, 5120};
  }
}

std::string OpenFailureReason(Link& link) {
  return Utf8ToCp1251(link.port().LastErrorText());
}

ConnectResult ConnectRegister(Link& link) {
  ConnectResult r;
  link.ModelType = 0;
  link.ModelName.clear();
  link.OpenPort();
  r.opened = link.PortOpen;
  if (!r.opened) {
    r.why = OpenFailureReason(link);
    return r;
  }
  std::string text;
  if (!link.IdentifyModel(text)) {
    link.ModelName = ResultMessage(kUnknownModel);
    link.ModelType = 0;
    link.LastError = kUnknownModel;
    return r;
  }
  r.identified = true;
  r.text = text;
  r.type = link.LookupModel(text);
  return r;
}

}  // namespace k720
