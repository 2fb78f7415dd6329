#pragma once
// The one QApplication of a window test program: offscreen unless
// QT_QPA_PLATFORM says otherwise, message boxes answered by script, the
// outward platform services (beep, shell open) only recorded.
#include <QApplication>

namespace k720::test {

QApplication& EnsureApplication();

}  // namespace k720::test
