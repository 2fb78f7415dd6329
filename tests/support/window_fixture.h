#pragma once
// One window under test: its own configuration file, working directory and
// (when asked) a virtual register as COM1. Message boxes are answered by
// script and the outward platform services only recorded.
#include <QApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "sim/virtual_register.h"
#include "support/gui_app.h"
#include "support/temp_dir.h"

// gtest shows a QString as its text.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace k720::test {

class WindowHarness {
 public:
  WindowHarness();
  ~WindowHarness();

  const std::string& dir() const { return dir_.path(); }
  std::string Config() const { return dir_.File("k720.ini"); }
  void WriteKey(const std::string& section, const std::string& key, const std::string& value);
  // A configuration for COM1 at the baud index (16 = 115200), 8N1, with the
  // model row of the type selected and the log on.
  void StandardConfig(int type, int baud_index = 16);
  // The virtual register of the type as COM1 of the configuration file.
  bool StartSim(int type, std::vector<std::string> faults = {});
  sim::VirtualRegister* sim() { return sim_.get(); }

  app::MainWindow& Open();
  // Opens the window after `before_show` has prepared it (its port sources, say).
  app::MainWindow& Open(const std::function<void(app::MainWindow&)>& before_show);
  void CloseWindow() { window_.reset(); }
  app::MainWindow& window() { return *window_; }

  template <class T>
  T* Find(const char* name) {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }
  // The message log's lines.
  QStringList LogLines();
  // Connects with the "Підключити" button.
  void Connect();
  // The standard configuration and a virtual register of the type (with its faults),
  // the window opened and connected: false when any step failed.
  bool OpenConnected(int type, std::vector<std::string> faults = {});

 private:
  TempDir dir_;
  std::unique_ptr<sim::VirtualRegister> sim_;
  std::unique_ptr<app::MainWindow> window_;
};

}  // namespace k720::test
