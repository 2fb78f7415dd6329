#pragma once
// Text conversions where the window meets the core: the string table is UTF-8,
// the link speaks cp1251, file names are the system's (UTF-8).
//
// Q() and CpOf() are the lookups of the window's string tables: a table text
// comes out in the user's language (the installed translation, keyed by the
// Ukrainian text), any other text as it is.
#include <QCoreApplication>
#include <QString>
#include <string>

#include "base/cp1251.h"
#include "base/ui_text.h"

namespace k720::app {

inline QString Q(const char* utf8) {
  return utf8 ? QCoreApplication::translate(base::kTextContext, utf8) : QString();
}
inline QString FromCp(const std::string& cp1251) {
  return QString::fromStdString(base::Cp1251ToUtf8(cp1251));
}
// Characters code page 1251 lacks become "?".
inline std::string ToCp(const QString& text) {
  return base::Utf8ToCp1251(text.toStdString());
}
inline std::string CpOf(const char* utf8) {
  return ToCp(Q(utf8));
}

}  // namespace k720::app
