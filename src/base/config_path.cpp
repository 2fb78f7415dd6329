#include "base/config_path.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/file_util.h"
#include "base/install_layout.h"

namespace k720 {

namespace {

// The user's own folder for k720.ini, created when missing.
std::string UserConfigPath() {
  std::string base;
#ifdef _WIN32
  if (const char* appdata = std::getenv("APPDATA"); appdata && *appdata) base = appdata;
#else
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  }
#endif
  if (base.empty()) base = ".";
  std::error_code ec;
  std::filesystem::create_directories(base + "/k720", ec);
  return base + "/k720/k720.ini";
}

}  // namespace

std::string ResolveConfigPath(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("K720_CONFIG"); env && *env) return env;
  // An installed program never writes beside itself, even where it could (root).
  std::string dir = ProgramDir();
  if (!dir.empty() && InstallPrefix().empty() && ::access(dir.c_str(), W_OK) == 0)
    return JoinPath(dir, "k720.ini");
  return UserConfigPath();
}

}  // namespace k720
