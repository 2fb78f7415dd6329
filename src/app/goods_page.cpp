/*
 * Builds the goods screen, with its grid, navigator, filter panel and pop-up menus, and ties their
 * signals to the operations of db_. A typical command ends the open edit with PostEdit or
 * CancelEdit, asks in a dialog where it needs a value, lets db_ change the table, and then calls
 * Refresh and often GoFirst. Connecting, disconnecting and the PLU and database imports end in
 * AfterOpenOrClose instead, which also puts the filter panel away and emits tableOpenChanged.
 * pending_insert_id_ names the record NavInsert added until it is posted, left or cancelled, and
 * UpdateNavigator derives the navigator's buttons from it, the grid and the table.
 */
#include "app/goods_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "app/flow_layout.h"
#include "app/goods_dialogs.h"
#include "app/goods_grid.h"
#include "app/goods_model.h"
#include "app/goods_page_texts.h"
#include "app/qt_text.h"
#include "base/cp1251.h"
#include "base/file_util.h"
#include "goods/goods_bin_readers.h"
#include "goods/goods_csv.h"
#include "goods/goods_texts.h"

namespace k720::app {
namespace {

// Widgets take QString, feedback_ takes CP1251, and db_ and the file paths take UTF-8; these short
// helpers keep the crossings between them visible in the calls below.
QString U(const char* utf8) {
  return Q(utf8);
}
std::string Cp(const char* utf8) {
  return CpOf(utf8);
}
std::string Utf8(const QString& s) {
  return s.toStdString();
}

// The values index both kNavButtons and nav_, so the enum and the array must keep the same order.
enum Nav { kFirst, kPrior, kNext, kLast, kInsert, kDelete, kEdit, kPost, kCancel };

struct NavButton {
  const char* name;
  const char* glyph;
  const char* hint;
};
constexpr NavButton kNavButtons[9] = {
    {"nbFirst", "|◀", gtxt::kNavFirst},  {"nbPrior", "◀", gtxt::kNavPrior},
    {"nbNext", "▶", gtxt::kNavNext},     {"nbLast", "▶|", gtxt::kNavLast},
    {"nbInsert", "+", gtxt::kNavInsert}, {"nbDelete", "−", gtxt::kNavDelete},
    {"nbEdit", "▲", gtxt::kNavEdit},     {"nbPost", "✓", gtxt::kNavPost},
    {"nbCancel", "✕", gtxt::kNavCancel},
};

QPushButton* Button(const char* name, const char* caption, const char* hint, QWidget* parent) {
  auto* b = new QPushButton(U(caption), parent);
  b->setObjectName(name);
  if (hint) b->setToolTip(U(hint));
  return b;
}

// An editable list that shows its text hint until something is picked.
QComboBox* HintList(const char* name, const char* hint, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(true);
  // Otherwise Enter would add the typed text as a new item, and the item indexes would no longer
  // match the gtxt arrays that the activated handlers look up.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->lineEdit()->setPlaceholderText(U(hint));
  c->setMinimumWidth(150);
  return c;
}

// The hint shows only while the edit is empty, so the pick and the text both have to go.
void ResetList(QComboBox* c) {
  c->setCurrentIndex(-1);
  c->clearEditText();
}

}  // namespace

GoodsPage::GoodsPage(base::Feedback& feedback, QWidget* parent)
    : QWidget(parent), feedback_(feedback), db_(feedback) {
  setObjectName("GoodsPage");

  top_bar_ = new QWidget(this);
  top_bar_->setObjectName("Panel27");
  auto* top_lay = new QHBoxLayout(top_bar_);
  top_lay->setContentsMargins(0, 0, 0, 0);

  pan_filter_ = new QWidget(this);
  pan_filter_->setObjectName("pan_filter");
  pan_filter_->setToolTip(U(gtxt::kFilterPanelHint));
  BuildFilterPanel(pan_filter_);
  pan_filter_->hide();

  model_ = new GoodsModel(db_.table(), this);
  grid_ = new GoodsGrid(this);
  grid_->setGoodsModel(model_);

  side_panel_ = new QWidget(this);
  side_panel_->setObjectName("Panel15");
  auto* side_lay = new QVBoxLayout(side_panel_);
  side_lay->setContentsMargins(0, 0, 0, 0);

  auto* bottom = new QWidget(this);
  bottom->setObjectName("Panel14");
  BuildBottomBar(bottom);

  auto* middle = new QHBoxLayout;
  auto* grid_column = new QVBoxLayout;
  grid_column->addWidget(pan_filter_);
  grid_column->addWidget(grid_, 1);
  middle->addLayout(grid_column, 1);
  middle->addWidget(side_panel_);

  auto* lay = new QVBoxLayout(this);
  lay->addWidget(top_bar_);
  lay->addLayout(middle, 1);
  lay->addWidget(bottom);

  BuildColumnMenus();
  BuildSaveLoadMenus();

  connect(grid_, &GoodsGrid::titleClicked, this, &GoodsPage::OnTitleClicked);
  connect(grid_, &GoodsGrid::columnMenuRequested, this, &GoodsPage::OnColumnMenu);
  connect(grid_, &GoodsGrid::editingChanged, this, [this] { UpdateNavigator(); });
  // The selection model exists only once setGoodsModel has run, so this connection must come after
  // it. Giving the grid another model later would bring a new selection model without this
  // connection.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { OnCurrentRowChanged(); });
  // The grid keeps its current record across a reset.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { UpdateNavigator(); });
  connect(grid_, &GoodsGrid::insertRequested, this, &GoodsPage::NavInsert);
  connect(model_, &GoodsModel::postFailed, this, [this](const QString& message) {
    feedback_.ShowerrWind(base::Utf8ToCp1251(Utf8(message)));
  });
  // A read that found the table damaged (while painting too) closes it: the
  // page says so and offers nothing that would write a file from it.
  connect(
      model_, &QAbstractItemModel::modelReset, this,
      [this] {
        // Runs queued, after the reset has finished: AfterOpenOrClose refreshes the model and
        // could otherwise begin one reset inside another.
        if (db_.CloseIfUnreadable()) AfterOpenOrClose();
      },
      Qt::QueuedConnection);

  // Closed at start: an empty grid, "Фільтр" disabled.
  bt_filter_->setEnabled(false);
  UpdateNavigator();
}

// Left to themselves, these two children would be deleted by ~QWidget, which runs after the member
// db_ is already destroyed.
GoodsPage::~GoodsPage() {
  // The grid and its model go before the table they read.
  delete grid_;
  grid_ = nullptr;
  delete model_;
  model_ = nullptr;
}

void GoodsPage::setWorkDir(const std::string& dir) {
  db_.set_work_dir(dir);
}
void GoodsPage::setTemplateDir(const std::string& dir) {
  db_.set_template_dir(dir);
}
void GoodsPage::setErrorText(goods::GoodsDatabase::ErrorTextFn fn) {
  db_.set_error_text(std::move(fn));
}
void GoodsPage::setDialogs(GoodsDialogs* dialogs) {
  dialogs_ = dialogs;
}

// A set given through setDialogs is used but not owned, so it must outlive its use here. Without
// one, the page makes its own at the first call; setDialogs(nullptr) leads back to that one.
GoodsDialogs& GoodsPage::dialogs() {
  if (dialogs_) return *dialogs_;
  if (!own_dialogs_) own_dialogs_ = std::make_unique<GoodsDialogs>();
  return *own_dialogs_;
}

std::string GoodsPage::WorkDirUtf8() const {
  return db_.work_dir();
}

// ---------------------------------------------------------------- building

void GoodsPage::BuildBottomBar(QWidget* bar) {
  navigator_ = new QWidget(bar);
  navigator_->setObjectName("DBNavigator2");
  auto* nav_lay = new QHBoxLayout(navigator_);
  nav_lay->setContentsMargins(0, 0, 0, 0);
  nav_lay->setSpacing(0);
  for (int i = 0; i < 9; ++i) {
    auto* b = new QToolButton(navigator_);
    b->setObjectName(kNavButtons[i].name);
    b->setText(U(kNavButtons[i].glyph));
    b->setToolTip(U(kNavButtons[i].hint));
    b->setMinimumWidth(26);
    nav_lay->addWidget(b);
    nav_[i] = b;
  }
  // The targets need no range check, because NavMove clamps them. With no current cell row() is
  // -1, so Next asks for row 0 and Prior for -2, which also ends at 0.
  connect(nav_[kFirst], &QToolButton::clicked, this, [this] { NavMove(0); });
  connect(nav_[kPrior], &QToolButton::clicked, this,
          [this] { NavMove(grid_->currentIndex().row() - 1); });
  connect(nav_[kNext], &QToolButton::clicked, this,
          [this] { NavMove(grid_->currentIndex().row() + 1); });
  connect(nav_[kLast], &QToolButton::clicked, this, [this] { NavMove(model_->rowCount() - 1); });
  connect(nav_[kInsert], &QToolButton::clicked, this, &GoodsPage::NavInsert);
  connect(nav_[kDelete], &QToolButton::clicked, this, &GoodsPage::NavDelete);
  connect(nav_[kEdit], &QToolButton::clicked, this, &GoodsPage::NavEdit);
  connect(nav_[kPost], &QToolButton::clicked, this, &GoodsPage::NavPost);
  connect(nav_[kCancel], &QToolButton::clicked, this, &GoodsPage::NavCancel);

  bt_filter_ = Button("bt_filter", gtxt::kFilter, nullptr, bar);
  auto* bt_dataon = Button("bt_dataon", gtxt::kDataOn, gtxt::kDataOnHint, bar);
  auto* bt_dataoff = Button("bt_DataOff", gtxt::kDataOff, gtxt::kDataOffHint, bar);
  auto* bt_svas = Button("bt_DBsvas", gtxt::kSaveAs, gtxt::kSaveAsHint, bar);
  auto* bt_load = Button("bt_loadtodbfrom", gtxt::kLoadFrom, nullptr, bar);
  // The register's quantity change arrives with the register operations.
  auto* bt_chqty = Button("bt_chQty", gtxt::kChQty, gtxt::kChQtyHint, bar);
  bt_chqty->setEnabled(false);
  auto* clr = Button("ClrDB", gtxt::kClrDb, gtxt::kClrDbHint, bar);
  auto* cb_baseetc = new QCheckBox(U(gtxt::kBaseEtc), bar);
  cb_baseetc->setObjectName("cb_baseetc");
  cb_baseetc->setToolTip(U(gtxt::kBaseEtcHint));
  // Checked before toggled is connected, so the handler does not run; the side panel is visible
  // from the start anyway.
  cb_baseetc->setChecked(true);

  connect(bt_filter_, &QPushButton::clicked, this, &GoodsPage::OnFilterButton);
  connect(bt_dataon, &QPushButton::clicked, this, &GoodsPage::Connect);
  connect(bt_dataoff, &QPushButton::clicked, this, &GoodsPage::Disconnect);
  connect(bt_svas, &QPushButton::clicked, this, &GoodsPage::OnSaveAs);
  connect(bt_load, &QPushButton::clicked, this, &GoodsPage::OnLoadFrom);
  connect(clr, &QPushButton::clicked, this, &GoodsPage::OnClear);
  connect(cb_baseetc, &QCheckBox::toggled, this, [this](bool on) { side_panel_->setVisible(on); });

  // One row where the window is wide enough, more where it is not.
  auto* lay = new FlowLayout(bar);
  lay->addWidget(navigator_);
  for (QWidget* w : {static_cast<QWidget*>(bt_filter_), static_cast<QWidget*>(bt_dataon),
                     static_cast<QWidget*>(bt_dataoff), static_cast<QWidget*>(bt_svas),
                     static_cast<QWidget*>(bt_load), static_cast<QWidget*>(bt_chqty),
                     static_cast<QWidget*>(clr), static_cast<QWidget*>(cb_baseetc)}) {
    lay->addWidget(w);
  }
}

void GoodsPage::BuildFilterPanel(QWidget* panel) {
  auto* label = new QLabel(U(gtxt::kFilterLabel), panel);
  label->setObjectName("lb_filter");
  cbfltronoff_ = new QCheckBox(panel);
  cbfltronoff_->setObjectName("cbfltronoff");
  cbfltronoff_->setToolTip(U(gtxt::kFilterSwitchHint));
  filterstr_ = new QLineEdit(panel);
  filterstr_->setObjectName("filterstr");
  filterstr_->setMinimumWidth(260);
  field_list_ = HintList("cboxFieldList", gtxt::kFieldListHint, panel);
  field_list_->setToolTip(U(gtxt::kFieldListToolTip));
  for (const auto& item : gtxt::kFieldList) field_list_->addItem(U(item.item));
  func_list_ = HintList("cboxFunclist", gtxt::kFuncListHint, panel);
  for (const char* op : gtxt::kFuncList) func_list_->addItem(U(op));
  // The first item added to an empty list becomes its current one, which would hide the hint.
  ResetList(field_list_);
  ResetList(func_list_);
  auto* bt_clear = Button("bt_clrfilter", gtxt::kClearField, gtxt::kClearFieldHint, panel);
  auto* bt_exit = Button("bt_exitfilter", gtxt::kExit, nullptr, panel);

  // activated comes only from the user's pick and not from setCurrentIndex, so ResetList inside
  // the handler does not call it again. The index finds the text to append, which may differ from
  // the one the list shows.
  connect(field_list_, &QComboBox::activated, this, [this](int i) {
    if (i >= 0 && i < static_cast<int>(std::size(gtxt::kFieldList)))
      AppendToFilter(" " + U(gtxt::kFieldList[i].appended));
    ResetList(field_list_);
  });
  connect(func_list_, &QComboBox::activated, this, [this](int i) {
    if (i >= 0 && i < static_cast<int>(std::size(gtxt::kFuncList)))
      AppendToFilter(" " + U(gtxt::kFuncList[i]) + " ");
    ResetList(func_list_);
  });
  // A text typed into a list's own edit and confirmed goes in as it is; one
  // that names an item is that item's pick (activated).
  for (QComboBox* list : {field_list_, func_list_}) {
    connect(list->lineEdit(), &QLineEdit::returnPressed, this, [this, list] {
      const QString typed = list->currentText();
      // An exact item name goes in once, whichever signal comes first: after activated the edit is
      // already empty, and before it findText still finds the name.
      if (typed.isEmpty() || list->findText(typed) >= 0) return;
      AppendToFilter(" " + typed + " ");
      ResetList(list);
    });
  }
  connect(bt_clear, &QPushButton::clicked, filterstr_, &QLineEdit::clear);
  connect(bt_exit, &QPushButton::clicked, this, [this] {
    // Only puts the panel away: the switch is not touched, so a filter that is on stays on.
    pan_filter_->hide();
    bt_filter_->setEnabled(true);
  });
  connect(filterstr_, &QLineEdit::textChanged, this, &GoodsPage::OnFilterTextChanged);
  connect(cbfltronoff_, &QCheckBox::toggled, this, &GoodsPage::OnFilterSwitch);

  auto* lay = new QHBoxLayout(panel);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(label);
  lay->addWidget(cbfltronoff_);
  lay->addWidget(filterstr_, 1);
  lay->addWidget(field_list_);
  lay->addWidget(func_list_);
  lay->addWidget(bt_clear);
  lay->addWidget(bt_exit);
}

QMenu* GoodsPage::NewMenu(const char* name) {
  auto* m = new QMenu(this);
  m->setObjectName(name);
  // A QMenu keeps the tool tips of its actions to itself unless told to show them, and AddItem
  // sets hints on many of them.
  m->setToolTipsVisible(true);
  return m;
}

QAction* GoodsPage::AddItem(QMenu* menu, const char* name, const char* caption, const char* hint) {
  QAction* a = menu->addAction(U(caption));
  a->setObjectName(name);
  if (hint) {
    a->setToolTip(U(hint));
    a->setStatusTip(U(hint));
  }
  return a;
}

void GoodsPage::BuildColumnMenus() {
  mn_code_ = NewMenu("mn_Code");
  connect(AddItem(mn_code_, "mi_setfilter", gtxt::kMnSetFilter), &QAction::triggered, this,
          &GoodsPage::OnSetFilterDialog);
  connect(AddItem(mn_code_, "mi_multiselect", gtxt::kMnMultiSelect, gtxt::kMnMultiSelectHint),
          &QAction::triggered, this, [this] { grid_->setMultiSelect(!grid_->multiSelect()); });
  connect(AddItem(mn_code_, "mi_dynfilter", gtxt::kMnDynFilter, gtxt::kMnDynFilterHint),
          &QAction::triggered, this, &GoodsPage::OnDynamicSelectionFilter);
  connect(AddItem(mn_code_, "mi_filteroff", gtxt::kMnFilterOff), &QAction::triggered, this, [this] {
    db_.FilterOff();
    Refresh();
    GoFirst();
  });
  connect(AddItem(mn_code_, "mi_delrecords", gtxt::kMnDelete, gtxt::kMnDeleteHint),
          &QAction::triggered, this, [this] {
            db_.DeleteActiveRecords();
            Refresh();
            GoFirst();
          });

  mn_x_ = NewMenu("mn_x");
  connect(AddItem(mn_x_, "mi_selectall", gtxt::kMnSelectAll), &QAction::triggered, this, [this] {
    db_.SelectAllActive();
    Refresh();
  });
  connect(AddItem(mn_x_, "mi_unselectall", gtxt::kMnUnselectAll), &QAction::triggered, this,
          [this] {
            db_.UnselectAllActive();
            Refresh();
            GoFirst();
          });
  connect(AddItem(mn_x_, "mi_invert", gtxt::kMnInvert, gtxt::kMnInvertHint), &QAction::triggered,
          this, [this] {
            db_.InvertSelection();
            Refresh();
            GoFirst();
          });

  // One row for each column whose menu holds a single command. The first member points at the
  // page's own menu pointer, which the loop below fills in.
  struct ValueMenu {
    QMenu** menu;
    const char* menu_name;
    const char* item_name;
    const char* caption;
    const char* hint;
    goods::GoodsField field;
  };
  const ValueMenu value_menus[] = {
      {&mn_price_, "mn_price", "mi_price", gtxt::kMnPrice, gtxt::kMnValueHint,
       goods::GoodsField::Price},
      {&mn_qty_, "mn_Qty", "mi_qty", gtxt::kMnQty, gtxt::kMnValueHint, goods::GoodsField::Qty},
      {&mn_tax_, "mn_TAX", "mi_tax", gtxt::kMnTax, gtxt::kMnValueHint, goods::GoodsField::Tax},
      {&mn_dep_, "mn_Dep", "mi_dep", gtxt::kMnDep, gtxt::kMnValueHint, goods::GoodsField::Dep},
      {&mn_chqty_, "mn_CHQTY", "mi_chqty", gtxt::kMnChQty, nullptr, goods::GoodsField::ChQty},
  };
  for (const ValueMenu& v : value_menus) {
    *v.menu = NewMenu(v.menu_name);
    // Copied out of the table so that the lambda holds the value itself: value_menus is gone by
    // the time the item is triggered.
    const goods::GoodsField field = v.field;
    connect(AddItem(*v.menu, v.item_name, v.caption, v.hint), &QAction::triggered, this,
            [this, field] { OnColumnCommand(field); });
  }
}

void GoodsPage::BuildSaveLoadMenus() {
  mn_save_ = NewMenu("mn_SvDataAs");
  connect(AddItem(mn_save_, "mi_svbinary", gtxt::kSvBinary), &QAction::triggered, this,
          &GoodsPage::OnSaveBinary);
  connect(AddItem(mn_save_, "mi_svcsv", gtxt::kSvCsv), &QAction::triggered, this,
          &GoodsPage::OnExportCsv);
  // The other formats arrive with their writers; until then their items are disabled.
  AddItem(mn_save_, "mi_svxml", gtxt::kSvXml)->setEnabled(false);
  AddItem(mn_save_, "mi_svhtml", gtxt::kSvHtml, gtxt::kSvHtmlHint)->setEnabled(false);
  AddItem(mn_save_, "mi_svexcel", gtxt::kSvExcel, gtxt::kSvExcelHint)->setEnabled(false);
  AddItem(mn_save_, "mi_svclipboard", gtxt::kSvClipboard, gtxt::kSvClipboardHint)
      ->setEnabled(false);
  AddItem(mn_save_, "mi_svexcelc", gtxt::kSvExcelC, gtxt::kSvExcelCHint)->setEnabled(false);

  mn_load_ = NewMenu("mn_LoadDataFrom");
  connect(AddItem(mn_load_, "mi_ldplu", gtxt::kLdPlu, gtxt::kLdPluHint), &QAction::triggered, this,
          &GoodsPage::OnImportPlu);
  connect(AddItem(mn_load_, "mi_lddb", gtxt::kLdDb, gtxt::kLdDbHint), &QAction::triggered, this,
          &GoodsPage::OnImportDb);
  connect(AddItem(mn_load_, "mi_ldcsv", gtxt::kLdCsv), &QAction::triggered, this,
          &GoodsPage::OnImportCsv);
  AddItem(mn_load_, "mi_ldxml", gtxt::kLdXml, gtxt::kLdXmlHint)->setEnabled(false);
  AddItem(mn_load_, "mi_ldsheet", gtxt::kLdSheet, gtxt::kLdSheetHint)->setEnabled(false);
  // This item never had an action.
  AddItem(mn_load_, "mi_ldexcel", gtxt::kLdExcel, gtxt::kLdExcelHint);
}

// ---------------------------------------------------------------- state

void GoodsPage::Refresh() {
  // The model goes first, because its count and reads are what may find the table damaged. If the
  // table is then closed, AfterOpenOrClose calls this method again for the closed table, and the
  // outer call has nothing left to do.
  model_->Refresh();
  if (db_.CloseIfUnreadable()) {
    AfterOpenOrClose();
    return;
  }
  UpdateNavigator();
}

void GoodsPage::ShowTable() {
  // Every column but ChQty; the register's quantity change shows that one.
  for (int c = 0; c < GoodsModel::kColumnCount; ++c)
    grid_->setColumnHidden(c, c == GoodsModel::kChQty);
  navigator_->show();
  grid_->show();
}

void GoodsPage::AfterOpenOrClose() {
  // An id from the table before means nothing in the one now open, so it is dropped before
  // UpdateNavigator looks at it.
  pending_insert_id_ = 0;
  const bool open = db_.table().IsOpen();
  if (open) ShowTable();
  Refresh();
  GoFirst();
  // The panel goes away after opening as well as after closing; the button that brings it back
  // works only over an open table.
  pan_filter_->hide();
  bt_filter_->setEnabled(open);
  emit tableOpenChanged(open);
}

void GoodsPage::GoFirst() {
  // NavMove returns at once on an empty model without touching the buttons, so they are brought up
  // to date here. The callers run Refresh first, since the row count comes from the model.
  if (model_->rowCount() == 0) {
    UpdateNavigator();
    return;
  }
  NavMove(0);
  grid_->scrollToTop();
}

void GoodsPage::UpdateNavigator() {
  const bool open = db_.table().IsOpen();
  const int n = model_->rowCount();
  // Without a current cell the row counts as -1: over five rows First, Next and Last are enabled,
  // while Prior, Delete and Edit are not. Over an empty table Next is off too, because -1 is not
  // below -1.
  const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
  const bool editing = grid_->isEditing();
  nav_[kFirst]->setEnabled(open && n > 0 && row != 0);
  nav_[kPrior]->setEnabled(open && n > 0 && row > 0);
  nav_[kNext]->setEnabled(open && row < n - 1);
  nav_[kLast]->setEnabled(open && n > 0 && row != n - 1);
  nav_[kInsert]->setEnabled(open);
  nav_[kDelete]->setEnabled(open && row >= 0 && row < n);
  nav_[kEdit]->setEnabled(open && row >= 0 && row < n && !editing);
  // An inserted record can be posted or cancelled even after its editor has closed, so the pending
  // id counts as much as an open editor.
  nav_[kPost]->setEnabled(open && (editing || pending_insert_id_ != 0));
  nav_[kCancel]->setEnabled(open && (editing || pending_insert_id_ != 0));
}

void GoodsPage::OnCurrentRowChanged() {
  // Leaving an inserted record keeps it, as a post would.
  if (pending_insert_id_ != 0) {
    const QModelIndex cur = grid_->currentIndex();
    // Compared by record and not by row, because a refresh may put the inserted record in another
    // row.
    if (!cur.isValid() || model_->IdAt(cur.row()) != pending_insert_id_) pending_insert_id_ = 0;
  }
  UpdateNavigator();
}

// ---------------------------------------------------------------- the table

void GoodsPage::Connect() {
  if (db_.table().IsOpen()) {
    db_.Connect();  // only says it is connected already
    return;
  }
  // The switch is cleared before the table opens.
  cbfltronoff_->setChecked(false);
  // AfterOpenOrClose runs whether or not the opening succeeded and asks the table itself which it
  // was.
  db_.Connect();
  AfterOpenOrClose();
}

void GoodsPage::Disconnect() {
  // The editor closes while the table is still open, and its text is dropped rather than posted.
  grid_->CancelEdit();
  db_.Disconnect();
  AfterOpenOrClose();
}

void GoodsPage::OnTitleClicked(int column) {
  auto field = GoodsModel::FieldOf(column);
  if (!field) return;
  // The edit is posted under the old order, while its row still shows the record it belongs to.
  grid_->PostEdit();
  db_.TitleClick(*field);
  Refresh();
  GoFirst();
}

// A column without a case, such as Name or Div, has no menu, and the click does nothing. popup
// returns at once; the command runs later from the action's own slot.
void GoodsPage::OnColumnMenu(int column, const QPoint& global_pos) {
  QMenu* menu = nullptr;
  switch (column) {
    case GoodsModel::kCode:
      menu = mn_code_;
      break;
    case GoodsModel::kX:
      menu = mn_x_;
      break;
    case GoodsModel::kPrice:
      menu = mn_price_;
      break;
    case GoodsModel::kQty:
      menu = mn_qty_;
      break;
    case GoodsModel::kTax:
      menu = mn_tax_;
      break;
    case GoodsModel::kDep:
      menu = mn_dep_;
      break;
    case GoodsModel::kChQty:
      menu = mn_chqty_;
      break;
    default:
      break;
  }
  if (menu) menu->popup(global_pos);
}

void GoodsPage::OnClear() {
  grid_->CancelEdit();
  db_.Clear();
  // After clearing there is no inserted record left for Post or Cancel to act on, so the id is
  // forgotten before the navigator is updated.
  pending_insert_id_ = 0;
  Refresh();
  GoFirst();
}

void GoodsPage::OnSaveAs() {
  feedback_.ClrStsAll();
  // Asked before the menu appears, so a table found unreadable counts as closed below and no save
  // is offered from it.
  if (db_.CloseIfUnreadable()) AfterOpenOrClose();
  if (!db_.table().IsOpen()) {
    feedback_.msg_put(goods::GoodsTextOf(goods::GoodsText::kNoActiveData));
    db_.CheckOpen();
    return;
  }
  // The text still in the editor is posted first, so that it is in the table when one of the save
  // commands runs.
  grid_->PostEdit();
  mn_save_->popup(QCursor::pos());
}

// Unlike saving, this does not ask for an open table: the load menu appears over a closed one too.
void GoodsPage::OnLoadFrom() {
  feedback_.ClrStsAll();
  grid_->PostEdit();
  mn_load_->popup(QCursor::pos());
}

// ---------------------------------------------------------------- navigator

void GoodsPage::NavMove(int row) {
  const int n = model_->rowCount();
  if (n == 0) return;
  // Callers may pass any number, such as the row of a deleted last record or -1; it ends on the
  // nearest existing row.
  row = std::clamp(row, 0, n - 1);
  // A post holds the rows where they are, so the number clamped above still names the same record
  // afterwards.
  grid_->PostEdit();
  int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column()
                                               : static_cast<int>(GoodsModel::kCode);
  // The cursor would be out of sight in a hidden column, as ChQty is after ShowTable, so it goes
  // to Code instead.
  if (grid_->isColumnHidden(column)) column = GoodsModel::kCode;
  const QModelIndex index = model_->index(row, column);
  // In multi-row selection only the cursor moves and the marks stay; otherwise the new cell
  // replaces the selection.
  grid_->selectionModel()->setCurrentIndex(index, grid_->multiSelect()
                                                      ? QItemSelectionModel::NoUpdate
                                                      : QItemSelectionModel::ClearAndSelect);
  grid_->scrollTo(index);
  UpdateNavigator();
}

void GoodsPage::NavInsert() {
  if (!db_.CheckOpen()) return;
  grid_->PostEdit();
  // A new record is empty in every field, as the table gives it.
  int64_t id = 0;
  std::string error;
  if (!db_.table().Insert(goods::GoodsRow{}, &id, &error)) {
    feedback_.ShowerrWind(goods::GoodsTextOf(goods::GoodsText::kError) + ": " +
                          base::Utf8ToCp1251(error));
    return;
  }
  // The model learns of the new record only here; before this RowOfId would search the old ids and
  // give -1.
  Refresh();
  const int row = model_->RowOfId(id);
  if (row < 0) return;  // a filter hides it
  NavMove(row);
  // The record is in the table already. The id marks it as one that NavCancel deletes again, until
  // NavPost or a move to another record clears it.
  pending_insert_id_ = id;
  const QModelIndex index = model_->index(row, GoodsModel::kCode);
  grid_->setCurrentIndex(index);
  grid_->edit(index);
  UpdateNavigator();
}

void GoodsPage::NavDelete() {
  const QModelIndex cur = grid_->currentIndex();
  // The id is taken before the editor closes and the question is asked, so the deletion goes by
  // record and not by whatever stands in the row later.
  const int64_t id = cur.isValid() ? model_->IdAt(cur.row()) : 0;
  if (id == 0) return;
  // The editor is closed before the question, so its text is dropped even when the answer is no.
  grid_->CancelEdit();
  if (!feedback_.DlgVM(base::Feedback::kConfirmation, Cp(gtxt::kDeleteRecordQuestion))) return;
  std::string error;
  if (!db_.table().Delete(id, &error))
    feedback_.ShowerrWind(goods::GoodsTextOf(goods::GoodsText::kError) + ": " +
                          base::Utf8ToCp1251(error));
  if (id == pending_insert_id_) pending_insert_id_ = 0;
  Refresh();
  // Only the row number of the old index is used, to stay near the same place: after deleting the
  // last of five rows it is 4, which NavMove clamps to 3.
  NavMove(cur.row());
}

void GoodsPage::NavEdit() {
  const QModelIndex cur = grid_->currentIndex();
  // Rules out ordnum and the check-box columns, whose flags lack ItemIsEditable.
  if (cur.isValid() && (model_->flags(cur) & Qt::ItemIsEditable)) grid_->edit(cur);
}

void GoodsPage::NavPost() {
  grid_->PostEdit();
  pending_insert_id_ = 0;
  // Ends the hold, so order and filter apply at once, although the user has not left the row; the
  // record may move or vanish from view.
  Refresh();
}

void GoodsPage::NavCancel() {
  grid_->CancelEdit();
  if (pending_insert_id_ != 0) {
    // The inserted record was never posted: it goes again.
    const int64_t id = pending_insert_id_;
    // Cleared before the deletion and the refresh, so that the navigator updates they bring about
    // no longer count the record as pending.
    pending_insert_id_ = 0;
    // The row is looked up while the record is still listed, to give the cursor a place
    // afterwards. A record not among the rows gives -1, which becomes the first row.
    const int row = std::max(0, model_->RowOfId(id));
    std::string error;
    if (!db_.table().Delete(id, &error))
      feedback_.ShowerrWind(goods::GoodsTextOf(goods::GoodsText::kError) + ": " +
                            base::Utf8ToCp1251(error));
    Refresh();
    NavMove(row);
  }
  // Needed for a cancel that only closed an editor, and for a table left empty, where NavMove
  // returns without an update.
  UpdateNavigator();
}

// ---------------------------------------------------------------- filter

void GoodsPage::OnFilterButton() {
  if (!db_.table().IsOpen()) {
    feedback_.msg_put(goods::GoodsTextOf(goods::GoodsText::kDbNotConnected));
    return;
  }
  pan_filter_->show();
  // The button stays disabled as long as the panel is out; the panel's exit button and
  // AfterOpenOrClose enable it again.
  bt_filter_->setEnabled(false);
}

void GoodsPage::AppendToFilter(const QString& text) {
  // Goes to the end of the expression, wherever the text cursor is. setText emits textChanged, so
  // each pick also switches a running filter off.
  filterstr_->setText(filterstr_->text() + text);
}

// Unchecking emits toggled, so OnFilterSwitch(false) does the rest: it calls FilterSwitchOff and
// refreshes the grid.
void GoodsPage::OnFilterTextChanged() {
  // Any change of the expression switches the filter off.
  if (cbfltronoff_->isChecked()) cbfltronoff_->setChecked(false);
}

// When the expression is refused, unchecking the box calls this method again with false. That
// inner call switches off, refreshes and goes to the first row, and the outer one then does the
// last two again.
void GoodsPage::OnFilterSwitch(bool on) {
  grid_->PostEdit();
  if (on) {
    // A placeholder is seen only in an empty edit, so this hint shows when the switch goes on
    // without an expression.
    filterstr_->setPlaceholderText(
        QString::fromStdString(goods::GoodsTextUtf8(goods::GoodsText::kFilterHint)));
    // Refused: the switch goes off again (a closed table leaves it as it is).
    if (!db_.FilterSwitchOn(Utf8(filterstr_->text())) && db_.table().IsOpen())
      cbfltronoff_->setChecked(false);
  } else {
    db_.FilterSwitchOff();
  }
  Refresh();
  GoFirst();
}

void GoodsPage::OnSetFilterDialog() {
  grid_->PostEdit();
  auto text = dialogs().InputBox(this, U(gtxt::kFilterCaption), U(gtxt::kFilterPrompt),
                                 QString::fromStdString(db_.FilterDialogProposal()));
  // Only a cancelled dialog stops here. An empty text that was confirmed goes to
  // FilterDialogAccepted like any other.
  if (!text) {
    db_.FilterDialogCancelled();
    return;
  }
  db_.FilterDialogAccepted(Utf8(*text));
  Refresh();
  GoFirst();
}

void GoodsPage::OnDynamicSelectionFilter() {
  grid_->PostEdit();
  std::vector<int64_t> ids;
  // The marks are row numbers, which lose their meaning once the filter changes the rows, so they
  // become record ids first. A row without a record gives 0 and is left out; with no marks an
  // empty list is passed on.
  for (int row : grid_->MarkedRows()) {
    if (int64_t id = model_->IdAt(row)) ids.push_back(id);
  }
  db_.DynamicSelectionFilter(ids);
  Refresh();
  GoFirst();
}

// Serves the menus that BuildColumnMenus makes from value_menus, so only those five fields arrive
// here. The text is handed on as typed, and Tax also gets the highest group allowed.
void GoodsPage::OnColumnCommand(goods::GoodsField field) {
  grid_->PostEdit();
  auto text = dialogs().InputBox(this, U(gtxt::kValueCaption), U(gtxt::kValuePrompt), QString());
  if (!text) {
    db_.ColumnCommandCancelled();
    return;
  }
  const std::string t = Utf8(*text);
  switch (field) {
    case goods::GoodsField::Qty:
      db_.SetQtyActive(t);
      break;
    case goods::GoodsField::ChQty:
      db_.SetChQtyActive(t);
      break;
    case goods::GoodsField::Tax:
      db_.SetTaxActive(t, max_tax_group_);
      break;
    case goods::GoodsField::Dep:
      db_.SetDepActive(t);
      break;
    case goods::GoodsField::Price:
      db_.PriceCommand(t);
      break;
    default:
      break;
  }
  // No GoFirst follows, unlike after the filter commands, so the page does not send the cursor to
  // the top.
  Refresh();
}

// ---------------------------------------------------------------- files

void GoodsPage::OnSaveBinary() {
  feedback_.ClrStsAll();
  auto name = dialogs().SaveFileName(this, U(gtxt::kSaveAs), QString::fromStdString(WorkDirUtf8()),
                                     U(gtxt::kCdsProposed), U(gtxt::kCdsFilter));
  if (!name) return;
  db_.SaveBinary(Utf8(*name));
}

void GoodsPage::OnExportCsv() {
  feedback_.ClrStsAll();
  auto name = dialogs().SaveFileName(this, U(gtxt::kSaveAs), QString::fromStdString(WorkDirUtf8()),
                                     U(gtxt::kCsvProposed), U(gtxt::kCsvFilter));
  if (!name) return;
  // A bare name lands in the working directory; no name is "Data.csv".
  std::string chosen = Utf8(name->trimmed());
  chosen = base::JoinPath(WorkDirUtf8(), chosen.empty() ? std::string(gtxt::kCsvProposed) : chosen);
  std::string written;
  goods::ExportGoodsCsv(db_.table(), feedback_, chosen, &written);
  // The path comes from what the export reports in written, not from the name chosen above.
  db_.set_current_file(written);
}

void GoodsPage::OnImportPlu() {
  auto name =
      dialogs().OpenFileName(this, U(gtxt::kOpenFileTitle), QString::fromStdString(WorkDirUtf8()),
                             U(gtxt::kPluProposed), U(gtxt::kPluFilter));
  if (!name) return;
  grid_->CancelEdit();
  const std::string path = base::JoinPath(WorkDirUtf8(), Utf8(*name));
  db_.set_current_file(path);
  goods::PacketList packets;
  goods::ImportGoodsFile(db_, path, packets);
  // The import is given db_ itself and not just its table, so the open state is taken anew
  // afterwards, with the filter panel and the cursor.
  AfterOpenOrClose();
}

void GoodsPage::OnImportDb() {
  auto name =
      dialogs().OpenFileName(this, U(gtxt::kCdsOpenTitle), QString::fromStdString(WorkDirUtf8()),
                             U(gtxt::kCdsProposed), U(gtxt::kCdsFilter));
  if (!name) return;
  grid_->CancelEdit();
  db_.ImportFromDbFile(Utf8(*name));
  AfterOpenOrClose();
}

void GoodsPage::OnImportCsv() {
  auto name =
      dialogs().OpenFileName(this, U(gtxt::kOpenFileTitle), QString::fromStdString(WorkDirUtf8()),
                             QString(), U(gtxt::kCsvFilter));
  if (!name) return;
  // Records are read into the table already in use, so the open edit is posted and not dropped as
  // in the other two imports, and a Refresh is enough at the end.
  grid_->PostEdit();
  const std::string path = base::JoinPath(WorkDirUtf8(), Utf8(*name));
  db_.set_current_file(path);
  goods::ImportGoodsCsv(db_.table(), feedback_, path);
  Refresh();
}

}  // namespace k720::app
