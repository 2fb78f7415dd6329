/*
 * Builds the surroundings of a main window and drives it by widget name. Settings reach the window
 * through the configuration file, so the order is StandardConfig, StartSim, Open, Connect, as
 * OpenConnected does it. The message box script is shared by the whole process, so it is cleared
 * at both ends of a harness's life.
 */
#include "support/window_fixture.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>

#include "app/app_platform.h"
#include "app/modal_box.h"
#include "base/file_util.h"
#include "base/ini_file.h"
#include "settings/model_choice.h"

namespace k720::test {

WindowHarness::WindowHarness() {
  EnsureApplication();
  app::ModalBox::clearShown();
  app::ModalBox::setOnAsk({});
  base::SetCurrentDir(dir_.path());
}

WindowHarness::~WindowHarness() {
  // The window goes before the register, so its link is never left open on a device that has gone.
  window_.reset();
  app::ModalBox::setOnAsk({});
  sim_.reset();
}

void WindowHarness::WriteKey(const std::string& section, const std::string& key,
                             const std::string& value) {
  if (!base::IniFile(Config()).Write(section, key, value))
    ADD_FAILURE() << "the configuration takes no " << section << "/" << key;
}

void WindowHarness::StandardConfig(int type, int baud_index) {
  // A type with no selector row gives null, and the model is then written as empty text.
  const settings::SelectorRow* row = settings::SelectorRowAt(settings::SelectorRowOfType(type));
  WriteKey("Ecr", "Model", row ? row->text : "");
  WriteKey("Options", "Port", "1");
  WriteKey("Options", "ibaudrate", std::to_string(baud_index));
  WriteKey("Options", "iparity", "0");
  WriteKey("Options", "ibytesize", "3");
  WriteKey("Options", "istopbits", "0");
  for (const char* f : {"Hw", "Sw"}) WriteKey("Options", f, "F");
  for (const char* f : {"Dtr", "Rts"}) WriteKey("Options", f, "T");
  WriteKey("Options", "DataPath", dir_.path());
  WriteKey("Options", "Msg", "on");
}

bool WindowHarness::StartSim(int type, std::vector<std::string> faults) {
  sim::SimOptions o;
  o.model_type = type;
  o.faults = std::move(faults);
  sim_ = std::make_unique<sim::VirtualRegister>(o);
  if (!sim_->Start()) return false;
  // The device path is known only after Start(), and it differs from run to run.
  WriteKey("Ports", "COM1", sim_->DevicePath());
  return true;
}

app::MainWindow& WindowHarness::Open() {
  return Open([](app::MainWindow&) {});
}

app::MainWindow& WindowHarness::Open(const std::function<void(app::MainWindow&)>& before_show) {
  window_ = std::make_unique<app::MainWindow>(Config());
  before_show(*window_);
  window_->show();
  // Handles the events that show() queued, so the caller gets a window that has already reacted to
  // being shown.
  QApplication::processEvents();
  return *window_;
}

QStringList WindowHarness::LogLines() {
  QString text = Find<QPlainTextEdit>("Memo1")->toPlainText();
  // Splitting an empty string would give one empty line, not none.
  return text.isEmpty() ? QStringList() : text.split('\n');
}

void WindowHarness::Connect() {
  Find<QPushButton>("bt_connect")->click();
}

bool WindowHarness::OpenConnected(int type, std::vector<std::string> faults) {
  StandardConfig(type);
  if (!StartSim(type, std::move(faults))) return false;
  Open();
  Connect();
  return window_->link().PortOpen;
}

}  // namespace k720::test
