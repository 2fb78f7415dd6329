#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "app/about_box.h"
#include "app/app_platform.h"
#include "app/app_texts.h"
#include "app/busy_indicator.h"
#include "app/connection_group.h"
#include "app/dir_dialog.h"
#include "app/first_start.h"
#include "app/goods_page.h"
#include "app/goods_register_panel.h"
#include "app/info_group.h"
#include "app/messages_page.h"
#include "app/modal_box.h"
#include "app/model_icons.h"
#include "app/page_scroll_area.h"
#include "app/page_sheet.h"
#include "app/port_list_box.h"
#include "app/profile_buttons.h"
#include "app/qt_text.h"
#include "app/receipt_page.h"
#include "app/reports_page.h"
#include "app/settings_page.h"
#include "app/status_block.h"
#include "app/status_panel.h"
#include "app/trace_view.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/connect.h"
#include "link/model_traits.h"
#include "link/port_settings.h"
#include "link/result_codes.h"

#ifndef K720_VERSION
#define K720_VERSION "0.0.0.0"
#endif

namespace k720 {

namespace {

constexpr const char* kParityTexts[] = {"None", "Odd", "Even", "Mark", "Space"};
constexpr const char* kByteSizeTexts[] = {"5", "6", "7", "8"};
constexpr const char* kStopBitsTexts[] = {"1", "2"};

bool ParseNumber(const std::string& text, int& out) {
  std::string t = Trim(text);
  int v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return false;
  out = v;
  return true;
}

bool IsFlag(const std::string& v) {
  return v == "T" || v == "t";
}
const char* Flag(bool on) {
  return on ? "T" : "F";
}

QPushButton* PageButton(const char* name, const char* caption, const char* hint, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  b->setToolTip(Q(hint));
  return b;
}

// The page button bar: Отримати, Відправити, Вибрати/Скасувати, Зберегти, Завантажити.
QWidget* PageButtons(const char* page, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("pn_pg") + page);
  auto* lay = new QHBoxLayout(bar);
  lay->setContentsMargins(0, 0, 0, 0);
  std::string p = page;
  lay->addWidget(PageButton(("bt_getpg" + p).c_str(), txt::kPageGet, txt::kPageGetHint, bar));
  lay->addWidget(PageButton(("bt_sendpg" + p).c_str(), txt::kPageSend, txt::kPageSendHint, bar));
  lay->addWidget(PageButton(("bt_selpg" + p).c_str(), txt::kPageSelect, txt::kPageSelectHint, bar));
  lay->addWidget(PageButton(("bt_savepg" + p).c_str(), txt::kPageSave, txt::kPageSaveHint, bar));
  lay->addWidget(PageButton(("bt_loadpg" + p).c_str(), txt::kPageLoad, txt::kPageLoadHint, bar));
  lay->addStretch(1);
  return bar;
}

// The command of a line, for the busy indicator (its arguments may be secrets).
QString CommandName(const std::string& line) {
  std::string name = Trim(line.substr(0, line.find(';')));
  return FromCp(name);
}

void SetTextColor(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, c);
  pal.setColor(QPalette::Text, c);
  w->setPalette(pal);
}

}  // namespace

MainWindow::MainWindow(const std::string& config, QWidget* parent)
    : QMainWindow(parent),
      config_(config),
      ini_(config),
      ports_(config),
      serial_([this](int n) { return ports_.Resolve(n); }),
      trace_(serial_),
      link_(trace_.port(), *this),
      interp_(link_, *this) {
  setObjectName("Form1");
  interp_.Version = K720_VERSION;
  window_title_ = Q(txt::kWindowTitle);
  // The port settings stay all zero until the configuration file says otherwise.
  PortSettings& s = link_.settings;
  s.Port = 0;
  s.SetIndices(0, 0, 0, 0);
  s.Hw = s.Sw = s.Dtr = s.Rts = false;

  BuildPages();
  trace_.setView(messages_->trace);
  messages_->trace->setFeedback(this);
  BuildMenu();
  new ProfileButtons({this, tabs_, this, [this]() -> const infstatus& { return status_; },
                      settings_page_, receipt_page_, goods_},
                     *this, this);
  BuildStatusBar();
  resize(1240, 760);

  // The model of the configuration file; "Error (ini)" when there is none.
  std::string model = ini_.Read("Ecr", "Model");
  SetSelectorText(QString::fromStdString(model));
  link_.LookupModel(model);
  int type = link_.ModelType;
  model_settings_.cashier_rows = ModelSettingsFor(type, true).cashier_rows;
  if (TraitsOf(type).known()) max_tax_group_ = TraitsOf(type).tax_groups;
  const SelectorRow* row = SelectorRowAt(cb_ecrtyp_->currentIndex());
  if (row) {
    SetModelIcon(row->icon);
    showitems();
  } else {
    SetModelIcon(kNoModelIcon);
    hideitems();
  }

  // Every block starts deselected: the page toggle runs twice.
  status_block_->setSelected(false);
  messages_->gr_interactmode->setEnabled(true);
  ToggleReportsPage();
  ToggleReportsPage();

  setWindowTitle(window_title_);
  ReadConfiguration();
  messages_->cb_msg->setChecked(EqualsNoCase(ini_.Read("Options", "Msg"), "on"));
  CopyHintsToStatusTips();
  emit modelSettingsApplied();
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------- building

void MainWindow::BuildPages() {
  tabs_ = new QTabWidget;
  tabs_->setObjectName("PageControl1");
  // Below this the window scrolls; the pages scroll their own blocks first.
  tabs_->setMinimumSize(900, 560);
  const char* names[5] = {"ConnctECRInfSheet", "DBsheet", "Repssheet", "SettSheet", "rcptsheet"};
  const char* captions[6] = {txt::kPageConnect,  txt::kPageGoods,   txt::kPageReports,
                             txt::kPageSettings, txt::kPageReceipt, txt::kPageMessages};
  for (int i = 0; i < 5; ++i) pages_[i] = new PageSheet(names[i]);
  messages_ = new MessagesPage;
  pages_[5] = messages_;
  for (int i = 0; i < 6; ++i) tabs_->addTab(pages_[i], Q(captions[i]));
  BuildPageConnect(pages_[0]);
  BuildPageReports(pages_[2]);
  BuildWorkPages();

  connect(messages_->bt_msgsave, &QPushButton::clicked, this, &MainWindow::SaveLog);
  connect(messages_->bt_msgclear, &QPushButton::clicked, this, [this] {
    ClrStsAll();
    messages_->Memo1->clear();
  });
  connect(messages_->cb_msg, &QCheckBox::clicked, this, [this](bool on) {
    if (!ini_.Write("Options", "Msg", on ? "on" : "off"))
      DlgVM(Feedback::kError, ToCp(QString::fromStdString(config_)));
  });
  connect(messages_->bt_DoIt, &QPushButton::clicked, this, &MainWindow::DoIt);
  connect(messages_->Ed_cstr, &QLineEdit::returnPressed, this, &MainWindow::DoIt);
  connect(messages_->bt_InfoErr, &QPushButton::clicked, this, &MainWindow::InfoErr);
  connect(messages_->bt_Clr, &QPushButton::clicked, messages_->Memo2, &QPlainTextEdit::clear);

  // The window scrolls when it is smaller than its pages.
  auto* scroll = new QScrollArea;
  scroll->setObjectName("ScrollBox1");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(tabs_);
  setCentralWidget(scroll);
}

// The goods, settings and receipt pages are widgets of their own; the
// window gives them its interpreter, its link thread and the model.
void MainWindow::BuildWorkPages() {
  goods_ = new GoodsPage(*this, pages_[1]);
  (new QVBoxLayout(pages_[1]))->addWidget(goods_);
  if (goods_->topBar() && goods_->topBar()->layout())
    goods_->topBar()->layout()->addWidget(PageButtons("B", goods_->topBar()));
  goods_->setErrorText([](int code) { return ErrorText(code); });
  goods_->setMaxTaxGroup(max_tax_group_);
  connect(this, &MainWindow::modelSettingsApplied, goods_,
          [this] { goods_->setMaxTaxGroup(MaxTaxGroup()); });
  // The register side of the goods page; its transfer bar joins the status bar.
  goods_ops_ = new GoodsRegisterPanel(goods_, interp_, [this](const std::function<int()>& fn) {
    return RunOnLink(fn, Q(txt::kPageGoods));
  });
  goods_ops_->setPageButtons(goods_->findChild<QPushButton*>("bt_getpgB"),
                             goods_->findChild<QPushButton*>("bt_sendpgB"));

  auto run_for = [this](const char* page) {
    return [this, page](const std::function<int()>& fn) { return RunOnLink(fn, Q(page)); };
  };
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

void MainWindow::BuildPageConnect(PageSheet* page) {
  page0_buttons_ = PageButtons("A", page);
  for (const char* hidden : {"bt_sendpgA", "bt_selpgA"}) {
    auto* b = page0_buttons_->findChild<QPushButton*>(hidden);
    b->hide();
    b->setEnabled(false);
  }
  connect(page0_buttons_->findChild<QPushButton*>("bt_getpgA"), &QPushButton::clicked, this,
          &MainWindow::ReadIdentification);

  auto* lb_ecrtyp = new QLabel(Q(txt::kModelLabel), page);
  lb_ecrtyp->setObjectName("lb_ecrtyp");
  cb_ecrtyp_ = new QComboBox(page);
  cb_ecrtyp_->setObjectName("cb_ecrtyp");
  cb_ecrtyp_->setMaxVisibleItems(12);
  for (int r = 0; r < kSelectorRowCount; ++r) cb_ecrtyp_->addItem(Q(SelectorRowAt(r)->text));
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  cb_ecrtyp_->setFont(mono);
  cb_ecrtyp_->setMinimumWidth(260);
  connect(cb_ecrtyp_, &QComboBox::activated, this, &MainWindow::SelectModel);
  lb_interface_ = new QLabel(Q(txt::kInterfaceLabel), page);
  lb_interface_->setObjectName("lb_interface");
  cb_interface_ = new QComboBox(page);
  cb_interface_->setObjectName("cb_interface");
  cb_interface_->addItem(Q(txt::kInterfaceRow));
  cb_interface_->setEnabled(false);

  auto* model_row = new QHBoxLayout;
  model_row->addWidget(lb_ecrtyp);
  model_row->addWidget(cb_ecrtyp_);
  model_row->addSpacing(24);
  model_row->addWidget(lb_interface_);
  model_row->addWidget(cb_interface_);
  model_row->addStretch(1);

  conn_ = new ConnectionGroup(page);
  conn_->setMinimumWidth(440);
  conn_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  info_ = new InfoGroup(page);
  connect(conn_->bt_connect, &QPushButton::clicked, this, &MainWindow::Connect);
  connect(conn_->bt_disconnect, &QPushButton::clicked, this, &MainWindow::Disconnect);
  connect(conn_->bt_savesettings, &QPushButton::clicked, this, [this] { SaveSettings(); });
  connect(conn_->bt_details, &QPushButton::clicked, this, &MainWindow::ToggleDetails);
  connect(conn_->BitBtn1, &QToolButton::clicked, this, &MainWindow::RefreshPortList);
  connect(conn_->chHw, &QCheckBox::toggled, this,
          [this](bool on) { conn_->chRts->setEnabled(!on); });

  auto* left = new QVBoxLayout;
  left->addWidget(conn_);
  left->addStretch(1);
  auto* content = new QWidget;
  auto* below = new QVBoxLayout(content);
  below->setContentsMargins(0, 0, 0, 0);
  below->addLayout(model_row);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addWidget(info_, 1);
  below->addLayout(body, 1);

  auto* lay = new QVBoxLayout(page);
  lay->addWidget(page0_buttons_);
  lay->addWidget(new PageScrollArea(QStringLiteral("sb_connect"), content, page), 1);
}

void MainWindow::BuildPageReports(PageSheet* page) {
  QWidget* buttons = PageButtons("C", page);
  buttons->findChild<QPushButton*>("bt_sendpgC")->setEnabled(false);
  connect(buttons->findChild<QPushButton*>("bt_getpgC"), &QPushButton::clicked, this,
          &MainWindow::ReadStatusBlock);
  connect(buttons->findChild<QPushButton*>("bt_selpgC"), &QPushButton::clicked, this,
          &MainWindow::ToggleReportsPage);
  reports_page_ =
      new ReportsPage(ReportsHost{*this, *this, interp_, link_, ini_,
                                  [this](const std::function<int()>& fn) { return RunOnLink(fn); },
                                  [this] { GetSts1(); }},
                      page);
  status_block_ = reports_page_->statusBlock();
  connect(this, &MainWindow::testModeChanged, reports_page_, &ReportsPage::SetTestMode);
  connect(this, &MainWindow::modelSettingsApplied, reports_page_, &ReportsPage::ApplyModel);

  auto* lay = new QVBoxLayout(page);
  lay->addWidget(buttons);
  lay->addWidget(reports_page_, 1);
}

void MainWindow::BuildMenu() {
  menu_ecr_ = menuBar()->addMenu(Q(txt::kMenuDesign));
  menu_ecr_->setObjectName("mn_ecr");
  auto add = [](QMenu* m, const char* name, const char* caption) {
    QAction* a = m->addAction(Q(caption));
    a->setObjectName(name);
    return a;
  };
  port_menu_ = menu_ecr_->addMenu(Q(txt::kMenuPort));
  port_menu_->setObjectName("mn_portmenu");
  mn_port_ = port_menu_->menuAction();
  mn_port_->setObjectName("mn_port");
  QAction* open = add(port_menu_, "mn_portopen", txt::kMenuPortOpen);
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
  connect(open, &QAction::triggered, this, &MainWindow::Connect);
  QAction* close = add(port_menu_, "mn_portclose", txt::kMenuPortClose);
  close->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
  connect(close, &QAction::triggered, this, &MainWindow::Disconnect);

  workdir_menu_ = menu_ecr_->addMenu(Q(txt::kMenuWorkDir));
  workdir_menu_->setObjectName("mn_workdirmenu");
  mn_workdir_ = workdir_menu_->menuAction();
  mn_workdir_->setObjectName("mn_workdir");
  connect(add(workdir_menu_, "mn_dirshow", txt::kMenuWorkDirShow), &QAction::triggered, this,
          &MainWindow::ShowWorkDir);
  connect(add(workdir_menu_, "mn_dirchange", txt::kMenuWorkDirChange), &QAction::triggered, this,
          &MainWindow::ChangeWorkDir);
  connect(add(workdir_menu_, "mn_dirbrowse", txt::kMenuWorkDirBrowse), &QAction::triggered, this,
          &MainWindow::BrowseWorkDir);

  mn_font_ = add(menu_ecr_, "mn_font", txt::kMenuFont);
  mn_font_->setEnabled(false);
  mn_about_ = add(menu_ecr_, "mn_about", txt::kMenuAbout);
  connect(mn_about_, &QAction::triggered, this, &MainWindow::ShowAbout);
  QMenu* help = menu_ecr_->addMenu(Q(txt::kMenuHelp));
  help->setObjectName("mn_helpmenu");
  add(help, "mn_helpcontents", txt::kMenuHelpContents);
  mn_help_ = help->menuAction();
  mn_help_->setObjectName("mn_help");
  mn_help_->setVisible(false);
  mn_exit_ = add(menu_ecr_, "mn_exit", txt::kMenuExit);
  mn_exit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  connect(mn_exit_, &QAction::triggered, this, &QWidget::close);
  QAction* debug = add(menu_ecr_, "mn_debg", txt::kMenuDebug);
  debug->setVisible(false);
  connect(debug, &QAction::triggered, this, &MainWindow::ToggleTestMode);
  // A hidden menu item takes no shortcut, so the window holds it.
  auto* debug_key = new QAction(this);
  debug_key->setObjectName("ac_testmode");
  debug_key->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
  debug_key->setShortcutContext(Qt::WindowShortcut);
  connect(debug_key, &QAction::triggered, this, &MainWindow::ToggleTestMode);
  addAction(debug_key);
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(false);
  for (int i = 0; i < 2; ++i) {
    panels_[i] = new StatusPanel(QStringLiteral("sts%1").arg(i), bar);
    bar->addWidget(panels_[i]);
  }
  // Beside the "#n" of panel 1: the goods transfers' progress.
  if (goods_ops_) bar->addWidget(goods_ops_->transferBar());
  busy_ = new BusyIndicator(bar);
  bar->addPermanentWidget(busy_);
  runner_.setIndicator(busy_);
}

void MainWindow::CopyHintsToStatusTips() {
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->toolTip().isEmpty()) continue;
    w->setStatusTip(w->toolTip());
    w->setToolTipDuration(4000);
  }
}

// ---------------------------------------------------------------- configuration

void MainWindow::ReadConfiguration() {
  if (!FileExists(config_)) {
    std::error_code ec;
    std::string full = std::filesystem::absolute(config_, ec).string();
    DlgVM(Feedback::kError, Utf8ToCp1251(full) + " - " + " " + CpOf(txt::kFileNotFound) + ". " +
                                txt::kBoxBreak + txt::kPrtset);
    ProposePortSettings(link_.settings);
    return;
  }
  if (HasPortSettings(ini_)) {
    // A numeric key that is absent or no number keeps its zero.
    auto number = [this](const char* key) {
      int v = 0;
      ParseNumber(ini_.Read("Options", key), v);
      return v;
    };
    PortSettings& s = link_.settings;
    s.Port = number("Port");
    s.SetIndices(number("ibaudrate"), number("iparity"), number("ibytesize"), number("istopbits"));
    s.Hw = IsFlag(ini_.Read("Options", "Hw"));
    s.Sw = IsFlag(ini_.Read("Options", "Sw"));
    s.Dtr = IsFlag(ini_.Read("Options", "Dtr"));
    s.Rts = IsFlag(ini_.Read("Options", "Rts"));
  } else {
    // A file with no port settings yet (a model chosen, nothing saved).
    ProposePortSettings(link_.settings);
  }
  std::string dir = ini_.Read("Options", "DataPath");
  if (dir != IniFile::kMissing && !dir.empty()) {
    // Saved with or without a trailing separator.
    if (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    SetCurrentDir(dir);
  }
}

void MainWindow::ApplyPortSettings() {
  const PortSettings& s = link_.settings;
  conn_->cbPort->setCurrentIndex(conn_->cbPort->RowOfNumber(s.Port));
  conn_->cbBaudRate->setCurrentIndex(s.ibaudrate);
  conn_->cbParity->setCurrentIndex(s.iparity);
  conn_->cbByteSize->setCurrentIndex(s.ibytesize);
  conn_->cbStopBits->setCurrentIndex(s.istopbits);
  conn_->chHw->setChecked(s.Hw);
  conn_->chSw->setChecked(s.Sw);
  conn_->chDtr->setChecked(s.Dtr);
  conn_->chRts->setChecked(s.Rts);
  conn_->chRts->setEnabled(!s.Hw);
  link_.settings.SetIndices(s.ibaudrate, s.iparity, s.ibytesize, s.istopbits);
  conn_->cbPort->setEnabled(!link_.PortOpen);
}

// ---------------------------------------------------------------- events

bool MainWindow::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::StatusTip:
      // Every hint goes to panel 0.
      panels_[0]->setText(static_cast<QStatusTipEvent*>(e)->tip());
      return true;
    case QEvent::WindowActivate:
      // Not while an exchange uses the settings.
      if (!runner_.busy()) ApplyPortSettings();
      break;
    default:
      break;
  }
  return QMainWindow::event(e);
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (shown_once_) return;
  shown_once_ = true;
  RefreshPortList();
  tabs_->setCurrentIndex(0);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (!DlgVM(Feedback::kConfirmation, CpOf(txt::kExitQuestion))) {
    e->ignore();
    return;
  }
  // The program ends at once; a running exchange or transfer is not waited for.
  if (runner_.busy() || link_.RunningWorkers() > 0) std::quick_exit(0);
  e->accept();
}

// ---------------------------------------------------------------- Feedback

template <class F>
void MainWindow::OnGui(F&& f) {
  if (QThread::currentThread() == thread())
    f();
  else
    QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
}

void MainWindow::msg_put(const std::string& line) {
  PutLine(line, false);
}

void MainWindow::LogAlways(const std::string& line) {
  PutLine(line, true);
}

void MainWindow::PutLine(const std::string& line, bool always) {
  OnGui([this, line, always] {
    ClrStsAll();
    QString text = line.empty() ? QStringLiteral(" ") : FromCp(line);
    if (always || messages_->cb_msg->isChecked()) AppendLog(text);
    panels_[1]->setText(text);
    panels_[1]->repaint();
  });
}

void MainWindow::ShowerrWind(const std::string& text) {
  OnGui([this, text] {
    DlgVM(Feedback::kError, text);
    msg_put(text);
  });
}

bool MainWindow::DlgVM(int kind, const std::string& text) {
  if (QThread::currentThread() != thread()) {
    bool answer = false;
    QMetaObject::invokeMethod(
        this, [&] { answer = DlgVM(kind, text); }, Qt::BlockingQueuedConnection);
    return answer;
  }
  QString caption;
  QString shown = FromCp(text);
  switch (kind) {
    case kWarning:
      caption = Q(txt::kCaptionWarning);
      break;
    case kError:
      caption = Q(txt::kCaptionError);
      break;
    case kInformation:
      caption = Q(txt::kCaptionInformation);
      break;
    case kConfirmation:
      caption = Q(txt::kCaptionConfirmation);
      shown += Q(txt::kBoxBreak) + Q(txt::kSure);
      break;
    default:
      break;
  }
  return ModalBox::Ask(this, kind >= 0 && kind <= 3 ? kind : ModalBox::kPlain, caption, shown);
}

void MainWindow::putSts(int panel, const std::string& text) {
  OnGui([this, panel, text] {
    if (panel < 0 || panel > 1) return;
    panels_[panel]->setText(FromCp(text));
    panels_[panel]->repaint();
  });
}

void MainWindow::ClrSts(int panel) {
  OnGui([this, panel] {
    if (panel >= 0 && panel <= 1) panels_[panel]->clear();
  });
}

void MainWindow::ClrStsAll() {
  OnGui([this] {
    panels_[0]->clear();
    panels_[1]->clear();
  });
}

void MainWindow::NoError() {
  putSts(1, ErrorText(kOk));
}

void MainWindow::SetCheck(const std::string& name, bool on) {
  OnGui([this, name, on] {
    if (auto* c = findChild<QCheckBox*>(QString::fromStdString(name))) c->setChecked(on);
  });
}

void MainWindow::Beep(int frequency, int ms) {
  OnGui([frequency, ms] { AppPlatform::Beep(frequency, ms); });
}

void MainWindow::RequestDisconnect() {
  OnGui([this] {
    // The link has closed its port already; the window follows once the
    // exchange it waits for has ended.
    if (runner_.busy())
      pending_disconnect_ = true;
    else if (connected_)
      Disconnect();
  });
}

// ---------------------------------------------------------------- message log

void MainWindow::AppendLog(const QString& line) {
  QPlainTextEdit* memo = messages_->Memo1;
  memo->appendPlainText(line);
  messages_->ShowNewestLine();
  QTextDocument* doc = memo->document();
  if (doc->blockCount() <= kLogLimit) return;
  QString error;
  if (WriteLog(&error)) {
    memo->clear();
    msg_put(CpOf(txt::kLogSaved) + " " + txt::kLogFile);
    msg_put(CpOf(txt::kLogCleared));
    return;
  }
  // The log cannot be kept in its file: say so once and keep its newer half.
  DlgVM(Feedback::kError, ToCp(error));
  QTextCursor c(doc);
  c.movePosition(QTextCursor::Start);
  c.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, kLogLimit / 2);
  c.removeSelectedText();
}

bool MainWindow::WriteLog(QString* error) {
  QString text = messages_->Memo1->toPlainText();
  if (!text.isEmpty()) text += '\n';
  std::string path = JoinPath(CurrentDir(), txt::kLogFile);
  std::string why;
  if (WriteFileAtomic(path, text.toStdString(), &why)) return true;
  if (error) *error = QString::fromStdString(path + ": " + why);
  return false;
}

void MainWindow::SaveLog() {
  ClrStsAll();
  QString error;
  if (!WriteLog(&error)) {
    DlgVM(Feedback::kError, ToCp(error));
    return;
  }
  msg_put(CpOf(txt::kFileSaved) + ": " + Utf8ToCp1251(JoinPath(CurrentDir(), txt::kLogFile)));
}

// ---------------------------------------------------------------- console

void MainWindow::DoIt() {
  QString text = messages_->Ed_cstr->text();
  std::string line = ToCp(text);
  if (line.empty()) return;
  messages_->Memo2->appendPlainText(QStringLiteral("> ") + text);
  // Shown as the link returns it: no log, no error box, no disconnect.
  std::string reply;
  int r = RunOnLink(
      [&] {
        interp_.CommandBuffer = line;
        return interp_.ExecCmd(reply);
      },
      CommandName(line));
  if (r < 0) reply = std::to_string(kBusy) + ";";
  messages_->Memo2->appendPlainText(FromCp(reply));
  messages_->ShowNewestLine();
}

void MainWindow::InfoErr() {
  QString kept = messages_->Ed_cstr->text();
  messages_->Ed_cstr->setText(Q(txt::kGetLastError));
  DoIt();
  messages_->Ed_cstr->setText(kept);
}

void MainWindow::ToggleTestMode() {
  test_mode_ = !test_mode_;
  if (test_mode_) {
    messages_->gr_interactmode->show();
    msg_put(CpOf(txt::kTestMode));
  } else {
    msg_put(CpOf(txt::kTestMode) + " " + CpOf(txt::kTestModeOff));
    messages_->gr_interactmode->hide();
  }
  trace_.setShowing(test_mode_);
  messages_->trace->setVisible(test_mode_);
  emit testModeChanged(test_mode_);
}

// ---------------------------------------------------------------- LineRunner

int MainWindow::RunOnLink(const std::function<int()>& fn, const QString& what) {
  const bool was_open = link_.PortOpen;
  int r = runner_.Run(fn, what);
  // One rule for every page and line: a port lost on the way (a time-out, or a
  // table read that reports it as 304) disconnects the window as 301 does.
  const bool lost = pending_disconnect_ || (was_open && !link_.PortOpen);
  pending_disconnect_ = false;
  if (lost && connected_) Disconnect();
  return r;
}

std::string MainWindow::Exec(const std::string& line) {
  std::string reply;
  int r = RunOnLink(
      [&] {
        interp_.CommandBuffer = line;
        return interp_.ExecCmd(reply);
      },
      CommandName(line));
  if (r < 0) reply = std::to_string(kBusy) + ";";
  return reply;
}

void MainWindow::RestoreReadTimeouts() {
  if (link_.PortOpen && !link_.RestoreReadTimeouts())
    msg_put(LinkNoteText(LinkNote::kTimeoutsRefused, link_.SavedTotalTimeout));
}

// ---------------------------------------------------------------- BlockView

void MainWindow::SetText(const std::string& control, const std::string& text) {
  QString name = QString::fromStdString(control);
  if (auto* e = findChild<QLineEdit*>(name))
    e->setText(FromCp(text));
  else if (auto* l = findChild<QLabel*>(name))
    l->setText(FromCp(text));
}

std::string MainWindow::Text(const std::string& control) const {
  QString name = QString::fromStdString(control);
  if (auto* e = findChild<QLineEdit*>(name)) return ToCp(e->text());
  if (auto* l = findChild<QLabel*>(name)) return ToCp(l->text());
  return {};
}

void MainWindow::SetChecked(const std::string& control, bool on) {
  if (auto* c = findChild<QCheckBox*>(QString::fromStdString(control))) c->setChecked(on);
}

bool MainWindow::Checked(const std::string& control) const {
  auto* c = findChild<QCheckBox*>(QString::fromStdString(control));
  return c && c->isChecked();
}

void MainWindow::ShowBlocked(const BlockedDisplay& d) {
  auto* lb_ecrblckd = findChild<QLabel*>("lb_ecrblckd");
  auto* lb_72hours = findChild<QLabel*>("lb_72hours");
  auto* lb_personalization = findChild<QLabel*>("lb_personalization");
  struct Line {
    bool on;
    QLabel* flag;
    const char* edit;
    const char* label;
  };
  for (const Line& l : {Line{d.hours72, lb_72hours, "L16", "lb_L16"},
                        Line{d.personalization, lb_personalization, "L17", "lb_L17"}}) {
    l.flag->setVisible(l.on);
    auto* edit = findChild<QLineEdit*>(l.edit);
    auto* label = findChild<QLabel*>(l.label);
    if (l.on) {
      edit->setText(l.flag->text());
      SetTextColor(edit, Qt::red);
      edit->setToolTip(l.flag->toolTip());
      edit->setStatusTip(l.flag->toolTip());
      if (d.side_labels) {
        label->setText(Q(txt::kBlocked));
        SetTextColor(label, Qt::red);
        label->show();
      }
    } else {
      edit->clear();
      SetTextColor(edit, Qt::black);
      edit->setToolTip(QString());
      edit->setStatusTip(QString());
      label->clear();
      SetTextColor(label, Qt::black);
    }
  }
  lb_ecrblckd->setVisible(d.hours72 || d.personalization);
}

// ---------------------------------------------------------------- connection

std::string MainWindow::PortText() const {
  return std::to_string(link_.settings.Port);
}

void MainWindow::SetConnectControls(bool enabled) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{conn_->bt_connect, conn_->bt_details, conn_->cbPort,
                                       conn_->cbBaudRate, conn_->BitBtn1, cb_ecrtyp_})
    w->setEnabled(enabled);
}

bool MainWindow::SaveSettings() {
  ClrStsAll();
  if (conn_->cbPort->currentIndex() < 0) {
    ShowerrWind(CpOf(txt::kNoPortChosen));
    return false;
  }
  PortSettings& s = link_.settings;
  s.Port = conn_->cbPort->currentNumber();
  s.SetIndices(conn_->cbBaudRate->currentIndex(), conn_->cbParity->currentIndex(),
               conn_->cbByteSize->currentIndex(), conn_->cbStopBits->currentIndex());
  s.Hw = conn_->chHw->isChecked();
  s.Sw = conn_->chSw->isChecked();
  s.Rts = conn_->chRts->isChecked();
  s.Dtr = conn_->chDtr->isChecked();
  std::string dir = CurrentDir();
  if (dir.empty() || dir.back() != '/') dir += '/';
  const std::pair<const char*, std::string> keys[] = {
      {"ibaudrate", std::to_string(s.ibaudrate)},
      {"Port", std::to_string(s.Port)},
      {"iparity", std::to_string(s.iparity)},
      {"ibytesize", std::to_string(s.ibytesize)},
      {"istopbits", std::to_string(s.istopbits)},
      {"Hw", Flag(s.Hw)},
      {"Sw", Flag(s.Sw)},
      {"Dtr", Flag(s.Dtr)},
      {"Rts", Flag(s.Rts)},
      {"DataPath", dir},
  };
  bool written = true;
  for (const auto& [key, value] : keys) written = ini_.Write("Options", key, value) && written;
  // A device that had no COM number keeps the one the list proposed.
  if (auto e = conn_->cbPort->currentEntry(); e && !e->mapped) {
    if (ini_.Write("Ports", "COM" + std::to_string(e->number), e->path))
      conn_->cbPort->MarkCurrentMapped();
    else
      written = false;
  }
  if (written)
    msg_put("COM" + PortText() + ", " + CpOf(txt::kSettingsSaved));
  else
    ShowerrWind(Utf8ToCp1251(config_) + " - " + CpOf(txt::kError));
  conn_->setExpanded(false);
  return true;
}

void MainWindow::ToggleDetails() {
  conn_->setExpanded(!conn_->expanded());
}

void MainWindow::Connect() {
  ClrStsAll();
  write_offset_ = 2;
  if (!SaveSettings()) return;
  if (link_.PortOpen) {
    conn_->bt_connect->setEnabled(false);
    conn_->bt_details->setEnabled(false);
    msg_put("COM" + PortText() + " " + CpOf(txt::kAlreadyOpen));
    return;
  }
  link_.ModelType = 0;
  link_.ModelName.clear();
  ConnectResult res;
  runner_.Run(
      [&] {
        res = ConnectRegister(link_);
        return 0;
      },
      Q(txt::kBusyConnect) + QStringLiteral(" COM") + QString::number(link_.settings.Port));
  pending_disconnect_ = false;
  if (!res.opened)
    ShowerrWind(ErrorText(link_.LastError) + (res.why.empty() ? "" : txt::kBoxBreak + res.why));
  if (!link_.PortOpen) {
    SetConnectControls(true);
    return;
  }
  connected_ = true;
  if (!res.identified) {
    ClrStsAll();
    link_.ModelName = txt::kUnknownModel;
    link_.ModelType = 0;
    SetSelectorText(Q(txt::kNotIdentified));
    SetModelIcon(kNoModelIcon);
    hideitems();
    // The port stays open; its number must not change under it.
    conn_->cbPort->setEnabled(false);
    link_.LastError = kUnknownModel;
    return;
  }
  const int type = link_.ModelType;
  const ModelTraits& traits = TraitsOf(type);
  if (traits.window == WindowVerdict::kServed) {
    msg_put("#" + std::string(ModelTableName(type)) + "#");
    int row = SelectorRowOfType(type);
    cb_ecrtyp_->setCurrentIndex(row);
    SetModelIcon(SelectorRowAt(row)->icon);
    max_tax_group_ = traits.tax_groups;
  } else {
    DlgVM(Feedback::kInformation, CpOf(txt::kConnected) + ": " + txt::kBoxBreak + "\"" +
                                      link_.ModelName + "\"" + txt::kBoxBreak +
                                      CpOf(txt::kModelNotServed));
    if (test_mode_) {
      DlgVM(Feedback::kInformation, CpOf(txt::kTestMode));
    } else if (traits.window == WindowVerdict::kDisconnects) {
      Disconnect();
      link_.ModelName.clear();
      return;
    }
  }
  ApplyModelSettings(ModelSettingsFor(type, true));
  QString name = FromCp(link_.ModelName);
  SetSelectorText(name);
  menu_ecr_->setTitle(name);
  for (QWidget* w :
       std::initializer_list<QWidget*>{cb_ecrtyp_, conn_->bt_connect, conn_->bt_details,
                                       conn_->BitBtn1, conn_->cbPort, conn_->cbBaudRate})
    w->setEnabled(false);
  ShowStatusN();
}

void MainWindow::Disconnect() {
  ClrStsAll();
  // After a port failure the link has closed the port itself, and a worker may
  // still be finishing its transfer: its link state is left alone then.
  if (link_.PortOpen) link_.ClosePort();
  connected_ = false;
  SetConnectControls(true);
  ShowStatusN();
  msg_put("COM" + PortText() + " " + CpOf(txt::kPortClosed));
  link_.ModelName.clear();
}

void MainWindow::RefreshPortList() {
  ClrStsAll();
  const std::vector<PortEntry> entries = ports_.List();
  conn_->cbPort->Fill(entries);
  for (size_t i = 0; i < entries.size(); ++i) msg_put(CpOf(txt::kPortListUpdated));
  conn_->cbPort->setCurrentIndex(conn_->cbPort->count() > 0 ? 0 : -1);
  ApplyPortSettings();
}

bool MainWindow::AllesKlar() {
  if (link_.PortOpen && link_.LinkIdle) return true;
  putSts(1, "COM" + PortText() + " " + CpOf(link_.PortOpen ? txt::kPortBusy : txt::kPortNotOpen));
  return false;
}

void MainWindow::ShowStatusN() {
  QString t = window_title_ + " ";
  if (link_.PortOpen) {
    const PortSettings& s = link_.settings;
    QString baud = QString::fromLatin1(BaudTable(s.ibaudrate).text);
    if (baud == QStringLiteral("134.5")) baud = QStringLiteral("134");
    t += QStringLiteral(" -- COM%1,%2,%3,%4,%5")
             .arg(s.Port)
             .arg(baud, QString::fromLatin1(kParityTexts[s.iparity]),
                  QString::fromLatin1(kByteSizeTexts[s.ibytesize]),
                  QString::fromLatin1(kStopBitsTexts[s.istopbits]));
    if (s.Hw) t += QStringLiteral(",RTS/CTS");
    if (s.Sw) t += QStringLiteral(",XON/XOFF");
  }
  setWindowTitle(t);
}

// ---------------------------------------------------------------- blocks

void MainWindow::ReadIdentification() {
  ClrStsAll();
  if (!link_.PortOpen) {
    ShowerrWind(ErrorText(kPortNotOpen));
    return;
  }
  info_->Prepare();
  ReadEcrInfo(*this, *this, ecr_info_);
}

void MainWindow::ReadStatusBlock() {
  ClrStsAll();
  if (!link_.PortOpen) {
    ShowerrWind(ErrorText(kPortNotOpen));
    return;
  }
  if (status_block_->selected()) ReadStatus(*this, *this, status_);
}

void MainWindow::GetSts1() {
  k720::GetSts1(*this, *this);
}

void MainWindow::ToggleReportsPage() {
  reports_selected_ = !reports_selected_;
  reports_page_->SetBlocksSelected(reports_selected_);
}

// ---------------------------------------------------------------- model choice

QString MainWindow::SelectorText() const {
  return cb_ecrtyp_->currentIndex() >= 0 ? cb_ecrtyp_->currentText()
                                         : cb_ecrtyp_->placeholderText();
}

void MainWindow::SetSelectorText(const QString& text) {
  int row = SelectorRowByText(text.toStdString());
  cb_ecrtyp_->setPlaceholderText(row >= 0 ? QString() : text);
  cb_ecrtyp_->setCurrentIndex(row);
  menu_ecr_->setTitle(SelectorText());
}

void MainWindow::SetModelIcon(int icon) {
  QIcon i = ModelIcon(icon);
  setWindowIcon(i);
  QApplication::setWindowIcon(i);
  setProperty("iconNumber", icon);
}

void MainWindow::SelectModel(int row) {
  // The page control stays unpainted while the window changes.
  tabs_->setUpdatesEnabled(false);
  const SelectorRow* r = SelectorRowAt(row);
  if (!r) {
    SetSelectorText(Q(txt::kNotChosen));
    if (!ini_.Write("Ecr", "Model", ""))
      ShowerrWind(Utf8ToCp1251(config_) + " - " + CpOf(txt::kError));
    SetModelIcon(kNoModelIcon);
    hideitems();
  } else {
    link_.ModelType = r->type;
    link_.ModelName = ModelTableName(r->type);
    SetSelectorText(Q(r->text));
    if (!ini_.Write("Ecr", "Model", r->text))
      ShowerrWind(Utf8ToCp1251(config_) + " - " + CpOf(txt::kError));
    SetModelIcon(r->icon);
    max_tax_group_ = TraitsOf(r->type).tax_groups;
    showitems();
  }
  ApplyModelSettings(ModelSettingsFor(link_.ModelType, false));
  tabs_->setUpdatesEnabled(true);
}

void MainWindow::ApplyModelSettings(const ModelSettings& s) {
  model_settings_.cashier_rows = s.cashier_rows;
  if (s.cashier_limit > 0) model_settings_.cashier_limit = s.cashier_limit;
  model_settings_.max_goods = s.max_goods;
  if (s.sixth_tax_row >= 0) model_settings_.sixth_tax_row = s.sixth_tax_row;
  link_.MaxGoods = s.max_goods;
  emit modelSettingsApplied();
}

void MainWindow::showitems() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{conn_, info_, page0_buttons_, lb_interface_, cb_interface_})
    w->show();
  cb_interface_->setEnabled(false);
  for (int i = 1; i < 6; ++i) tabs_->setTabVisible(i, true);
  menu_ecr_->setTitle(SelectorText());
  for (QAction* a : {mn_port_, mn_workdir_, mn_about_, mn_help_}) a->setEnabled(true);
  for (QAction* a : port_menu_->actions()) a->setEnabled(true);
  for (QAction* a : workdir_menu_->actions()) a->setEnabled(true);
  mn_font_->setEnabled(false);
  mn_exit_->setEnabled(true);
}

void MainWindow::hideitems() {
  tabs_->setCurrentIndex(0);
  for (QWidget* w :
       std::initializer_list<QWidget*>{conn_, info_, page0_buttons_, lb_interface_, cb_interface_})
    w->hide();
  for (int i = 1; i < 6; ++i) tabs_->setTabVisible(i, false);
  menu_ecr_->setTitle(SelectorText());
  for (QAction* a : {mn_port_, mn_workdir_, mn_about_, mn_help_}) a->setEnabled(false);
  // Their shortcuts go with them.
  for (QAction* a : port_menu_->actions()) a->setEnabled(false);
  for (QAction* a : workdir_menu_->actions()) a->setEnabled(false);
  mn_font_->setEnabled(false);
  mn_exit_->setEnabled(true);
}

// ---------------------------------------------------------------- About, working directory

void MainWindow::ShowAbout() {
  auto* box = new AboutBox(this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Only looked up: the About box changes nothing of the link's state.
  int type = MatchModel(ToCp(SelectorText()), true);
  msg_put(CpOf(txt::kAboutEcrType) + ModelTableName(type) + " " + std::to_string(type));
  QString caption = box->Prepare(menu_ecr_->title(), type, window_title_, Q(K720_VERSION));
  msg_put(ToCp(caption));
  box->setModal(true);
  if (ModalBox::scripted())
    box->show();
  else
    box->exec();
}

void MainWindow::ShowWorkDir() {
  QString dir = QString::fromStdString(CurrentDir());
  QString line = Q(txt::kCurrentDir) + ": " + dir;
  ModalBox::Ask(this, ModalBox::kInformation, window_title_, line);
  msg_put(ToCp(line));
  AppPlatform::SetClipboardText(dir);
}

void MainWindow::ChangeWorkDir() {
  QString dir;
  if (!DirDialog::Choose(this, QString::fromStdString(CurrentDir()), &dir)) return;
  std::string path = dir.toStdString();
  if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  if (!SetCurrentDir(path)) {
    ShowerrWind(Utf8ToCp1251(path) + " - " + CpOf(txt::kError));
    return;
  }
  if (!ini_.Write("Options", "DataPath", CurrentDir()))
    ShowerrWind(Utf8ToCp1251(config_) + " - " + CpOf(txt::kError));
  msg_put(CpOf(txt::kCurrentDir) + ": " + Utf8ToCp1251(CurrentDir()));
}

void MainWindow::BrowseWorkDir() {
  AppPlatform::OpenFolder(QString::fromStdString(CurrentDir()));
}

}  // namespace k720
