/*
 * Carries out the goods verbs that talk to a register: upload, qty, download and delete.
 * RunGoodsRegisterCommand checks the options first, then opens and filters the table for the two
 * sending verbs, and only then opens a Session on the port. Each Run function starts an operation
 * of GoodsRegisterOps, whose result comes back through a callback; a Handoff keeps it until the
 * workers have ended. Log, progress and questions share one RegisterCliFeedback, which must
 * outlive the session.
 */
#include "cli/goods_register_command.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>

#include "base/config_path.h"
#include "base/cp1251.h"
#include "base/feedback.h"
#include "base/file_util.h"
#include "base/text.h"
#include "cli/goods_command.h"
#include "goods/goods_database.h"
#include "goods/goods_number.h"
#include "goods/goods_ops_texts.h"
#include "goods/goods_register_ops.h"
#include "goods/goods_texts.h"
#include "goods/transfer_progress.h"
#include "link/connect.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/port_map.h"
#include "link/port_settings.h"
#include "link/result_codes.h"
#include "link/system_serial_port.h"
#include "link/tracing_port.h"
#include "sim/virtual_register.h"

namespace k720::cli {
namespace {

const char kUsage[] =
    "usage: k720-cli [options] goods upload [--offset N] [--filter EXPR] [PORT]\n"
    "       k720-cli [options] goods download FIRST LAST [PORT]\n"
    "       k720-cli [options] goods qty [--filter EXPR] [PORT]\n"
    "       k720-cli [options] goods delete code N | barcode B | range FIRST LAST [--full]\n"
    "                                       | all [--full] [PORT]\n"
    "PORT: [--port N] (default 1) [--baud B] (default 115200, any rate of the baud list).\n"
    "upload sends the active records of goods.cds in the working directory: add/update,\n"
    "or with --offset the base write from that position (not on types 7 and 8). download\n"
    "reads the goods with codes FIRST..LAST into goods.cds (created when missing) and\n"
    "asks \"Очистити базу даних\". qty sends ChQty of the active records. delete gives\n"
    "the short answer unless --full; range and all ask first. A question is answered\n"
    "yes only with --yes. Log lines go to stdout, progress to stderr on a terminal.\n"
    "Exit status: 0 all done and accepted, 1 a refusal, a port failure or a declined\n"
    "question, 2 bad options.\n";

// Log lines on out, the progress line on err (a terminal), questions answered
// by --yes. Workers call in too, so every call takes the lock.
class RegisterCliFeedback : public base::WindowlessFeedback {
 public:
  RegisterCliFeedback(std::ostream& out, std::ostream& err, bool yes, bool progress_tty,
                      bool errors_to_err)
      : out_(out), err_(err), yes_(yes), tty_(progress_tty), errors_to_err_(errors_to_err) {}

  void msg_put(const std::string& line) override { Out(line); }
  void ShowerrWind(const std::string& text) override {
    // Out and Err each take the lock for themselves, so a line of another thread may come between
    // the two.
    Out(text);
    if (errors_to_err_) Err("k720-cli: " + text);
  }
  bool DlgVM(int kind, const std::string& text) override {
    // A message box is no log line: it goes beside the log, to stderr.
    if (kind != kConfirmation) {
      Err(text);
      return true;
    }
    Out(text + (yes_ ? " -> yes" : " -> no (use --yes to agree)"));
    return yes_;
  }
  void RequestDisconnect() override { Err("k720-cli: port closed"); }

  void Progress(const goods::TransferProgress& p) {
    // Without a terminal no progress is written, which keeps the control sequences out of a
    // redirected stream.
    if (!tty_) return;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(mutex_);
    // The last report of an upload is drawn however soon it comes, so the line does not stop short
    // of the end.
    const bool last = p.kind == goods::TransferProgress::Kind::kUpload && p.left == 0;
    // At most one redraw in 100 ms: of reports at 0, 40, 80 and 120 ms those at 0 and 120 are
    // drawn. After a log line has cleared the progress, progress_shown_ is false and the next
    // report is drawn at once.
    if (!last && progress_shown_ && now - last_progress_ < std::chrono::milliseconds(100)) return;
    last_progress_ = now;
    progress_shown_ = true;
    // The carriage return goes back to the start of the line, and the escape sequence erases what
    // a longer earlier text left behind.
    err_ << "\r" << goods::ProgressText(p) << "\x1b[K" << std::flush;
  }
  // Ends the progress line.
  void EndProgress() {
    std::lock_guard<std::mutex> lock(mutex_);
    ClearProgressLocked();
  }

 private:
  static std::string OneLine(std::string text) {
    // A message box breaks its lines with LF CR; a log line has none.
    for (size_t at; (at = text.find("\n\r")) != std::string::npos;) text.replace(at, 2, " ");
    // Single breaks are left for this loop. Run first, it would turn each LF CR pair into two
    // spaces instead of one.
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    return text;
  }
  // The caller must hold mutex_; it is not recursive, so it must not be taken again here.
  void ClearProgressLocked() {
    if (!progress_shown_) return;
    err_ << "\r\x1b[K" << std::flush;
    progress_shown_ = false;
  }
  void Out(const std::string& cp1251) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Otherwise the log line would be written into the progress line when both streams show on one
    // terminal.
    ClearProgressLocked();
    out_ << base::Cp1251ToUtf8(OneLine(cp1251.empty() ? " " : cp1251)) << '\n' << std::flush;
  }
  void Err(const std::string& cp1251) {
    std::lock_guard<std::mutex> lock(mutex_);
    ClearProgressLocked();
    err_ << base::Cp1251ToUtf8(OneLine(cp1251)) << '\n' << std::flush;
  }

  // Both streams belong to the caller and must outlive this object.
  std::ostream& out_;
  std::ostream& err_;
  bool yes_;
  bool tty_;
  bool errors_to_err_;
  std::mutex mutex_;
  // True while an unfinished progress line stands on the terminal; mutex_ guards it and
  // last_progress_.
  bool progress_shown_ = false;
  std::chrono::steady_clock::time_point last_progress_{};
};

// Says yes to the one question the command has already asked itself.
class AnsweredFeedback : public base::ForwardingFeedback {
 public:
  using base::ForwardingFeedback::ForwardingFeedback;
  bool DlgVM(int kind, const std::string& text) override {
    // Nothing is logged here, because the question and its answer already went out when it was
    // first asked.
    return kind == kConfirmation ? true : inner_.DlgVM(kind, text);
  }
};

struct Options {
  int port = 1;
  // An index into the baud list of the link, not a rate.
  int baud_index = link::BaudIndex(115200);
  bool yes = false;
  // Absent means add/update. Position 0 is a valid base write, so a plain number could not tell
  // the two apart.
  std::optional<int32_t> offset;
  std::optional<std::string> filter;
  bool full = false;
  std::vector<std::string> words;  // the verb's own arguments
};

std::optional<int64_t> Whole(const std::string& s) {
  return goods::ParseWholeNumber(s);
}

bool ParseOptions(const std::string& verb, const std::vector<std::string>& args, Options& o,
                  std::string& why) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the value of the current option and moves i past it, so that the loop does not take
    // it for an option or a word. At the end of the list it sets why and returns nullopt.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        why = a + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--port") {
      auto v = value("a COM number");
      if (!v) return false;
      auto n = Whole(*v);
      if (!n || *n < 1 || *n > 255) {
        why = "--port needs a COM number 1..255";
        return false;
      }
      o.port = static_cast<int>(*n);
    } else if (a == "--baud") {
      auto v = value("a baud rate");
      if (!v) return false;
      // 134.5 is the one rate with a fraction; the table keeps it as 134.
      auto n = *v == "134.5" ? std::optional<int64_t>(134) : Whole(*v);
      if (!n || *n > 1000000 || link::BaudIndex(static_cast<int>(*n)) < 0) {
        why = "--baud needs a rate of the baud list (50 ... 921600)";
        return false;
      }
      o.baud_index = link::BaudIndex(static_cast<int>(*n));
    } else if (a == "--yes") {
      o.yes = true;
    } else if (a == "--offset" && verb == "upload") {
      auto v = value("a position");
      if (!v) return false;
      auto n = Whole(*v);
      if (!n || *n < 0 || *n > goods::WriteDialogData::kMaxOffset) {
        why = "--offset needs a position 0..999999";
        return false;
      }
      o.offset = static_cast<int32_t>(*n);
    } else if (a == "--filter" && (verb == "upload" || verb == "qty")) {
      auto v = value("an expression");
      if (!v) return false;
      o.filter = *v;
    } else if (a == "--full" && verb == "delete") {
      o.full = true;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      // Options that belong to another verb end here too, such as --offset with download.
      why = "unknown option " + a;
      return false;
    } else {
      // A word with a single dash is an argument, so "-5" comes here; where a code is expected,
      // CheckWords refuses it.
      o.words.push_back(a);
    }
  }
  return true;
}

// A goods code from min to 999999, else nullopt. The callers pass 1 for deletion and 0 for the
// bounds of a download.
std::optional<int32_t> Code(const std::string& s, int32_t min) {
  auto v = Whole(s);
  if (!v || *v < min || *v > 999999) return std::nullopt;
  return static_cast<int32_t>(*v);
}

// The verb's arguments; false with the reason when they do not fit.
bool CheckWords(const std::string& verb, const Options& o, std::string& why) {
  // An empty why at the end means that all fits, so it must be empty on entry; ParseOptions leaves
  // it so when it succeeds.
  const auto& w = o.words;
  if (verb == "upload" || verb == "qty") {
    if (!w.empty()) why = "unexpected argument " + w[0];
  } else if (verb == "download") {
    // Both codes are proved here before the next branch dereferences them.
    if (w.size() != 2 || !Code(w[0], 0) || !Code(w[1], 0))
      why = "download needs FIRST and LAST, codes 0..999999";
    else if (*Code(w[0], 0) > *Code(w[1], 0))
      why = "FIRST must not be above LAST";
  } else if (verb == "delete") {
    const std::string mode = w.empty() ? std::string() : w[0];
    if (mode == "code") {
      if (w.size() != 2 || !Code(w[1], 1)) why = "delete code needs a code 1..999999";
    } else if (mode == "barcode") {
      // Only the form is checked; RunDelete passes the text on as it was typed.
      if (w.size() != 2 || !Whole(w[1])) why = "delete barcode needs a whole number";
    } else if (mode == "range") {
      if (w.size() != 3 || !Code(w[1], 1) || !Code(w[2], 1))
        why = "delete range needs FIRST and LAST, codes 1..999999";
      else if (*Code(w[1], 1) > *Code(w[2], 1))
        why = "FIRST must not be above LAST";
    } else if (mode == "all") {
      if (w.size() != 1) why = "delete all takes no more arguments";
    } else {
      why = "delete needs code N, barcode B, range FIRST LAST or all";
    }
    // An earlier reason is kept, so a mistake in the mode's own arguments is reported before a
    // misplaced --full.
    if (why.empty() && o.full && mode != "range" && mode != "all")
      why = "--full belongs to delete range and delete all";
  }
  return why.empty();
}

int Usage(std::ostream& err, const std::string& why) {
  if (!why.empty()) err << "k720-cli goods: " << why << '\n';
  err << kUsage;
  return 2;
}

// The register on the line: the port opened, identified as open_port does.
class Session {
 public:
  // trace_out: where the frames and packets are traced, one line each; none: nullptr.
  Session(const CliConnection& c, int port, int baud_index, base::Feedback& fb, FILE* trace_out)
      : ports_(base::ResolveConfigPath(c.config)),
        posix_([this](int n) { return ports_.Resolve(n); }),
        traced_(posix_,
                [trace_out](long long ms, char dir, std::string_view bytes) {
                  // trace_out may be null, but then the link is given posix_ directly and nothing
                  // passes through traced_.
                  std::string line = link::TracingPort::Format(ms, dir, bytes);
                  line += '\n';
                  std::fwrite(line.data(), 1, line.size(), trace_out);
                  std::fflush(trace_out);
                }),
        link(trace_out ? static_cast<link::SerialPort&>(traced_) : posix_, fb),
        interp(link, fb) {
    // The resolver given to posix_ looks into ports_ at the moment of the call, so entries set
    // here and later in Open still take effect.
    for (const auto& [n, path] : c.maps) ports_.Set(n, path);
    sim_type_ = c.sim_type;
    link.settings.Port = port;
    link.settings.SetIndices(baud_index, 0, 3, 0);
    link.settings.Hw = false;
    link.settings.Sw = false;
    link.settings.Dtr = true;
    link.settings.Rts = true;
  }
  ~Session() {
    // The order matters: workers may still use the link, so they end before the port closes, and
    // the virtual register stops last because it is the other end of the line.
    link.WaitWorkers();
    if (link.PortOpen) link.ClosePort();
    if (sim_) sim_->Stop();
  }

  // True with the model accepted; otherwise the reason was logged.
  bool Open(base::Feedback& fb) {
    // Type 0 means a real port.
    if (sim_type_) {
      sim::SimOptions o;
      o.model_type = sim_type_;
      sim_ = std::make_unique<sim::VirtualRegister>(o);
      std::string error;
      if (!sim_->Start(&error)) {
        fb.ShowerrWind("virtual register: " + base::Utf8ToCp1251(error));
        return false;
      }
      // Port 1 is pointed at the virtual register before ConnectRegister opens the port; other
      // port numbers do not lead to it.
      ports_.Set(1, sim_->DevicePath());
    }
    link::ConnectResult r = link::ConnectRegister(link);
    if (!r.opened) {
      fb.ShowerrWind("COM" + std::to_string(link.settings.Port) + ": " +
                     link::ErrorText(link::kPortError));
      return false;
    }
    // The port can open without a register being identified; the destructor closes it then.
    if (!r.identified) {
      fb.ShowerrWind(link::ErrorText(link::kPortError));
      return false;
    }
    link::ModelOutcome o = link::CommandModelOutcome(link.ModelType);
    link.MaxGoods = o.max_goods;
    switch (o.verdict) {
      case link::ModelVerdict::kAccepted:
        fb.msg_put(r.text);
        return true;
      case link::ModelVerdict::kDisabled:
      case link::ModelVerdict::kRefused:
        fb.ShowerrWind(link.ModelName + ": " + link::ResultMessage(link::kRegisterDisabled));
        return false;
      case link::ModelVerdict::kUnknown:
        fb.ShowerrWind(link::ErrorText(link::kUnknownModel));
        return false;
    }
    // Reached only by a verdict outside the cases, which all return.
    return false;
  }

 private:
  // Members are built in the order they are declared, and each link of the chain is handed an
  // earlier one: posix_ uses ports_, traced_ wraps posix_, link takes one of these two, and interp
  // takes link. Moving one of them up would hand out an object that does not exist yet.
  link::PortMap ports_;
  link::SystemSerialPort posix_;
  link::TracingPort traced_;
  int sim_type_ = 0;
  std::unique_ptr<sim::VirtualRegister> sim_;

 public:
  link::Link link;
  link::Interpreter interp;
};

// Waits for the worker the operation started and returns what it handed over.
template <class T>
class Handoff {
 public:
  // The callback holds this, so the Handoff must stay in place until Wait has returned. It may run
  // on a worker, hence the copy under the lock.
  auto Callback() {
    return [this](const T& v) {
      std::lock_guard<std::mutex> lock(mutex_);
      value_ = v;
    };
  }
  // Empty when no result was handed over; the callers count that as a failure.
  std::optional<T> Wait(link::Link& link) {
    // The workers are awaited before the lock is taken. With the lock held, a worker handing over
    // its result would block, and this wait would not end.
    link.WaitWorkers();
    std::lock_guard<std::mutex> lock(mutex_);
    return value_;
  }

 private:
  std::mutex mutex_;
  std::optional<T> value_;
};

// One refusal among many accepted records makes the whole upload a failure, as does a missing
// result.
bool UploadAccepted(const std::optional<goods::GoodsRegisterOps::UploadResult>& r) {
  return r && r->list.refused == 0 && !r->list.port_failed && !r->list.cancelled &&
         r->list.lead_error == 0;
}

int RunUpload(goods::GoodsRegisterOps& ops, goods::GoodsDatabase& db, const Options& o) {
  goods::WriteDialogData dialog;
  goods::TableBuildResult built = ops.BuildFromTable(db, dialog);
  if (!built.ok) return 1;
  // The flag tells whether an offset was given, so the 0 passed without one is not taken for a
  // position.
  dialog.Execute(o.offset.has_value(), o.offset.value_or(0));
  Handoff<goods::GoodsRegisterOps::UploadResult> h;
  goods::GoodsRegisterOps::Start s = ops.StartWrite(dialog, h.Callback());
  if (s != goods::GoodsRegisterOps::Start::kStarted) return 1;
  // Active records past the register's room were not prepared: not all done.
  const bool all_prepared = db.table().Count() <= built.prepared + built.failed;
  // Wait stands first in the condition, so the worker is awaited even when records are missing.
  // With 12 active records, 10 prepared and 1 failed, 12 <= 11 is false and the status is 1
  // although the register accepted all it was sent.
  return UploadAccepted(h.Wait(ops.link())) && built.failed == 0 && all_prepared ? 0 : 1;
}

int RunQty(goods::GoodsRegisterOps& ops, goods::GoodsDatabase& db) {
  // As the page's "Відправити" in the quantity layout: not on types 7 and 8.
  if (ops.PageSend(true, 5) != goods::GoodsRegisterOps::SendAction::kQuantitySend) return 1;
  Handoff<goods::GoodsRegisterOps::UploadResult> h;
  if (ops.StartQtySend(db, h.Callback()) != goods::GoodsRegisterOps::Start::kStarted) return 1;
  return UploadAccepted(h.Wait(ops.link())) ? 0 : 1;
}

int RunDownload(goods::GoodsRegisterOps& ops, base::Feedback& fb, const Options& o) {
  Handoff<int> h;
  // The range is read from the register first; the table is opened only after it has arrived and
  // the question was answered with yes.
  if (ops.StartReadToTable(o.words[0], o.words[1], h.Callback()) !=
      goods::GoodsRegisterOps::Start::kStarted)
    return 1;
  auto result = h.Wait(ops.link());
  // After a failed or unreported read the function ends here, before the table is touched.
  if (!result || *result != link::kOk) return 1;
  if (!base::FileExists(base::JoinPath(ops.work_dir(), "plu.bin"))) {
    // Nothing in the range: the table stays as it is.
    fb.msg_put(goods::GoodsTextOf(goods::GoodsText::kNoData));
    return 0;
  }
  // The import's own question, asked before anything is touched: declined,
  // the table stays as it was.
  if (!fb.DlgVM(base::Feedback::kConfirmation,
                goods::GoodsTextOf(goods::GoodsText::kClearDatabase))) {
    fb.msg_put(goods::OpsTextOf(goods::OpsText::kCancelled));
    return 1;
  }
  AnsweredFeedback answered(fb);
  // Opened this late so that a declined question neither changes nor creates goods.cds. The
  // feedback is declared before it and so outlives it.
  goods::GoodsDatabase db(answered);
  // The database must work in the folder of ops, where plu.bin was looked for above.
  db.set_work_dir(ops.work_dir());
  return ops.ImportRangeRead(db) ? 0 : 1;
}

int RunDelete(goods::GoodsRegisterOps& ops, const Options& o) {
  const auto& w = o.words;
  goods::GoodsRegisterOps::DeleteInput in;
  // Set for every mode, though CheckWords lets --full through only for range and all.
  in.short_answer = !o.full;
  if (w[0] == "code") {
    ops.DeleteMode = goods::GoodsRegisterOps::kByCode;
    in.code = w[1];
  } else if (w[0] == "barcode") {
    ops.DeleteMode = goods::GoodsRegisterOps::kByBarcode;
    in.barcode = w[1];
  } else if (w[0] == "range") {
    ops.DeleteMode = goods::GoodsRegisterOps::kCodeRange;
    // Dereferenced without a test, because CheckWords has accepted the same words with the same
    // minimum of 1.
    in.first = *Code(w[1], 1);
    in.last = *Code(w[2], 1);
  } else {
    // Only "all" is left, as CheckWords refused other modes.
    ops.DeleteMode = goods::GoodsRegisterOps::kWholeBase;
  }
  Handoff<goods::GoodsRegisterOps::DeleteResult> h;
  switch (ops.Delete(in, h.Callback())) {
    // Finished without a worker, so there is no result to wait for.
    case goods::GoodsRegisterOps::Start::kDone:
      return 0;
    case goods::GoodsRegisterOps::Start::kStarted: {
      auto r = h.Wait(ops.link());
      // Goods that were not deleted give status 1 even when the result code is kOk.
      return r && r->result == link::kOk && r->file_ok && r->not_deleted == 0 ? 0 : 1;
    }
    default:
      // Nothing was started; a refusal and a declined question both count as 1.
      return 1;
  }
}

}  // namespace

// A new verb needs a place here, in CheckWords, which lets unknown verbs pass, and in
// RunGoodsRegisterCommand, whose last branch runs the deletion for whatever is left.
bool IsGoodsRegisterVerb(const std::string& verb) {
  return verb == "upload" || verb == "download" || verb == "qty" || verb == "delete";
}

int RunGoodsRegisterCommand(const std::string& verb, const std::vector<std::string>& args,
                            const CliConnection& connection, std::ostream& out, std::ostream& err,
                            bool progress_tty, bool errors_to_err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  Options o;
  std::string why;
  // CheckWords runs only after ParseOptions has succeeded, so it reads complete options and finds
  // why still empty.
  if (!ParseOptions(verb, args, o, why) || !CheckWords(verb, o, why)) return Usage(err, why);
  // A --yes counts both from the connection's options and from the verb's own.
  RegisterCliFeedback fb(out, err, connection.yes || o.yes, progress_tty, errors_to_err);

  // The table first: a damaged goods.cds or a bad filter sends nothing.
  std::unique_ptr<goods::GoodsDatabase> db;
  if (verb == "upload" || verb == "qty") {
    db = std::make_unique<goods::GoodsDatabase>(fb);
    if (!db->Connect()) return 1;
    // A refused filter is bad usage, hence 2, while a table that cannot be opened gives 1.
    if (!ApplyGoodsFilter(*db, o.filter)) return 2;
  }

  // Written as it comes: a trace is wanted most from a run that hangs or is killed.
  std::unique_ptr<FILE, int (*)(FILE*)> trace_file(nullptr, &std::fclose);
  FILE* trace_out = connection.trace ? stderr : nullptr;
  if (!connection.trace_file.empty()) {
    trace_file.reset(std::fopen(connection.trace_file.c_str(), "wb"));
    if (!trace_file) {
      err << "k720-cli: cannot write the trace to " << connection.trace_file << '\n';
      return 2;
    }
    // The trace file takes the place of stderr when both were asked for.
    trace_out = trace_file.get();
  }
  // Declared after fb and trace_file and therefore destroyed before them: its destructor waits for
  // workers that may still log and trace.
  Session session(connection, o.port, o.baud_index, fb, trace_out);
  if (!session.Open(fb)) return 1;
  goods::GoodsRegisterOps ops(session.interp);
  // Set before an operation starts, since the reports come while it runs.
  ops.set_progress([&fb](const goods::TransferProgress& p) { fb.Progress(p); });

  int status = 1;
  if (verb == "upload") {
    status = RunUpload(ops, *db, o);
  } else if (verb == "qty") {
    status = RunQty(ops, *db);
  } else if (verb == "download") {
    status = RunDownload(ops, fb, o);
  } else {
    status = RunDelete(ops, o);
  }
  // Erases a progress line that still stands, so that whatever is printed next begins on an empty
  // line.
  fb.EndProgress();
  return status;
}

}  // namespace k720::cli
