#pragma once
// The main window (TForm1): the six pages in their tabs, the main menu, the
// two-panel status bar, the model choice and the configuration. The pages hold
// their own controls and logic: the connection is page 0 (ConnectionPage), the
// log and the console are MessagesPage, and the link's Feedback is
// WindowFeedback.
#include <QMainWindow>
#include <string>

#include "app/connection_page.h"
#include "app/window_controls.h"
#include "app/window_feedback.h"
#include "app/wire_trace.h"
#include "base/ini_file.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/port_map.h"
#include "link/posix_serial_port.h"
#include "settings/model_choice.h"

class QLabel;
class QTabWidget;

namespace k720::app {

class BusyIndicator;
class GoodsPage;
class GoodsRegisterPanel;
class MessagesPage;
class PageSheet;
class ReceiptPage;
class ReportsPage;
class SettingsPage;
class WindowMenu;

class MainWindow : public QMainWindow, private ConnectionPage::Host {
  Q_OBJECT

 public:
  // config: the configuration file (already resolved).
  explicit MainWindow(const std::string& config, QWidget* parent = nullptr);
  ~MainWindow() override;

  // --- model choice ---
  void SelectModel(int row);
  // The selector's text: its row's text, or what it shows without a row.
  QString SelectorText() const;
  void ToggleTestMode();
  bool TestMode() const { return test_mode_; }
  int MaxTaxGroup() const { return max_tax_group_; }
  const settings::ModelSettings& modelSettings() const { return model_settings_; }

  void ShowAbout();

  // --- the window's parts ---
  WindowFeedback& feedback() { return feedback_; }
  settings::BlockView& controls() { return controls_; }
  ConnectionPage& connection() const { return *connection_; }
  MessagesPage* messagesPage() const { return messages_; }
  // The pages in order (0..5), for the pages that fill them.
  PageSheet* page(int index) const { return index >= 0 && index < 6 ? pages_[index] : nullptr; }
  GoodsPage* goodsPage() const { return goods_; }
  GoodsRegisterPanel* goodsRegister() const { return goods_ops_; }
  SettingsPage* settingsPage() const { return settings_page_; }
  ReceiptPage* receiptPage() const { return receipt_page_; }
  ReportsPage* reportsPage() const { return reports_page_; }
  link::Link& link() { return link_; }
  link::PortMap& ports() { return ports_; }
  link::Interpreter& interpreter() { return interp_; }
  WireTrace& wireTrace() { return trace_; }
  const base::IniFile& ini() const { return ini_; }
  const QString& WindowTitle() const { return window_title_; }

 signals:
  // The model-dependent settings changed (selection, connect, start-up).
  void modelSettingsApplied();
  void testModeChanged(bool on);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // --- ConnectionPage::Host ---
  void ModelNotIdentified() override;
  bool ModelIdentified() override;
  void ShowStatusN() override;

  void BuildPages();
  void BuildReportsPage();
  void BuildWorkPages();
  void BuildMenu();
  void BuildStatusBar();
  void CopyHintsToStatusTips();
  void ReadConfiguration();
  void SetSelectorText(const QString& text);
  void SetModelIcon(int icon);
  // A chosen model shows its pages and menus; none shows page 0 alone.
  void ShowModelItems(bool on);
  void ApplyModelSettings(const settings::ModelSettings& s);

  std::string config_;
  base::IniFile ini_;
  link::PortMap ports_;
  link::PosixSerialPort serial_;
  WireTrace trace_;  // between the link and the port
  WindowFeedback feedback_;
  WindowControls controls_;
  link::Link link_;
  link::Interpreter interp_;

  QString window_title_;
  bool test_mode_ = false;
  bool shown_once_ = false;
  int max_tax_group_ = 6;
  settings::ModelSettings model_settings_{2, 8, 5120, -1};

  QTabWidget* tabs_ = nullptr;
  PageSheet* pages_[6] = {};
  ConnectionPage* connection_ = nullptr;
  MessagesPage* messages_ = nullptr;
  GoodsPage* goods_ = nullptr;
  GoodsRegisterPanel* goods_ops_ = nullptr;
  SettingsPage* settings_page_ = nullptr;
  ReceiptPage* receipt_page_ = nullptr;
  ReportsPage* reports_page_ = nullptr;
  QLabel* panels_[2] = {};
  BusyIndicator* busy_indicator_ = nullptr;
  WindowMenu* menu_ = nullptr;
};

}  // namespace k720::app
