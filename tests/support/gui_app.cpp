/*
 * Creates the application on the first call and returns the existing one afterwards.
 */
#include "support/gui_app.h"

#include <cstdlib>

#include "app/app_platform.h"
#include "app/modal_box.h"

namespace k720::test {

QApplication& EnsureApplication() {
  if (auto* app = qobject_cast<QApplication*>(QApplication::instance())) return *app;
  // QApplication keeps references to argc and argv, so they must outlive this call.
  static int argc = 1;
  static char name[] = "k720-gui-test";
  static char* argv[] = {name, nullptr};
  // The constructor picks the platform, so this comes first.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  auto* app = new QApplication(argc, argv);
  app::ModalBox::setScripted(true);
  app::AppPlatform::setRecording(true);
  return *app;
}

}  // namespace k720::test
