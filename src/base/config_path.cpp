#include "base/config_path.h"

#ifdef _WIN32
#include <windows.h>

#include "base/win32_text.h"
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>

#include "base/file_util.h"
#include "base/install_layout.h"

namespace k720::base {

namespace {

bool DirWritable(const std::string& dir) {
#ifdef _WIN32
  // The folder's attributes do not tell (Program Files is not read-only, but
  // closed to users): make a file of a fresh name there and remove it.
  wchar_t probe[MAX_PATH + 16];
  if (GetTempFileNameW(Utf8ToWide(dir).c_str(), L"k72", 0, probe) == 0) return false;
  DeleteFileW(probe);
  return true;
#else
  return ::access(dir.c_str(), W_OK) == 0;
#endif
}

// An environment variable as UTF-8; empty when unset.
std::string Env(const char* name) {
#ifdef _WIN32
  const wchar_t* v = _wgetenv(Utf8ToWide(name).c_str());
  return v ? WideToUtf8(v) : std::string();
#else
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
#endif
}

// The user's own folder for k720.ini, created when missing.
std::string UserConfigPath() {
#ifdef _WIN32
  std::string base = Env("APPDATA");
#else
  std::string base = Env("XDG_CONFIG_HOME");
  if (base.empty() && !Env("HOME").empty()) base = Env("HOME") + "/.config";
#endif
  const std::string dir = JoinPath(base.empty() ? std::string(".") : base, "k720");
  std::error_code ec;
#ifdef _WIN32
  std::filesystem::create_directories(Utf8ToWide(dir), ec);
#else
  std::filesystem::create_directories(dir, ec);
#endif
  return JoinPath(dir, "k720.ini");
}

}  // namespace

std::string ResolveConfigPath(const std::string& given) {
  if (!given.empty()) return given;
  if (std::string env = Env("K720_CONFIG"); !env.empty()) return env;
  // An installed program never writes beside itself, even where it could (root).
  std::string dir = ProgramDir();
  if (!dir.empty() && InstallPrefix().empty() && DirWritable(dir)) return JoinPath(dir, "k720.ini");
  return UserConfigPath();
}

}  // namespace k720::base
