#pragma once
// Installed or not. A program installed under a prefix lies in <prefix>/bin
// and its read-only data in <prefix>/share/k720; one run from its build tree
// or a portable folder keeps everything beside itself, and so does every
// program on Windows.
#include <string>

namespace k720::base {

// The prefix when the program is installed (its folder is <prefix>/bin and
// <prefix>/share/k720 exists), else empty.
std::string InstallPrefix();
// Where the empty goods templates are: <prefix>/share/k720 when installed,
// else the folder EmptyDB beside the program.
std::string TemplateDir();

}  // namespace k720::base
