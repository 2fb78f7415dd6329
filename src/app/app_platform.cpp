/*
 * Sends beeps, links and folders to Qt or, while recording, keeps them in file-wide state for
 * tests to read; the clipboard is written either way.
 */
#include "app/app_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QUrl>

namespace k720::app {

namespace {
bool g_recording = false;
int g_beeps = 0;
QStringList g_opened;
}  // namespace

void AppPlatform::Beep(int, int) {
  // Counted whether or not recording is on.
  ++g_beeps;
  if (!g_recording) QApplication::beep();
}

void AppPlatform::OpenUrl(const QString& url) {
  if (g_recording) {
    g_opened.append(url);
    return;
  }
  // A failure is not reported.
  QDesktopServices::openUrl(QUrl(url));
}

void AppPlatform::OpenFolder(const QString& path) {
  if (g_recording) {
    g_opened.append(path);
    return;
  }
  // fromLocalFile keeps characters such as # or % in a path from being read as URL syntax.
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void AppPlatform::SetClipboardText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

void AppPlatform::setRecording(bool on) {
  // Switching does not reset the count or the list.
  g_recording = on;
}
int AppPlatform::beeps() {
  return g_beeps;
}
const QStringList& AppPlatform::opened() {
  return g_opened;
}

}  // namespace k720::app
