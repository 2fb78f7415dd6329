/*
 * Lets a writer that opens its output by name work under a hidden name in the target's folder,
 * then swaps the result in. The order is TempPathBeside, the caller's writing, then RenameOver
 * with both paths. Sharing one folder keeps the rename from having to cross file systems.
 */
#include "goods/file_beside.h"
#include "goods/goods_texts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace k720 {
namespace {

std::string DirOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string TempPathBeside(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = DirOf(path) + "/." + BaseOf(path) + ".tmp" + std::to_string(::getpid());
  while (true) {
    auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    std::string name =
        stem + "_" + std::to_string(counter.fetch_add(1)) + "_" + std::to_string(ticks % 1000000);
    struct stat st;
    // lstat does not follow links, so a dangling link also counts as a taken name.
    if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
  }
}

bool RenameOver(const std::string& tmp, const std::string& path, std::string* error) {
  int err = 0;
  int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
  } else {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
    // The data has to be flushed before the rename, or a crash could leave the target's name on an
    // incomplete file.
    if (::fsync(fd) != 0) err = errno;
    ::close(fd);
  }
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    if (error) *error = GoodsTextUtf8(GoodsText::kCannotWrite) + " " + path + " (" + std::strerror(err) + ")";
    return false;
  }
  // The new file is already in place here, so a failed folder flush does not change the result.
  int dfd = ::open(DirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace k720
