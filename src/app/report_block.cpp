/*
 * Builds the controls for running reports: four radio buttons above a stack of four panels, with a
 * Build method for each panel. Many controls have no member pointer; they get an object name, and
 * button(), action(), menu() and box() find them again by searching the tree below the block. The
 * date and number fields of the fiscal panel are kept in arrays instead. No signal is connected
 * here, so the user of the block wires the controls and switches panels with ShowPanel(). The
 * radio buttons, the stack pages and the index given to ShowPanel() must keep the same order.
 */
#include "app/report_block.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/qt_text.h"
#include "app/reports_page_texts.h"

namespace k720::app {

namespace {

constexpr int kButtonWidth = 46;

QPushButton* Small(const char* name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFixedWidth(kButtonWidth);
  return b;
}

}  // namespace

ReportBlock::ReportBlock(QWidget* parent)
    : BlockFrame("gre_Reprt", "cb_Reprt", "GroupBox15", Q(rtxt::kBlock), parent) {
  rb_x_rep = new QRadioButton(Q(rtxt::kRadioXz), inner());
  rb_x_rep->setObjectName("rb_x_rep");
  rb_fisc_rep = new QRadioButton(Q(rtxt::kRadioFiscal), inner());
  rb_fisc_rep->setObjectName("rb_fisc_rep");
  rb_goods_rep = new QRadioButton(Q(rtxt::kRadioGoods), inner());
  rb_goods_rep->setObjectName("rb_goods_rep");
  rb_dps = new QRadioButton(Q(rtxt::kRadioDps), inner());
  rb_dps->setObjectName("rb_dps");
  rb_x_rep->setChecked(true);
  auto* radios = new QButtonGroup(this);
  int id = 0;
  // The ids 0 to 3 follow the order in which the panels are added to the stack below, so a
  // button's id can serve as its panel index.
  for (QRadioButton* r : {rb_x_rep, rb_fisc_rep, rb_goods_rep, rb_dps}) radios->addButton(r, id++);

  // Must exist before the Build methods run, because they use it as the parent of their widgets.
  panels = new QStackedWidget(inner());
  panels->setObjectName("pn_reports");
  panels->addWidget(BuildXzPanel());
  panels->addWidget(BuildFiscalPanel());
  panels->addWidget(BuildGoodsPanel());
  panels->addWidget(BuildDpsPanel());

  auto* radio_row = new QHBoxLayout;
  for (QRadioButton* r : {rb_x_rep, rb_fisc_rep, rb_goods_rep, rb_dps}) radio_row->addWidget(r);
  radio_row->addStretch(1);
  auto* lay = new QVBoxLayout(inner());
  lay->setContentsMargins(4, 4, 4, 4);
  lay->setSpacing(2);
  lay->addLayout(radio_row);
  lay->addWidget(panels, 1);
}

// The parent owns the menu and also places it in the block's object tree, which is how menu() can
// find it by name.
QMenu* ReportBlock::NewMenu(const char* name, QWidget* parent) {
  auto* m = new QMenu(parent);
  m->setObjectName(name);
  // QMenu does not show the tooltips of its actions by default, so the hints given to AddItem()
  // would stay invisible without this.
  m->setToolTipsVisible(true);
  return m;
}

QAction* ReportBlock::AddItem(QMenu* menu, const char* name, const QString& caption,
                              const char* hint) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  // Without a hint the action keeps Qt's default tooltip, which is derived from its caption.
  if (hint) a->setToolTip(Q(hint));
  return a;
}

QWidget* ReportBlock::BuildXzPanel() {
  auto* p = new QGroupBox(Q(rtxt::kPanelXz), panels);
  p->setObjectName("gr_xzrep");
  auto* g = new QGridLayout(p);
  g->setContentsMargins(4, 2, 4, 2);
  g->setVerticalSpacing(1);
  g->setHorizontalSpacing(4);
  // Column 0 belongs to the row captions, so the headings take columns 1 to 4: get, print,
  // execute, has data.
  int col = 1;
  for (const char* caption :
       {rtxt::kColGet, rtxt::kColPrint, rtxt::kColExecute, rtxt::kColHasData}) {
    // The long captions on two lines, so that the columns stay narrow.
    QString text = Q(caption);
    // Breaks at the first space, and only in captions longer than ten characters; the length is
    // that of the translated text, so it can differ between languages.
    if (text.size() > 10) text.replace(text.indexOf(' '), 1, '\n');
    auto* l = new QLabel(text, p);
    l->setAlignment(Qt::AlignCenter);
    g->addWidget(l, 0, col++);
  }

  // One line of the grid. A nullptr name leaves its cell empty without shifting the other columns;
  // the print button has no such check and needs a name in every row.
  struct Row {
    const char* caption;
    const char* get;  // get button, or nullptr
    const char* get_text;
    const char* print;  // print button
    const char* print_text;
    const char* exec;  // execute / zero button, or nullptr
    const char* exec_text;
    const char* has_data;  // has-data box, or nullptr
  };
  // The order here is the order on screen: the first entry lands in grid row 1 and the eighth in
  // row 8. The names are lookup keys for button() and box(), so renaming one means changing its
  // callers too.
  const Row rows[] = {
      {rtxt::kRowDaily, "GtX1", "X1", "PrntX1", "X1", "ExZ1", "Z1", nullptr},
      {rtxt::kRowDepartments, "GtX2", "X2", "PrntX2", "X2", "ExZ2", "Z2", "cb_X2"},
      {rtxt::kRowGoods, "GtX3", "X3", "PrntX3", "X3", "ExZ3", "Z3", "cb_X3"},
      {"", nullptr, nullptr, "PrntX4", "X4", "ExZ4", "Z4", nullptr},
      {rtxt::kRowCashiers, "GtX5", "X5", "PrntX5", "X5", "ExZ5", "Z5", "cb_X5"},
      {rtxt::kRowHours, "GtX6", "X6", "PrntX6", "X6", "ExZ6", "Z6", "cb_X6"},
      {rtxt::kRowEjReceipts, nullptr, nullptr, "PrntX9", "X9", nullptr, nullptr, nullptr},
      {rtxt::kRowJournal, "gtEJ", "X10", "PrntX10", "X10", "ExZ10", "Z10", nullptr},
  };
  int r = 1;
  for (const Row& row : rows) {
    g->addWidget(new QLabel(Q(row.caption), p), r, 0);
    if (row.get) g->addWidget(Small(row.get, QString::fromLatin1(row.get_text), p), r, 1);
    g->addWidget(Small(row.print, QString::fromLatin1(row.print_text), p), r, 2);
    if (row.exec) g->addWidget(Small(row.exec, QString::fromLatin1(row.exec_text), p), r, 3);
    if (row.has_data) {
      auto* c = new QCheckBox(p);
      c->setObjectName(row.has_data);
      // Skips the three characters of "cb_", so "cb_X5" gives "X5" for the tooltip. A has-data
      // name must keep a prefix of that length.
      const QString x = QString::fromLatin1(row.has_data + 3);
      c->setToolTip(Q(txt::kReport) + " " + x + ", " + Q(txt::kIfTicked) + ", " + Q(txt::kHasData));
      g->addWidget(c, r, 4, Qt::AlignCenter);
    }
    ++r;
  }

  // The cashiers with data in x5.bin.
  auto* cashiers = new QHBoxLayout;
  cashiers->setSpacing(2);
  cashiers->addWidget(new QLabel(Q(rtxt::kCashierBoxes), p));
  for (int i = 1; i <= 8; ++i) {
    auto* c = new QCheckBox(QString::number(i), p);
    c->setObjectName(QStringLiteral("cb_cshr%1").arg(i));
    cashiers->addWidget(c);
  }
  cashiers->addStretch(1);
  // After the table r is 9, the first free row, and the line of boxes spans all five columns.
  g->addLayout(cashiers, r, 0, 1, 5);
  // Zeroing all reports sits in the zero column, on the row that has none.
  auto* zall = Small("bt_zAll", Q(rtxt::kZAll), p);
  zall->setToolTip(Q(rtxt::kZAllHint));
  // Row 7 is the seventh table entry, kRowEjReceipts, whose execute name is nullptr. The number is
  // fixed, so adding or moving table rows above it means adjusting it, or the button would share a
  // cell with another one.
  g->addWidget(zall, 7, 3);
  g->setRowStretch(r + 1, 1);
  g->setColumnStretch(0, 1);

  // The menus of the get and zero buttons.
  for (const char* x : {"X1", "X2", "X3", "X5", "X6"}) {
    // Names are put together from the report code: "X5" makes the menu mn_X5 with the items
    // mn_getX5 and mn_openX5. The temporary string lives until the end of the statement, and
    // setObjectName() has made its QString by then.
    QMenu* m = NewMenu(("mn_" + std::string(x)).c_str(), p);
    const QString n = QString::fromLatin1(x);
    AddItem(m, ("mn_get" + std::string(x)).c_str(), Q(rtxt::kGet) + " " + n);
    AddItem(m, ("mn_open" + std::string(x)).c_str(), Q(rtxt::kOpen) + " " + n);
  }
  // Pairs a zeroing report with the data it clears, since the second item is named after the X
  // report: "Z5" with "X5" makes mn_Z5 with mn_execZ5 and mn_clearX5.
  struct ZMenu {
    const char* z;
    const char* x;
    QString execute;
    const char* execute_hint;
    const char* clear_hint;
  };
  const ZMenu zs[] = {
      {"Z2", "X2", Q(rtxt::kExecuteZ2), nullptr, nullptr},
      {"Z3", "X3", Q(rtxt::kExecute) + " Z3", nullptr, nullptr},
      {"Z5", "X5", Q(rtxt::kExecute) + " Z5", rtxt::kZ5Hint, rtxt::kClearX5Hint},
      {"Z6", "X6", Q(rtxt::kExecute) + " Z6", nullptr, nullptr},
  };
  for (const ZMenu& z : zs) {
    QMenu* m = NewMenu(("mn_" + std::string(z.z)).c_str(), p);
    AddItem(m, ("mn_exec" + std::string(z.z)).c_str(), z.execute, z.execute_hint);
    AddItem(m, ("mn_clear" + std::string(z.x)).c_str(),
            Q(rtxt::kClear) + " " + QString::fromLatin1(z.x), z.clear_hint);
  }
  // These item names do not follow the pattern of the menus above, so they must be looked up
  // exactly as written.
  QMenu* ej = NewMenu("mn_EJ", p);
  AddItem(ej, "GetEJ1", Q(rtxt::kGetEj));
  AddItem(ej, "OpenEJ1", Q(rtxt::kOpenEj));
  return p;
}

QWidget* ReportBlock::BuildFiscalPanel() {
  auto* p = new QGroupBox(panels);
  p->setObjectName("gr_fiscrep");
  // Each report: its caption on a line, its values and button below it.
  auto* g = new QGridLayout(p);
  g->setContentsMargins(4, 2, 4, 2);
  g->setVerticalSpacing(1);
  const char* labels[] = {rtxt::kFiscal701, rtxt::kFiscal702, rtxt::kFiscal703, rtxt::kFiscal704,
                          rtxt::kFiscal705};
  // The running grid row. Report 701 takes one row and the other four take two each, so the loop
  // ends at row 9, where the fiscal memory controls begin.
  int row = 0;
  for (int i = 0; i < 5; ++i) {
    const int report = 701 + i;
    auto* b = new QPushButton(Q(rtxt::kExecute), p);
    b->setObjectName(QStringLiteral("bt_%1").arg(report).toLatin1().constData());
    // Has no range to enter, so its caption and button share one row and the value fields are
    // skipped.
    if (report == 701) {
      g->addWidget(new QLabel(Q(labels[i]), p), row, 0, 1, 2);
      g->addWidget(b, row++, 2);
      continue;
    }
    g->addWidget(new QLabel(Q(labels[i]), p), row++, 0, 1, 3);
    for (int k = 0; k < 2; ++k) {
      const bool first = k == 0;
      QWidget* value;
      if (report <= 703) {
        auto* d = new QDateEdit(QDate::currentDate(), p);
        d->setObjectName(QStringLiteral("dt_%1%2").arg(report).arg(first ? "from" : "to"));
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setToolTip(Q(first ? rtxt::kDateFromHint : rtxt::kDateToHint));
        // Two slots for each report, start before end: 703 with k = 1 gives (703 - 702) * 2 + 1 =
        // 3, the field dt_703to.
        dates[(report - 702) * 2 + k] = d;
        value = d;
      } else {
        auto* s = new QSpinBox(p);
        s->setObjectName(QStringLiteral("spe_%1%2").arg(report).arg(first ? "first" : "last"));
        // The range comes before the value because a spin box starts with 0 to 99 and clamps what
        // it is given. The upper end is the largest 32-bit signed integer.
        s->setRange(1, 2147483647);
        s->setValue(1);
        // Same scheme counted from 704: 705 with k = 0 gives (705 - 704) * 2 + 0 = 2, the field
        // spe_705first.
        numbers[(report - 704) * 2 + k] = s;
        value = s;
      }
      g->addWidget(value, row, k);
    }
    g->addWidget(b, row++, 2);
  }
  g->addWidget(new QLabel(Q(rtxt::kFmFetchLabel), p), row++, 0, 1, 3);
  g->addWidget(new QLabel(Q(rtxt::kFmRange), p), row++, 0, 1, 3);
  fiscrepnum = new QSpinBox(p);
  fiscrepnum->setObjectName("fiscrepnum");
  fiscrepnum->setRange(1, 2560);
  fiscrepnum->setValue(2560);
  // Reaches the line edit inside the spin box to stop typing after four characters, the length of
  // the largest allowed value, 2560.
  fiscrepnum->findChild<QLineEdit*>()->setMaxLength(4);
  fiscrepnum->setToolTip(Q(rtxt::kFmNumberHint));
  g->addWidget(fiscrepnum, row, 0);
  auto* f3 = new QPushButton(Q(rtxt::kGet), p);
  f3->setObjectName("bt_f3");
  g->addWidget(f3, row++, 2);
  g->addWidget(new QLabel(Q(rtxt::kFmOpenLabel), p), row, 0, 1, 2);
  auto* open = new QPushButton(Q(rtxt::kOpen), p);
  open->setObjectName("bt_rdfmtbl3");
  g->addWidget(open, row++, 2);
  g->setRowStretch(row, 1);
  return p;
}

QWidget* ReportBlock::BuildGoodsPanel() {
  auto* p = new QGroupBox(Q(rtxt::kPanelGoods), panels);
  p->setObjectName("Pan_goods");
  auto* send = new QPushButton(Q(rtxt::kSendGoods), p);
  send->setObjectName("bt_sndGds");
  send->setToolTip(Q(rtxt::kSendGoodsHint));
  // Until a goods file is shown in the report grid.
  send->setEnabled(false);
  auto* get = new QPushButton(Q(rtxt::kGetGoods), p);
  get->setObjectName("bt_getGds");
  get->setToolTip(Q(rtxt::kGetGoodsHint));
  auto* open = new QPushButton(Q(rtxt::kOpenGoods), p);
  open->setObjectName("bt_opnGds");
  open->setToolTip(Q(rtxt::kOpenGoodsHint));

  QMenu* m = NewMenu("mn_goodsview", p);
  AddItem(m, "mn_vGoodsBin", Q(rtxt::kViewGoodsBin));
  AddItem(m, "mn_vGoodsCsv", Q(rtxt::kViewGoodsCsv));
  AddItem(m, "mn_vAnyCsv", Q(rtxt::kViewAnyCsv));
  // Submenus belong to the menu above them. The lookup by name is recursive, so menu() and
  // action() reach these nested entries as well.
  QMenu* trash = m->addMenu(Q(rtxt::kTrash));
  trash->setObjectName("mn_trash");
  QMenu* out = trash->addMenu(Q(rtxt::kOpenGoodsOut));
  out->setObjectName("mn_goodsout");
  AddItem(out, "mn_vGoodsOutCsv", Q(rtxt::kGoodsOutCsv));
  AddItem(out, "mn_vGoodsOutTxt", Q(rtxt::kFixedText));
  AddItem(trash, "mn_vGoodsInDat", Q(rtxt::kFixedText));

  auto* lay = new QHBoxLayout(p);
  lay->addWidget(send);
  lay->addWidget(get);
  lay->addWidget(open);
  lay->addStretch(1);
  // The stack page is this wrapper, not the group box. Adding the group to its layout moves it
  // from the stack to the wrapper, and the stretch below keeps it at the top instead of filling
  // the page height.
  auto* v = new QWidget(panels);
  auto* vl = new QVBoxLayout(v);
  vl->setContentsMargins(0, 0, 0, 0);
  vl->addWidget(p);
  vl->addStretch(1);
  return v;
}

// Takes stack index 3, matching rb_dps.
QWidget* ReportBlock::BuildDpsPanel() {
  auto* p = new QGroupBox(Q(rtxt::kPanelDps), panels);
  p->setObjectName("gr_dps");
  return p;
}

// An index outside 0 to 3 changes nothing: the stack ignores it and the range test protects the
// array. Checking a button unchecks the others through the group. A toggled handler that calls
// back here finds the button already checked, so the calls do not go round in circles.
void ReportBlock::ShowPanel(int panel) {
  panels->setCurrentIndex(panel);
  QRadioButton* radios[] = {rb_x_rep, rb_fisc_rep, rb_goods_rep, rb_dps};
  if (panel >= 0 && panel < 4 && !radios[panel]->isChecked()) radios[panel]->setChecked(true);
}

int ReportBlock::shownPanel() const {
  return panels->currentIndex();
}

// The search covers the whole tree below the block and matches both type and name, so names must
// stay unique within a type. A misspelled name compiles and gives nullptr at run time.
QPushButton* ReportBlock::button(const char* name) const {
  return findChild<QPushButton*>(QString::fromLatin1(name));
}
QAction* ReportBlock::action(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}
QMenu* ReportBlock::menu(const char* name) const {
  return findChild<QMenu*>(QString::fromLatin1(name));
}
QCheckBox* ReportBlock::box(const char* name) const {
  return findChild<QCheckBox*>(QString::fromLatin1(name));
}

}  // namespace k720::app
