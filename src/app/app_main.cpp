#include "app/app_main.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/demo_session.h"
#include "app/hint_style.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "base/config_path.h"
#include "k720/version.h"
#include "link/model_traits.h"

namespace k720::app {

namespace {
const char kUsage[] =
    "usage: k720 [--config FILE] [--demo [TYPE]] [--lang uk|en] [--trace]\n"
    "            [--trace-file F]\n"
    "       k720 --version\n"
    "  --config FILE  the configuration file (else K720_CONFIG, else k720.ini beside the\n"
    "                 program, else $XDG_CONFIG_HOME/k720/k720.ini)\n"
    "  --demo [TYPE]  a virtual register of model type TYPE (1..11, default 10) as COM1,\n"
    "                 with a temporary configuration file and working directory\n"
    "  --lang uk|en   the window's language (else [Options] Lang of the configuration\n"
    "                 file, else the system's locale: en* English, else Ukrainian)\n"
    "  --trace        every frame sent and packet received on stderr, one line each\n"
    "                 (milliseconds since the start, > or <, the bytes in hex)\n"
    "  --trace-file F those lines to the file F instead\n"
    "  --version      the program's version\n";

// K720_BENCH_FIRST_PAINT=T, T the steady clock's nanoseconds when the bench
// started the program: prints the milliseconds from T to the end of the main
// window's first paint, then quits. For bench/run_bench.py only.
class FirstPaintProbe : public QObject {
 public:
  FirstPaintProbe(const QWidget& window, long long started_ns)
      : window_(window), started_ns_(started_ns) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The first paint of the window or of any widget in it (the pages cover
    // the window itself).
    const auto* w = qobject_cast<const QWidget*>(watched);
    if (event->type() == QEvent::Paint && !seen_ && w && w->window() == &window_) {
      seen_ = true;
      // Queued, so it runs once this paint is done.
      QTimer::singleShot(0, this, [this] {
        const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
        std::printf("first paint %.1f ms\n", static_cast<double>(now - started_ns_) / 1e6);
        std::fflush(stdout);
        // Not quit(): that asks the window to close, and the window asks the user.
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const QWidget& window_;
  long long started_ns_;
  bool seen_ = false;
};

bool ParseType(const std::string& s, int& v) {
  if (s.empty() || s.size() > 2) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  v = std::stoi(s);
  return true;
}
}  // namespace

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions* o, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--config") {
      if (i + 1 >= args.size()) {
        *error = "--config needs a file";
        return false;
      }
      o->config = args[++i];
    } else if (a == "--demo") {
      o->demo = true;
      int t;
      if (i + 1 < args.size() && ParseType(args[i + 1], t)) {
        if (!link::KnownModelType(t)) {
          *error = "--demo takes a model type 1..11";
          return false;
        }
        o->demo_type = t;
        ++i;
      }
    } else if (a == "--lang") {
      Language l;
      if (i + 1 >= args.size() || !ParseLanguage(args[i + 1], &l)) {
        *error = "--lang takes uk or en";
        return false;
      }
      o->lang = args[++i];
    } else if (a == "--trace") {
      o->trace = true;
    } else if (a == "--trace-file") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = "--trace-file needs a file";
        return false;
      }
      o->trace_file = args[++i];
    } else if (a == "--help" || a == "-h") {
      o->help = true;
    } else if (a == "--version") {
      o->version = true;
    } else if (a.rfind("-", 0) == 0 && a.size() > 1) {
      // Qt's own options (-style, -platform ...) were taken out already.
      *error = "unknown option " + a;
      return false;
    } else {
      *error = "unexpected argument " + a;
      return false;
    }
  }
  return true;
}

int AppMain(int argc, char** argv) {
  // Answered before Qt starts: the version needs no display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("k720 %s\n", kVersion);
    return 0;
  }
  QApplication app(argc, argv);
  std::vector<std::string> args;
  for (const QString& a : app.arguments().mid(1)) args.push_back(a.toStdString());
  AppOptions options;
  std::string error;
  if (!ParseAppOptions(args, &options, &error)) {
    std::fprintf(stderr, "k720: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("k720 %s\n", kVersion);
    return 0;
  }

  // The language first, so that even "already running" speaks it. The demo's
  // configuration is made afresh: the setting comes from the user's own file.
  const std::string user_config = base::ResolveConfigPath(options.config);
  if (!ApplyLanguage(StartLanguage(options.lang, user_config, SystemLocaleName())))
    std::fprintf(stderr, "k720: the English translation is missing; the window stays Ukrainian\n");

  SingleInstance instance;
  if (!instance.Acquire()) {
    SingleInstance::WarnAlreadyRunning();
    return 0;
  }
  QApplication::setStyle(new HintStyle);
  // Opened before the window, so a bad name ends the start before anything shows; after the
  // lock, so a second copy never empties the trace of the first.
  FILE* trace = options.trace ? stderr : nullptr;
  if (!options.trace_file.empty()) {
    trace = std::fopen(options.trace_file.c_str(), "wb");
    if (!trace) {
      std::fprintf(stderr, "k720: cannot write the trace to %s: %s\n", options.trace_file.c_str(),
                   std::strerror(errno));
      return 2;
    }
  }

  DemoSession demo;
  std::string config;
  if (options.demo) {
    if (!demo.Start(options.demo_type, &error)) {
      std::fprintf(stderr, "k720: virtual register: %s\n", error.c_str());
      return 1;
    }
    config = demo.config();
  } else {
    config = user_config;
  }
  MainWindow window(config);
  if (trace) window.wireTrace().WriteTo(trace, trace != stderr);
  std::unique_ptr<FirstPaintProbe> probe;
  if (const char* t = std::getenv("K720_BENCH_FIRST_PAINT")) {
    probe = std::make_unique<FirstPaintProbe>(window, std::atoll(t));
    app.installEventFilter(probe.get());
  }
  window.show();
  return app.exec();
}

}  // namespace k720::app
