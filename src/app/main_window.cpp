/*
 * Assembles the main window: six pages, menu and status bar around one register link, one
 * interpreter and one configuration file. The constructor builds the widgets first, then applies
 * the stored model and port settings. A model arrives either from the user through SelectModel or
 * from a connected register through ModelIdentified; both update the selector, icon and limits and
 * then emit modelSettingsApplied, on which the pages refresh themselves. Exchanges started by the
 * work pages go through the connection page's RunOnLink.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>

#include "app/about_box.h"
#include "app/app_texts.h"
#include "app/busy_indicator.h"
#include "app/goods_page.h"
#include "app/goods_register_panel.h"
#include "app/messages_page.h"
#include "app/model_icons.h"
#include "app/page_buttons.h"
#include "app/page_sheet.h"
#include "app/profile_buttons.h"
#include "app/qt_text.h"
#include "app/receipt_page.h"
#include "app/reports_page.h"
#include "app/settings_page.h"
#include "app/status_block.h"
#include "app/status_panel.h"
#include "app/trace_view.h"
#include "app/window_menu.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/model_traits.h"
#include "link/port_settings.h"
#include "k720/version.h"
#include "link/models.h"
#include "link/result_codes.h"
#include "settings/ecr_status.h"
#include "settings/port_config.h"

namespace k720::app {

// The members form a chain: the serial port resolves its number through ports_, the trace wraps
// the port, the link talks through the trace, and the interpreter drives the link. Since link_
// calls trace_.port() while it is being built, trace_ has to be declared before link_ in the
// class.
MainWindow::MainWindow(const std::string& config, QWidget* parent)
    : QMainWindow(parent),
      config_(config),
      ini_(config),
      ports_(config),
      serial_([this](int n) { return ports_.Resolve(n); }),
      trace_(serial_),
      feedback_(this),
      controls_(this),
      link_(trace_.port(), feedback_),
      interp_(link_, feedback_) {
  setObjectName("Form1");
  interp_.Version = kVersion;
  window_title_ = Q(txt::kWindowTitle);
  // The port settings stay all zero until the configuration file says otherwise.
  link::PortSettings& s = link_.settings;
  s.Port = 0;
  s.SetIndices(0, 0, 0, 0);
  s.Hw = s.Sw = s.Dtr = s.Rts = false;

  // The build order matters: the menu and the profile buttons take pointers to pages, the status
  // bar takes the transfer bar of the goods page, and SetSelectorText below already needs the
  // menu.
  BuildPages();
  trace_.setView(messages_->traceView());
  messages_->traceView()->setFeedback(&feedback_);
  BuildMenu();
  new ProfileButtons({this, tabs_, &controls_,
                      [this]() -> const settings::infstatus& { return reports_page_->status(); },
                      settings_page_, receipt_page_, goods_},
                     feedback_, this);
  BuildStatusBar();
  resize(1240, 760);

  // The model of the configuration file; "Error (ini)" when there is none.
  std::string model = ini_.Read("Ecr", "Model");
  SetSelectorText(QString::fromStdString(model));
  link_.LookupModel(model);
  int type = link_.ModelType;
  model_settings_.cashier_rows = settings::ModelSettingsFor(type, true).cashier_rows;
  // An unknown type leaves max_tax_group_ at its initial value.
  if (link::TraitsOf(type).known()) max_tax_group_ = link::TraitsOf(type).tax_groups;
  // SetSelectorText has already matched the stored name to a row. With no match the index is -1,
  // the row is null, and only page 0 stays visible.
  const settings::SelectorRow* row =
      settings::SelectorRowAt(connection_->modelSelector()->currentIndex());
  SetModelIcon(row ? row->icon : settings::kNoModelIcon);
  ShowModelItems(row != nullptr);

  // Every block starts deselected: the page toggle runs twice.
  reports_page_->statusBlock()->setSelected(false);
  reports_page_->ToggleSelection();
  reports_page_->ToggleSelection();

  setWindowTitle(window_title_);
  ReadConfiguration();
  messages_->setLogEnabled(base::EqualsNoCase(ini_.Read("Options", "Msg"), "on"));
  // Runs after all building, since it reaches only widgets that exist at this moment; a widget
  // made later gets no status tip from it.
  CopyHintsToStatusTips();
  // Emitted by hand because the constructor sets the limits directly and does not go through
  // ApplyModelSettings; without it the pages would not hear of the initial model.
  emit modelSettingsApplied();
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------- building

void MainWindow::BuildPages() {
  // Fills pages_ in tab order. The other methods address pages by these fixed indices, with the
  // connection page at 0 and the messages page at 5, so a reordering has to be carried through all
  // of them.
  tabs_ = new QTabWidget;
  tabs_->setObjectName("PageControl1");
  // Below this the window scrolls; the pages scroll their own blocks first.
  tabs_->setMinimumSize(900, 560);
  connection_ = new ConnectionPage({*this, link_, interp_, ports_, ini_, config_, controls_});
  connect(connection_->modelSelector(), &QComboBox::activated, this, &MainWindow::SelectModel);
  // Lets the feedback object report a lost connection back to the page that owns the port.
  feedback_.setDisconnectHandler([this] { connection_->PortLost(); });
  messages_ = new MessagesPage;
  messages_->setFeedback(&feedback_);
  messages_->setConsole([this](const std::string& line) { return connection_->Exec(line); });
  connect(messages_, &MessagesPage::logSwitchClicked, this, [this](bool on) {
    if (!ini_.Write("Options", "Msg", on ? "on" : "off"))
      feedback_.DlgVM(base::Feedback::kError, ToCp(QString::fromStdString(config_)));
  });
  pages_[0] = connection_;
  const char* names[4] = {"DBsheet", "Repssheet", "SettSheet", "rcptsheet"};
  // The names start at page 1, hence the shift: pages_[2] gets names[1], "Repssheet", while its
  // caption is captions[2].
  for (int i = 1; i < 5; ++i) pages_[i] = new PageSheet(names[i - 1]);
  pages_[5] = messages_;
  const char* captions[6] = {txt::kPageConnect,  txt::kPageGoods,   txt::kPageReports,
                             txt::kPageSettings, txt::kPageReceipt, txt::kPageMessages};
  for (int i = 0; i < 6; ++i) tabs_->addTab(pages_[i], Q(captions[i]));
  // The builders put their contents into sheets that already exist, so they come after the loop
  // that creates them.
  BuildReportsPage();
  BuildWorkPages();

  // The window scrolls when it is smaller than its pages.
  auto* scroll = new QScrollArea;
  scroll->setObjectName("ScrollBox1");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(tabs_);
  setCentralWidget(scroll);
}

void MainWindow::BuildReportsPage() {
  PageSheet* page = pages_[2];
  PageButtons buttons = PageButtons::Make("C", page);
  // This page only reads from the register, so its send button stays disabled.
  buttons.send->setEnabled(false);
  // Hands the page a way to run exchanges without giving it the link runner itself.
  auto run = [this](const std::function<int()>& fn) { return connection_->RunOnLink(fn); };
  reports_page_ =
      new ReportsPage(ReportsHost{*connection_, controls_, interp_, link_, ini_, run,
                                  [this] { settings::GetSts1(*connection_, controls_); }},
                      page);
  connect(buttons.get, &QPushButton::clicked, reports_page_, &ReportsPage::ReadStatusBlock);
  connect(buttons.select, &QPushButton::clicked, reports_page_, &ReportsPage::ToggleSelection);
  connect(this, &MainWindow::testModeChanged, reports_page_, &ReportsPage::SetTestMode);
  connect(this, &MainWindow::modelSettingsApplied, reports_page_, &ReportsPage::ApplyModel);
  auto* lay = new QVBoxLayout(page);
  lay->addWidget(buttons.bar);
  lay->addWidget(reports_page_, 1);
}

// The goods, settings and receipt pages are widgets of their own; the
// window gives them its interpreter, its link thread and the model.
void MainWindow::BuildWorkPages() {
  // Makes one runner per page, so the busy indicator can name the page that started the exchange.
  // The inner lambda outlives this call and therefore captures the caption pointer by value.
  auto run_for = [this](const char* page) {
    return [this, page](const std::function<int()>& fn) {
      return connection_->RunOnLink(fn, Q(page));
    };
  };
  goods_ = new GoodsPage(feedback_, pages_[1]);
  (new QVBoxLayout(pages_[1]))->addWidget(goods_);
  // The page buttons join the goods page's own top bar; without a bar or a layout they are not
  // created.
  if (goods_->topBar() && goods_->topBar()->layout())
    goods_->topBar()->layout()->addWidget(PageButtons::Make("B", goods_->topBar()).bar);
  goods_->setErrorText([](int code) { return link::ErrorText(code); });
  goods_->setMaxTaxGroup(max_tax_group_);
  // The limit is set once at building time and again at each model change, since the page keeps
  // its own value.
  connect(this, &MainWindow::modelSettingsApplied, goods_,
          [this] { goods_->setMaxTaxGroup(MaxTaxGroup()); });
  // The register side of the goods page; its transfer bar joins the status bar.
  goods_ops_ = new GoodsRegisterPanel(goods_, interp_, run_for(txt::kPageGoods));
  // The buttons are looked up by object name at this moment, so the "B" bar must already be inside
  // the goods page. findChild gives null for a name it does not find.
  goods_ops_->setPageButtons(goods_->findChild<QPushButton*>("bt_getpgB"),
                             goods_->findChild<QPushButton*>("bt_sendpgB"));

  settings_page_ = new SettingsPage(interp_, run_for(txt::kPageSettings), pages_[3]);
  (new QVBoxLayout(pages_[3]))->addWidget(settings_page_);
  receipt_page_ = new ReceiptPage(interp_, run_for(txt::kPageReceipt), pages_[4]);
  (new QVBoxLayout(pages_[4]))->addWidget(receipt_page_);
  connect(this, &MainWindow::modelSettingsApplied, settings_page_,
          [this] { settings_page_->ApplyModel(link_.ModelType); });
  connect(this, &MainWindow::testModeChanged, settings_page_, &SettingsPage::SetTestMode);
  connect(settings_page_, &SettingsPage::testModeToggleRequested, this,
          &MainWindow::ToggleTestMode);
}

void MainWindow::BuildMenu() {
  // The menu only asks for the test mode; the window owns the flag and answers both the menu's and
  // the settings page's request in ToggleTestMode.
  menu_ = new WindowMenu({this, *connection_, feedback_, ini_, config_, window_title_});
  connect(menu_, &WindowMenu::aboutRequested, this, &MainWindow::ShowAbout);
  connect(menu_, &WindowMenu::testModeToggleRequested, this, &MainWindow::ToggleTestMode);
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(false);
  for (int i = 0; i < 2; ++i) {
    panels_[i] = new StatusPanel(QStringLiteral("sts%1").arg(i), bar);
    bar->addWidget(panels_[i]);
  }
  // From here on feedback has its two panels and the messages page to write to, which is why this
  // precedes ReadConfiguration and its possible error box.
  feedback_.Attach(panels_[0], panels_[1], messages_);
  // Beside the "#n" of panel 1: the goods transfers' progress.
  if (goods_ops_) bar->addWidget(goods_ops_->transferBar());
  busy_indicator_ = new BusyIndicator(bar);
  bar->addPermanentWidget(busy_indicator_);
  // Until this call the runner has no indicator and simply skips it.
  connection_->runner().setIndicator(busy_indicator_);
}

void MainWindow::CopyHintsToStatusTips() {
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->toolTip().isEmpty()) continue;
    // The status tip is what makes a hint reach panel 0: Qt sends it as a StatusTip event, which
    // event() handles.
    w->setStatusTip(w->toolTip());
    w->setToolTipDuration(4000);
  }
}

// ---------------------------------------------------------------- configuration

void MainWindow::ReadConfiguration() {
  // Without a file the user is told its full path and gets proposed port settings. The early
  // return also leaves the current directory as it was.
  if (!base::FileExists(config_)) {
    std::error_code ec;
    std::string full = std::filesystem::absolute(config_, ec).string();
    feedback_.DlgVM(base::Feedback::kError, base::Utf8ToCp1251(full) + " - " + " " +
                                                CpOf(txt::kFileNotFound) + ". " + txt::kBoxBreak +
                                                txt::kPrtset);
    settings::ProposePortSettings(link_.settings);
    return;
  }
  settings::ReadPortSettings(ini_, link_.settings);
  // An empty path means no saved directory, and the current one is kept.
  if (std::string dir = settings::SavedDataPath(ini_); !dir.empty()) base::SetCurrentDir(dir);
}

// ---------------------------------------------------------------- events

bool MainWindow::event(QEvent* e) {
  // Returning true for a status tip keeps QMainWindow from also showing it as a temporary message
  // over the panels. Activation only adds a step and still goes on to the base class.
  switch (e->type()) {
    case QEvent::StatusTip:
      // Every hint goes to panel 0.
      panels_[0]->setText(static_cast<QStatusTipEvent*>(e)->tip());
      return true;
    case QEvent::WindowActivate:
      // Not while an exchange uses the settings.
      if (!connection_->runner().busy()) connection_->ApplyPortSettings();
      break;
    default:
      break;
  }
  return QMainWindow::event(e);
}

// A window can be shown again, for instance after being hidden; the flag limits the port list
// refresh and the jump to page 0 to the first time.
void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (shown_once_) return;
  shown_once_ = true;
  connection_->RefreshPortList();
  tabs_->setCurrentIndex(0);
}

// A close request is not among the events InputBlocker drops, so it can arrive in the middle of an
// exchange, and the question box, being modal, still takes its answer. quick_exit runs no
// destructors, so the runner's waiting call and its thread are not torn down first.
void MainWindow::closeEvent(QCloseEvent* e) {
  if (!feedback_.DlgVM(base::Feedback::kConfirmation, CpOf(txt::kExitQuestion))) {
    e->ignore();
    return;
  }
  // The program ends at once; a running exchange or transfer is not waited for.
  if (connection_->runner().busy() || link_.RunningWorkers() > 0) std::quick_exit(0);
  e->accept();
}

// ---------------------------------------------------------------- model choice

void MainWindow::ToggleTestMode() {
  // The order is mirrored on purpose: the page enters test mode before the "on" message and leaves
  // it after the "off" message, so both are put while it is in test mode. The signal comes last,
  // when the trace already follows the new state.
  test_mode_ = !test_mode_;
  if (test_mode_) {
    messages_->SetTestMode(true);
    feedback_.msg_put(CpOf(txt::kTestMode));
  } else {
    feedback_.msg_put(CpOf(txt::kTestMode) + " " + CpOf(txt::kTestModeOff));
    messages_->SetTestMode(false);
  }
  trace_.setShowing(test_mode_);
  emit testModeChanged(test_mode_);
}

// Starts from the stored base title each time, so summaries replace one another and do not pile
// up.
void MainWindow::ShowStatusN() {
  setWindowTitle(window_title_ + " " + connection_->PortSummary());
}

// Changes only what is shown; the link keeps its ModelType.
void MainWindow::ModelNotIdentified() {
  SetSelectorText(Q(txt::kNotIdentified));
  SetModelIcon(settings::kNoModelIcon);
  ShowModelItems(false);
}

// Returns false only when the model's verdict is to disconnect and test mode is off. In test mode
// such a model stays connected and gets its settings like a served one, but max_tax_group_ is
// updated for served models alone.
bool MainWindow::ModelIdentified() {
  const int type = link_.ModelType;
  const link::ModelTraits& traits = link::TraitsOf(type);
  if (traits.window == link::WindowVerdict::kServed) {
    feedback_.msg_put("#" + std::string(link::ModelTableName(type)) + "#");
    int row = settings::SelectorRowOfType(type);
    // Setting the index from code does not emit activated, so SelectModel is not run and the
    // configuration file is not rewritten.
    connection_->modelSelector()->setCurrentIndex(row);
    SetModelIcon(settings::SelectorRowAt(row)->icon);
    max_tax_group_ = traits.tax_groups;
  } else {
    feedback_.DlgVM(base::Feedback::kInformation, CpOf(txt::kConnected) + ": " + txt::kBoxBreak +
                                                      "\"" + link_.ModelName + "\"" +
                                                      txt::kBoxBreak + CpOf(txt::kModelNotServed));
    if (test_mode_) {
      feedback_.DlgVM(base::Feedback::kInformation, CpOf(txt::kTestMode));
    } else if (traits.window == link::WindowVerdict::kDisconnects) {
      connection_->Disconnect();
      // Cleared after the disconnect so that the name of the refused model does not linger in the
      // link.
      link_.ModelName.clear();
      return false;
    }
  }
  ApplyModelSettings(settings::ModelSettingsFor(type, true));
  QString name = FromCp(link_.ModelName);
  SetSelectorText(name);
  menu_->SetTitle(name);
  return true;
}

// With no row selected the visible text is the placeholder, so that is what gets returned.
QString MainWindow::SelectorText() const {
  QComboBox* selector = connection_->modelSelector();
  return selector->currentIndex() >= 0 ? selector->currentText() : selector->placeholderText();
}

// Text that matches a row selects it and empties the placeholder. Other text, such as a notice
// that nothing was identified, gives row -1 and is shown as the placeholder without becoming a
// choice.
void MainWindow::SetSelectorText(const QString& text) {
  QComboBox* selector = connection_->modelSelector();
  int row = settings::SelectorRowByText(text.toStdString());
  selector->setPlaceholderText(row >= 0 ? QString() : text);
  selector->setCurrentIndex(row);
  menu_->SetTitle(SelectorText());
}

void MainWindow::SetModelIcon(int icon) {
  QIcon i = ModelIcon(icon);
  setWindowIcon(i);
  // The application icon is set as well, so windows without an icon of their own follow the model.
  QApplication::setWindowIcon(i);
  setProperty("iconNumber", icon);
}

// Runs only for a choice made by the user, which is why it saves the model to the configuration
// file. The link's type and name are set before ApplyModelSettings, because the signal emitted
// there makes the settings page read link_.ModelType.
void MainWindow::SelectModel(int row) {
  // The page control stays unpainted while the window changes.
  tabs_->setUpdatesEnabled(false);
  const settings::SelectorRow* r = settings::SelectorRowAt(row);
  if (!r) {
    SetSelectorText(Q(txt::kNotChosen));
    // An empty value is written, so the cleared choice is also kept for the next start.
    if (!ini_.Write("Ecr", "Model", ""))
      feedback_.ShowerrWind(base::Utf8ToCp1251(config_) + " - " + CpOf(txt::kError));
    SetModelIcon(settings::kNoModelIcon);
    ShowModelItems(false);
  } else {
    link_.ModelType = r->type;
    link_.ModelName = link::ModelTableName(r->type);
    SetSelectorText(Q(r->text));
    if (!ini_.Write("Ecr", "Model", r->text))
      feedback_.ShowerrWind(base::Utf8ToCp1251(config_) + " - " + CpOf(txt::kError));
    SetModelIcon(r->icon);
    max_tax_group_ = link::TraitsOf(r->type).tax_groups;
    ShowModelItems(true);
  }
  ApplyModelSettings(settings::ModelSettingsFor(link_.ModelType, false));
  // Both branches must reach this line; an early return above would leave the pages frozen.
  tabs_->setUpdatesEnabled(true);
}

// Some fields are optional: a cashier_limit of 0 or less and a negative sixth_tax_row keep the
// earlier value, while row 0 is a real row and is taken. The signal comes last, so that its
// receivers see the complete set.
void MainWindow::ApplyModelSettings(const settings::ModelSettings& s) {
  model_settings_.cashier_rows = s.cashier_rows;
  if (s.cashier_limit > 0) model_settings_.cashier_limit = s.cashier_limit;
  model_settings_.max_goods = s.max_goods;
  if (s.sixth_tax_row >= 0) model_settings_.sixth_tax_row = s.sixth_tax_row;
  link_.MaxGoods = s.max_goods;
  emit modelSettingsApplied();
}

// Page 0 is made current before the others are hidden, so the tab widget never has to pick a
// replacement for a vanishing current tab.
void MainWindow::ShowModelItems(bool on) {
  // Page 0 alone without a model.
  if (!on) tabs_->setCurrentIndex(0);
  connection_->ShowModelItems(on);
  for (int i = 1; i < 6; ++i) tabs_->setTabVisible(i, on);
  menu_->SetTitle(SelectorText());
  menu_->SetModelItemsEnabled(on);
}

void MainWindow::ShowAbout() {
  // Passes the selector's visible text, placeholder included, so the box names the model just as
  // the window does.
  AboutBox::Present(this, feedback_, menu_->title(), SelectorText(), window_title_,
                    Q(kVersion));
}

}  // namespace k720::app
