#include "base/config_path.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/file_util.h"

namespace k720 {

std::string ResolveConfigPath(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("K720_CONFIG"); env && *env) return env;
  std::string dir = ProgramDir();
  if (!dir.empty() && ::access(dir.c_str(), W_OK) == 0) return JoinPath(dir, "k720.ini");
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    base = ".";
  }
  std::error_code ec;
  std::filesystem::create_directories(base + "/k720", ec);
  return base + "/k720/k720.ini";
}

}  // namespace k720
