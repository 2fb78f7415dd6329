// Commands that run without the gate: the port, the reply prefix, the model
// by hand, the working directory, and a few diagnostics.
#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/platform.h"
#include "link/args.h"
#include "link/connect.h"
#include "link/interpreter.h"
#include "link/model_traits.h"
#include "link/result_codes.h"

namespace k720::link {

namespace {

// The port belongs to a running transfer until it ends.
bool Busy(CmdContext& c) {
  // True means kBusy has already been reported, so a caller has nothing left to do but return.
  if (c.link.LinkIdle) return false;
  c.Fail(kBusy);
  return true;
}

// The reply stays as scripts read it; the port's reason goes to the log.
void LogOpenFailure(CmdContext& c) {
  std::string why = OpenFailureReason(c.link);
  if (!why.empty()) c.feedback.msg_put(why);
}

// Fills the port settings as open_port and port_open do; false on a bad
// argument (already reported).
bool PrepareOpen(CmdContext& c) {
  // Arguments are numbered from 1, so with exactly two of them the port is arg(1) and the baud
  // rate arg(2).
  if (c.argc() != 2) {
    c.Fail(kBadParamCount);
    return false;
  }
  int32_t port;
  int32_t baud;
  if (!args::ToInt(c.arg(1), port) || !args::ToInt(c.arg(2), baud)) {
    c.Fail(kBadParams);
    return false;
  }
  static constexpr int kAllowed[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
  bool allowed = false;
  // Only an exact match counts: 9600 passes, while 14400 leaves the flag false and ends in
  // kBadParams.
  for (int b : kAllowed) allowed |= b == baud;
  if (!allowed) {
    c.Fail(kBadParams);
    return false;
  }
  // Nothing is stored until every argument has passed, so a rejected command leaves the previous
  // settings as they were for reconnect.
  PortSettings& s = c.link.settings;
  s.Port = port;
  s.SetIndices(BaudIndex(baud), 0, 3, 0);
  s.Hw = false;
  s.Sw = false;
  s.Dtr = true;
  s.Rts = true;
  // Recorded before the port is actually opened: after a failed OpenPort, reconnect may still
  // retry this port.
  c.interp.LastPortOpened = port;
  return true;
}

// Opens the port, asks the register for its model and lets the verdict on that model decide
// whether the connection stays. Two beeps tell the operator how far it got: a high one once the
// port is open, a low one when the register could not be identified.
void open_port(CmdContext& c) {
  if (Busy(c)) return;
  if (!PrepareOpen(c)) return;
  if (!c.link.OpenPort()) {
    LogOpenFailure(c);
    c.Fail(kPortError);
    return;
  }
  c.feedback.Beep(1600, 100);
  std::string text;
  if (!c.link.IdentifyModel(text)) {
    c.feedback.Beep(300, 500);
    c.reply() = "301;" + ResultMessage(kPortError) + ";";
    c.link.LastError = kPortError;
    return;
  }
  ModelOutcome o = CommandModelOutcome(c.link.ModelType);
  // Stored ahead of the switch, so the goods limit is set for every verdict, including those that
  // close the port again.
  c.link.MaxGoods = o.max_goods;
  switch (o.verdict) {
    case ModelVerdict::kAccepted:
      c.reply() = text;
      c.link.LastError = kOk;
      break;
    case ModelVerdict::kDisabled:
    case ModelVerdict::kRefused:
      // Both verdicts give the same reply text; only LastError tells them apart, kRegisterDisabled
      // for one and kUnknownModel for the other.
      c.reply() = c.link.ModelName + ": " + ResultMessage(kRegisterDisabled) + ";";
      c.link.ClosePort();
      c.link.LastError = o.verdict == ModelVerdict::kDisabled ? kRegisterDisabled : kUnknownModel;
      break;
    case ModelVerdict::kUnknown:
      c.reply() = "315;" + ResultMessage(kUnknownModel) + ";";
      c.link.ClosePort();
      c.link.LastError = kUnknownModel;
      break;
  }
}

// Unlike open_port, this does not identify the register: ModelType and MaxGoods are not set here,
// and a script can choose the type with wof.
void port_open(CmdContext& c) {
  if (Busy(c)) return;
  if (!PrepareOpen(c)) return;
  if (!c.link.OpenPort()) {
    LogOpenFailure(c);
    // The reply is left empty instead of going through Fail; the failure shows in LastError, which
    // get_last_error reports.
    c.reply().clear();
    c.feedback.Beep(300, 500);
    c.link.LastError = kPortError;
    return;
  }
  c.feedback.Beep(1600, 100);
  c.link.LastError = kOk;
}

void close_port(CmdContext& c) {
  if (Busy(c)) return;
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  // This text is what last_event hands back until something else replaces it.
  c.interp.LastEvent = "ClosePort";
  c.link.ClosePort();
  c.reply().clear();
  c.link.LastError = kOk;
}

// Reopens the port with the settings already stored, without parsing arguments or identifying the
// model again. The port is closed before its number is checked, so a reconnect refused below
// leaves it closed.
void reconnect(CmdContext& c) {
  if (Busy(c)) return;
  if (c.argc() != 0) return c.Fail(kBadParams);
  c.link.ClosePort();
  base::SleepMs(300);
  int port = c.link.settings.Port;
  // Goes on only when the settings still name the port last prepared by open_port or port_open.
  // With LastPortOpened 3 and settings.Port 4 it ends in kPortError.
  if (port <= 0 || port != c.interp.LastPortOpened) return c.Fail(kPortError);
  if (!c.link.OpenPort()) {
    LogOpenFailure(c);
    return c.Fail(kPortError);
  }
  c.reply().clear();
  c.link.LastError = kOk;
}

void show_error_flags(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  int32_t v;
  if (!args::ToInt(c.arg(1), v)) return c.Fail(kBadParams);
  // Any non-zero number, negative ones included, switches the prefix on; 0 switches it off.
  c.interp.ReplyPrefix = v != 0;
  c.link.LastError = kOk;
}

void wof(CmdContext& c) {
  // Set before the branches, so every path through wof ends with kOk, even when the argument is
  // ignored.
  c.link.LastError = kOk;
  if (c.argc() == 0) {
    c.reply() =
        "ECR: code, ecr_type: " + std::to_string(c.link.ModelType) + "; " + c.link.ModelName + ";";
  } else if (c.argc() == 1) {
    uint8_t t;
    // Type 0, no model, is accepted along with 1 to 11; 12 or text that is no byte leaves
    // ModelType unchanged. Only the type is assigned here, not ModelName or MaxGoods.
    if (args::ToByte(c.arg(1), t) && t <= kModelCount) c.link.ModelType = t;
  } else {
    c.reply() = "Empty ...";
  }
}

void empty_cmd(CmdContext& c) {
  // Echoes the arguments, which shows how a command line was split: a and b come back as "a _ b _
  // ".
  for (size_t i = 1; i <= c.argc(); ++i) c.reply() += c.arg(i) + " _ ";
  c.link.LastError = kOk;
}

void last_event(CmdContext& c) {
  if (c.argc() != 0) {
    // A wrong call overwrites the stored event, so the next correct last_event returns this text.
    c.interp.LastEvent = "Incorrect number of parameters ";
    return c.Fail(kBadParamCount);
  }
  c.reply() = c.interp.LastEvent;
  c.link.LastError = kOk;
}

void get_last_error(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  // Reports the last code without changing it.
  int code = c.link.LastError;
  c.reply() = std::to_string(code) + ";" + ErrorText(code);
  // Success goes to c.result, because writing kOk to LastError as the other handlers do would wipe
  // out the very code being asked for.
  c.result = kOk;
}

void execute_file(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  // The command is recognised but never runs a file: even with the right number of arguments it
  // ends in kNotSupported.
  c.Fail(kNotSupported);
}

void get_lib_version(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  // Paths are UTF-8 inside the program and CP1251 in commands and replies; get_dir converts the
  // same way and set_dir the other way round.
  c.reply() = base::Utf8ToCp1251(base::ProgramPath()) + ";" + c.interp.Version + ";";
  c.link.LastError = kOk;
}

void set_dir(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  // An empty argument is refused before any attempt to change the directory.
  if (c.arg(1).empty() || !base::SetCurrentDir(base::Cp1251ToUtf8(c.arg(1))))
    return c.Fail(kBadParams);
  c.link.LastError = kOk;
}

void get_dir(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  c.reply() = base::Utf8ToCp1251(base::CurrentDir());
  c.link.LastError = kOk;
}

// Without arguments it reads the timeouts from the port driver; with one or two it sets them.
void set_readtimeouts(CmdContext& c) {
  Link& l = c.link;
  if (c.argc() == 0) {
    int total = 0, inter = 0;
    if (l.port().sio_GetReadTimeouts(l.settings.Port, &total, &inter) < 0)
      return c.Fail(kPortError);
    c.reply() = std::to_string(total) + ";" + std::to_string(inter) + ";";
    return;
  }
  if (c.argc() > 2) return;
  int32_t total, inter = 0;
  // The second argument is read only when present. A single 500 therefore sets a total of 500 and
  // an interval of 0, rather than keeping the old interval.
  if (!args::ToInt(c.arg(1), total) || (c.argc() == 2 && !args::ToInt(c.arg(2), inter)))
    return c.Fail(kBadParams);
  if (!l.SetReadTimeouts(total, inter)) return c.Fail(kPortError);
}

}  // namespace

// The handlers have internal linkage, so this list is the only way to them: a new one cannot be
// run as a command until it is installed here.
void RegisterLocalCommands(Interpreter& in) {
  in.Install(CommandId("open_port"), open_port);
  in.Install(CommandId("close_port"), close_port);
  in.Install(CommandId("show_error_flags"), show_error_flags);
  in.Install(CommandId("port_open"), port_open);
  in.Install(CommandId("wof"), wof);
  in.Install(CommandId("empty_cmd"), empty_cmd);
  in.Install(CommandId("last_event"), last_event);
  in.Install(CommandId("execute_file"), execute_file);
  in.Install(CommandId("get_last_error"), get_last_error);
  in.Install(CommandId("get_lib_version"), get_lib_version);
  in.Install(CommandId("set_dir"), set_dir);
  in.Install(CommandId("get_dir"), get_dir);
  in.Install(CommandId("reconnect"), reconnect);
  in.Install(CommandId("set_readtimeouts"), set_readtimeouts);
}

}  // namespace k720::link
