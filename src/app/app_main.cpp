#include "app/app_main.h"

#include <QApplication>
#include <cstdio>

#include "app/demo_session.h"
#include "app/hint_style.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "base/config_path.h"
#include "link/model_traits.h"

namespace k720 {

namespace {
const char kUsage[] =
    "usage: k720 [--config FILE] [--demo [TYPE]]\n"
    "  --config FILE  the configuration file (else K720_CONFIG, else k720.ini beside the\n"
    "                 program, else $XDG_CONFIG_HOME/k720/k720.ini)\n"
    "  --demo [TYPE]  a virtual register of model type TYPE (1..11, default 10) as COM1,\n"
    "                 with a temporary configuration file and working directory\n";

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
        if (!KnownModelType(t)) {
          *error = "--demo takes a model type 1..11";
          return false;
        }
        o->demo_type = t;
        ++i;
      }
    } else if (a == "--help" || a == "-h") {
      o->help = true;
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

  SingleInstance instance;
  if (!instance.Acquire()) {
    SingleInstance::WarnAlreadyRunning();
    return 0;
  }
  QApplication::setStyle(new HintStyle);

  DemoSession demo;
  std::string config;
  if (options.demo) {
    if (!demo.Start(options.demo_type, &error)) {
      std::fprintf(stderr, "k720: virtual register: %s\n", error.c_str());
      return 1;
    }
    config = demo.config();
  } else {
    config = ResolveConfigPath(options.config);
  }
  MainWindow window(config);
  window.show();
  return app.exec();
}

}  // namespace k720
