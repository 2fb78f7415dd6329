#pragma once
// For writers that name their output file themselves (libxlsxwriter): a
// temporary name beside the target, and the rename that puts the finished
// file in its place, so the target is replaced whole or not at all.
#include <string>

namespace k720 {

// A name in the target's folder that no file has yet.
std::string TempPathBeside(const std::string& path);
// Flushes tmp, gives it the permissions of an existing path, renames it over
// path and flushes the folder. On failure tmp is removed and path untouched.
bool RenameOver(const std::string& tmp, const std::string& path, std::string* error = nullptr);

}  // namespace k720
