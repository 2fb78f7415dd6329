#pragma once
// Byte-string helpers shared by every layer.
#include <string>
#include <string_view>
#include <vector>

namespace k720::base {

// Removes every byte <= 0x20 at both ends (zero padding included).
std::string Trim(std::string_view s);
// The same, as a view into s.
std::string_view TrimmedView(std::string_view s);
std::string TrimRight(std::string_view s);
std::string TrimLeft(std::string_view s);

// Case-insensitive comparison of cp1251 texts (Cyrillic folds too).
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string UpperCase(std::string_view s);

// Matches a name against a pattern that may hold "*" (the rest) and "?"
// (any one character), without regard to letter case.
bool MatchesMask(std::string_view pattern, std::string_view name);

// Every occurrence of sep (compared without regard to case) becomes a line
// break, then the text is cut into lines at CR, LF or CR LF. A separator at
// the very end yields no empty last field; an empty text yields no fields.
std::vector<std::string> SplitFields(std::string_view sep, std::string_view text);

// Control bytes (below 0x20, and DEL unless keep_del) as \xHH, so that a
// text stays on one line.
std::string EscapeControlBytes(std::string_view s, bool keep_del = false);

// Replaces every occurrence of `from` by `to`.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

}  // namespace k720::base
