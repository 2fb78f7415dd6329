#pragma once
// The reports page ("Звіти"): the status block, the report block with its
// report commands (get, print, execute, zero, the fiscal-memory reports), the
// journal and fiscal-memory listings, the goods controls of the report grid,
// the report grid with its tools and exports, and the bar chart beside the X2
// and X6 listings.
//
// Every command is a command line run through the window's link thread; bulk
// work (zeroing all reports, the journal, goods writes) runs as a transfer on
// a worker of the link, whose end comes back to this page on its own thread.
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ini_file.h"
#include "goods/goods_register_ops.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "settings/block_io.h"
#include "settings/block_view.h"

class QAction;
class QSplitter;

namespace k720::settings {
struct infstatus;
}  // namespace k720::settings

namespace k720::reports {
struct ReadResult;
struct ReaderContext;
struct GoodsTextResult;
class ReportGrid;
}  // namespace k720::reports

namespace k720::app {

class CallQueue;

class ReportBlock;
class ReportChartView;
class ReportDialogs;
class ReportGridView;
class GoodsTransferBar;
class StatusBlock;
struct WriteGoodsAnswer;

// What the page needs of the window.
struct ReportsHost {
  settings::LineRunner& runner;  // command lines, LastError, ModelType, disconnect, Feedback
  settings::BlockView& view;     // the status block's controls for the short status read
  link::Interpreter& interp;
  link::Link& link;
  const base::IniFile& ini;  // the fiscal-report password setting
  // Runs fn on the link thread while the window waits (MainWindow::RunOnLink).
  std::function<int(const std::function<int()>&)> run_on_link;
  // The short status read (GetSts1) that report commands run after themselves.
  std::function<void()> refresh_status;
};

class ReportsPage : public QWidget {
  Q_OBJECT

 public:
  explicit ReportsPage(ReportsHost host, QWidget* parent = nullptr);
  ~ReportsPage() override;

  StatusBlock* statusBlock() const { return status_block_; }
  ReportBlock* reportBlock() const { return report_block_; }
  ReportGridView* gridView() const { return grid_view_; }
  ReportChartView* chartView() const { return chart_; }

  // "Вибрати/Скасувати": both blocks at once.
  void SetBlocksSelected(bool on);
  // The page's own "Вибрати/Скасувати": flips the page's flag (it starts
  // deselected) and gives both blocks the new state.
  void ToggleSelection();
  // "Отримати": the status block, when it is selected.
  void ReadStatusBlock();
  // The last status read.
  const settings::infstatus& status() const;
  void SetTestMode(bool on) { test_mode_ = on; }
  // The dialogs to ask through (not owned); nullptr: the real ones.
  void setDialogs(ReportDialogs* dialogs);

  // The range dialog's shared texts (RangeFirst, RangeLast, RangeMode).
  const QString& rangeFirst() const { return range_first_; }
  const QString& rangeLast() const { return range_last_; }
  const QString& rangeMode() const { return range_mode_; }

  // The fiscal-report password: [Options] FiscRepPwd of the configuration
  // file, 58207 when it is not set.
  std::string FiscalPassword() const;

 public slots:
  // The model changed: a fiscal panel the model does not have is left.
  void ApplyModel();

 signals:
  // A transfer the page started on a worker has ended and its follow-up ran.
  void transferEnded();

 private:
  void Connect();

  // --- the report-command pattern ---
  base::Feedback& fb() const;
  bool Ask(const std::string& question_cp);
  bool Command(const std::string& line, bool execute);
  // A command line through the window's link; remembers whether the port was open.
  std::vector<std::string> Run(const std::string& line);
  void DisconnectIfLost(int code);
  void ErrorPath(const std::vector<std::string>& fields);
  std::optional<std::string> Password(int table);
  bool AskRange(const std::optional<QString>& set_mode);
  void BadParam(const QString& value);
  void RefreshStatus();
  bool NotSupported(const std::string& dialog_cp);
  bool PortReady();

  // --- readers into the grid ---
  reports::ReadResult Read(
      const std::function<reports::ReadResult(reports::ReaderContext&)>& reader,
      const std::string& file);
  void ShowChart(const std::string& file, const reports::ReadResult& r);
  void HideChart();

  // --- X/Z panel ---
  void PopupAtMouse(const char* menu);
  // The model check of X1, X3 and the journal; false after its refusal.
  bool ModelReads(const char* report);
  void ClearReplyText();
  void GetMenu(const char* report, const char* menu);
  void FetchReport(int number, const char* file);
  void FetchX3();
  void OpenReport(const char* file);
  void Print(const char* report, int password_table);
  void PrintRanged(const char* report, bool below_million);
  void PrintX6();
  void PrintX9();
  void ExecuteZ(const char* report);
  void ExecuteRangedZ(const char* report, const char* mode);
  void ExecuteZ5();
  void ExecuteZ10();
  void ClearReport(const char* report);
  void ClearX3();
  void ZeroAll();
  void UntickCashiers();

  // --- fiscal panel ---
  void ChoosePanel(int panel);
  void Fiscal701();
  void FiscalDates(int report);
  void FiscalNumbers(int report);
  void FetchFiscalMemory();
  void OpenFiscalMemory();

  // --- journal ---
  void JournalButton();
  void GetJournal();
  void OpenJournalFile();
  void ShowJournal(const std::string& file);

  // --- goods ---
  void SendGoods();
  void StartWrite(const WriteGoodsAnswer& answer, const std::vector<std::string>& packets);
  // The end of a goods upload (first or continued), back on this page's thread.
  goods::GoodsRegisterOps::UploadDone UploadDone();
  void GetPlu();
  void ViewGoodsBin();
  void ViewGoodsCsv(bool goods_only);
  void ViewGoodsOut(bool csv);
  void ShowGoodsText(const std::string& file, const reports::GoodsTextResult& r,
                     reports::ReportGrid scratch);
  void ViewGoodsIn();
  std::optional<std::string> OpenFile(const char* title, const char* filter,
                                      const QString& proposed = QString());

  // Runs fn on this page's thread once a worker is done.
  void AfterWorker(std::function<void()> fn);

  ReportDialogs& dialogs();

  ReportsHost host_;
  CallQueue* after_worker_;  // a child: its calls go with this
  std::unique_ptr<ReportDialogs> own_dialogs_;
  ReportDialogs* dialogs_ = nullptr;
  bool test_mode_ = false;
  bool blocks_selected_ = false;
  bool port_was_open_ = false;
  QString range_first_ = QStringLiteral("1");
  QString range_last_ = QStringLiteral("999999");
  QString range_mode_;
  std::string journal_file_ = "ej.bin";  // TransferFile of the journal's file choice

  StatusBlock* status_block_ = nullptr;
  ReportBlock* report_block_ = nullptr;
  ReportGridView* grid_view_ = nullptr;
  ReportChartView* chart_ = nullptr;
  QSplitter* splitter_ = nullptr;
  // "Записати": the goods page's upload with a bar of its own in Pan_goods.
  std::unique_ptr<goods::GoodsRegisterOps> goods_ops_;
  GoodsTransferBar* goods_bar_ = nullptr;
};

}  // namespace k720::app
