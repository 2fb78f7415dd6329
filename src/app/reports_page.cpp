/*
 * Runs the register's reports from one page: Connect() ties buttons and menu items to methods that
 * clear the status bar, ask what they need, send a semicolon-separated command through Run() and
 * treat a first field of "0" as success. Report files pass through Read(), which fills a copy of
 * the grid, puts it in the view and decides on the chart. The range, its mode and the journal name
 * are kept in members between commands, so one dialog can start from what an earlier one left.
 * Long transfers run on a worker and return through AfterWorker().
 */
#include "app/reports_page.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <filesystem>

#include "app/app_texts.h"
#include "app/call_queue.h"
#include "app/goods_transfer_bar.h"
#include "app/qt_text.h"
#include "app/report_block.h"
#include "app/report_chart_view.h"
#include "app/report_dialogs.h"
#include "app/report_grid_view.h"
#include "app/reports_page_texts.h"
#include "app/status_block.h"
#include "base/file_util.h"
#include "base/text.h"
#include "goods/goods_bin_builder.h"
#include "goods/goods_bin_readers.h"
#include "goods/goods_number.h"
#include "goods/goods_payloads.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "link/transfer.h"
#include "reports/fiscal_reports.h"
#include "reports/goods_text_grid.h"
#include "reports/journal.h"
#include "reports/report_checks.h"
#include "reports/x_reports.h"

namespace k720::app {

namespace {

std::string Cp(const QString& text) {
  return ToCp(text);
}

// "Виконати" + " Z1?"
std::string ExecuteQuestion(const char* report) {
  return CpOf(rtxt::kExecuteQuestion) + " " + report + "?";
}

// Only A to Z are changed, so the bytes of Cyrillic letters in a UTF-8 name pass through as they
// are: X6.BIN becomes x6.bin.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string StemOf(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

}  // namespace

// The parameter host has been moved from once the initialisers are done, so the body works with
// host_ only. The report block and the grid view have to exist before Connect(), which looks up
// buttons and menu items by name.
ReportsPage::ReportsPage(ReportsHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)), after_worker_(new CallQueue(this)) {
  setObjectName("ReportsPage");
  status_block_ = new StatusBlock(this);
  report_block_ = new ReportBlock(this);
  grid_view_ = new ReportGridView(fb(), this);
  chart_ = new ReportChartView(this);
  chart_->hide();
  goods_ops_ = std::make_unique<goods::GoodsRegisterOps>(host_.interp);
  // Beside "Записати", "Get PLU" and "Відкрити" in Pan_goods.
  auto* pan = report_block_->findChild<QGroupBox*>("Pan_goods");
  // The bar goes into Pan_goods when the report block has one, at index 3 of its layout and so
  // after the first three items; otherwise it is a plain child of the page. goods_ops_ is made
  // first because the bar is built on it.
  goods_bar_ = new GoodsTransferBar(*goods_ops_,
                                    {"pn_rptgoodstransfer", "pb_rptgoodstransfer",
                                     "bt_rpttransfercancel", "bt_rpttransfercontinue"},
                                    pan ? static_cast<QWidget*>(pan) : this);
  if (auto* lay = pan ? qobject_cast<QBoxLayout*>(pan->layout()) : nullptr)
    lay->insertWidget(3, goods_bar_);
  // Continue() gets the same kind of completion callback as a first upload, so a resumed one ends
  // in the same way.
  connect(goods_bar_, &GoodsTransferBar::continueRequested, this,
          [this] { goods_bar_->UploadStarted(goods_ops_->Continue(UploadDone())); });

  // The report block first: on a narrow screen the status block beside it
  // is the one that scrolls.
  auto* blocks = new QWidget;
  // blocks has no parent yet; setWidget() further down hands it to the scroll area, which then
  // owns it.
  auto* top_lay = new QHBoxLayout(blocks);
  top_lay->setContentsMargins(0, 0, 0, 0);
  top_lay->addWidget(report_block_, 0);
  top_lay->addWidget(status_block_, 1, Qt::AlignTop);
  report_block_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  // The status block's dates and times show their whole text.
  const int date = fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 10;
  const int time = fontMetrics().horizontalAdvance(QStringLiteral("000:00:00")) + 10;
  // A field that is not found by its name is passed over, and the others still get their width.
  for (auto [edit, width] : {std::pair{"strt_date", date},
                             {"repLastzrepdate", date},
                             {"strt_time", time},
                             {"shftinterval", time}})
    if (auto* e = status_block_->findChild<QWidget*>(QString::fromLatin1(edit)))
      e->setMinimumWidth(width);
  auto* top = new QScrollArea(this);
  top->setObjectName("sb_repblocks");
  top->setFrameShape(QFrame::NoFrame);
  top->setWidgetResizable(true);
  top->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  top->setWidget(blocks);
  // The vertical bar is switched off, so the height has to hold the blocks and also the horizontal
  // bar, which takes its space from the same area when it appears.
  top->setMinimumHeight(blocks->minimumSizeHint().height() +
                        top->horizontalScrollBar()->sizeHint().height());
  grid_view_->SetSideWidget(chart_);

  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName("spl_reports");
  splitter_->addWidget(top);
  splitter_->addWidget(grid_view_);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->setChildrenCollapsible(false);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(splitter_);
  Connect();
}

ReportsPage::~ReportsPage() {
  // A goods upload still running reports to this page; it ends within its time-outs.
  host_.link.WaitWorkers();
}

// The grid view gets the same object, so its export dialogs and the page's dialogs are answered in
// one place. Neither takes ownership: the object has to live as long as it is set.
void ReportsPage::setDialogs(ReportDialogs* dialogs) {
  dialogs_ = dialogs;
  grid_view_->setDialogs(dialogs);
}

// A set given through setDialogs() wins. Otherwise the page makes its own on the first call, keeps
// it for later calls and hands it to the grid view.
ReportDialogs& ReportsPage::dialogs() {
  if (dialogs_) return *dialogs_;
  if (!own_dialogs_) {
    own_dialogs_ = std::make_unique<ReportDialogs>();
    grid_view_->setDialogs(own_dialogs_.get());
  }
  return *own_dialogs_;
}

base::Feedback& ReportsPage::fb() const {
  return host_.runner.feedback();
}

void ReportsPage::SetBlocksSelected(bool on) {
  status_block_->setSelected(on);
  report_block_->setSelected(on);
}

void ReportsPage::ToggleSelection() {
  blocks_selected_ = !blocks_selected_;
  SetBlocksSelected(blocks_selected_);
}

// The port is checked before the selection, so a closed port shows its error even when the status
// block is not selected; the selection only decides whether anything is read.
void ReportsPage::ReadStatusBlock() {
  fb().ClrStsAll();
  if (!host_.link.PortOpen) {
    fb().ShowerrWind(link::ErrorText(link::kPortNotOpen));
    return;
  }
  if (status_block_->selected()) status_block_->Read(host_.runner, host_.view);
}

const settings::infstatus& ReportsPage::status() const {
  return status_block_->status();
}

// A key that is absent and one that holds only blanks are treated alike: both give the default.
std::string ReportsPage::FiscalPassword() const {
  // Read on every use, as every key of the file; never logged.
  const std::string v = base::Trim(host_.ini.Read("Options", rtxt::kFiscalPasswordKey));
  if (v.empty() || v == base::IniFile::kMissing) return rtxt::kFiscalPasswordDefault;
  return v;
}

// Leaves the fiscal panel, number 1, for panel 0 when the current model has no such panel. The
// other panels stay as they are for any model.
void ReportsPage::ApplyModel() {
  if (report_block_->shownPanel() == 1 && !link::TraitsOf(host_.runner.ModelType()).fiscal_panel)
    report_block_->ShowPanel(0);
}

// ---------------------------------------------------------------- wiring

void ReportsPage::Connect() {
  ReportBlock* b = report_block_;
  // This call makes the page's default set during construction, so the grid view has dialogs to
  // ask through from the start; a later setDialogs() replaces them.
  grid_view_->setDialogs(&dialogs());
  // Looks up the button by name and moves fn into the slot, which outlives this method. The inner
  // lambda takes no arguments, and that drops the checked flag clicked() sends.
  auto on_button = [this, b](const char* name, std::function<void()> fn) {
    connect(b->button(name), &QPushButton::clicked, this, [fn = std::move(fn)] { fn(); });
  };
  auto on_item = [this, b](const char* name, std::function<void()> fn) {
    connect(b->action(name), &QAction::triggered, this, [fn = std::move(fn)] { fn(); });
  };

  // Get buttons: X1 and X3 check the model first; the others open their menus.
  on_button("GtX1", [this] { GetMenu("X1", "mn_X1"); });
  on_button("GtX2", [this] { PopupAtMouse("mn_X2"); });
  on_button("GtX3", [this] { GetMenu("X3", "mn_X3"); });
  on_button("GtX5", [this] { PopupAtMouse("mn_X5"); });
  on_button("GtX6", [this] { PopupAtMouse("mn_X6"); });
  on_button("gtEJ", [this] { JournalButton(); });
  on_item("mn_getX1", [this] { FetchReport(0, "x1.bin"); });
  on_item("mn_getX2", [this] { FetchReport(2, "x2.bin"); });
  on_item("mn_getX3", [this] { FetchX3(); });
  on_item("mn_getX5", [this] { FetchReport(4, "x5.bin"); });
  on_item("mn_getX6", [this] { FetchReport(5, "x6.bin"); });
  for (const char* x : {"X1", "X2", "X3", "X5", "X6"}) {
    // For X1 this gives the file x1.bin and the item mn_openX1. file is captured by value because
    // the variable ends with each turn of the loop.
    const std::string file = Lower(x) + ".bin";
    on_item(("mn_open" + std::string(x)).c_str(), [this, file] {
      fb().ClrStsAll();
      OpenReport(file.c_str());
    });
  }
  on_item("GetEJ1", [this] { GetJournal(); });
  on_item("OpenEJ1", [this] { OpenJournalFile(); });

  // Print buttons.
  on_button("PrntX1", [this] { Print("x1", 5); });
  on_button("PrntX2", [this] { Print("x2", 5); });
  on_button("PrntX3", [this] { PrintRanged("x3", false); });
  on_button("PrntX4", [this] { PrintRanged("x4", true); });
  on_button("PrntX5", [this] { Print("x5", 5); });
  on_button("PrntX6", [this] { PrintX6(); });
  on_button("PrntX9", [this] { PrintX9(); });
  on_button("PrntX10", [this] { Print("x10", 33); });

  // Execute and zero.
  on_button("ExZ1", [this] { ExecuteZ("z1"); });
  on_button("ExZ2", [this] { PopupAtMouse("mn_Z2"); });
  // The full range is set when the button is pressed and not by the menu's commands:
  // ExecuteRangedZ() for Z3 and ClearX3() both open their range dialog with what these members
  // hold.
  on_button("ExZ3", [this] {
    range_first_ = QStringLiteral("1");
    range_last_ = QStringLiteral("999999");
    PopupAtMouse("mn_Z3");
  });
  on_button("ExZ4", [this] { ExecuteRangedZ("z4", "x3p"); });
  on_button("ExZ5", [this] { PopupAtMouse("mn_Z5"); });
  on_button("ExZ6", [this] { PopupAtMouse("mn_Z6"); });
  on_button("ExZ10", [this] { ExecuteZ10(); });
  on_button("bt_zAll", [this] { ZeroAll(); });
  on_item("mn_execZ2", [this] { ExecuteZ("z2"); });
  on_item("mn_clearX2", [this] { ClearReport("x2"); });
  on_item("mn_execZ3", [this] { ExecuteRangedZ("z3", "z3"); });
  on_item("mn_clearX3", [this] { ClearX3(); });
  on_item("mn_execZ5", [this] { ExecuteZ5(); });
  on_item("mn_clearX5", [this] { ClearReport("x5"); });
  on_item("mn_execZ6", [this] { ExecuteZ("z6"); });
  on_item("mn_clearX6", [this] { ClearReport("x6"); });

  // Fiscal panel.
  int id = 0;
  // id is captured by value and gives each button its place in this list as the panel number, 0 to
  // 3. The order matters, because ChoosePanel() and ApplyModel() know the fiscal panel as 1.
  for (QRadioButton* r : {b->rb_x_rep, b->rb_fisc_rep, b->rb_goods_rep, b->rb_dps}) {
    connect(r, &QRadioButton::clicked, this, [this, id] { ChoosePanel(id); });
    ++id;
  }
  on_button("bt_701", [this] { Fiscal701(); });
  on_button("bt_702", [this] { FiscalDates(702); });
  on_button("bt_703", [this] { FiscalDates(703); });
  on_button("bt_704", [this] { FiscalNumbers(704); });
  on_button("bt_705", [this] { FiscalNumbers(705); });
  on_button("bt_f3", [this] { FetchFiscalMemory(); });
  on_button("bt_rdfmtbl3", [this] { OpenFiscalMemory(); });

  // Goods panel.
  on_button("bt_sndGds", [this] { SendGoods(); });
  on_button("bt_getGds", [this] { GetPlu(); });
  on_button("bt_opnGds", [this] { PopupAtMouse("mn_goodsview"); });
  on_item("mn_vGoodsBin", [this] { ViewGoodsBin(); });
  on_item("mn_vGoodsCsv", [this] { ViewGoodsCsv(true); });
  on_item("mn_vAnyCsv", [this] { ViewGoodsCsv(false); });
  on_item("mn_vGoodsOutCsv", [this] { ViewGoodsOut(true); });
  on_item("mn_vGoodsOutTxt", [this] { ViewGoodsOut(false); });
  on_item("mn_vGoodsInDat", [this] { ViewGoodsIn(); });

  connect(grid_view_, &ReportGridView::cleared, this, &ReportsPage::HideChart);
}

// ---------------------------------------------------------------- the command pattern

bool ReportsPage::Ask(const std::string& question_cp) {
  return fb().DlgVM(base::Feedback::kConfirmation, question_cp);
}

// Notes whether the port was open before the command goes out. DisconnectIfLost() compares this
// with the state afterwards, so a command sent past this method would be judged by an old note.
std::vector<std::string> ReportsPage::Run(const std::string& line) {
  port_was_open_ = host_.link.PortOpen;
  return host_.runner.Fields(line);
}

void ReportsPage::DisconnectIfLost(int code) {
  // A table read reports a lost line as 304, but the link has closed the port
  // all the same: the window follows it, whatever the code.
  if (code == link::kPortError || (port_was_open_ && !host_.link.PortOpen))
    host_.runner.Disconnect();
}

// The code is the reply's first field when that is a number, so "304" is shown as error 304; an
// empty or unreadable field falls back on the runner's last error. The connection is dealt with
// before the error window opens.
void ReportsPage::ErrorPath(const std::vector<std::string>& fields) {
  int code = host_.runner.LastError();
  if (std::optional<int32_t> v = reports::ParseReportInt32(settings::FieldAt(fields, 0))) code = *v;
  DisconnectIfLost(code);
  fb().ShowerrWind(link::ErrorText(code));
}

// Sends one line and succeeds when field 0 is exactly "0". On false the error has already been
// shown, so callers just return. execute adds the OK text to the status bar; the fetching and
// clearing commands pass false and go without it.
bool ReportsPage::Command(const std::string& line, bool execute) {
  const std::vector<std::string> f = Run(line);
  if (settings::FieldAt(f, 0) != "0") {
    ErrorPath(f);
    return false;
  }
  if (execute) fb().putSts(1, link::ErrorText(link::kOk));
  return true;
}

// Reads a report password from the register: table 5 gives the line read_table;5;1; and the field
// after the "0" is the answer. nullopt means that the error has been shown and the caller is to
// send nothing more.
std::optional<std::string> ReportsPage::Password(int table) {
  const std::vector<std::string> f = Run("read_table;" + std::to_string(table) + ";1;");
  if (settings::FieldAt(f, 0) != "0") {
    ErrorPath(f);
    return std::nullopt;
  }
  return settings::FieldAt(f, 1);
}

// Opens the range dialog with the remembered numbers and stores its answer in their place. Without
// set_mode the dialog gets the mode left by the previous command. Confirming turns the mode into
// the ticked flags as a number, so quantity and name, 4 + 1, give "5"; cancelling empties both
// numbers.
bool ReportsPage::AskRange(const std::optional<QString>& set_mode) {
  if (set_mode) range_mode_ = *set_mode;
  // Copied before the mode is cleared below, so the dialog still sees "x3".
  RangeRequest request{range_first_, range_last_, range_mode_};
  // The goods options answer in RangeMode.
  if (range_mode_ == QStringLiteral("x3")) range_mode_.clear();
  const RangeAnswer a = dialogs().Range(this, request);
  range_first_ = a.confirmed ? a.first : QString();
  range_last_ = a.confirmed ? a.last : QString();
  if (a.confirmed) range_mode_ = QString::number(a.flags);
  return a.confirmed;
}

// Only puts out a message. Callers return with it before their command is sent, so a refused value
// does not reach the register.
void ReportsPage::BadParam(const QString& value) {
  fb().msg_put(CpOf(rtxt::kBadParam) + ": " + Cp(value));
}

void ReportsPage::RefreshStatus() {
  host_.refresh_status();
}

// The error code is set and the old reply dropped before the message box opens, so both already
// reflect the refusal while it is up. The result is false in every case.
bool ReportsPage::NotSupported(const std::string& dialog_cp) {
  fb().msg_put(CpOf(rtxt::kNotSupported));
  host_.runner.SetLastError(link::kNotSupported);
  ClearReplyText();
  fb().DlgVM(base::Feedback::kInformation, dialog_cp);
  return false;
}

bool ReportsPage::PortReady() {
  if (host_.link.PortOpen) return true;
  fb().ShowerrWind(link::ErrorText(link::kPortNotOpen));
  return false;
}

// popup() returns at once; the chosen item's own handler does the work.
void ReportsPage::PopupAtMouse(const char* menu) {
  report_block_->menu(menu)->popup(QCursor::pos());
}

// ---------------------------------------------------------------- readers

reports::ReadResult ReportsPage::Read(
    const std::function<reports::ReadResult(reports::ReaderContext&)>& reader,
    const std::string& file) {
  // The reader fills a copy, so the view never paints a grid half filled.
  reports::ReportGrid scratch = grid_view_->grid();
  // cx works on scratch, so it must not be used once scratch has been moved into the view.
  reports::ReaderContext cx(scratch, fb());
  cx.model_type = host_.runner.ModelType();
  cx.model_name = host_.link.ModelName;
  cx.test_mode = test_mode_;
  grid_view_->Prepare(cx);
  reports::ReadResult r = reader(cx);
  // The copy is taken over whatever the status, so the view shows what a failed reader left in it
  // too. When there is no file the current name stays, and ShowChart() likewise leaves the chart
  // alone.
  grid_view_->Replace(std::move(scratch));
  if (r.status != reports::ReadStatus::kNoFile) grid_view_->setCurrentFile(file);
  ShowChart(file, r);
  return r;
}

// Decides by the bare file name in lower case, so a path ending in X6.BIN counts as x6.bin.
// Another report, a failed read or an X6 without hours hides the chart; a missing file leaves it
// as it was.
void ReportsPage::ShowChart(const std::string& file, const reports::ReadResult& r) {
  const std::string name = Lower(FileNameOf(file));
  if (r.ok() && name == "x6.bin" && !r.hours.empty()) {
    chart_->ShowHours(r.hours);
    chart_->show();
    // Comes after show(), because a hidden widget gets no width from the splitter.
    grid_view_->ShareWidth();
  } else if (r.ok() && name == "x2.bin") {
    chart_->ShowDepartments(r.departments);
    chart_->show();
    grid_view_->ShareWidth();
  } else if (r.status != reports::ReadStatus::kNoFile) {
    HideChart();
  }
}

void ReportsPage::HideChart() {
  chart_->hide();
}

// Picks the reader by file name; a name other than the first four goes to the X6 reader. The
// lambdas may refer to f because Read() calls them before it returns.
void ReportsPage::OpenReport(const char* file) {
  const std::string f = file;
  reports::ReadResult r;
  if (f == "x1.bin")
    r = Read([&](reports::ReaderContext& cx) { return reports::ReadX1Bin(cx, f); }, f);
  else if (f == "x2.bin")
    r = Read([&](reports::ReaderContext& cx) { return reports::ReadX2Bin(cx, f); }, f);
  else if (f == "x3.bin")
    r = Read([&](reports::ReaderContext& cx) { return reports::ReadX3Bin(cx, f); }, f);
  else if (f == "x5.bin")
    r = Read([&](reports::ReaderContext& cx) { return reports::ReadX5Bin(cx, f); }, f);
  else
    r = Read([&](reports::ReaderContext& cx) { return reports::ReadX6Bin(cx, f); }, f);
  if (r.status == reports::ReadStatus::kNotSupported)
    host_.runner.SetLastError(link::kNotSupported);
}

// ---------------------------------------------------------------- X/Z panel

bool ReportsPage::ModelReads(const char* report) {
  // No report is read here; the grid is only there to build the context that carries the model.
  reports::ReportGrid unused;
  reports::ReaderContext cx(unused, fb());
  cx.model_type = host_.runner.ModelType();
  cx.model_name = host_.link.ModelName;
  if (reports::ModelReadsReport(cx, report)) return true;
  host_.runner.SetLastError(link::kNotSupported);
  ClearReplyText();
  return false;
}

void ReportsPage::ClearReplyText() {
  // The link's last reply, as a refused command leaves it; never under a transfer.
  if (host_.link.LinkIdle) host_.interp.reply_text().clear();
}

void ReportsPage::GetMenu(const char* report, const char* menu) {
  if (ModelReads(report)) PopupAtMouse(menu);
}

// number is the report's number in the command, which differs from the one in its name: X1 is
// fetched as 0, X5 as 4 and X6 as 5. The file is opened only after the command has succeeded, and
// the status is refreshed last.
void ReportsPage::FetchReport(int number, const char* file) {
  fb().ClrStsAll();
  if (!Command("get_report;" + std::to_string(number) + ";", false)) return;
  fb().msg_put(CpOf(rtxt::kSavedIn) + " " + file);
  OpenReport(file);
  RefreshStatus();
}

// Offers 1 to 999999 each time. Confirmed unchanged with all three option boxes ticked, the mode
// becomes "7" and the line sent is get_report;3;7;1;999999;. The parsers only check here; the
// command carries the texts as typed.
void ReportsPage::FetchX3() {
  fb().ClrStsAll();
  range_first_ = QStringLiteral("1");
  range_last_ = QStringLiteral("999999");
  if (!AskRange(QStringLiteral("x3"))) return;
  if (!reports::ParseReportByte(Cp(range_mode_))) return BadParam(range_mode_);
  if (!reports::ParseBelowMillion(Cp(range_first_))) return BadParam(range_first_);
  if (!reports::ParseBelowMillion(Cp(range_last_))) return BadParam(range_last_);
  const std::string first = Cp(range_first_), last = Cp(range_last_);
  if (!Command("get_report;3;" + Cp(range_mode_) + ";" + first + ";" + last + ";", false)) return;
  fb().msg_put(CpOf(rtxt::kSavedIn) + " x3.bin " + rtxt::kStart + ": " + first + " " + rtxt::kEnd +
               ": " + last);
  OpenReport("x3.bin");
  RefreshStatus();
}

// password_table says where the password is read: Connect() passes 33 for X10 and 5 for X1, X2 and
// X5. The result of Command() is not needed, as it has shown either outcome itself.
void ReportsPage::Print(const char* report, int password_table) {
  fb().ClrStsAll();
  std::optional<std::string> pwd = Password(password_table);
  if (!pwd) return;
  Command("execute_report;" + std::string(report) + ";" + *pwd + ";", true);
}

// Does what Print() does, except for a failed password read. The check for a lost connection is
// still made, with the reply's code or, when that is no number, the runner's last error.
void ReportsPage::PrintX6() {
  fb().ClrStsAll();
  const std::vector<std::string> f = Run("read_table;5;1;");
  if (settings::FieldAt(f, 0) != "0") {
    // This one says so in the status bar instead of the error window.
    DisconnectIfLost(
        reports::ParseReportInt32(settings::FieldAt(f, 0)).value_or(host_.runner.LastError()));
    fb().putSts(1, CpOf(rtxt::kError) + " " + settings::FieldAt(f, 0));
    return;
  }
  Command("execute_report;x6;" + settings::FieldAt(f, 1) + ";", true);
}

void ReportsPage::PrintRanged(const char* report, bool below_million) {
  fb().ClrStsAll();
  range_first_ = QStringLiteral("1");
  range_last_ = QStringLiteral("999999");
  // The dialog and the checks come before the password read, so that a
  // cancelled dialog or a bad value sends nothing at all.
  if (!AskRange(QStringLiteral("x3p"))) return;
  std::optional<int32_t> first, last;
  // X4 takes only numbers that ParseBelowMillion() accepts, X3 those that parse as 32-bit
  // integers. The command below is built from the parsed numbers and not from the typed texts.
  if (below_million) {
    first = reports::ParseBelowMillion(Cp(range_first_));
    last = reports::ParseBelowMillion(Cp(range_last_));
  } else {
    first = reports::ParseReportInt32(Cp(range_first_));
    last = reports::ParseReportInt32(Cp(range_last_));
  }
  if (!first) return BadParam(range_first_);
  if (!last) return BadParam(range_last_);
  std::optional<std::string> pwd = Password(5);
  if (!pwd) return;
  Command("execute_report;" + std::string(report) + ";" + *pwd + ";" + std::to_string(*first) +
              ";" + std::to_string(*last) + ";",
          true);
}

// No defaults are set here, so the dialog opens with the range an earlier command left, which is
// empty after a cancelled one. The password comes from table 33, and the numbers are sent as typed
// once both have parsed.
void ReportsPage::PrintX9() {
  fb().ClrStsAll();
  // RangeMode stays as the last command left it.
  if (!AskRange(std::nullopt)) return;
  if (!reports::ParseReportInt32(Cp(range_first_))) return BadParam(range_first_);
  if (!reports::ParseReportInt32(Cp(range_last_))) return BadParam(range_last_);
  std::optional<std::string> pwd = Password(33);
  if (!pwd) return;
  Command("execute_report;x9;" + *pwd + ";" + Cp(range_first_) + ";" + Cp(range_last_) + ";", true);
}

// Question, password and command follow each other, and a no or a failure at one step ends the
// method. name is the upper-case form for the question and the comparisons, while the command
// carries the report as given. The boxes are unticked only after the register has accepted the
// command.
void ReportsPage::ExecuteZ(const char* report) {
  fb().ClrStsAll();
  const std::string name = base::UpperCase(report);
  if (!Ask(ExecuteQuestion(name.c_str()))) return;
  std::optional<std::string> pwd = Password(5);
  if (!pwd) return;
  if (!Command("execute_report;" + std::string(report) + ";" + *pwd + ";", true)) return;
  if (name == "Z2") report_block_->box("cb_X2")->setChecked(false);
  if (name == "Z6") report_block_->box("cb_X6")->setChecked(false);
}

// Z4 sets its full range here; for Z3 the button has set it before opening the menu. mode goes to
// the range dialog: "z3" for Z3 and "x3p" for Z4. Both reports untick the same box, cb_X3.
void ReportsPage::ExecuteRangedZ(const char* report, const char* mode) {
  fb().ClrStsAll();
  const std::string name = base::UpperCase(report);
  if (!Ask(ExecuteQuestion(name.c_str()))) return;
  if (name == "Z4") {
    range_first_ = QStringLiteral("1");
    range_last_ = QStringLiteral("999999");
  }
  if (!AskRange(QString::fromLatin1(mode))) return;
  std::optional<int32_t> first = reports::ParseBelowMillion(Cp(range_first_));
  std::optional<int32_t> last = reports::ParseBelowMillion(Cp(range_last_));
  if (!first) return BadParam(range_first_);
  if (!last) return BadParam(range_last_);
  std::optional<std::string> pwd = Password(5);
  if (!pwd) return;
  if (!Command("execute_report;" + std::string(report) + ";" + *pwd + ";" + std::to_string(*first) +
                   ";" + std::to_string(*last) + ";",
               true))
    return;
  report_block_->box("cb_X3")->setChecked(false);
}

void ReportsPage::ExecuteZ5() {
  fb().ClrStsAll();
  if (!Ask(ExecuteQuestion("Z5"))) return;
  std::optional<std::string> pwd = Password(5);
  if (!pwd) return;
  // The status is refreshed before the report runs, not after it as in the clearing methods; the
  // cashier number is looked up once the report has succeeded.
  RefreshStatus();
  if (!Command("execute_report;z5;" + *pwd + ";", true)) return;
  // Z5 zeroes the registered cashier only.
  if (int cashier = reports::RegisteredCashier(host_.view.Text("CashrN")))
    report_block_->box(reports::CashierBoxName(cashier).c_str())->setChecked(false);
  // Unticked whichever cashier was found; a cashier number of 0 skips only the cashier's own box.
  report_block_->box("cb_X5")->setChecked(false);
}

// Only a model that is known and does not execute Z10 is refused here. Without a known model the
// command goes out and its reply decides.
void ReportsPage::ExecuteZ10() {
  fb().ClrStsAll();
  const link::ModelTraits& model = link::TraitsOf(host_.runner.ModelType());
  if (model.known() && !model.executes_z10) {
    NotSupported(host_.link.ModelName + txt::kBoxBreak + CpOf(rtxt::kReport) + " Z10" +
                 txt::kBoxBreak + CpOf(rtxt::kNotSupported) + ".");
    return;
  }
  if (!Ask(ExecuteQuestion("Z10"))) return;
  std::optional<std::string> pwd = Password(5);
  if (!pwd) return;
  Command("execute_report;z10;" + *pwd + ";", true);
}

// Clears after a question and without a password. For X5 the cashier boxes are unticked after the
// refresh, so the untick has the last word. A refused command changes no box and skips the
// refresh.
void ReportsPage::ClearReport(const char* report) {
  fb().ClrStsAll();
  if (!Ask(CpOf(rtxt::kClearQuestion))) return;
  if (!Command("clear_report;" + std::string(report) + ";", false)) return;
  RefreshStatus();
  if (std::string(report) == "x5") UntickCashiers();
}

// Starts from the range the Z3 button has set. The texts are checked as 32-bit numbers and then
// sent as typed.
void ReportsPage::ClearX3() {
  fb().ClrStsAll();
  if (!Ask(CpOf(rtxt::kClearQuestion))) return;
  if (!AskRange(QStringLiteral("z3"))) return;
  if (!reports::ParseReportInt32(Cp(range_first_))) return BadParam(range_first_);
  if (!reports::ParseReportInt32(Cp(range_last_))) return BadParam(range_last_);
  if (!Command("clear_report;x3;" + Cp(range_first_) + ";" + Cp(range_last_) + ";", false)) return;
  RefreshStatus();
}

void ReportsPage::UntickCashiers() {
  for (int i = 1; i <= 8; ++i)
    report_block_->box(reports::CashierBoxName(i).c_str())->setChecked(false);
}

// Starts the zeroing on a worker; the outcome arrives in the callback. The code is copied out of
// zeroed, because the queued call runs later and must not rely on that reference. transferEnded is
// emitted after success and after a refusal, but not when the transfer could not start.
void ReportsPage::ZeroAll() {
  fb().ClrStsAll();
  if (!Ask(ExecuteQuestion("ZAll"))) return;
  if (!PortReady()) return;
  link::Transfer t(host_.link);
  const bool started = t.StartZeroAll([this](const link::ExchangeResult& zeroed) {
    AfterWorker([this, result = zeroed.code] {
      // A refusal has shown its error window on the worker's way out.
      if (result == link::kOk) {
        UntickCashiers();
        fb().NoError();
        RefreshStatus();
        // repaint() draws at once, so the unticked boxes are on the screen before the message is
        // put out.
        window()->repaint();
        fb().msg_put(CpOf(rtxt::kOperationDone));
      }
      emit transferEnded();
    });
  });
  if (!started) fb().ShowerrWind(link::ErrorText(link::kBusy));
}

void ReportsPage::AfterWorker(std::function<void()> fn) {
  // The page may be gone by the time the worker ends (the program ends at
  // once on exit); a queued call to a destroyed object is dropped.
  after_worker_->Post(std::move(fn));
}

// ---------------------------------------------------------------- fiscal panel

void ReportsPage::ChoosePanel(int panel) {
  const link::ModelTraits& model = link::TraitsOf(host_.runner.ModelType());
  // Only the fiscal panel depends on the model. A model that has it gets it, a known one without
  // it gets a message and panel 0, and with no known model the panel already up is shown again.
  if (panel != 1) {
    report_block_->ShowPanel(panel);
    return;
  }
  if (model.fiscal_panel) {
    report_block_->ShowPanel(1);
    return;
  }
  if (model.known()) {
    NotSupported(host_.link.ModelName + txt::kBoxBreak + CpOf(rtxt::kFiscalReports) +
                 txt::kBoxBreak + CpOf(rtxt::kNotSupported) + ".");
    report_block_->ShowPanel(0);
    return;
  }
  // No model: nothing changes.
  report_block_->ShowPanel(report_block_->shownPanel());
}

void ReportsPage::Fiscal701() {
  fb().ClrStsAll();
  // The message names the report alone; the password goes only into the command line.
  fb().msg_put(CpOf(rtxt::kReport) + " 701;");
  Command("execute_report;701;" + FiscalPassword() + ";", true);
}

// 702 uses the date fields 0 and 1, 703 the fields 2 and 3. The dates are put out as a message
// before they are checked, and the command then carries day numbers in their place.
void ReportsPage::FiscalDates(int report) {
  fb().ClrStsAll();
  const int at = report == 702 ? 0 : 2;
  const QDate from = report_block_->dates[at]->date();
  const QDate to = report_block_->dates[at + 1]->date();
  const QString from_text = from.toString(QStringLiteral("dd.MM.yyyy"));
  const QString to_text = to.toString(QStringLiteral("dd.MM.yyyy"));
  fb().msg_put(CpOf(rtxt::kReport) + " " + std::to_string(report) + "; " + Cp(from_text) + "; " +
               Cp(to_text));
  // Dates before 2000 have no day number; dates after 2176 none that fits.
  std::optional<int> a = reports::FiscalDayNumber(from.year(), from.month(), from.day());
  if (!a) return BadParam(from_text);
  std::optional<int> b = reports::FiscalDayNumber(to.year(), to.month(), to.day());
  if (!b) return BadParam(to_text);
  Command("execute_report;" + std::to_string(report) + ";" + FiscalPassword() + ";" +
              std::to_string(*a) + ";" + std::to_string(*b) + ";",
          true);
}

// Works like FiscalDates() with the number fields: 704 takes fields 0 and 1, 705 fields 2 and 3.
// The fields already hold integers, so there is nothing to parse and no BadParam() path.
void ReportsPage::FiscalNumbers(int report) {
  fb().ClrStsAll();
  const int at = report == 704 ? 0 : 2;
  const int first = report_block_->numbers[at]->value();
  const int last = report_block_->numbers[at + 1]->value();
  fb().msg_put(CpOf(rtxt::kReport) + " " + std::to_string(report) + "; " + std::to_string(first) +
               "; " + std::to_string(last));
  Command("execute_report;" + std::to_string(report) + ";" + FiscalPassword() + ";" +
              std::to_string(first) + ";" + std::to_string(last) + ";",
          true);
}

void ReportsPage::FetchFiscalMemory() {
  fb().ClrStsAll();
  const int n = report_block_->fiscrepnum->value();
  // Leaves the number behind as the start of the next range dialog that sets no defaults, such as
  // that of PrintX9() or GetPlu().
  range_first_ = QString::number(n);
  // The fetch runs on the link thread into a grid of its own; the text widths
  // of the window's font are measured here afterwards.
  reports::ReportGrid scratch;
  reports::ReaderContext cx(scratch, fb());
  cx.model_type = host_.runner.ModelType();
  cx.model_name = host_.link.ModelName;
  // Does not go through Read(), because widgets may be used only on the window's thread while the
  // fetch runs on another. The box and the current column are therefore read beforehand, and
  // cx.measure is left unset.
  cx.all_columns = grid_view_->allColumns();
  cx.current_column = grid_view_->currentColumn();
  reports::ReadResult r;
  // The lambda captures r, cx and n by reference, so this relies on run_on_link coming back only
  // when the lambda is done. A negative result is taken as busy, and the view then keeps its grid.
  const int ran = host_.run_on_link([&] {
    r = reports::FetchDailyReports(cx, host_.interp, n);
    return 0;
  });
  if (ran < 0) {
    fb().ShowerrWind(link::ErrorText(link::kBusy));
    return;
  }
  scratch.AutoSize(cx.all_columns, cx.current_column, grid_view_->measure());
  grid_view_->Replace(std::move(scratch));
  HideChart();
  // A fetch that names no file leaves the previous name in place.
  if (!r.current_file.empty()) grid_view_->setCurrentFile(r.current_file);
}

void ReportsPage::OpenFiscalMemory() {
  fb().ClrStsAll();
  std::optional<std::string> file = OpenFile(rtxt::kFmOpenTitle, rtxt::kFmOpenFilter);
  if (!file) return;
  const std::string path = *file;
  reports::ReadResult r =
      Read([&](reports::ReaderContext& cx) { return reports::OpenDailyReports(cx, path); }, path);
  if (r.status == reports::ReadStatus::kBadSize)
    fb().msg_put(CpOf(rtxt::kError) + ": " + std::to_string(host_.runner.LastError()));
}

// nullopt stands for a cancelled dialog. A chosen name gets forward slashes and is joined to the
// current directory, and the callers use the result both for reading and for the messages.
std::optional<std::string> ReportsPage::OpenFile(const char* title, const char* filter,
                                                 const QString& proposed) {
  auto chosen = dialogs().OpenFileName(
      this, Q(title) + " ", QString::fromStdString(base::CurrentDir()), proposed, Q(filter));
  if (!chosen) return std::nullopt;
  return base::JoinPath(base::CurrentDir(), QDir::fromNativeSeparators(*chosen).toStdString());
}

// ---------------------------------------------------------------- journal

void ReportsPage::JournalButton() {
  // The model is asked about the journal under the report name X10, and the menu opens only if the
  // model reads it.
  GetMenu("X10", "mn_EJ");
}

void ReportsPage::GetJournal() {
  fb().ClrStsAll();
  std::optional<JournalAnswer> a = dialogs().Journal(this);
  if (!a) return;
  // Set before the parameters are checked, so both names point at the journal file even when a bad
  // value or a closed port ends the method.
  grid_view_->setCurrentFile(reports::kJournalFile);
  journal_file_ = reports::kJournalFile;
  reports::JournalParams p;
  std::string bad;
  if (!reports::JournalParams::FromTexts(Cp(a->flags), Cp(a->first), Cp(a->last), p, bad)) {
    fb().msg_put(CpOf(rtxt::kBadParam) + ": " + bad);
    return;
  }
  if (!PortReady()) return;
  // A fetch that fails or brings nothing must not list the journal of an
  // earlier fetch as if it were this one.
  base::RemoveFile(reports::kJournalFile);
  link::Transfer t(host_.link);
  reports::PrepareJournalFetch(t, p);
  // r is copied into the queued call, which runs after the worker's callback has returned. The
  // file is listed only if neither the port nor a packet failed.
  const bool started = t.StartPacketList([this](const link::Transfer::ListResult& r) {
    AfterWorker([this, r] {
      if (r.port_failed || r.last_error != link::kOk) {
        // The refused packet has been logged; a lost port has disconnected.
        fb().ShowerrWind(link::ErrorText(r.port_failed ? link::kPortError : r.last_error));
      } else {
        RefreshStatus();
        ShowJournal(reports::kJournalFile);
      }
      emit transferEnded();
    });
  });
  if (!started) fb().ShowerrWind(link::ErrorText(link::kBusy));
}

// Proposes the last journal's path and remembers the chosen one for next time, before it is known
// whether the file can be read. A cancel is recorded as the last error and leaves grid and name
// alone.
void ReportsPage::OpenJournalFile() {
  fb().ClrStsAll();
  std::optional<std::string> file =
      OpenFile(rtxt::kOpenEj, rtxt::kEjOpenFilter, QString::fromStdString(journal_file_));
  if (!file) {
    host_.runner.SetLastError(link::kCancelled);
    return;
  }
  journal_file_ = *file;
  ShowJournal(*file);
}

// Serves both a finished fetch and an opened file. Success resets the last error, for example a
// kCancelled from an earlier dialog; a failed read does not.
void ReportsPage::ShowJournal(const std::string& file) {
  reports::ReadResult r =
      Read([&](reports::ReaderContext& cx) { return reports::OpenJournal(cx, file); }, file);
  if (r.ok()) host_.runner.SetLastError(link::kOk);
}

// ---------------------------------------------------------------- goods

void ReportsPage::SendGoods() {
  fb().ClrStsAll();
  // The rows the grid holds with a code: what the builder will look at.
  int rows = 0;
  const reports::ReportGrid& g = grid_view_->grid();
  // The comparison counts as 1 or 0, and a cell of blanks is trimmed to nothing: the codes "12", "
  // " and "7" make 2. Row 0 is the header and is left out.
  for (int r = 1; r < g.RowCount(); ++r) rows += !base::Trim(g.Cell(1, r)).empty();
  std::optional<WriteGoodsAnswer> a = dialogs().WriteGoods(this, rows);
  if (!a) {
    fb().DlgVM(base::Feedback::kError, CpOf(rtxt::kNotOk));
    return;
  }
  // Packets are built only when the current file ends in .csv, in capitals or not. ShowGoodsText()
  // stores names without their extension, so after goods_out.csv has been viewed the name is
  // goods_out and the method ends here.
  if (Lower(std::filesystem::path(grid_view_->currentFile()).extension().string()) != ".csv")
    return;
  goods::PacketList packets;
  goods::BuildPacketsFromGrid(g, fb(), packets);
  // Comes before the packet file is written. StartWrite() gives no result, so the file is written
  // even when the port was closed or the upload refused.
  StartWrite(*a, packets);
  const std::string dat = base::JoinPath(base::CurrentDir(), rtxt::kGoodsCsvDat);
  std::string why;
  if (base::WriteFileAtomic(dat, goods::PacketListText(packets), &why))
    fb().msg_put(CpOf(rtxt::kDate) + " " + CpOf(rtxt::kSavedIn) + " " + base::Utf8ToCp1251(dat));
  else
    fb().msg_put(CpOf(rtxt::kError) + ": " + base::Utf8ToCp1251(dat + ": " + why));
}

void ReportsPage::StartWrite(const WriteGoodsAnswer& answer,
                             const std::vector<std::string>& packets) {
  if (!PortReady()) return;
  // The goods page's upload: progress, "Скасувати" and "Продовжити".
  goods::WriteDialogData dialog;
  dialog.Create();
  // The answer is turned round for Execute(): its first argument is false for add/update and true
  // for overwriting from the offset.
  dialog.Execute(!answer.add_update, answer.offset);
  // Dropped before the new list goes in, so that an interrupted upload is not continued with other
  // packets.
  goods_ops_->DropContinuation();
  goods_ops_->PacketList = packets;
  const goods::GoodsRegisterOps::Start s = goods_ops_->StartWrite(dialog, UploadDone());
  if (s == goods::GoodsRegisterOps::Start::kNotSupported) {
    host_.runner.SetLastError(link::kNotSupported);
    ClearReplyText();
  }
  // The bar is told how the start went in every case, refusals included.
  goods_bar_->UploadStarted(s);
}

// The returned callback only queues its work, because the bar belongs to the window's thread. The
// result is not looked at: the bar is ended and transferEnded emitted in the same way however the
// upload went.
goods::GoodsRegisterOps::UploadDone ReportsPage::UploadDone() {
  return [this](const goods::GoodsRegisterOps::UploadResult&) {
    AfterWorker([this] {
      goods_bar_->Ended();
      emit transferEnded();
    });
  };
}

// No range is set here, so the dialog starts from what the last command left. Dialog, parsing and
// port check all come before the transfer, so a cancel, a bad code or a closed port leaves the
// earlier file alone.
void ReportsPage::GetPlu() {
  fb().ClrStsAll();
  if (!AskRange(std::nullopt)) return;
  std::optional<int32_t> first = goods::ParseCode(Cp(range_first_));
  if (!first) return BadParam(range_first_);
  std::optional<int32_t> last = goods::ParseCode(Cp(range_last_));
  if (!last) return BadParam(range_last_);
  if (!PortReady()) return;
  int result = link::kOk;
  // result is set inside the lambda by reference. When run_on_link refuses, the initial kOk would
  // pass for success, so the line after the call replaces it with kBusy.
  const int ran = host_.run_on_link([&] {
    link::Transfer t(host_.link);
    // The old file goes first, so that a failed read leaves none.
    result =
        t.Fetch({goods::goods_payload::ReadRange(*first, *last), rtxt::kGoodsEcrBin, false, true})
            .code;
    return 0;
  });
  if (ran < 0) result = link::kBusy;
  if (result != link::kOk) {
    fb().ShowerrWind(link::ErrorText(result));
    return;
  }
  // Reached only after a successful fetch; a failed one has shown its error and returned above.
  goods::WriteGoodsEcrCsv(base::CurrentDir(), fb());
  fb().NoError();
}

void ReportsPage::ViewGoodsBin() {
  fb().ClrStsAll();
  std::optional<std::string> file = OpenFile(rtxt::kOpenFileTitle, rtxt::kGoodsBinFilter);
  if (!file) return;
  const std::string path = *file;
  fb().msg_put(CpOf(rtxt::kOpenWord) + " " + CpOf(rtxt::kFileWord) + ": " +
               base::Utf8ToCp1251(path));
  reports::ReportGrid scratch;
  scratch.SetColCount(9);
  goods::ReadGoodsFileToGrid(path, fb(), scratch);
  // Sized on the scratch grid with all columns included, so the view takes over finished widths in
  // one step. The box is ticked to agree with that.
  scratch.AutoSize(true, 0, grid_view_->measure());
  fb().SetCheck(reports::kAllColumnsBox, true);
  grid_view_->Replace(std::move(scratch));
  grid_view_->setCurrentFile(path);
  HideChart();
  report_block_->button("bt_sndGds")->setEnabled(true);
}

// The send button is enabled before the dialog opens and disabled again by a cancel. The path is
// kept with its extension, which SendGoods() checks before it builds packets.
void ReportsPage::ViewGoodsCsv(bool goods_only) {
  fb().ClrStsAll();
  QPushButton* send = report_block_->button("bt_sndGds");
  send->setEnabled(true);
  std::optional<std::string> file =
      OpenFile(rtxt::kOpenFileTitle, goods_only ? rtxt::kGoodsCsvFilter : rtxt::kAnyCsvFilter);
  if (!file) {
    send->setEnabled(false);
    return;
  }
  const std::string path = *file;
  grid_view_->setCurrentFile(path);
  fb().putSts(1, base::Utf8ToCp1251(FileNameOf(path)));
  reports::ReportGrid scratch;
  reports::ReadGoodsCsvToGrid(path, scratch);
  // The widths follow the text; the row numbers stay hidden.
  scratch.AutoSize(true, 0, grid_view_->measure());
  // Has to follow AutoSize(), which covers every column here and could give this one a width
  // again. ApplyWidths() then hides it, as width 0 stands for hidden.
  scratch.SetColWidth(0, 0);
  fb().SetCheck(reports::kAllColumnsBox, true);
  grid_view_->Replace(std::move(scratch));
  HideChart();
}

// A goods text file read into `scratch`, shown in the grid (or why not).
void ReportsPage::ShowGoodsText(const std::string& file, const reports::GoodsTextResult& r,
                                reports::ReportGrid scratch) {
  // A file that was not read ends here: grid, name and chart keep what they had.
  if (!r.read) {
    fb().msg_put(CpOf(txt::kFileNotFound) + ": " + base::Utf8ToCp1251(file));
    return;
  }
  // Leftover bytes are only reported; the rows that were read are still shown.
  if (r.leftover)
    fb().msg_put(base::Utf8ToCp1251(file) + ": " + std::to_string(r.leftover) + " " +
                 CpOf(rtxt::kBytesLeft));
  scratch.AutoSize(true, 0, grid_view_->measure());
  fb().SetCheck(reports::kAllColumnsBox, true);
  grid_view_->Replace(std::move(scratch));
  // Only the stem is kept, so out/goods.txt becomes goods, and the exports propose their names
  // from that.
  grid_view_->setCurrentFile(StemOf(file));
  HideChart();
}

// csv picks the dialog's filter and the reader together, so a file chosen under one format is not
// read as the other.
void ReportsPage::ViewGoodsOut(bool csv) {
  fb().ClrStsAll();
  std::optional<std::string> file =
      OpenFile(rtxt::kOpenFileTitle, csv ? rtxt::kGoodsOutCsvFilter : rtxt::kGoodsOutTxtFilter);
  if (!file) return;
  reports::ReportGrid scratch;
  reports::GoodsTextResult r = csv ? reports::ReadGoodsOutCsvToGrid(*file, scratch)
                                   : reports::ReadGoodsOutFixedToGrid(*file, scratch);
  ShowGoodsText(*file, r, std::move(scratch));
}

void ReportsPage::ViewGoodsIn() {
  fb().ClrStsAll();
  std::optional<std::string> file = OpenFile(rtxt::kOpenFileTitle, rtxt::kGoodsInFilter);
  if (!file) return;
  fb().putSts(1, base::Utf8ToCp1251(FileNameOf(*file)));
  reports::ReportGrid scratch;
  reports::GoodsTextResult r = reports::ReadGoodsInFixedToGrid(*file, scratch);
  ShowGoodsText(*file, r, std::move(scratch));
}

}  // namespace k720::app
