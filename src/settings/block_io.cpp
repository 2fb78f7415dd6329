/*
 * Sends command lines to the register, splits the replies at ";" and turns failures into log
 * lines, status text or an error window. BlockIo goes straight through the interpreter: Exec
 * builds on Run and hands failures to Tell. Has and IntField show their own error and set the
 * code, so a caller need only return it. LineRunner does its reading through virtual calls that
 * the host supplies.
 */
#include "settings/block_io.h"

#include "base/text.h"
#include "link/args.h"
#include "link/result_codes.h"
#include "settings/command_text.h"
#include "settings/settings_texts.h"

namespace k720::settings {

BlockIo::BlockIo(link::Interpreter& interp) : interp_(interp) {}

int BlockIo::Run(const std::string& line, std::vector<std::string>& fields) {
  // The blocks read field 0 as the code; the console may have turned it off.
  const bool prefix = interp_.ReplyPrefix;
  interp_.ReplyPrefix = true;
  std::string reply;
  int code = interp_.Run(line, reply);
  interp_.ReplyPrefix = prefix;
  fields = base::SplitFields(";", reply);
  return code;
}

int BlockIo::Exec(const std::string& line, std::vector<std::string>& fields, OnFail rule) {
  // Taken before the line runs, so a port that this line closed can be told from one that was not
  // open.
  const bool was_open = link().PortOpen;
  int code = Run(line, fields);
  if (code == link::kOk) return code;
  // LastError replaces the result unless it is kOk, so the caller gets the same code that the
  // window is told.
  if (link().LastError != link::kOk) code = link().LastError;
  // read_table reports a lost port as 304; the port is gone all the same.
  const bool lost = code == link::kPortError || (was_open && !link().PortOpen);
  if (lost) feedback().RequestDisconnect();
  Tell(code, rule);
  return code;
}

void BlockIo::Tell(int code, OnFail rule) {
  base::Feedback& fb = feedback();
  const std::string line = SettingsString(SettingsText::kError) + " " + std::to_string(code);
  switch (rule) {
    case OnFail::kErrorWindow:
      fb.ShowerrWind(link::ErrorText(code));
      break;
    case OnFail::kStatusLine:
    case OnFail::kStatusLineAlways:
      // msg_put clears both panels, so panel 0 comes after it.
      if (rule == OnFail::kStatusLineAlways)
        fb.LogAlways(line);
      else
        fb.msg_put(line);
      fb.putSts(0, line);
      break;
    case OnFail::kLogLine:
      fb.msg_put(line);
      break;
  }
}

int BlockIo::ConversionError(const std::string& text) {
  feedback().ShowerrWind(text);
  return link::kDataError;
}

int BlockIo::Refuse(const std::string& text) {
  feedback().ShowerrWind(text);
  return link::kBadParams;
}

// On refusal out is left as it was; on success it holds the escaped text, which is the form to put
// in a line.
bool BlockIo::Arg(const std::string& what, const std::string& text, std::string& out) {
  if (!CanCarry(text)) {
    Refuse(what + SettingsString(SettingsText::kTextRefused));
    return false;
  }
  out = EscapeArg(text);
  return true;
}

bool BlockIo::Has(const std::vector<std::string>& f, size_t n, const std::string& line, int& code) {
  // n is an index, not a count: n = 3 needs four elements.
  if (f.size() > n) return true;
  code = ConversionError(SettingsString(SettingsText::kShortReply) + line);
  return false;
}

bool BlockIo::IntField(const std::vector<std::string>& f, size_t i, int& v, int& code) {
  int32_t x;
  // A missing element and a bad number fail alike, and v then keeps its old value.
  if (i < f.size() && link::args::ToInt(base::Trim(f[i]), x)) {
    v = x;
    return true;
  }
  code = ConversionError(SettingsString(SettingsText::kBadNumber) + Field(f, i));
  return false;
}

const std::string& BlockIo::Field(const std::vector<std::string>& f, size_t i) {
  // Static, because a reference to it outlives the call.
  static const std::string kEmpty;
  return i < f.size() ? f[i] : kEmpty;
}

int BlockIo::Gate() const {
  const link::Link& l = interp_.link();
  if (!l.PortOpen) return link::kPortNotOpen;
  if (!l.LinkIdle) return link::kBusy;
  return link::kOk;
}

std::vector<std::string> LineRunner::Fields(const std::string& line, std::string* reply) {
  std::string text = Exec(line);
  std::vector<std::string> fields = base::SplitFields(";", text);
  // The text is moved out only after the split has read it.
  if (reply) *reply = std::move(text);
  return fields;
}

void LineRunner::DisconnectOnPortError() {
  if (LastError() == link::kPortError && Connected()) Disconnect();
}

void LineRunner::ReportFailure() {
  // Read before Disconnect, so the window shows the failed line's code whatever disconnecting does
  // to LastError.
  int code = LastError();
  if (code == link::kPortError && Connected()) Disconnect();
  feedback().ShowerrWind(link::ErrorText(code));
}

}  // namespace k720::settings
