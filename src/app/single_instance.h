#pragma once
// One copy of the program at a time: a lock file named after the program's
// mutex. A lock left by a copy that died is taken over.
#include <QLockFile>
#include <QString>

namespace k720::app {

class SingleInstance {
 public:
  explicit SingleInstance(const QString& lock_path = DefaultLockPath());
  // False when another copy holds the lock.
  bool Acquire();
  // The mutex's name in the temporary folder.
  static QString DefaultLockPath();
  // What a second copy does before it ends: beep, then the warning box.
  static void WarnAlreadyRunning();

 private:
  QLockFile lock_;
};

}  // namespace k720::app
