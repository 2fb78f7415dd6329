/*
 * Opens the port, asks the register to identify itself and turns the answer into a model type. The
 * type is reset first, so a failed attempt leaves no earlier model behind.
 */
#include "link/connect.h"

#include "base/cp1251.h"
#include "link/model_traits.h"
#include "link/result_codes.h"

namespace k720::link {

ModelOutcome CommandModelOutcome(int type) {
  const ModelTraits& t = TraitsOf(type);
  // A register the command language refuses leaves the capacity of no model.
  const int goods = t.open_port == ModelVerdict::kAccepted ? t.max_goods : TraitsOf(0).max_goods;
  return {t.open_port, goods};
}

std::string OpenFailureReason(Link& link) {
  return base::Utf8ToCp1251(link.port().LastErrorText());
}

ConnectResult ConnectRegister(Link& link) {
  ConnectResult r;
  link.ModelType = 0;
  link.ModelName.clear();
  r.opened = link.OpenPort();
  if (!r.opened) {
    r.why = OpenFailureReason(link);
    return r;
  }
  std::string text;
  // The port stays open on this path, so a caller has to test identified as well as opened.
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

}  // namespace k720::link
