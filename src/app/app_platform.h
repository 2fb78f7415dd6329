#pragma once
// The window's few platform services, one place each: the beep, the system's
// handler for web addresses and folders, the clipboard. Tests switch the
// outward ones to recording.
#include <QString>
#include <QStringList>

namespace k720::app {

class AppPlatform {
 public:
  // No frequency off Windows: the system's own beep.
  static void Beep(int frequency, int ms);
  static void OpenUrl(const QString& url);
  static void OpenFolder(const QString& path);
  static void SetClipboardText(const QString& text);

  // Tests: beeps are counted, addresses and folders recorded instead of opened.
  static void setRecording(bool on);
  static int beeps();
  static const QStringList& opened();
};

}  // namespace k720::app
