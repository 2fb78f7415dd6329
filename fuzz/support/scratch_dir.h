#pragma once
// A folder of the process's own for the files a harness writes; it becomes
// the current directory, so files with relative names land in it. Removed
// when the process exits.
#include <string>

namespace k720::fuzz {

const std::string& ScratchDir();
// Removes everything inside the folder (files a run left behind).
void EmptyScratchDir();

}  // namespace k720::fuzz
