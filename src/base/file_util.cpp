#include "base/file_util.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace k720::base {
namespace {

void SetError(std::string* error, const std::string& what, const std::string& path,
              const std::string& why) {
  if (error) *error = what + " " + path + ": " + why;
}

void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
  SetError(error, what, path, std::strerror(err));
}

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

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

const char kTempMark[] = ".tmp";

// A name of our own beside the target: "." + name + ".tmp" + pid + "_" +
// counter + "_" + ticks.
std::string TempCandidate(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  return DirOf(path) + "/." + BaseOf(path) + kTempMark + std::to_string(::getpid()) + "_" +
         std::to_string(counter.fetch_add(1)) + "_" + std::to_string(ticks % 1000000);
}

// Created exclusively so that two writers never share one temporary file.
int CreateTemp(const std::string& path, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempCandidate(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// A file that is replaced keeps its permissions.
void KeepMode(int fd, const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
}

// Makes a rename in the folder durable; the data is already safe if this fails.
void SyncDirOf(const std::string& path) {
  int dfd = ::open(DirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Digits, and nothing else, from `pos`; the value when it is a plausible number.
bool Digits(std::string_view s, size_t& pos, long long& v) {
  size_t start = pos;
  v = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < 18)
    v = v * 10 + (s[pos++] - '0');
  return pos > start && (pos == s.size() || s[pos] < '0' || s[pos] > '9');
}

// The writer's process id when `name` is a temporary file of `base` as
// CreateTemp names them, else 0.
long long TempOwner(std::string_view name, const std::string& base) {
  const std::string prefix = "." + base + kTempMark;
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  size_t pos = prefix.size();
  long long pid, counter, ticks;
  if (!Digits(name, pos, pid) || pos >= name.size() || name[pos++] != '_') return 0;
  if (!Digits(name, pos, counter) || pos >= name.size() || name[pos++] != '_') return 0;
  if (!Digits(name, pos, ticks) || pos != name.size()) return 0;
  return pid;
}

// A write killed between creating its temporary file and the rename leaves the
// file behind; it is removed once its writer is gone. A live writer's file
// (ours included) is left alone: its rename is still to come.
void RemoveStaleTemps(const std::string& path) {
  const std::string dir = DirOf(path);
  const std::string base = BaseOf(path);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const long long self = ::getpid();
  while (struct dirent* e = ::readdir(d)) {
    long long pid = TempOwner(e->d_name, base);
    if (pid <= 0 || pid == self || pid > INT32_MAX) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    const std::string temp = dir + "/" + e->d_name;
    struct stat st;
    if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(temp.c_str());
  }
  ::closedir(d);
}

// The file a write of `path` replaces: `path` itself, or what its chain of
// symbolic links ends in. False, with the reason, when that is no regular file.
bool ResolveTarget(const std::string& path, std::string& target, std::string* error) {
  constexpr int kMaxLinks = 40;
  std::string p = path;
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) {
      if (hops == 0) {
        // Nothing there yet (or no way to look): creating the temporary file
        // tells the real reason, if any.
        target = p;
        return true;
      }
      if (errno == ENOENT) {
        SetError(error, "Cannot write", path, "the link points to " + p + ", which does not exist");
      } else {
        SetError(error, "Cannot write", path, errno);
      }
      return false;
    }
    if (S_ISREG(st.st_mode)) {
      target = p;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      const std::string shown = hops == 0 ? std::string() : " (" + p + ")";
      SetError(error, "Cannot write", path,
               (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file") + shown);
      return false;
    }
    if (hops == kMaxLinks) {
      SetError(error, "Cannot write", path, ELOOP);
      return false;
    }
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size());
    if (n < 0 || static_cast<size_t>(n) >= buf.size()) {
      SetError(error, "Cannot write", path, n < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    std::string link(buf.data(), static_cast<size_t>(n));
    p = !link.empty() && link.front() == '/' ? link : DirOf(p) + "/" + link;
  }
}

}  // namespace

bool BlankFileName(std::string_view path) {
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  for (char c : name)
    if (static_cast<unsigned char>(c) > 0x20) return false;
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error) {
  if (BlankFileName(path)) {
    SetError(error, "Cannot write", "\"" + path + "\"", "the file name is blank");
    return false;
  }
  std::string target;
  if (!ResolveTarget(path, target, error)) return false;
  RemoveStaleTemps(target);
  std::string temp;
  int fd = CreateTemp(target, temp);
  if (fd < 0) {
    SetError(error, "Cannot create a temporary file for", path, errno);
    return false;
  }
  KeepMode(fd, target);
  int err = 0;
  if (!WriteAll(fd, data)) {
    err = errno;
  } else if (::fsync(fd) != 0) {
    err = errno;
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    SetError(error, "Cannot write", path, err);
    return false;
  }
  SyncDirOf(target);
  return true;
}

std::string TempPathBeside(const std::string& path) {
  // Only a name that is there is passed over. One that cannot be looked at (a
  // "folder" that is a file, no access) is handed on: creating it tells why.
  while (true) {
    std::string name = TempCandidate(path);
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0) return name;
  }
}

bool RenameOver(const std::string& tmp, const std::string& path, std::string* error) {
  int err = 0;
  int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
  } else {
    KeepMode(fd, path);
    if (::fsync(fd) != 0) err = errno;
    ::close(fd);
  }
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    SetError(error, "Cannot write", path, err);
    return false;
  }
  SyncDirOf(path);
  return true;
}

bool ReadFile(const std::string& path, std::string& data, std::string* error) {
  data.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "Cannot open", path, errno);
    return false;
  }
  // Room for the whole file at once: a string grown by doubling touches
  // twice the memory, and fresh memory costs more than the read.
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      data.clear();
      SetError(error, "Cannot read", path, err);
      return false;
    }
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (name.empty()) return dir;
  if (name.front() == '/' || dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string CurrentDir() {
  std::vector<char> buf(4096);
  while (true) {
    if (::getcwd(buf.data(), buf.size())) return std::string(buf.data());
    if (errno != ERANGE || buf.size() > (1u << 20)) return std::string();
    buf.resize(buf.size() * 2);
  }
}

bool SetCurrentDir(const std::string& dir) {
  return !dir.empty() && ::chdir(dir.c_str()) == 0;
}

std::string ProgramPath() {
  std::vector<char> buf(4096);
  while (true) {
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
    if (buf.size() > (1u << 20)) return std::string();
    buf.resize(buf.size() * 2);
  }
}

std::string ProgramDir() {
  std::string path = ProgramPath();
  if (path.empty()) return path;
  return DirOf(path);
}

}  // namespace k720::base
