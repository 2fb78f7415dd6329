#pragma once
// Result codes of the link and their messages.
#include <string>

namespace k720::link {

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

// Why the link ended an exchange or dropped bytes, for the log.
enum class LinkNote {
  kDropped,          // bytes waiting before a command frame were discarded
  kReplyTooLarge,    // the reply's payload passed its bound (figure: bytes)
  kTooManyPackets,   // the reply's packets passed their bound (figure: packets)
  kNoise,            // bytes that form no packet passed their bound (figure: bytes)
  kSynTooLong,       // the register stayed busy too long (figure: milliseconds)
  kTimeoutsRefused,  // the port took no read time-out (figure: the total, milliseconds)
};
// The log line (cp1251) with its figure.
std::string LinkNoteText(LinkNote note, long long figure);

}  // namespace k720::link
