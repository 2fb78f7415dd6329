#pragma once
// The main window (TForm1): six pages, the main menu, the two-panel status
// bar, the connection, the message log and console, the identification and
// status blocks, and the model-dependent layout. It is the link's Feedback,
// the blocks' LineRunner and the view their sequences fill.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/link_runner.h"
#include "app/model_choice.h"
#include "app/wire_trace.h"
#include "base/feedback.h"
#include "base/ini_file.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/port_map.h"
#include "link/posix_serial_port.h"
#include "settings/block_view.h"
#include "settings/ecr_info.h"
#include "settings/ecr_status.h"
#include "settings/line_runner.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;

namespace k720 {

class BusyIndicator;
class ConnectionGroup;
class GoodsPage;
class GoodsRegisterPanel;
class ReceiptPage;
class ReportsPage;
class SettingsPage;
class InfoGroup;
class MessagesPage;
class PageSheet;
class StatusBlock;

class MainWindow : public QMainWindow, public Feedback, public LineRunner, public BlockView {
  Q_OBJECT

 public:
  static constexpr int kLogLimit = 6000;

  // config: the configuration file (already resolved).
  explicit MainWindow(const std::string& config, QWidget* parent = nullptr);
  ~MainWindow() override;

  // --- Feedback (callable from any thread; applied on the window's thread in order) ---
  void msg_put(const std::string& line) override;
  void LogAlways(const std::string& line) override;
  void ShowerrWind(const std::string& text) override;
  bool DlgVM(int kind, const std::string& text) override;
  void putSts(int panel, const std::string& text) override;
  void ClrSts(int panel) override;
  void ClrStsAll() override;
  void NoError() override;
  void SetCheck(const std::string& name, bool on) override;
  void Beep(int frequency, int ms) override;
  void RequestDisconnect() override;

  // --- LineRunner ---
  std::string Exec(const std::string& line) override;
  int LastError() const override { return link_.LastError; }
  void SetLastError(int code) override { link_.LastError = code; }
  int ModelType() const override { return link_.ModelType; }
  void Disconnect() override;
  bool Connected() const override { return connected_; }
  void RestoreReadTimeouts() override;
  Feedback& feedback() override { return *this; }

  // --- BlockView ---
  void SetText(const std::string& control, const std::string& text) override;
  std::string Text(const std::string& control) const override;
  void SetChecked(const std::string& control, bool on) override;
  bool Checked(const std::string& control) const override;
  void ShowBlocked(const BlockedDisplay& display) override;

  // --- the window's operations ---
  void Connect();
  bool SaveSettings();
  void ToggleDetails();
  void RefreshPortList();
  // Readiness for operations that need an idle, open link.
  bool AllesKlar();
  void ReadIdentification();
  void ReadStatusBlock();
  void GetSts1();
  void SelectModel(int row);
  void ShowStatusN();
  void ToggleTestMode();
  void ShowAbout();
  void ShowWorkDir();
  void ChangeWorkDir();
  void BrowseWorkDir();
  void DoIt();
  void InfoErr();
  void SaveLog();
  // The selector's text: its row's text, or what it shows without a row.
  QString SelectorText() const;

  // Runs fn on the link thread while the window waits without user input (see
  // LinkRunner); the pages' operations go through here. -1 while one runs.
  // what: shown by the busy indicator. A port that the run leaves closed
  // disconnects the window, whatever the line reported.
  int RunOnLink(const std::function<int()>& fn, const QString& what = {});
  const LinkRunner& runner() const { return runner_; }
  // The pages in order (0..5), for the pages that fill them.
  PageSheet* page(int index) const { return index >= 0 && index < 6 ? pages_[index] : nullptr; }
  GoodsPage* goodsPage() const { return goods_; }
  GoodsRegisterPanel* goodsRegister() const { return goods_ops_; }
  SettingsPage* settingsPage() const { return settings_page_; }
  ReceiptPage* receiptPage() const { return receipt_page_; }
  ReportsPage* reportsPage() const { return reports_page_; }

  // --- state other pages read ---
  Link& link() { return link_; }
  PortMap& ports() { return ports_; }
  Interpreter& interpreter() { return interp_; }
  WireTrace& wireTrace() { return trace_; }
  const IniFile& ini() const { return ini_; }
  bool TestMode() const { return test_mode_; }
  int MaxTaxGroup() const { return max_tax_group_; }
  const ModelSettings& modelSettings() const { return model_settings_; }
  const ECRinfo& ecrInfo() const { return ecr_info_; }
  const infstatus& status() const { return status_; }
  const QString& WindowTitle() const { return window_title_; }
  int WriteOffset() const { return write_offset_; }

 signals:
  // The model-dependent settings changed (selection, connect, start-up).
  void modelSettingsApplied();
  void testModeChanged(bool on);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildPages();
  void BuildPageConnect(PageSheet* page);
  void BuildPageReports(PageSheet* page);
  void BuildWorkPages();
  void BuildMenu();
  void BuildStatusBar();
  void CopyHintsToStatusTips();
  void ReadConfiguration();
  void ApplyPortSettings();
  void SetSelectorText(const QString& text);
  void SetModelIcon(int icon);
  void showitems();
  void hideitems();
  void ApplyModelSettings(const ModelSettings& s);
  void SetConnectControls(bool enabled);
  void PutLine(const std::string& line, bool always);
  void AppendLog(const QString& line);
  bool WriteLog(QString* error);
  void ToggleReportsPage();
  std::string PortText() const;
  template <class F>
  void OnGui(F&& f);

  std::string config_;
  IniFile ini_;
  PortMap ports_;
  PosixSerialPort serial_;
  WireTrace trace_;  // between the link and the port
  Link link_;
  Interpreter interp_;
  LinkRunner runner_;

  QString window_title_;
  bool test_mode_ = false;
  bool shown_once_ = false;
  bool pending_disconnect_ = false;
  // Shown connected: from a connect that opened the port to the next disconnect.
  bool connected_ = false;
  bool reports_selected_ = false;
  int max_tax_group_ = 6;
  int write_offset_ = 2;
  ModelSettings model_settings_{2, 8, 5120, -1};
  ECRinfo ecr_info_;
  infstatus status_;

  QTabWidget* tabs_ = nullptr;
  PageSheet* pages_[6] = {};
  MessagesPage* messages_ = nullptr;
  GoodsPage* goods_ = nullptr;
  GoodsRegisterPanel* goods_ops_ = nullptr;
  SettingsPage* settings_page_ = nullptr;
  ReceiptPage* receipt_page_ = nullptr;
  ReportsPage* reports_page_ = nullptr;
  ConnectionGroup* conn_ = nullptr;
  InfoGroup* info_ = nullptr;
  StatusBlock* status_block_ = nullptr;
  QComboBox* cb_ecrtyp_ = nullptr;
  QComboBox* cb_interface_ = nullptr;
  QLabel* lb_interface_ = nullptr;
  QWidget* page0_buttons_ = nullptr;
  QLabel* panels_[2] = {};
  BusyIndicator* busy_ = nullptr;
  QMenu* menu_ecr_ = nullptr;
  QAction* mn_port_ = nullptr;
  QAction* mn_workdir_ = nullptr;
  QAction* mn_font_ = nullptr;
  QAction* mn_about_ = nullptr;
  QAction* mn_help_ = nullptr;
  QAction* mn_exit_ = nullptr;
  QMenu* port_menu_ = nullptr;
  QMenu* workdir_menu_ = nullptr;
};

}  // namespace k720
