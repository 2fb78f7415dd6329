#pragma once
// Where the configuration file lives: the path given (--config or K720_CONFIG);
// else, for a program run from its build tree or a portable folder, next to the
// program when that folder is writable; else the user's own
// $XDG_CONFIG_HOME/k720/k720.ini (~/.config/k720/k720.ini; on Windows
// %APPDATA%\k720\k720.ini).
#include <string>

namespace k720::base {

std::string ResolveConfigPath(const std::string& given);

}  // namespace k720::base
