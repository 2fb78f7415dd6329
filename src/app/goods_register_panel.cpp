/*
 * Connects the goods page to the register operations in ops_: it builds the menus, the side panel
 * and the transfer bar, and turns clicks into transfers, deletes and parameter commands. A
 * transfer handler typically checks that the port or the table is open, asks its questions, starts
 * the operation and gives the start result to the bar. When a worker finishes, its callback goes
 * through AfterWorker, which ends the bar and emits transferEnded. Single command lines take
 * another path, through run_on_link_, and are waited for. Table edits are posted and the grid is
 * hidden before the table is read for sending.
 */
#include "app/goods_register_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/block_frame.h"
#include "app/call_queue.h"
#include "app/goods_grid.h"
#include "app/goods_model.h"
#include "app/goods_page.h"
#include "app/goods_register_texts.h"
#include "app/goods_transfer_bar.h"
#include "app/qt_text.h"
#include "app/report_dialogs.h"
#include "base/file_util.h"
#include "goods/goods_ops_texts.h"
#include "goods/goods_texts.h"
#include "link/result_codes.h"

namespace k720::app {
namespace {

// The parent owns the new button. The object name matters as much as the caption, because widgets
// here are looked up with findChild. A null hint leaves the button without a tool tip.
QPushButton* Button(const char* name, const char* caption, const char* hint, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  if (hint) b->setToolTip(Q(hint));
  return b;
}

// The range has to be set before the value: a new QSpinBox allows 0 to 99, so a start of 999999
// set first would be cut to 99.
QSpinBox* Spin(const char* name, int min, int max, int start, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(min, max);
  s->setValue(start);
  return s;
}

// The menu owns the action; it is returned so that the caller can connect it.
QAction* Item(QMenu* menu, const char* name, const char* caption) {
  QAction* a = menu->addAction(Q(caption));
  a->setObjectName(name);
  return a;
}

}  // namespace

// The page is the QObject parent, so the panel goes when the page goes; the interpreter is held by
// reference and has to outlive the panel, whose destructor still uses it.
GoodsRegisterPanel::GoodsRegisterPanel(GoodsPage* page, link::Interpreter& interp,
                                       RunOnLink run_on_link)
    : QObject(page),
      page_(page),
      interp_(interp),
      run_on_link_(std::move(run_on_link)),
      after_worker_(new CallQueue(this)),
      ops_(interp) {
  setObjectName("GoodsRegisterPanel");
  // Command lines (deletes by code or barcode, the base parameters) run on the
  // window's link thread, as every page's lines do.
  ops_.set_exec([this](const std::string& line, std::string& reply) {
    // Two results are kept apart: the command's own code travels out through this variable, while
    // run_on_link_ returns just whether the job ran. The job writes to locals by reference, so
    // this relies on run_on_link_ returning after the job has ended.
    int result = link::kOk;
    const int ran = run_on_link_([&] {
      result = interp_.Run(line, reply);
      return 0;
    });
    // A negative value means the line was not run. The caller still gets a reply in the usual
    // form, the busy code followed by a semicolon, so code that parses the reply and code that
    // looks at the result see the same failure.
    if (ran < 0) {
      reply = std::to_string(link::kBusy) + ";";
      return static_cast<int>(link::kBusy);
    }
    return result;
  });
  BuildTransferBar();
  BuildMenus();
  BuildSidePanel(page_->sidePanel());

  // The button belongs to the page and is found by its object name; renaming it there would
  // silently leave it without these actions. A left click switches to the quantity layout, a right
  // click opens the quantity menu.
  bt_chQty_ = page_->findChild<QPushButton*>("bt_chQty");
  if (bt_chQty_) {
    bt_chQty_->setEnabled(true);
    connect(bt_chQty_, &QPushButton::clicked, this, &GoodsRegisterPanel::ChangeQtyButton);
    bt_chQty_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position relative to the button, whereas popup() expects screen
    // coordinates, hence the conversion.
    connect(bt_chQty_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mn_putQty_->popup(bt_chQty_->mapToGlobal(at)); });
  }
}

// The wait stands in the destructor's body, where ops_ and after_worker_ still exist, because the
// callbacks given to the workers capture this.
GoodsRegisterPanel::~GoodsRegisterPanel() {
  // A worker still running reports to this object; it ends within its time-outs.
  interp_.link().WaitWorkers();
}

QWidget* GoodsRegisterPanel::transferBar() const {
  return bar_;
}

// Dialogs set from outside win and are not owned. Otherwise the real ones are created at the first
// question and kept for later ones.
ReportDialogs& GoodsRegisterPanel::dialogs() {
  if (dialogs_) return *dialogs_;
  if (!own_dialogs_) own_dialogs_ = std::make_unique<ReportDialogs>();
  return *own_dialogs_;
}

// Either button may be null and is then skipped. Calling this twice with the same button would
// connect it twice, and one click would then run the handler twice.
void GoodsRegisterPanel::setPageButtons(QPushButton* get, QPushButton* send) {
  if (get) {
    get->setToolTip(Q(grtxt::kGetPageHint));
    connect(get, &QPushButton::clicked, this, &GoodsRegisterPanel::PageGet);
  }
  if (send) {
    send->setToolTip(Q(grtxt::kSendPageHint));
    connect(send, &QPushButton::clicked, this, &GoodsRegisterPanel::PageSend);
  }
}

// ---------------------------------------------------------------- building

void GoodsRegisterPanel::BuildMenus() {
  mn_putQty_ = new QMenu(page_);
  mn_putQty_->setObjectName("mn_putQty");
  connect(Item(mn_putQty_, "mi_qtyprepare", grtxt::kMnQtyPrepare), &QAction::triggered, this,
          &GoodsRegisterPanel::QtyLayout);
  connect(Item(mn_putQty_, "mi_qtysend", grtxt::kMnQtySend), &QAction::triggered, this,
          &GoodsRegisterPanel::PutQty);

  mn_putPrice_ = new QMenu(page_);
  mn_putPrice_->setObjectName("mn_putPrice");
  connect(Item(mn_putPrice_, "mi_priceprepare", grtxt::kMnPricePrepare), &QAction::triggered, this,
          &GoodsRegisterPanel::PreparePrice);
  // It never had an action.
  Item(mn_putPrice_, "mi_pricesend", grtxt::kMnPriceSend);

  mn_goodsbinio_ = new QMenu(page_);
  mn_goodsbinio_->setObjectName("mn_goodsbinio");
  connect(Item(mn_goodsbinio_, "mi_bincreate", grtxt::kMnBinCreate), &QAction::triggered, this,
          &GoodsRegisterPanel::MakeBinFile);
  // Passes its own caller value, which makes SendFile announce a prepared count of 0; the side
  // panel's button uses the same method with kSendFileButton and keeps the count.
  connect(Item(mn_goodsbinio_, "mi_binsend", grtxt::kMnBinSend), &QAction::triggered, this,
          [this] { SendFile(goods::PreparedFileCaller::kSendPreparedMenu); });
}

// PageSend, PageGet, DeleteGoods and the parameter handlers use widgets made here, so the page has
// to have its side panel before they run.
void GoodsRegisterPanel::BuildSidePanel(QWidget* side) {
  if (!side) return;
  // A Qt widget has a single layout, so one already on the panel is reused and the groups are
  // appended to it.
  auto* lay = qobject_cast<QVBoxLayout*>(side->layout());
  if (!lay) lay = new QVBoxLayout(side);
  lay->addWidget(BuildDeleteGroup(side));
  lay->addWidget(BuildPrepareGroup(side));
  lay->addWidget(BuildBaseGroup(side));
  // Takes up the spare height, which keeps the groups together at the top.
  lay->addStretch(1);

  // The page buttons' hidden helpers: the page buttons click them.
  bt_combPut_ = Button("bt_combPut", "", grtxt::kCombPutHint, side);
  bt_combGet_ = Button("bt_combGet", "", grtxt::kCombGetHint, side);
  bt_putqty_ = Button("bt_putqty", "", grtxt::kPutQtyHint, side);
  // A hidden button still reacts to click(), but a disabled one does not. Disabling bt_combPut_ or
  // bt_combGet_ would therefore stop the matching page button as well.
  for (QPushButton* b : {bt_combPut_, bt_combGet_, bt_putqty_}) b->hide();
  connect(bt_combPut_, &QPushButton::clicked, this, &GoodsRegisterPanel::CombPut);
  connect(bt_combGet_, &QPushButton::clicked, this, &GoodsRegisterPanel::CombGet);
  connect(bt_putqty_, &QPushButton::clicked, this, &GoodsRegisterPanel::PutQty);
  bt_putqty_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(bt_putqty_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { mn_putPrice_->popup(bt_putqty_->mapToGlobal(at)); });
}

BlockFrame* GoodsRegisterPanel::BuildDeleteGroup(QWidget* parent) {
  auto* frame =
      new BlockFrame("gre_dltgds", "cb_dltgds", "gr_dltgds", Q(grtxt::kDeleteGroup), parent);
  frame->setToolTip(Q(grtxt::kDeleteGroupHint));
  QWidget* in = frame->inner();
  struct Mode {
    const char* name;
    const char* caption;
    const char* hint;
    int mode;
  };
  // The positions count, not just the contents: entry 0 is the choice at start, and entry 4 is the
  // hidden "none" that DeleteGoods selects after a run. A new mode must not displace either of
  // them.
  const Mode modes[5] = {
      {"rb_dltcode", grtxt::kDelCode, grtxt::kDelCodeHint, goods::GoodsRegisterOps::kByCode},
      {"rb_dltbarcode", grtxt::kDelBarcode, grtxt::kDelBarcodeHint,
       goods::GoodsRegisterOps::kByBarcode},
      {"rb_dltrange", grtxt::kDelRange, grtxt::kDelRangeHint, goods::GoodsRegisterOps::kCodeRange},
      {"rb_dltall", grtxt::kDelAll, grtxt::kDelAllHint, goods::GoodsRegisterOps::kWholeBase},
      {"rb_dltnone", "", nullptr, goods::GoodsRegisterOps::kDeleteNone},
  };
  for (int i = 0; i < 5; ++i) {
    rb_delete_[i] = new QRadioButton(Q(modes[i].caption), in);
    rb_delete_[i]->setObjectName(modes[i].name);
    if (modes[i].hint) rb_delete_[i]->setToolTip(Q(modes[i].hint));
    // Copied into a local so that the lambda holds the value; the modes array is gone by the time
    // the signal fires.
    const int mode = modes[i].mode;
    connect(rb_delete_[i], &QRadioButton::toggled, this, [this, mode](bool on) {
      // Changing the choice fires toggled twice, off for the old button and on for the new one.
      // Reacting to the "on" alone makes the order of the two irrelevant.
      if (on) ops_.DeleteMode = mode;
    });
  }
  // Radio buttons under one parent exclude each other and cannot simply be unticked, so this
  // invisible one is what gets ticked when no mode is to be chosen.
  rb_delete_[4]->hide();
  // Comes after the connections, so that the toggled signal also sets ops_.DeleteMode to kByCode
  // and the operation agrees with what is shown.
  rb_delete_[0]->setChecked(true);
  spe_codeNum_ = Spin("spe_codeNum", 1, 999999, 1, in);
  barcodedlt_ = new QLineEdit(in);
  barcodedlt_->setObjectName("barcodedlt");
  barcodedlt_->setToolTip(Q(grtxt::kBarcodeFieldHint));
  barcodedlt_->setMaxLength(19);
  // The two boxes start at the ends of their own range, 1 and 999999, so an untouched range delete
  // covers every code they can express.
  spe_coderange1_ = Spin("spe_coderange1", 1, 999999, 1, in);
  spe_coderange2_ = Spin("spe_coderange2", 1, 999999, 999999, in);
  cb_dltshortans_ = new QCheckBox(in);
  cb_dltshortans_->setObjectName("cb_dltshortans");
  cb_dltshortans_->setToolTip(Q(grtxt::kShortAnswerHint));
  cb_dltshortans_->setChecked(true);
  auto* run = Button("bt_dltgds", grtxt::kExecute, nullptr, in);
  connect(run, &QPushButton::clicked, this, &GoodsRegisterPanel::DeleteGoods);

  auto* g = new QGridLayout(in);
  g->addWidget(rb_delete_[0], 0, 0);
  g->addWidget(spe_codeNum_, 0, 1, 1, 2);
  g->addWidget(rb_delete_[1], 1, 0);
  g->addWidget(barcodedlt_, 1, 1, 1, 2);
  g->addWidget(rb_delete_[2], 2, 0);
  g->addWidget(spe_coderange1_, 2, 1);
  g->addWidget(spe_coderange2_, 2, 2);
  g->addWidget(rb_delete_[3], 3, 0);
  g->addWidget(cb_dltshortans_, 3, 1);
  g->addWidget(run, 3, 2);
  return frame;
}

BlockFrame* GoodsRegisterPanel::BuildPrepareGroup(QWidget* parent) {
  auto* frame =
      new BlockFrame("gre_wrbase", "cb_wrbase", "gr_wrbase", Q(grtxt::kPrepareGroup), parent);
  frame->setToolTip(Q(grtxt::kPrepareGroupHint));
  QWidget* in = frame->inner();
  auto* make = Button("bt_mkbinfile", grtxt::kMakeBin, grtxt::kMakeBinHint, in);
  auto* send = Button("bt_sndbinfile", grtxt::kSendFile, grtxt::kSendFileHint, in);
  auto* read = Button("bt_getplubin", grtxt::kReadToFile, grtxt::kReadToFileHint, in);
  auto* bin = Button("bt_goodsbinio", grtxt::kBinData, nullptr, in);
  bin->hide();
  connect(make, &QPushButton::clicked, this, &GoodsRegisterPanel::MakeBinFile);
  connect(send, &QPushButton::clicked, this,
          [this] { SendFile(goods::PreparedFileCaller::kSendFileButton); });
  connect(read, &QPushButton::clicked, this, &GoodsRegisterPanel::ReadToFile);
  // Opens the menu at the button's lower left corner: for a button 24 pixels high the local point
  // is (0, 24), mapped to the screen.
  connect(bin, &QPushButton::clicked, this,
          [this, bin] { mn_goodsbinio_->popup(bin->mapToGlobal(QPoint(0, bin->height()))); });
  auto* lay = new QVBoxLayout(in);
  for (QPushButton* b : {make, send, read, bin}) lay->addWidget(b);
  return frame;
}

BlockFrame* GoodsRegisterPanel::BuildBaseGroup(QWidget* parent) {
  auto* frame =
      new BlockFrame("gre_setdbp", "cb_setdbp", "gr_setdbp", Q(grtxt::kBaseGroup), parent);
  frame->setToolTip(Q(grtxt::kBaseGroupHint));
  QWidget* in = frame->inner();
  // Both counts show a placeholder until GetBaseParams has read them from the register.
  lbl_numgds_ = new QLabel(Q(grtxt::kUnknownCount), in);
  lbl_numgds_->setObjectName("lbl_numgds");
  lbl_numgds_->setToolTip(Q(grtxt::kNumGdsHint));
  lbl_maxnumgds_ = new QLabel(Q(grtxt::kUnknownCount), in);
  lbl_maxnumgds_->setObjectName("lbl_maxnumgds");
  lbl_maxnumgds_->setToolTip(Q(grtxt::kMaxNumGdsHint));
  SpinEdit10_ = Spin("SpinEdit10", 0, 999999, 0, in);
  SpinEdit11_ = Spin("SpinEdit11", 0, 999999, 0, in);
  glbldsblrecnt1_ = new QCheckBox(in);
  glbldsblrecnt1_->setObjectName("glbldsblrecnt1");
  glbldsblrecnt1_->setToolTip(Q(grtxt::kRecountHint));
  auto* get = Button("bt_getdbp", grtxt::kGet, nullptr, in);
  auto* set = Button("bt_setdbp", grtxt::kExecute, nullptr, in);
  connect(get, &QPushButton::clicked, this, &GoodsRegisterPanel::GetBaseParams);
  connect(set, &QPushButton::clicked, this, &GoodsRegisterPanel::SetBaseParams);

  auto* g = new QGridLayout(in);
  g->addWidget(new QLabel(Q(grtxt::kParams), in), 0, 0);
  auto* counts = new QHBoxLayout;
  counts->addWidget(new QLabel(Q(grtxt::kGoodsWord), in));
  counts->addWidget(lbl_numgds_);
  counts->addWidget(new QLabel(QStringLiteral("/"), in));
  counts->addWidget(lbl_maxnumgds_);
  counts->addStretch(1);
  g->addLayout(counts, 0, 1, 1, 2);
  g->addWidget(new QLabel(Q(grtxt::kName48), in), 1, 0, 1, 3);
  g->addWidget(new QLabel(Q(grtxt::kNotFromKeyboard), in), 2, 0, 1, 3);
  g->addWidget(SpinEdit10_, 3, 1);
  g->addWidget(SpinEdit11_, 3, 2);
  g->addWidget(new QLabel(Q(grtxt::kRecountBlocked), in), 4, 0, 1, 2);
  g->addWidget(glbldsblrecnt1_, 4, 2);
  g->addWidget(get, 5, 1);
  g->addWidget(set, 5, 2);
  return frame;
}

// Just "continue" is connected here, because resuming an upload needs a completion callback from
// this class; cancelling needs none and goes straight to the bar.
void GoodsRegisterPanel::BuildTransferBar() {
  bar_ = new GoodsTransferBar(
      ops_, {"pn_goodstransfer", "pb_goodstransfer", "bt_transfercancel", "bt_transfercontinue"});
  connect(bar_, &GoodsTransferBar::continueRequested, this, &GoodsRegisterPanel::ContinueTransfer);
}

// ---------------------------------------------------------------- helpers

void GoodsRegisterPanel::AfterWorker(std::function<void()> fn) {
  after_worker_->Post(std::move(fn));
}

// Calls come in pairs around the code that walks the table, so a return between them would leave
// the page without its grid. Showing it again also refreshes the page, since the table may have
// moved on meanwhile. A missing navigator is tolerated.
void GoodsRegisterPanel::HideGrid(bool hide) {
  if (auto* nav = page_->findChild<QWidget*>("DBNavigator2")) nav->setVisible(!hide);
  page_->grid()->setVisible(!hide);
  if (!hide) page_->Refresh();
}

// PageSend passes this count on to tell the layouts apart. After QtyLayout, which leaves five
// columns visible, it returns 5.
int GoodsRegisterPanel::VisibleColumns() const {
  int n = 0;
  for (int c = 0; c < GoodsModel::kColumnCount; ++c) n += !page_->grid()->isColumnHidden(c);
  return n;
}

// Translates between the operation's data, whose range ends are cp1251, and the dialog's Qt
// strings. On false the data has been told of the cancellation and the caller must not start
// anything; on true it holds the confirmed range.
bool GoodsRegisterPanel::AskRange(goods::RangeDialogData& data) {
  goods::RangeDialogData::Look look = data.Show();
  (void)look;  // the dialog derives its look from the mode itself
  RangeRequest request{QString::fromStdString(base::Cp1251ToUtf8(data.RangeFirst)),
                       QString::fromStdString(base::Cp1251ToUtf8(data.RangeLast)),
                       QString::fromStdString(data.RangeMode)};
  RangeAnswer a = dialogs().Range(page_, request);
  if (!a.confirmed) {
    data.Cancel();
    return false;
  }
  // The options arrive as bits of one number: with flags 5 the first and third are on and the
  // second is off.
  data.Execute(ToCp(a.first), ToCp(a.last), a.flags & 1, a.flags & 2, a.flags & 4);
  return true;
}

// Create() runs before PreparedCount is read for the question. An empty answer means the user
// backed out: the data is closed with Exit() and the caller stops.
bool GoodsRegisterPanel::AskWrite(goods::WriteDialogData& dialog) {
  dialog.Create();
  std::optional<WriteGoodsAnswer> a = dialogs().WriteGoods(page_, dialog.PreparedCount);
  if (!a) {
    dialog.Exit();
    return false;
  }
  // The sense is turned round here: the answer says whether to add and update, while Execute
  // expects the opposite as its first argument.
  dialog.Execute(!a->add_update, a->offset);
  return true;
}

// The result is captured by value for the queued call, because the reference is good just for the
// duration of the callback.
void GoodsRegisterPanel::StartWrite(const goods::WriteDialogData& dialog) {
  bar_->UploadStarted(
      ops_.StartWrite(dialog, [this](const goods::GoodsRegisterOps::UploadResult& r) {
        AfterWorker([this, r] { UploadEnded(r); });
      }));
}

// Every outcome is treated alike: the result is not looked at, and the bar is ended before the
// signal so that listeners find it finished.
void GoodsRegisterPanel::UploadEnded(const goods::GoodsRegisterOps::UploadResult& r) {
  (void)r;
  bar_->Ended();
  emit transferEnded();
}

// ---------------------------------------------------------------- writing

void GoodsRegisterPanel::PageSend() {
  page_->grid()->PostEdit();
  switch (ops_.PageSend(page_->database().table().IsOpen(), VisibleColumns())) {
    case goods::GoodsRegisterOps::SendAction::kQuantitySend:
      PutQty();
      break;
    case goods::GoodsRegisterOps::SendAction::kGoodsPut:
      bt_combPut_->click();
      break;
    case goods::GoodsRegisterOps::SendAction::kNone:
      break;
  }
}

// Builds the data from the table, then asks, then sends. The open check comes before the grid is
// hidden, so a failure leaves the page as it was. Backing out of the question discards just the
// start; the data has already been built by then.
void GoodsRegisterPanel::CombPut() {
  base::Feedback& fb = ops_.feedback();
  fb.ClrStsAll();
  if (!page_->database().CheckOpen()) return;
  goods::WriteDialogData dialog;
  HideGrid(true);
  ops_.BuildFromTable(page_->database(), dialog);
  HideGrid(false);
  bar_->UpdateBar();
  if (!AskWrite(dialog)) return;
  StartWrite(dialog);
}

// Builds the same data as CombPut but ends there, so no open port is needed. It posts the edit
// itself because its button and menu item reach it directly, whereas CombPut relies on PageSend
// having done so.
void GoodsRegisterPanel::MakeBinFile() {
  base::Feedback& fb = ops_.feedback();
  fb.ClrStsAll();
  if (!page_->database().table().IsOpen()) {
    fb.DlgVM(base::Feedback::kError, goods::OpsTextOf(goods::OpsText::kDbNotConnected));
    fb.putSts(1, goods::OpsTextOf(goods::OpsText::kDbNotConnected));
    return;
  }
  page_->grid()->PostEdit();
  goods::WriteDialogData dialog;
  HideGrid(true);
  ops_.BuildFromTable(page_->database(), dialog);
  HideGrid(false);
  bar_->UpdateBar();
}

// Sends a file made earlier instead of the table, so the port is checked but the table need not be
// open. The user may back out at the file choice or at the write question.
void GoodsRegisterPanel::SendFile(goods::PreparedFileCaller caller) {
  base::Feedback& fb = ops_.feedback();
  fb.ClrStsAll();
  if (!ops_.CheckPortOpen()) return;
  const QString dir = QString::fromStdString(ops_.work_dir());
  auto chosen = dialogs().OpenFileName(page_, Q(grtxt::kChooseFile), dir, Q(grtxt::kBinProposed),
                                       Q(grtxt::kBinFilter));
  if (!chosen) return;
  const std::string path = base::JoinPath(ops_.work_dir(), chosen->toStdString());
  // Two encodings of one path: CurrentFile takes cp1251, while PrepareFileSend below gets the
  // UTF-8 form.
  ops_.CurrentFile = base::Utf8ToCp1251(path);
  goods::WriteDialogData dialog;
  const bool any = ops_.PrepareFileSend(path, caller, dialog);
  bar_->UpdateBar();
  if (!any) return;
  // Has to stand between PrepareFileSend, which is given the dialog data to fill, and AskWrite,
  // which passes the count on to the question.
  if (caller == goods::PreparedFileCaller::kSendPreparedMenu) dialog.PreparedCount = 0;
  if (!AskWrite(dialog)) return;
  StartWrite(dialog);
}

// ---------------------------------------------------------------- reading

void GoodsRegisterPanel::PageGet() {
  base::Feedback& fb = ops_.feedback();
  fb.ClrStsAll();
  if (!ops_.CheckPortOpen()) return;
  page_->grid()->PostEdit();
  // The read goes into the whole table, so the filter goes off first.
  if (auto* sw = page_->findChild<QCheckBox*>("cbfltronoff")) sw->setChecked(false);
  // Said directly to the table as well, so the filter goes off even if the page has no switch or
  // the switch was already unticked.
  page_->database().table().SetFilterOff();
  page_->Refresh();
  bt_combGet_->click();
}

void GoodsRegisterPanel::CombGet() {
  goods::RangeDialogData range;
  range.RangeFirst = "1";
  range.RangeLast = "999999";
  range.RangeMode = "gds";
  if (!AskRange(range)) return;
  bar_->ReadStarted(ops_.StartReadToTable(range.RangeFirst, range.RangeLast, [this](int result) {
    AfterWorker([this, result] {
      bar_->Ended();
      // The table is touched after a complete read alone; a failed or cancelled one leaves the
      // goods as they were. The bar and the signal are handled in both cases.
      if (result == link::kOk) {
        // The open editor is dropped, not posted, because its row may no longer exist after the
        // import. TableReplaced then makes the page show the new contents.
        page_->grid()->CancelEdit();
        ops_.ImportRangeRead(page_->database());
        page_->TableReplaced();
      }
      emit transferEnded();
    });
  }));
}

// Reads the same range as CombGet but stores it in a file, so the goods table is neither opened
// nor changed. Both questions are asked before anything is started.
void GoodsRegisterPanel::ReadToFile() {
  base::Feedback& fb = ops_.feedback();
  goods::RangeDialogData range;
  range.RangeFirst = "1";
  range.RangeLast = "999999";
  range.RangeMode = "gds";
  fb.ClrStsAll();
  if (!AskRange(range)) return;
  const QString dir = QString::fromStdString(ops_.work_dir());
  auto chosen = dialogs().SaveFileName(page_, Q(grtxt::kChooseFile), dir, Q(grtxt::kPluProposed),
                                       Q(grtxt::kPluFilter));
  if (!chosen) {
    range.DialogConfirmed = false;
    return;
  }
  // The name is put into its final form first and joined to the working directory afterwards; the
  // cp1251 result serves both CurrentFile and the read, so the two cannot differ.
  std::string name = goods::GoodsRegisterOps::ReadFileName(chosen->toStdString());
  name = base::JoinPath(ops_.work_dir(), name);
  const std::string file = base::Utf8ToCp1251(name);
  ops_.CurrentFile = file;
  // The result code is ignored because there is no table to update, so success and failure end the
  // same way.
  bar_->ReadStarted(ops_.StartReadToFile(range.RangeFirst, range.RangeLast, file, [this](int) {
    AfterWorker([this] {
      bar_->Ended();
      emit transferEnded();
    });
  }));
}

// ---------------------------------------------------------------- quantities

void GoodsRegisterPanel::ChangeQtyButton() {
  if (!ops_.QtyLayoutAllowed()) return;
  QtyLayout();
}

// Opens the table if necessary and posts the current edit before the columns change, since the
// edited column may be among those hidden.
void GoodsRegisterPanel::QtyLayout() {
  ops_.feedback().ClrStsAll();
  if (!page_->database().table().IsOpen()) page_->Connect();
  GoodsGrid* grid = page_->grid();
  grid->PostEdit();
  for (int c = 0; c < GoodsModel::kColumnCount; ++c) {
    // Sets both states, so a kept column that was hidden before comes back. The five that remain
    // are also what makes PageSend's column count point to a quantity send.
    const bool keep = c == GoodsModel::kOrdnum || c == GoodsModel::kX || c == GoodsModel::kCode ||
                      c == GoodsModel::kName || c == GoodsModel::kChQty;
    grid->setColumnHidden(c, !keep);
  }
}

// Starts without asking anything. The grid stays hidden just while StartQtySend takes the table;
// it is back before the bar shows the upload.
void GoodsRegisterPanel::PutQty() {
  // No packet goes out over a closed port.
  if (!ops_.CheckPortOpen()) return;
  page_->grid()->PostEdit();
  HideGrid(true);
  goods::GoodsRegisterOps::Start s =
      ops_.StartQtySend(page_->database(), [this](const goods::GoodsRegisterOps::UploadResult& r) {
        AfterWorker([this, r] { UploadEnded(r); });
      });
  HideGrid(false);
  bar_->UploadStarted(s);
}

void GoodsRegisterPanel::PreparePrice() {
  base::Feedback& fb = ops_.feedback();
  fb.ClrStsAll();
  if (!page_->database().table().IsOpen()) {
    fb.DlgVM(base::Feedback::kError, goods::OpsTextOf(goods::OpsText::kDbNotConnected));
    fb.putSts(1, goods::OpsTextOf(goods::OpsText::kDbNotConnected));
  }
}

// ---------------------------------------------------------------- a running upload

void GoodsRegisterPanel::CancelTransfer() {
  bar_->Cancel();
}

// A resumed upload gets a fresh callback with the same ending as the first one, and the bar treats
// it as newly started.
void GoodsRegisterPanel::ContinueTransfer() {
  bar_->UploadStarted(ops_.Continue([this](const goods::GoodsRegisterOps::UploadResult& r) {
    AfterWorker([this, r] { UploadEnded(r); });
  }));
}

// ---------------------------------------------------------------- deleting

void GoodsRegisterPanel::DeleteGoods() {
  goods::GoodsRegisterOps::DeleteInput in;
  in.code = std::to_string(spe_codeNum_->value());
  in.barcode = ToCp(barcodedlt_->text());
  in.first = spe_coderange1_->value();
  in.last = spe_coderange2_->value();
  in.short_answer = cb_dltshortans_->isChecked();
  goods::GoodsRegisterOps::Start s =
      ops_.Delete(in, [this](const goods::GoodsRegisterOps::DeleteResult&) {
        AfterWorker([this] {
          bar_->Ended();
          emit transferEnded();
        });
      });
  // The next delete needs its mode chosen again.
  rb_delete_[4]->setChecked(true);
  bar_->ReadStarted(s);
}

// ---------------------------------------------------------------- base parameters

void GoodsRegisterPanel::GetBaseParams() {
  ops_.feedback().ClrStsAll();
  goods::GoodsRegisterOps::BaseParams p;
  // The counts are strings, so an empty one shows that it was not read. The switch and the codes
  // have no such mark: false or 0 could be a default, so after a failure those widgets are left
  // alone.
  if (ops_.GetBaseParams(p) != link::kOk) {
    // What was read before the failure is shown; the rest stays.
    if (!p.goods_count.empty()) lbl_numgds_->setText(QString::fromStdString(p.goods_count));
    if (!p.goods_capacity.empty())
      lbl_maxnumgds_->setText(QString::fromStdString(p.goods_capacity));
    return;
  }
  lbl_numgds_->setText(QString::fromStdString(p.goods_count));
  lbl_maxnumgds_->setText(QString::fromStdString(p.goods_capacity));
  glbldsblrecnt1_->setChecked(p.recount_disabled);
  // The spin boxes hold 0 to 999999 and cut anything beyond to the nearest end.
  SpinEdit10_->setValue(static_cast<int>(p.first_code));
  SpinEdit11_->setValue(static_cast<int>(p.last_code));
}

// Sends the switch and the two codes together, so changing one of them also sends the others as
// they stand in the widgets. The counts are not filled in, and their labels keep what was last
// read.
void GoodsRegisterPanel::SetBaseParams() {
  ops_.feedback().ClrStsAll();
  goods::GoodsRegisterOps::BaseParams p;
  p.recount_disabled = glbldsblrecnt1_->isChecked();
  p.first_code = SpinEdit10_->value();
  p.last_code = SpinEdit11_->value();
  ops_.SetBaseParams(p);
}

}  // namespace k720::app
