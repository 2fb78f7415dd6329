/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with all its
 * contents on destruction; a constructor that can't make one throws.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace k720::test {

TempDir::TempDir() {
#ifdef _WIN32
  // No mkdtemp: a fresh name, taken when create_directory makes it.
  std::random_device rd;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    auto p = std::filesystem::temp_directory_path() / ("k720-test-" + std::to_string(rd()));
    // create_directory returns false for a folder that already exists, so another process's folder
    // is not taken over.
    if (std::filesystem::create_directory(p)) path_ = p.string();
  }
  if (path_.empty()) throw std::runtime_error("no temporary folder");
#else
  std::string tmpl = (std::filesystem::temp_directory_path() / "k720-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs this writable buffer.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
#endif
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace k720::test
