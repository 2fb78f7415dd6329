#pragma once
// Text conversions where the window meets the core: the string table is UTF-8,
// the link speaks cp1251, file names are the system's (UTF-8).
#include <QString>
#include <string>

#include "base/cp1251.h"

namespace k720 {

inline QString Q(const char* utf8) {
  return QString::fromUtf8(utf8);
}
inline QString FromCp(const std::string& cp1251) {
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}
// Characters code page 1251 lacks become "?".
inline std::string ToCp(const QString& text) {
  return Utf8ToCp1251(text.toStdString());
}
inline std::string CpOf(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

}  // namespace k720
