// Pictures of the window for the documentation, taken offscreen after
// connecting to the virtual register: k720_screenshots OUTDIR
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

#include "window_fixture.h"

using k720::test::WindowHarness;

namespace {
bool Save(QWidget& w, const QString& dir, const QString& name) {
  QApplication::processEvents();
  QPixmap pm = w.grab();
  QString path = QDir(dir).filePath(name + ".png");
  if (!pm.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  k720::test::EnsureApplication();
  bool ok = true;
  {
    WindowHarness h;
    k720::MainWindow& w = h.Open();
    w.resize(1240, 720);
    ok = Save(w, out, "start-without-configuration") && ok;
  }
  WindowHarness h;
  h.StandardConfig(10);
  if (!h.StartSim(10)) {
    std::fprintf(stderr, "no virtual register\n");
    return 1;
  }
  k720::MainWindow& w = h.Open();
  w.resize(1240, 720);
  h.Connect();
  h.Find<QPushButton>("bt_getpgA")->click();
  h.Find<QCheckBox>("cb_status")->setChecked(true);
  h.Find<QPushButton>("bt_getpgC")->click();
  w.ToggleTestMode();
  h.Find<QLineEdit>("Ed_cstr")->setText(QStringLiteral("get_date_time;"));
  w.DoIt();
  w.InfoErr();
  auto* tabs = h.Find<QTabWidget>("PageControl1");
  const char* names[] = {"page0-connection", "page1-goods",   "page2-reports",
                         "page3-settings",   "page4-receipt", "page5-messages"};
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    ok = Save(w, out, names[i]) && ok;
  }
  return ok ? 0 : 1;
}
