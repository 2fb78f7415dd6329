#pragma once
// Files are written whole or not at all: a temporary file beside the target,
// flushed, then renamed over it.
#include <string>
#include <string_view>

namespace k720::base {

// Writes `data` as the whole file `path`. Only a regular file is ever replaced:
// a folder, device, FIFO or socket of that name is refused and stays as it is.
// A symbolic link stays a link; the file it points to is replaced (a link to
// nothing is refused). Temporary files that an earlier, killed write of the
// same file left behind are removed first.
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
#ifndef _WIN32
// For writers that name their output file themselves (libxlsxwriter), which the
// Windows build leaves out: a name in the target's folder that no file has yet,
// and the rename that puts the finished file there. RenameOver flushes tmp,
// gives it the permissions of an existing path, renames it over path and
// flushes the folder; on failure tmp is removed and path untouched.
std::string TempPathBeside(const std::string& path);
bool RenameOver(const std::string& tmp, const std::string& path, std::string* error = nullptr);
#endif
// True when the last part of the path holds nothing but blanks (bytes <= 0x20),
// or nothing at all: no file is given such a name.
bool BlankFileName(std::string_view path);
bool ReadFile(const std::string& path, std::string& data, std::string* error = nullptr);
bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);
// Joins a directory and a name; an absolute name stays as it is, a relative
// one ("sub/x.bin" too) is taken relative to dir.
std::string JoinPath(const std::string& dir, const std::string& name);
std::string CurrentDir();
bool SetCurrentDir(const std::string& dir);
// Full path of the running program and the folder that holds it.
std::string ProgramPath();
std::string ProgramDir();

}  // namespace k720::base
