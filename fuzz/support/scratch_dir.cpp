/*
 * Makes one temporary folder per process on first use, moves the process into it and deletes it at
 * normal exit.
 */
#include "scratch_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/file_util.h"

namespace k720::fuzz {

namespace {
std::string* g_dir = nullptr;

void RemoveDir() {
  if (!g_dir) return;
  std::error_code ec;
  std::filesystem::remove_all(*g_dir, ec);
}
}  // namespace

const std::string& ScratchDir() {
  if (!g_dir) {
    std::string base = std::filesystem::temp_directory_path().string() + "/k720-fuzz-" +
                       std::to_string(static_cast<long>(::getpid())) + "-XXXXXX";
    // mkdtemp fills in the six X's in place, so base must be a writable string.
    char* made = ::mkdtemp(base.data());
    if (!made || !base::SetCurrentDir(made)) std::abort();
    // Never freed, so RemoveDir can still read the path during exit.
    g_dir = new std::string(made);
    std::atexit(RemoveDir);
  }
  return *g_dir;
}

void EmptyScratchDir() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(ScratchDir(), ec)) {
    std::error_code ignored;
    std::filesystem::remove_all(e.path(), ignored);
  }
}

}  // namespace k720::fuzz
