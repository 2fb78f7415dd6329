#pragma once
// The window offscreen with a virtual register of one type as COM1, connected,
// and the reports page's dialogs answered by script. Message boxes are
// answered through ModalBox; the outward platform services only recorded.
#include <QApplication>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/report_dialogs.h"
#include "app/reports_page.h"
#include "reports/report_grid.h"
#include "sim/virtual_register.h"
#include "support/gui_app.h"
#include "support/temp_dir.h"

namespace k720::test {

// Answers the page's dialogs from queues; an empty queue cancels.
class ScriptedReportDialogs : public app::ReportDialogs {
 public:
  app::RangeAnswer Range(QWidget*, const app::RangeRequest& request) override;
  std::optional<app::WriteGoodsAnswer> WriteGoods(QWidget*, int prepared) override;
  std::optional<app::JournalAnswer> Journal(QWidget*) override;
  std::optional<QString> SaveFileName(QWidget*, const QString& caption, const QString& dir,
                                      const QString& proposed, const QString& filter) override;
  std::optional<QString> OpenFileName(QWidget*, const QString& caption, const QString& dir,
                                      const QString& proposed, const QString& filter) override;

  // A confirmed range with the goods options all ticked (flags 7).
  void Confirm(const QString& first, const QString& last, int flags = 7);

  std::deque<app::RangeAnswer> ranges;
  std::vector<app::RangeRequest> asked_ranges;
  std::deque<app::WriteGoodsAnswer> writes;
  std::vector<int> write_counts;
  std::deque<app::JournalAnswer> journals;
  std::deque<QString> files;  // open and save dialogs alike
  struct FileAsk {
    QString caption, proposed, filter;
  };
  std::vector<FileAsk> asked_files;
};

class ReportsRig {
 public:
  // connect: press "Підключити" and tick the report block.
  explicit ReportsRig(int type, bool connect = true);
  ~ReportsRig();
  ReportsRig(const ReportsRig&) = delete;
  ReportsRig& operator=(const ReportsRig&) = delete;

  app::MainWindow& window() { return *window_; }
  app::ReportsPage& page() { return *window_->reportsPage(); }
  sim::VirtualRegister& sim() { return *sim_; }
  const std::string& dir() const { return dir_.path(); }
  std::string File(const std::string& name) const { return dir_.File(name); }
  void WriteKey(const std::string& section, const std::string& key, const std::string& value);

  // A command line (UTF-8) through the window's link; its reply (UTF-8).
  std::string Exec(const std::string& line);
  // The reply's fields after the result code; false when the code is not 0.
  bool Ok(const std::string& line);

  // Clicks a button or triggers a menu item by its object name; false when
  // there is none (or it is disabled).
  bool Click(const char* button);
  bool Trigger(const char* action);
  template <class T>
  T* Find(const char* name) {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }

  const reports::ReportGrid& grid();
  QStringList Log();
  // Command frames the register received (code and arguments).
  std::vector<std::string> Received() const { return sim_->ReceivedCommands(); }
  // Waits for the end of the page's worker transfer.
  bool WaitTransfer(int ms = 10000);

  ScriptedReportDialogs dialogs;

 private:
  TempDir dir_;
  std::string old_dir_;
  std::unique_ptr<sim::VirtualRegister> sim_;
  std::unique_ptr<app::MainWindow> window_;
};

}  // namespace k720::test
