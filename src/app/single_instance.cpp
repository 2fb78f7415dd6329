#include "app/single_instance.h"

#include <QApplication>
#include <QDir>

#include "app/app_platform.h"
#include "app/app_texts.h"
#include "app/modal_box.h"
#include "app/qt_text.h"

namespace k720::app {

SingleInstance::SingleInstance(const QString& lock_path) : lock_(lock_path) {
  // Held for the life of the program; never stale while its holder lives.
  lock_.setStaleLockTime(0);
}

bool SingleInstance::Acquire() {
  return lock_.tryLock(0);
}

QString SingleInstance::DefaultLockPath() {
  return QDir(QDir::tempPath()).filePath(Q(txt::kMutexName) + QStringLiteral(".lock"));
}

void SingleInstance::WarnAlreadyRunning() {
  AppPlatform::Beep(800, 300);
  QApplication::setApplicationName(Q(txt::kShortTitle));
  ModalBox::Ask(nullptr, ModalBox::kWarning, Q(txt::kShortTitle), Q(txt::kAlreadyRunning));
}

}  // namespace k720::app
