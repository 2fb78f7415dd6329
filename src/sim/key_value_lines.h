#pragma once
// The register's state files hold one "key=value" a line.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace k720::sim {

// Hands the key and value of each non-empty line to `take`; false at the first
// line without "=" or that `take` refuses.
inline bool ForEachKeyValue(
    std::string_view text,
    const std::function<bool(const std::string& key, const std::string& value)>& take) {
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos || !take(line.substr(0, eq), line.substr(eq + 1))) return false;
  }
  return true;
}

}  // namespace k720::sim
