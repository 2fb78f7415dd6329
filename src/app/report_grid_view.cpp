/*
 * Shows a ReportGrid in a table view with a tool bar over it. grid_ is the one store: the model
 * reads it by reference, tools change it through Edit() and readers replace it through Replace(),
 * and both end in Show(), which resets the model and puts the column widths back on the header.
 * Widths travel the other way when the user drags a column, and applying_widths_ keeps the two
 * directions apart. The two file exports write the same grid under names derived from
 * current_file_.
 */
#include "app/report_grid_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_platform.h"
#include "app/goods_dialogs.h"
#include "app/qt_text.h"
#include "app/report_grid_model.h"
#include "app/reports_page_texts.h"
#include "base/file_util.h"
#include "reports/report_reader.h"

namespace k720::app {

namespace {

// Tool buttons: the whole bar fits beside the grid on a small screen.
QToolButton* Tool(const char* name, const char* caption, const char* hint, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(Q(caption));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setAutoRaise(false);
  if (hint) b->setToolTip(Q(hint));
  return b;
}

// The busy cursor while an export runs.
class BusyCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair to
  // an object's lifetime gives that on every way out of the block; a copy would restore twice,
  // hence the deleted copies.
  BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

ReportGridView::ReportGridView(base::Feedback& feedback, QWidget* parent)
    : QWidget(parent), feedback_(feedback) {
  setObjectName("pn_repgrid");
  // The model keeps a reference to grid_, so new content has to be assigned into this object, as
  // Replace() does.
  model_ = new ReportGridModel(grid_, this);
  StringGrid1 = new QTableView(this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setModel(model_);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(grid_.row_height());
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(reports::ReportGrid::kDefaultColWidth);
  // With a larger minimum the header would widen narrow columns; 0 lets a width from the grid be
  // applied as it is.
  StringGrid1->horizontalHeader()->setMinimumSectionSize(0);
  StringGrid1->horizontalHeader()->setHighlightSections(false);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setWordWrap(false);
  // A column dragged by the user is recorded in the grid, so its width survives the next Show().
  // Sizes set by ApplyWidths() arrive here as well and are skipped.
  connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int width) {
            if (!applying_widths_) grid_.SetColWidth(column, width);
          });

  cb_grdlinsg1 = new QCheckBox(Q(rtxt::kGridLines), this);
  cb_grdlinsg1->setObjectName("cb_grdlinsg1");
  // Checked before the connect, so the handler does not run during construction.
  cb_grdlinsg1->setChecked(true);
  connect(cb_grdlinsg1, &QCheckBox::toggled, this, [this](bool on) {
    grid_.SetGridLines(on);
    StringGrid1->setShowGrid(on);
  });

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setToolTip(Q(rtxt::kRowHeightHint));
  ComboBox1->setEditable(true);
  // A height can be typed as well as picked; NoInsert keeps the typed ones out of the list.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  for (int h : {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 26, 28, 36})
    ComboBox1->addItem(QString::number(h));
  ComboBox1->setCurrentText(QStringLiteral("18"));
  ComboBox1->setFixedWidth(56);
  // A pick and the end of typing lead to the same method. When both signals come for one change,
  // the second run starts from the number the first one wrote back.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ApplyRowHeight(); });
  connect(ComboBox1->lineEdit(), &QLineEdit::editingFinished, this, [this] { ApplyRowHeight(); });

  CBoxSG1 = new QCheckBox(Q(rtxt::kAll), this);
  CBoxSG1->setObjectName("CBoxSG1");
  CBoxSG1->setChecked(true);

  auto* clear = Tool("bt_clrRep", rtxt::kClearGrid, rtxt::kClearGridHint, this);
  auto* ins_row = Tool("bt_insRow", rtxt::kInsRow, rtxt::kInsRowHint, this);
  auto* del_row = Tool("Button1", rtxt::kDelRow, rtxt::kDelRowHint, this);
  auto* ins_col = Tool("bt_insCol", rtxt::kInsCol, rtxt::kInsColHint, this);
  auto* del_col = Tool("bt_delCol", rtxt::kDelCol, rtxt::kDelColHint, this);
  auto* clr_col = Tool("bt_clrcurcol", rtxt::kClrCol, rtxt::kClrColHint, this);
  auto* autosize = Tool("bt_Autosize", rtxt::kAutosize, nullptr, this);
  auto* hide = Tool("Button13", rtxt::kHide, rtxt::kHideHint, this);
  auto* save = Tool("bt_SaveRep", rtxt::kSave, rtxt::kSaveHint, this);
  auto* print = Tool("bt_PrintRep", rtxt::kPrint, rtxt::kPrintHint, this);
  connect(clear, &QToolButton::clicked, this, &ReportGridView::ClearGrid);
  connect(ins_row, &QToolButton::clicked, this, &ReportGridView::InsertRow);
  connect(del_row, &QToolButton::clicked, this, &ReportGridView::DeleteRow);
  connect(ins_col, &QToolButton::clicked, this, &ReportGridView::AddColumn);
  connect(del_col, &QToolButton::clicked, this, &ReportGridView::DeleteColumn);
  connect(clr_col, &QToolButton::clicked, this, &ReportGridView::ClearColumn);
  connect(autosize, &QToolButton::clicked, this, &ReportGridView::AutoSize);
  connect(hide, &QToolButton::clicked, this, &ReportGridView::HideColumns);
  // Printing the grid is not offered; the button only clears the status bar.
  connect(print, &QToolButton::clicked, this, [this] { feedback_.ClrStsAll(); });

  mn_SaveRep = new QMenu(this);
  mn_SaveRep->setObjectName("mn_SaveRep");
  auto item = [this](const char* name, const char* caption, const char* hint) {
    QAction* a = mn_SaveRep->addAction(Q(caption));
    a->setObjectName(name);
    if (hint) a->setToolTip(Q(hint));
    return a;
  };
  connect(item("mn_svtxt", rtxt::kSaveText, rtxt::kSaveTextHint), &QAction::triggered, this,
          &ReportGridView::SaveText);
  connect(item("mn_svcsv", rtxt::kSaveCsv, nullptr), &QAction::triggered, this,
          &ReportGridView::SaveCsv);
  connect(item("mn_svclip", rtxt::kSaveClipboard, rtxt::kSaveClipboardHint), &QAction::triggered,
          this, &ReportGridView::SaveClipboard);
  mn_SaveRep->setToolTipsVisible(true);
  connect(save, &QToolButton::clicked, this, [this] {
    feedback_.ClrStsAll();
    mn_SaveRep->popup(QCursor::pos());
  });
  // A right click opens the same menu but leaves the status bar as it is. The position comes
  // relative to the button and has to be mapped to the screen.
  save->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(save, &QToolButton::customContextMenuRequested, this,
          [this, save](const QPoint& at) { mn_SaveRep->popup(save->mapToGlobal(at)); });

  auto* tools = new QHBoxLayout;
  tools->setContentsMargins(0, 0, 0, 0);
  tools->setSpacing(3);
  tools->addWidget(cb_grdlinsg1);
  tools->addWidget(ComboBox1);
  for (QToolButton* b : {clear, ins_row, del_row, ins_col, del_col, clr_col, autosize, hide})
    tools->addWidget(b);
  tools->addWidget(CBoxSG1);
  tools->addStretch(1);
  tools->addWidget(save);
  tools->addWidget(print);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(2);
  lay->addLayout(tools);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName("spl_repgrid");
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(StringGrid1);
  lay->addWidget(splitter_, 1);
}

ReportGridView::~ReportGridView() = default;

// The side widget is taken to be the second one in the splitter, after the table, as the stretch
// factors address it by index 1. The splitter becomes its parent.
void ReportGridView::SetSideWidget(QWidget* side) {
  splitter_->addWidget(side);
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 1);
}

// Two fifths go to the table and the remainder to the side widget. Taking the remainder by
// subtraction keeps the sum equal to w: 1003 gives 401 and 602.
void ReportGridView::ShareWidth() {
  const int w = splitter_->width();
  splitter_->setSizes({w * 2 / 5, w - w * 2 / 5});
}

void ReportGridView::Replace(reports::ReportGrid grid) {
  grid_ = std::move(grid);
  Show();
}

// The reset comes first, so that the header has the new grid's columns before ApplyWidths() sizes
// them by index.
void ReportGridView::Show() {
  model_->Reset();
  StringGrid1->setShowGrid(grid_.grid_line_width() > 0);
  ApplyWidths();
}

// The current cell is noted before the change, because the model reset drops it, and is set again
// by row and column afterwards. When that cell no longer exists, as after deleting the last row
// while it was current, model_->index() gives an invalid index and no cell is current;
// currentRow() then answers 1.
void ReportGridView::Edit(const std::function<void(reports::ReportGrid&)>& change) {
  const QModelIndex at = StringGrid1->currentIndex();
  change(grid_);
  Show();
  if (at.isValid()) StringGrid1->setCurrentIndex(model_->index(at.row(), at.column()));
}

// Width 0 is how the grid says hidden: stored widths 0 and 80 hide the first column and show the
// second at 80 pixels. Both calls can make the header emit sectionResized, and the flag keeps
// those sizes from being written back as if the user had dragged them.
void ReportGridView::ApplyWidths() {
  applying_widths_ = true;
  for (int c = 0; c < grid_.ColCount(); ++c) {
    const int w = grid_.ColWidth(c);
    StringGrid1->setColumnHidden(c, w == 0);
    if (w > 0) StringGrid1->setColumnWidth(c, w);
  }
  applying_widths_ = false;
}

void ReportGridView::Prepare(reports::ReaderContext& cx) const {
  cx.all_columns = allColumns();
  cx.current_column = currentColumn();
  cx.measure = measure();
}

// Model rows leave out the header, hence the + 1: model row 3 is grid row 4. With no current cell
// the answer is 1, so the tools do not land on the header row.
int ReportGridView::currentRow() const {
  const QModelIndex at = StringGrid1->currentIndex();
  return at.isValid() ? at.row() + 1 : 1;
}

int ReportGridView::currentColumn() const {
  const QModelIndex at = StringGrid1->currentIndex();
  return at.isValid() ? at.column() : 0;
}

bool ReportGridView::allColumns() const {
  return CBoxSG1->isChecked();
}

// Gives a function that measures UTF-8 text in the table's font. Metrics and margins are captured
// by value, so the function can be stored in a ReaderContext after this method returns, but it
// does not follow a later font change and has to be fetched anew.
reports::ReportGrid::TextWidth ReportGridView::measure() const {
  const QFontMetrics fm(StringGrid1->font());
  // A cell draws its text inside the focus frame's margins.
  const int margins = 2 * (StringGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  return [fm, margins](const std::string& utf8) {
    return fm.horizontalAdvance(QString::fromStdString(utf8)) + margins;
  };
}

// ---------------------------------------------------------------- tools

void ReportGridView::ClearGrid() {
  feedback_.ClrStsAll();
  Edit([](reports::ReportGrid& g) { g.Clear(); });
  // Emitted once the empty grid is shown; the reports page hides its chart on it.
  emit cleared();
}

void ReportGridView::InsertRow() {
  const int row = currentRow();
  Edit([row](reports::ReportGrid& g) { g.InsertRow(row); });
}

void ReportGridView::DeleteRow() {
  const int row = currentRow();
  Edit([row](reports::ReportGrid& g) { g.DeleteRow(row); });
}

void ReportGridView::AddColumn() {
  Edit([](reports::ReportGrid& g) { g.AddColumn(); });
}

void ReportGridView::DeleteColumn() {
  feedback_.ClrStsAll();
  Edit([](reports::ReportGrid& g) { g.DeleteLastColumn(); });
}

void ReportGridView::ClearColumn() {
  feedback_.ClrStsAll();
  const int col = currentColumn();
  Edit([col](reports::ReportGrid& g) { g.ClearColumn(col); });
}

// The settings are read before Edit() starts. Capturing them by reference works because Edit()
// runs the change before it returns.
void ReportGridView::AutoSize() {
  const bool all = allColumns();
  const int col = currentColumn();
  const reports::ReportGrid::TextWidth m = measure();
  Edit([&](reports::ReportGrid& g) { g.AutoSize(all, col, m); });
}

void ReportGridView::HideColumns() {
  const bool all = allColumns();
  const int col = currentColumn();
  Edit([&](reports::ReportGrid& g) { g.HideColumns(all, col); });
}

// Takes the height from the combo box, picked or typed, and writes back the number the grid
// settled on. The font size is the row height less 8, so height 18 gives 10 points. The model is
// not reset here, so the current cell stays.
void ReportGridView::ApplyRowHeight() {
  const int h = grid_.SetRowHeightText(ComboBox1->currentText().toStdString());
  ComboBox1->setCurrentText(QString::number(h));
  QFont f = StringGrid1->font();
  f.setPointSize(h - 8);
  StringGrid1->setFont(f);
  // After the font, which would otherwise size the rows by itself.
  StringGrid1->verticalHeader()->setMinimumSectionSize(1);
  StringGrid1->verticalHeader()->setDefaultSectionSize(h);
  StringGrid1->setFocus();
}

// ---------------------------------------------------------------- exports

std::string ReportGridView::PathOf(const QString& chosen) const {
  // The dialog may answer with the platform's separators; the export name functions get forward
  // slashes and a path joined to the current directory.
  return base::JoinPath(base::CurrentDir(), QDir::fromNativeSeparators(chosen).toStdString());
}

void ReportGridView::SaveText() {
  // The cut is made in the grid itself, even when the export is cancelled.
  Edit([](reports::ReportGrid& g) { g.CutLongCells(); });
  // The proposed name is stored before the dialog opens, so it stays after a cancel and the next
  // export starts from it.
  current_file_ = reports::ReportGrid::ProposedTextName(current_file_);
  // Used when no dialogs have been set. It has to live as long as d, which may refer to it.
  GoodsDialogs fallback;
  GoodsDialogs& d = dialogs_ ? *dialogs_ : fallback;
  auto chosen = d.SaveFileName(this, Q(rtxt::kSaveText), QString::fromStdString(base::CurrentDir()),
                               QString::fromStdString(current_file_), Q(rtxt::kTextFilter));
  if (!chosen) return;
  const std::string path = reports::ReportGrid::TextExportFileName(PathOf(*chosen));
  std::string why;
  bool written;
  {
    // The inner block ends the busy cursor before a message box opens.
    BusyCursor busy;
    written = base::WriteFileAtomic(path, grid_.TextExport(), &why);
  }
  if (!written) {
    feedback_.DlgVM(base::Feedback::kError, base::Utf8ToCp1251(path + ": " + why));
    return;
  }
  feedback_.DlgVM(base::Feedback::kInformation,
                  CpOf(rtxt::kSavedIn) + ": " + base::Utf8ToCp1251(path));
}

// Follows the same steps as SaveText() but leaves the cells uncut, and resizes the columns after a
// successful write.
void ReportGridView::SaveCsv() {
  current_file_ = reports::ReportGrid::ProposedCsvName(current_file_);
  GoodsDialogs fallback;
  GoodsDialogs& d = dialogs_ ? *dialogs_ : fallback;
  auto chosen = d.SaveFileName(this, Q(rtxt::kSaveCsv), QString::fromStdString(base::CurrentDir()),
                               QString::fromStdString(current_file_), Q(rtxt::kCsvFilter));
  if (!chosen) return;
  const std::string path = reports::ReportGrid::CsvExportFileName(PathOf(*chosen));
  std::string why;
  bool written;
  {
    BusyCursor busy;
    written = base::WriteFileAtomic(path, grid_.CsvExport(), &why);
  }
  if (!written) {
    feedback_.DlgVM(base::Feedback::kError, base::Utf8ToCp1251(path + ": " + why));
    return;
  }
  feedback_.DlgVM(base::Feedback::kInformation,
                  CpOf(rtxt::kSavedIn) + ": " + base::Utf8ToCp1251(path));
  // AutoSize() reads this box, so it has to be ticked first for all columns to be sized.
  CBoxSG1->setChecked(true);
  AutoSize();
}

void ReportGridView::SaveClipboard() {
  {
    BusyCursor busy;
    AppPlatform::SetClipboardText(QString::fromStdString(grid_.ClipboardText()));
  }
  feedback_.DlgVM(base::Feedback::kInformation, CpOf(rtxt::kSavedInClipboard));
}

}  // namespace k720::app
