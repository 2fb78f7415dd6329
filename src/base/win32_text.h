#pragma once
// Windows only: file names and system messages between UTF-8 (ours) and
// UTF-16 (the system's).
#ifdef _WIN32
#include <string>

namespace k720::base {

std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);
// The system's text of an error code (GetLastError), in UTF-8, without the
// trailing line break.
std::string SystemErrorText(unsigned long code);

}  // namespace k720::base
#endif
