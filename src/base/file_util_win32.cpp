// file_util.h on Windows: the same contract through the wide-character API,
// with UTF-8 names.
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/win32_text.h"

namespace k720::base {
namespace {

// Windows takes both characters as separators, so each path test and split here has to accept
// either one.
bool IsSlash(char c) {
  return c == '\\' || c == '/';
}

void SetError(std::string* error, const std::string& what, const std::string& path, DWORD err) {
  if (error) *error = what + " " + path + ": " + SystemErrorText(err);
}

// A bare name gives "."; the result is never empty, which CreateTemp relies on when it looks at
// its last character.
std::string DirOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  // The slash of a root stays: "C:\a.ini" has its slash at 2 and gives "C:\", because "C:" alone
  // would mean the current folder of that drive.
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Needs a non-empty name, since front() is read unchecked; JoinPath returns early for an empty
// one.
bool IsAbsolute(const std::string& name) {
  return IsSlash(name.front()) || (name.size() >= 2 && name[1] == ':');
}

// A name of our own beside the target, created exclusively so that two
// writers never share one temporary file.
HANDLE CreateTemp(const std::string& path, std::string& temp) {
  // The process id keeps programs apart, the atomic counter keeps threads of one program apart.
  static std::atomic<unsigned> counter{0};
  const std::string dir = DirOf(path);
  const std::string base = BaseOf(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string sep = IsSlash(dir.back()) ? "" : "\\";
    temp = dir + sep + "." + base + ".tmp" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(counter.fetch_add(1)) + "_" + std::to_string(GetTickCount64() % 1000000);
    // CREATE_NEW fails if the name is taken, and only that error leads to another attempt. Share
    // mode 0 keeps others from opening the file until it is closed.
    HANDLE h = CreateFileW(Utf8ToWide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

bool BlankFileName(std::string_view path) {
  size_t cut = path.find_last_of("/\\");
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  // Without the unsigned cast, bytes of non-Latin UTF-8 letters could be negative and pass for
  // blanks.
  for (char c : name)
    if (static_cast<unsigned char>(c) > 0x20) return false;
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error) {
  // The empty test comes first because back() must not be called on an empty string.
  if (path.empty() || IsSlash(path.back()) || BlankFileName(path)) {
    SetError(error, "Cannot write", path, ERROR_INVALID_NAME);
    return false;
  }
  // Only a regular file is replaced: a folder or a device keeps what it is.
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a target that does not
  // exist yet would look like a folder.
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
    SetError(error, "Cannot write", path, ERROR_ACCESS_DENIED);
    return false;
  }
  std::string temp;
  HANDLE h = CreateTemp(path, temp);
  if (h == INVALID_HANDLE_VALUE) {
    SetError(error, "Cannot create a temporary file for", path, GetLastError());
    return false;
  }
  DWORD err = 0;
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0 && err == 0) {
    // WriteFile takes a 32-bit length, so large data goes in pieces of at most 1 GiB: 2.5 GiB is
    // written as 1, 1 and 0.5.
    DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD done = 0;
    if (!::WriteFile(h, p, chunk, &done, nullptr)) err = GetLastError();
    p += done;
    left -= done;
  }
  // Flushed before the rename, so that the target's name does not come to stand for data not yet
  // on disk.
  if (err == 0 && !FlushFileBuffers(h)) err = GetLastError();
  // The handle shares nothing, so the move below would fail while it is open. A close error counts
  // only if nothing failed earlier.
  if (!CloseHandle(h) && err == 0) err = GetLastError();
  if (err == 0 && !MoveFileExW(Utf8ToWide(temp).c_str(), Utf8ToWide(path).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    err = GetLastError();
  if (err != 0) {
    // The cause is already held in err, as DeleteFileW may change the last error.
    DeleteFileW(Utf8ToWide(temp).c_str());
    SetError(error, "Cannot write", path, err);
    return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::string& data, std::string* error) {
  data.clear();
  // Full sharing lets other programs go on writing, renaming or deleting the file while it is
  // read.
  HANDLE h = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    SetError(error, "Cannot open", path, GetLastError());
    return false;
  }
  std::vector<char> buf(65536);
  for (;;) {
    DWORD n = 0;
    // The leading :: selects the Windows call instead of this function of the same name.
    if (!::ReadFile(h, buf.data(), static_cast<DWORD>(buf.size()), &n, nullptr)) {
      DWORD err = GetLastError();
      CloseHandle(h);
      data.clear();
      SetError(error, "Cannot read", path, err);
      return false;
    }
    // A successful read of zero bytes marks the end of the file.
    if (n == 0) break;
    data.append(buf.data(), n);
  }
  CloseHandle(h);
  return true;
}

bool FileExists(const std::string& path) {
  DWORD a = GetFileAttributesW(Utf8ToWide(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& path) {
  return DeleteFileW(Utf8ToWide(path).c_str()) != 0;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (name.empty()) return dir;
  if (IsAbsolute(name) || dir.empty()) return name;
  if (IsSlash(dir.back())) return dir + name;
  return dir + "\\" + name;
}

std::string CurrentDir() {
  // With no buffer the call returns the size including the final null, the second call the length
  // without it: for "C:\k" 5, then 4, so resize drops the null.
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return {};
  std::wstring w(n, L'\0');
  n = GetCurrentDirectoryW(n, w.data());
  w.resize(n);
  return WideToUtf8(w);
}

bool SetCurrentDir(const std::string& dir) {
  return !dir.empty() && SetCurrentDirectoryW(Utf8ToWide(dir).c_str()) != 0;
}

std::string ProgramPath() {
  std::wstring w(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, w.data(), static_cast<DWORD>(w.size()));
    if (n == 0) return {};
    // A path that does not fit is cut and n equals the buffer size, so only a smaller n proves it
    // whole. The buffer doubles from 260 up to 33280 before giving up.
    if (n < w.size()) {
      w.resize(n);
      return WideToUtf8(w);
    }
    if (w.size() > 32768) return {};
    w.resize(w.size() * 2);
  }
}

std::string ProgramDir() {
  std::string path = ProgramPath();
  // DirOf would turn an empty path into ".", passing off the current folder as the program's.
  if (path.empty()) return path;
  return DirOf(path);
}

}  // namespace k720::base
