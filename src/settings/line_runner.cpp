/*
 * Turns replies into fields and link failures into a disconnect and an error window, using the
 * calls its host implements.
 */
#include "settings/line_runner.h"

#include "base/text.h"
#include "link/result_codes.h"

namespace k720 {

std::vector<std::string> LineRunner::Fields(const std::string& line, std::string* reply) {
  std::string text = Exec(line);
  std::vector<std::string> fields = SplitFields(";", text);
  if (reply) *reply = std::move(text);
  return fields;
}

void LineRunner::DisconnectOnPortError() {
  if (LastError() == kPortError && Connected()) Disconnect();
}

void LineRunner::ReportFailure() {
  // Taken before Disconnect, so the window shows the failed line's own error.
  int code = LastError();
  if (code == kPortError && Connected()) Disconnect();
  feedback().ShowerrWind(ErrorText(code));
}

const std::string& FieldAt(const std::vector<std::string>& fields, size_t n) {
  // Static, so the returned reference outlives the call.
  static const std::string kEmpty;
  return n < fields.size() ? fields[n] : kEmpty;
}

}  // namespace k720
