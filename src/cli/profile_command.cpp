/*
 * Runs one profile operation: it saves register pages to an archive, sends archive pages to a
 * register, compares the two, or prints an archive. RunProfileCommand parses the words into
 * Options, enters the working folder and calls the function for the verb. Save, Send and Diff work
 * through a Session, which must be opened before its interpreter is handed to RegisterPages and
 * which closes the port when it goes out of scope; Show reads the archive alone. Send and Diff
 * load their pages before they open the port, so an unusable archive leaves the register
 * untouched.
 */
#include "cli/profile_command.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <set>

#include "base/config_path.h"
#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "cli/cli_feedback.h"
#include "link/interpreter.h"
#include "link/model_traits.h"
#include "link/link.h"
#include "link/port_map.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "link/tracing_port.h"
#include "profiles/page_data.h"
#include "profiles/page_file.h"
#include "profiles/profile_archive.h"
#include "profiles/profile_store.h"
#include "profiles/profile_texts.h"
#include "profiles/register_pages.h"
#include "sim/virtual_register.h"

namespace k720::cli {
namespace {

const char kProfileUsage[] =
    "usage: k720-cli profile save [A|B|C|D|E]...        (default: A C D E)\n"
    "       k720-cli profile send ARCHIVE [D|E]... [--passwords] [--vat]   (default: D E)\n"
    "       k720-cli profile show ARCHIVE [--passwords]\n"
    "       k720-cli profile diff ARCHIVE [D|E]... [--passwords] [--vat]   (default: D E)\n"
    "options: --port N (default 1)  --baud B (default 115200)  --sim TYPE  --map N=PATH\n"
    "         --config FILE  --workdir DIR  --yes  --trace\n"
    "save reads the pages from the register into MBSERNUM.ZIP in the working directory\n"
    "(B stores its goods.cds); send writes the archive's pages to the register, passwords\n"
    "only with --passwords and the tax rates only with --vat, never the clock; show prints\n"
    "the entries and every line of the page files; diff prints the lines that send would\n"
    "change, with the register's value, and exits 3 when there are any, 0 when none.\n";

const char kCancelled[] = "Операція скасована";
// Held in UTF-8, like kCancelled; Send converts both to CP1251 before it gives them to the
// feedback.
const char kVatQuestion[] =
    "Ставки ПДВ з профілю буде записано до фіскальної пам'яті ЕККА, записів у ній обмежена "
    "кількість. Ви впевнені?";

int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "k720-cli profile: %s\n", why.c_str());
  std::fputs(kProfileUsage, stderr);
  return 2;
}

// Accepts decimal digits only: a sign, a blank or an empty word is refused. Nine digits at most
// keep r at or below 999999999, which fits a 32-bit int. v is written only on success, so a
// default in it survives a bad word.
bool ParseNumber(const std::string& s, int& v) {
  if (s.empty() || s.size() > 9) return false;
  int r = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    r = r * 10 + (c - '0');
  }
  v = r;
  return true;
}

// What the words after "profile" ask for. Settings that main may already have filled, such as the
// maps and --sim, go to ProfileCliOptions instead. After Parse, pages is sorted and free of
// duplicates.
struct Options {
  std::string verb;
  std::string archive;
  std::vector<profiles::ProfilePage> pages;
  int port = 1;
  int baud = 115200;
  std::string workdir;
  profiles::SendOptions send;
};

// Writes over the values in cli that main passed in, so an option given after the verb wins over
// the same one given before "profile". On false, why holds the text for Usage, and o and cli may
// be half filled.
bool Parse(const std::vector<std::string>& args, Options& o, ProfileCliOptions& cli,
           std::string& why) {
  if (args.empty()) {
    why = "save, send, show or diff is needed";
    return false;
  }
  o.verb = args[0];
  if (o.verb != "save" && o.verb != "send" && o.verb != "show" && o.verb != "diff") {
    why = "unknown subcommand " + o.verb;
    return false;
  }
  std::vector<std::string> words;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop skips it; false when the option is the last word.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--port") {
      if (!value(v) || !ParseNumber(v, o.port) || o.port < 1 || o.port > 255) {
        why = "--port needs a COM number 1..255";
        return false;
      }
    } else if (a == "--baud") {
      static const int kAllowed[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
      bool ok = value(v) && ParseNumber(v, o.baud);
      bool listed = false;
      // The test of ok matters: after "--baud 12x" o.baud still holds its default 115200, which is
      // in the list, and the bad word would pass without it.
      for (int b : kAllowed) listed |= ok && b == o.baud;
      if (!listed) {
        why = "--baud needs 2400, 4800, 9600, 19200, 38400, 57600 or 115200";
        return false;
      }
    } else if (a == "--sim") {
      if (!value(v) || !ParseNumber(v, cli.sim_type) || !link::KnownModelType(cli.sim_type)) {
        why = "--sim needs a model type 1..11";
        return false;
      }
    } else if (a == "--map") {
      size_t eq;
      int n;
      // The order of the tests counts: eq is set before substr uses it, and n is compared only
      // after ParseNumber has filled it.
      if (!value(v) || (eq = v.find('=')) == std::string::npos ||
          !ParseNumber(v.substr(0, eq), n) || n < 1 || n > 255) {
        why = "--map needs N=PATH with N 1..255";
        return false;
      }
      // Added behind the maps from main, so the constructor of Session sets them later.
      cli.maps.emplace_back(n, v.substr(eq + 1));
    } else if (a == "--config") {
      if (!value(cli.config)) {
        why = "--config needs a file";
        return false;
      }
    } else if (a == "--workdir") {
      if (!value(o.workdir)) {
        why = "--workdir needs a folder";
        return false;
      }
    } else if (a == "--yes") {
      cli.yes = true;
    } else if (a == "--trace") {
      // --passwords with save, or --vat with save or show, matches no branch here and ends as an
      // unknown option.
      cli.trace = true;
    } else if (a == "--passwords" && o.verb != "save") {
      o.send.passwords = true;
    } else if (a == "--vat" && (o.verb == "send" || o.verb == "diff")) {
      o.send.vat = true;
    } else if (a.size() > 1 && a[0] == '-') {
      why = "unknown option " + a + " for " + o.verb;
      return false;
    } else {
      // Words are collected first and sorted out after the loop, so options may stand before,
      // between or after the archive and the page letters.
      words.push_back(a);
    }
  }
  size_t at = 0;
  if (o.verb != "save") {
    if (words.empty()) {
      why = o.verb + " needs an archive";
      return false;
    }
    // at now points past the archive name; for save it stays 0, since each of its words is a page
    // letter.
    o.archive = words[at++];
  }
  // A set drops repeated letters and puts the pages in the order of the enum: "E D E" gives two
  // pages, however they were typed.
  std::set<profiles::ProfilePage> chosen;
  for (; at < words.size(); ++at) {
    const std::string& w = words[at];
    std::optional<profiles::ProfilePage> p =
        w.size() == 1 ? profiles::PageFromLetter(w[0]) : std::nullopt;
    const bool register_page =
        p && (*p == profiles::ProfilePage::kD || *p == profiles::ProfilePage::kE);
    // show takes no page letters at all, send and diff only D and E. The functions for send and
    // diff rely on this: they treat each page that is not D as E.
    if (o.verb == "show" || !p || (o.verb != "save" && !register_page)) {
      why = "unexpected argument " + w;
      return false;
    }
    chosen.insert(*p);
  }
  // save leaves B out unless it is asked for. For show the set stays empty, because Show goes
  // through a page list of its own.
  if (chosen.empty()) {
    if (o.verb == "save")
      chosen = {profiles::ProfilePage::kA, profiles::ProfilePage::kC, profiles::ProfilePage::kD,
                profiles::ProfilePage::kE};
    else if (o.verb != "show")
      chosen = {profiles::ProfilePage::kD, profiles::ProfilePage::kE};
  }
  o.pages.assign(chosen.begin(), chosen.end());
  return true;
}

// A register text or page line on one line of output (UTF-8): control bytes
// as \xHH, so every line of a page stays one line.
std::string OneLine(const std::string& utf8) {
  return base::EscapeControlBytes(utf8);
}

void Print(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputc('\n', stdout);
}

std::string LineHead(profiles::ProfilePage page, size_t line) {
  return std::string(1, profiles::PageLetter(page)) + " " + std::to_string(line) + " " +
         profiles::PageFields(page)[line - 1].name;
}

// The port, the link and the interpreter of one run, connected as open_port
// connects (the in-process virtual register as COM1 with --sim).
class Session {
 public:
  // Only wires the parts together; Open does the connecting. The lambda for posix_ looks paths up
  // through this object, so a Session must stay where it was built. The link gets the tracing port
  // only with --trace, and its lines go to stderr.
  Session(const ProfileCliOptions& cli, base::Feedback& fb)
      : ports_(base::ResolveConfigPath(cli.config)),
        posix_([this](int n) { return ports_.Resolve(n); }),
        traced_(posix_,
                [](long long ms, char dir, std::string_view bytes) {
                  std::fprintf(stderr, "%s\n", link::TracingPort::Format(ms, dir, bytes).c_str());
                }),
        link_(cli.trace ? static_cast<link::SerialPort&>(traced_) : posix_, fb),
        interp_(link_, fb),
        sim_type_(cli.sim_type) {
    for (const auto& [n, path] : cli.maps) ports_.Set(n, path);
  }
  // Runs on every way out of Save, Send and Diff, early returns included. The order matters: the
  // port is closed through the interpreter while the register can still answer, then the workers
  // are waited for, and the virtual register stops last.
  ~Session() {
    if (link_.PortOpen) {
      std::string reply;
      interp_.Run("close_port;", reply);
    }
    link_.WaitWorkers();
    if (sim_) sim_->Stop();
  }

  // On failure the reason is already on stderr, and callers just return 1. With --sim the virtual
  // register must be started first, because its device path is known only then.
  bool Open(int port, int baud) {
    if (sim_type_) {
      sim::SimOptions o;
      o.model_type = sim_type_;
      sim_ = std::make_unique<sim::VirtualRegister>(o);
      std::string error;
      if (!sim_->Start(&error)) {
        std::fprintf(stderr, "k720-cli: virtual register: %s\n", error.c_str());
        return false;
      }
      // Replaces what --map gave for COM 1. Another --port still goes through the map and does not
      // reach the virtual register.
      ports_.Set(1, sim_->DevicePath());
    }
    std::string reply;
    // With the defaults the line is "open_port;1;115200;".
    const std::string line = "open_port;" + std::to_string(port) + ";" + std::to_string(baud) + ";";
    // Both are needed: the command must report success and the link must hold an open port.
    // Otherwise the reply is shown as the reason.
    if (interp_.Run(line, reply) != link::kOk || !link_.PortOpen) {
      std::fprintf(stderr, "%s\n", base::Cp1251ToUtf8(OneLine(reply)).c_str());
      return false;
    }
    return true;
  }

  link::Interpreter& interp() { return interp_; }
  // Diff asks for this only after Open, since open_port is what identifies the model.
  int model() const { return link_.ModelType; }

 private:
  // Members are built in this order and destroyed in reverse. The link refers to posix_ or traced_
  // and the interpreter to the link, so each must stand below what it uses.
  link::PortMap ports_;
  std::unique_ptr<sim::VirtualRegister> sim_;
  link::PosixSerialPort posix_;
  link::TracingPort traced_;
  link::Link link_;
  link::Interpreter interp_;
  int sim_type_;
};

// The pages of an archive that send and diff work from.
struct ArchivePages {
  // Only the pages listed in Options::pages are loaded; the other one stays as constructed and
  // must not be used.
  profiles::SettingsPageData d;
  profiles::ReceiptPageData e;
};

// Stops at the first page that does not load, so Send never starts with only some of its pages in
// hand.
bool LoadPages(profiles::ProfileStore& store, const Options& o, ArchivePages& pages) {
  for (profiles::ProfilePage p : o.pages) {
    profiles::LoadStatus s = p == profiles::ProfilePage::kD ? store.LoadPage(o.archive, pages.d)
                                                            : store.LoadPage(o.archive, pages.e);
    // A page the archive lacks is not sent as empty.
    if (s != profiles::LoadStatus::kLoaded) return false;
  }
  return true;
}

// Reads all pages into memory and hands them to the store in one call at the end, so a failed read
// midway leaves no archive written by this run.
int Save(const Options& o, const ProfileCliOptions& cli, CliFeedback& fb) {
  profiles::ProfileStore store(fb);
  Session session(cli, fb);
  if (!session.Open(o.port, o.baud)) return 1;
  profiles::RegisterPages reg(session.interp());
  settings::ECRinfo info;
  // Page A is read even when it was not asked for: its Mbsernum names the archive, and it goes to
  // SavePages with SerNum.
  if (reg.ReadA(info) != link::kOk) return 1;
  std::string name, message;
  // Nothing more is read for an archive that cannot be named.
  if (!profiles::ArchiveFileName(info.Mbsernum, name, message)) {
    fb.ShowerrWind(message);
    return 1;
  }
  std::vector<profiles::PageImage> images;
  for (profiles::ProfilePage p : o.pages) {
    // No branch below handles page B, so its item goes to SavePages with an empty image.
    profiles::PageImage item{p, {}, {}};
    std::string error;
    bool made = true;
    int code = link::kOk;
    if (p == profiles::ProfilePage::kA) {
      made = profiles::MakePageFile(info, item.image, error);
    } else if (p == profiles::ProfilePage::kC) {
      settings::infstatus status;
      code = reg.ReadC(status);
      // A failed read skips MakePageFile and leaves made true. The message below then tells the
      // two failures apart: only a failed conversion has a text in error to put in front.
      made = code != link::kOk || profiles::MakePageFile(status, item.image, error);
    } else if (p == profiles::ProfilePage::kD) {
      profiles::SettingsPageData d;
      code = reg.ReadD(d);
      made = code != link::kOk || profiles::MakePageFile(d, item.image, error);
    } else if (p == profiles::ProfilePage::kE) {
      profiles::ReceiptPageData e;
      code = reg.ReadE(e);
      made = code != link::kOk || profiles::MakePageFile(e, item.image, error);
    }
    if (code != link::kOk || !made) {
      fb.ShowerrWind((made ? std::string() : error + "; ") +
                     profiles::ProfileString(profiles::ProfileText::kNotSaved));
      return 1;
    }
    images.push_back(std::move(item));
  }
  return store.SavePages({info.Mbsernum, info.SerNum}, images) ? 0 : 1;
}

// The order is load, ask, connect: a bad archive or a declined question returns 1 before the port
// is opened.
int Send(const Options& o, const ProfileCliOptions& cli, CliFeedback& fb) {
  profiles::ProfileStore store(fb);
  ArchivePages pages;
  if (!LoadPages(store, o, pages)) return 1;
  bool has_d = false;
  for (profiles::ProfilePage p : o.pages) has_d |= p == profiles::ProfilePage::kD;
  // The question is asked only when page D is among the pages, because the options, --vat
  // included, are passed to SendD and not to SendE.
  if (o.send.vat && has_d &&
      !fb.DlgVM(base::Feedback::kConfirmation, base::Utf8ToCp1251(kVatQuestion))) {
    fb.msg_put(base::Utf8ToCp1251(kCancelled));
    return 1;
  }
  Session session(cli, fb);
  if (!session.Open(o.port, o.baud)) return 1;
  profiles::RegisterPages reg(session.interp());
  for (profiles::ProfilePage p : o.pages) {
    // The first page that fails ends the run with 1. A page sent before it is not taken back.
    int code = p == profiles::ProfilePage::kD ? reg.SendD(pages.d, o.send) : reg.SendE(pages.e);
    if (code != link::kOk) return 1;
  }
  return 0;
}

// Returns 3 for differences and 1 for a failure, so a script can tell them apart.
int Diff(const Options& o, const ProfileCliOptions& cli, CliFeedback& fb) {
  profiles::ProfileStore store(fb);
  ArchivePages pages;
  if (!LoadPages(store, o, pages)) return 1;
  Session session(cli, fb);
  if (!session.Open(o.port, o.baud)) return 1;
  profiles::RegisterPages reg(session.interp());
  const int type = session.model();
  std::vector<std::string> out;
  for (profiles::ProfilePage p : o.pages) {
    // The first pair holds the values in the form send would write and decides whether a line
    // differs; the raw pair is what gets printed. A difference that vanishes in sending is thus
    // not reported.
    std::vector<std::string> mine, theirs, mine_raw, theirs_raw;
    if (p == profiles::ProfilePage::kD) {
      profiles::SettingsPageData now;
      if (reg.ReadD(now) != link::kOk) return 1;
      mine = profiles::PageValues(profiles::AsSent(pages.d, type));
      // The register's page goes through AsSent as well, so both sides are compared in the same
      // form.
      theirs = profiles::PageValues(profiles::AsSent(now, type));
      mine_raw = profiles::PageValues(pages.d);
      theirs_raw = profiles::PageValues(now);
    } else {
      profiles::ReceiptPageData now;
      if (reg.ReadE(now) != link::kOk) return 1;
      mine = profiles::PageValues(profiles::AsSent(pages.e));
      theirs = profiles::PageValues(profiles::AsSent(now));
      mine_raw = profiles::PageValues(pages.e);
      theirs_raw = profiles::PageValues(now);
    }
    for (size_t n : profiles::SentLines(p, type, o.send))
      if (mine[n - 1] != theirs[n - 1])
        out.push_back(LineHead(p, n) + "\t" + OneLine(base::Cp1251ToUtf8(mine_raw[n - 1])) + "\t" +
                      OneLine(base::Cp1251ToUtf8(theirs_raw[n - 1])));
  }
  // Printed only after all pages are read, so a failed read returns 1 without a partial list on
  // stdout.
  for (const std::string& line : out) Print(line);
  std::fflush(stdout);
  return out.empty() ? 0 : 3;
}

// Needs no register. A bad page is reported and the rest are still shown; sound remembers it for
// the exit status.
int Show(const Options& o, CliFeedback& fb) {
  std::string error;
  std::unique_ptr<profiles::ProfileArchive> a = profiles::ProfileArchive::Open(o.archive, error);
  if (!a) {
    fb.ShowerrWind(error);
    return 1;
  }
  for (const profiles::ArchiveEntry& e : a->entries())
    Print(OneLine(e.name) + "\t" + std::to_string(e.size));
  bool sound = true;
  for (profiles::ProfilePage p : {profiles::ProfilePage::kA, profiles::ProfilePage::kC,
                                  profiles::ProfilePage::kD, profiles::ProfilePage::kE}) {
    const int at = a->Find(profiles::PageEntryName(p));
    // A page missing from the archive is no error here, unlike in LoadPages.
    if (at < 0) continue;
    std::string image;
    std::vector<std::string> lines;
    if (!a->Read(at, profiles::ProfileStore::kPageLimit, image, error)) {
      fb.ShowerrWind(error);
      sound = false;
      continue;
    }
    if (!profiles::DecodePageText(image, lines)) {
      fb.ShowerrWind(std::string(profiles::PageEntryName(p)) + ": " +
                     profiles::ProfileString(profiles::ProfileText::kBadEncoding));
      sound = false;
      continue;
    }
    const std::vector<profiles::FieldSpec>& fields = profiles::PageFields(p);
    // Starts at 1 because lines[0] belongs to no field. Four lines give n = 1 to 3 and fields 0 to
    // 2; the loop ends with the shorter of the two lists, so neither is read past its end.
    for (size_t n = 1; n < lines.size() && n <= fields.size(); ++n) {
      const bool hide = fields[n - 1].kind == profiles::FieldKind::kPassword && !o.send.passwords;
      Print(LineHead(p, n) + "\t" + (hide ? std::string("***") : OneLine(lines[n])));
    }
    // The lines are shown as they are; whether a load would take them is said too.
    std::string why;
    bool ok = true;
    // The type of d selects how the image is read; the data itself is thrown away and only ok and
    // why are kept. The default branch is page E, the one left in the list above.
    switch (p) {
      case profiles::ProfilePage::kA: {
        settings::ECRinfo d;
        ok = profiles::ReadPageFile(image, d, why);
        break;
      }
      case profiles::ProfilePage::kC: {
        settings::infstatus d;
        ok = profiles::ReadPageFile(image, d, why);
        break;
      }
      case profiles::ProfilePage::kD: {
        profiles::SettingsPageData d;
        ok = profiles::ReadPageFile(image, d, why);
        break;
      }
      default: {
        profiles::ReceiptPageData d;
        ok = profiles::ReadPageFile(image, d, why);
        break;
      }
    }
    if (!ok) {
      fb.ShowerrWind(why);
      sound = false;
    }
  }
  std::fflush(stdout);
  return sound ? 0 : 1;
}

}  // namespace

// cli is a copy, so the options that Parse writes into it do not reach the caller. Help is given
// only when it is the sole argument.
int RunProfileCommand(const std::vector<std::string>& args, ProfileCliOptions cli) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kProfileUsage, stdout);
    return 0;
  }
  Options o;
  std::string why;
  if (!Parse(args, o, cli, why)) return Usage(why);
  // main may have changed the folder already, so a relative name here counts from that one. It is
  // entered before the archive is opened, so a relative ARCHIVE is looked for in the new folder.
  if (!o.workdir.empty() && !base::SetCurrentDir(o.workdir)) {
    std::fprintf(stderr, "k720-cli: cannot enter %s\n", o.workdir.c_str());
    return 2;
  }
  // Created after Parse, so a --yes given behind the verb counts too.
  CliFeedback fb(cli.yes);
  if (o.verb == "save") return Save(o, cli, fb);
  if (o.verb == "send") return Send(o, cli, fb);
  if (o.verb == "diff") return Diff(o, cli, fb);
  // Parse lets only four verbs through, so what is left here is show.
  return Show(o, fb);
}

}  // namespace k720::cli
