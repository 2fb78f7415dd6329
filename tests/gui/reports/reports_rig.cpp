/*
 * Drives the real main window against a simulated register, with queued answers standing in for
 * the user's replies to dialogs. A test queues answers, clicks buttons or triggers actions by
 * name, waits for the transfer, then reads the grid or the log. The window holds a pointer to the
 * rig's dialogs object, so answers can be added at any time before the dialog asks. The current
 * directory and the ModalBox state belong to the whole process, so two rigs alive at once would
 * disturb each other.
 */
#include "reports_rig.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <cstdlib>

#include "app/app_platform.h"
#include "app/modal_box.h"
#include "app/qt_text.h"
#include "app/report_grid_view.h"
#include "base/file_util.h"
#include "base/ini_file.h"
#include "settings/model_choice.h"

namespace k720::test {

// ---------------------------------------------------------------- dialogs

app::RangeAnswer ScriptedReportDialogs::Range(QWidget*, const app::RangeRequest& request) {
  // Recorded before the queue is checked, so a request that finds no answer still counts.
  asked_ranges.push_back(request);
  if (ranges.empty()) return {};
  app::RangeAnswer a = ranges.front();
  ranges.pop_front();
  return a;
}

std::optional<app::WriteGoodsAnswer> ScriptedReportDialogs::WriteGoods(QWidget*, int prepared) {
  write_counts.push_back(prepared);
  if (writes.empty()) return std::nullopt;
  app::WriteGoodsAnswer a = writes.front();
  writes.pop_front();
  return a;
}

std::optional<app::JournalAnswer> ScriptedReportDialogs::Journal(QWidget*) {
  if (journals.empty()) return std::nullopt;
  app::JournalAnswer a = journals.front();
  journals.pop_front();
  return a;
}

std::optional<QString> ScriptedReportDialogs::SaveFileName(QWidget*, const QString& caption,
                                                           const QString&, const QString& proposed,
                                                           const QString& filter) {
  asked_files.push_back({caption, proposed, filter});
  if (files.empty()) return std::nullopt;
  QString a = files.front();
  files.pop_front();
  return a;
}

// Shares the files queue and asked_files with the save dialog, so answers must be queued in the
// order the dialogs will appear, whichever kind they are.
std::optional<QString> ScriptedReportDialogs::OpenFileName(QWidget* parent, const QString& caption,
                                                           const QString& dir,
                                                           const QString& proposed,
                                                           const QString& filter) {
  return SaveFileName(parent, caption, dir, proposed, filter);
}

// Only queues the answer. After Confirm("1", "5", 0) and Confirm("6", "9", 0), the first range
// request gets 1 to 5 and the second 6 to 9.
void ScriptedReportDialogs::Confirm(const QString& first, const QString& last, int flags) {
  app::RangeAnswer a;
  a.confirmed = true;
  a.first = first;
  a.last = last;
  a.flags = flags;
  ranges.push_back(a);
}

// ---------------------------------------------------------------- the rig

ReportsRig::ReportsRig(int type, bool connect) {
  EnsureApplication();
  app::ModalBox::clearShown();
  app::ModalBox::setOnAsk({});
  old_dir_ = base::CurrentDir();
  base::SetCurrentDir(dir_.path());
  const settings::SelectorRow* row = settings::SelectorRowAt(settings::SelectorRowOfType(type));
  WriteKey("Ecr", "Model", row ? row->text : "");
  const std::pair<const char*, const char*> keys[] = {
      {"Port", "1"}, {"ibaudrate", "16"}, {"iparity", "0"}, {"ibytesize", "3"}, {"istopbits", "0"},
      {"Hw", "F"},   {"Sw", "F"},         {"Dtr", "T"},     {"Rts", "T"},       {"Msg", "on"}};
  for (const auto& [k, v] : keys) WriteKey("Options", k, v);
  WriteKey("Options", "DataPath", dir_.path());
  sim::SimOptions o;
  o.model_type = type;
  sim_ = std::make_unique<sim::VirtualRegister>(o);
  // If the simulator does not start, COM1 is left unwritten and the window is still built, so the
  // failure shows only later.
  if (sim_->Start()) WriteKey("Ports", "COM1", sim_->DevicePath());
  window_ = std::make_unique<app::MainWindow>(dir_.File("k720.ini"));
  window_->reportsPage()->setDialogs(&dialogs);
  window_->show();
  // The reports page in front, so that what it shows is visible.
  window_->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(2);
  QApplication::processEvents();
  if (!connect) return;
  Click("bt_connect");
  Find<QCheckBox>("cb_Reprt")->setChecked(true);
  Find<QCheckBox>("cb_status")->setChecked(true);
}

ReportsRig::~ReportsRig() {
  // A transfer still running ends before the register goes.
  window_->link().WaitWorkers();
  // Delivers events the workers left queued while the window and the simulator both still exist.
  QApplication::processEvents();
  window_.reset();
  app::ModalBox::setOnAsk({});
  sim_.reset();
  // dir_ is a member and is destroyed after this body, so the process has left it by then.
  base::SetCurrentDir(old_dir_);
}

void ReportsRig::WriteKey(const std::string& section, const std::string& key,
                          const std::string& value) {
  (void)base::IniFile(dir_.File("k720.ini")).Write(section, key, value);
}

std::string ReportsRig::Exec(const std::string& line) {
  return base::Cp1251ToUtf8(window_->connection().Exec(base::Utf8ToCp1251(line)));
}

bool ReportsRig::Ok(const std::string& line) {
  // The separator is part of the test: "0;1" passes, while "01;", "10;" and an empty reply do not.
  return Exec(line).compare(0, 2, "0;") == 0;
}

bool ReportsRig::Click(const char* button) {
  auto* b = Find<QAbstractButton>(button);
  // click() on a disabled button does nothing, so false tells the test that nothing was pressed.
  if (!b || !b->isEnabled()) return false;
  b->click();
  return true;
}

bool ReportsRig::Trigger(const char* action) {
  auto* a = Find<QAction>(action);
  if (!a || !a->isEnabled()) return false;
  a->trigger();
  return true;
}

const reports::ReportGrid& ReportsRig::grid() {
  return page().gridView()->grid();
}

QStringList ReportsRig::Log() {
  QString text = Find<QPlainTextEdit>("Memo1")->toPlainText();
  // Splitting an empty string would give one empty entry, so an empty log is returned as an empty
  // list.
  return text.isEmpty() ? QStringList() : text.split('\n');
}

bool ReportsRig::WaitTransfer(int ms) {
  // The spy sees only signals emitted from here on, so call this straight after starting the
  // transfer; false means ms ran out.
  QSignalSpy spy(&page(), &app::ReportsPage::transferEnded);
  return spy.wait(ms);
}

}  // namespace k720::test
