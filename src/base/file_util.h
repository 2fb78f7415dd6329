#pragma once
// Files are written whole or not at all: a temporary file beside the target,
// flushed, then renamed over it.
#include <string>
#include <string_view>

namespace k720 {

bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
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

}  // namespace k720
