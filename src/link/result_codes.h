#pragma once
// Result codes of the link and their messages.
#include <string>

namespace k720 {

enum ResultCode : int {
  kOk = 0,
  kBadCommand = 300,
  kPortError = 301,
  kBadParams = 302,
  kBadParamCount = 303,
  kDataError = 304,
  kPortNotOpen = 305,
  kNoDataCode = 306,
  kNotSupported = 307,
  kBusy = 308,
  kWriteForbidden = 310,
  kReadError = 311,
  kWriteError = 312,
  kBadVatRecord = 313,
  kCancelled = 314,
  kUnknownModel = 315,
  kDataNotExist = 316,
  kRegisterDisabled = 317,
};

// The message of a code (cp1251), without the number.
std::string ResultMessage(int code);
// The code in decimal, "-" and its message; unknown codes: code, " - ", default text.
std::string ErrorText(int code);

}  // namespace k720
