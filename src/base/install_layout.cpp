/*
 * Finds the program's read-only data from the program's own folder, afresh on each call;
 * TemplateDir asks InstallPrefix first and falls back to a folder beside the program.
 */
#include "base/install_layout.h"

#include <filesystem>

#include "base/file_util.h"

namespace k720::base {

namespace fs = std::filesystem;

std::string InstallPrefix() {
#ifdef _WIN32
  // On Windows the data always lies beside the program.
  return {};
#else
  const std::string dir = ProgramDir();
  if (dir.empty()) return {};
  fs::path bin(dir);
  if (bin.filename() != "bin") return {};
  fs::path prefix = bin.parent_path();
  std::error_code ec;
  // The error_code form reports a failed check as false instead of throwing, so a prefix that
  // cannot be examined counts as not installed.
  if (!fs::is_directory(prefix / "share" / "k720", ec)) return {};
  return prefix.string();
#endif
}

std::string TemplateDir() {
  const std::string prefix = InstallPrefix();
  if (!prefix.empty()) return (fs::path(prefix) / "share" / "k720").string();
  return JoinPath(ProgramDir(), "EmptyDB");
}

}  // namespace k720::base
