// The goods page offscreen over a real goods.cds in a folder of its own:
// connect, CSV import, sorting by title clicks and the arrow, the check-box
// columns posted at once, the filter panel, the navigator, in-place edits,
// the column menus and a 100 000-row table that reads only what it shows.
#include "app/goods_page.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/goods_dialogs.h"
#include "app/goods_grid.h"
#include "app/goods_model.h"
#include "base/cp1251.h"
#include "base/file_util.h"
#include "goods/good_rec.h"
#include "goods/goods_table.h"
#include "goods/goods_texts.h"
#include "support/bytes.h"
#include "support/damaged_sqlite.h"
#include "support/gui_app.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

using test::Cp;

// Types text as key presses; characters beyond ASCII travel as the key's text.
void Type(QWidget* w, const QString& text) {
  // QTest::keyClick takes a char, and toLatin1() gives 0 for a Cyrillic letter, so those letters
  // need hand-made events. An edit inserts the event's text, so the unknown key code does no harm.
  // Press and release are both sent, as keyClick does.
  for (QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(w, c.toLatin1());
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}


// The window's Feedback as the tests see it: recorded, and a check box set
// by name reaches the page as the main window's does.
class PageFeedback : public test::RecordingFeedback {
 public:
  // The base class records the call first, then the box is looked up by object name below the
  // page. A name with no such box is still recorded and changes nothing on the page. setChecked
  // fires the box's signals when the state really changes.
  void SetCheck(const std::string& name, bool on) override {
    test::RecordingFeedback::SetCheck(name, on);
    if (page)
      if (auto* c = page->findChild<QCheckBox*>(QString::fromStdString(name))) c->setChecked(on);
  }
  // A whole entry has to match, not a part of it, and the comparison is made on the text as Cp
  // converts it. The search covers everything logged since the test began, so it can't tell a
  // fresh entry from an earlier equal one.
  bool Logged(const std::string& utf8) const {
    return std::find(log.begin(), log.end(), Cp(utf8)) != log.end();
  }
  // The kind and the full text must both match. Tests that expect the same box more than once
  // clear dialogs in between, otherwise the first box would answer for the later ones.
  bool Asked(int kind, const std::string& utf8) const {
    return std::find(dialogs.begin(), dialogs.end(), std::make_pair(kind, Cp(utf8))) !=
           dialogs.end();
  }
  // Not owned. It is null until SetUp has built the page, because the page needs this object in
  // its constructor and so has to come second.
  QWidget* page = nullptr;
};

// Dialogs answered from queues; an unanswered one is cancelled.
class ScriptedDialogs : public app::GoodsDialogs {
 public:
  // The request is noted before the answer is taken, so a test can check the caption and the
  // offered text even when the dialog is cancelled. A call with "Price > 10" offered leaves
  // "caption|Price > 10" as the last entry of asked.
  std::optional<QString> InputBox(QWidget*, const QString& caption, const QString&,
                                  const QString& text) override {
    asked.push_back(caption + "|" + text);
    return Next(inputs);
  }
  std::optional<QString> SaveFileName(QWidget*, const QString&, const QString&,
                                      const QString& proposed, const QString&) override {
    asked.push_back("save|" + proposed);
    return Next(files);
  }
  std::optional<QString> OpenFileName(QWidget*, const QString& caption, const QString&,
                                      const QString&, const QString&) override {
    asked.push_back("open|" + caption);
    return Next(files);
  }
  // Answers are appended, so several calls made in advance are handed out in the order they were
  // made. Texts and file names wait in separate queues: a file dialog never uses up an answer
  // meant for an input box.
  void setNextAnswer(const QString& text) { inputs.push_back(text); }
  void setNextFileName(const QString& name) { files.push_back(name); }

  std::deque<std::optional<QString>> inputs;
  std::deque<std::optional<QString>> files;
  std::vector<QString> asked;

 private:
  // An empty queue and a queued nullopt both come out as a cancelled dialog, but the queued one
  // uses up its turn. That lets a list of cases contain a cancel between two answers.
  static std::optional<QString> Next(std::deque<std::optional<QString>>& q) {
    if (q.empty()) return std::nullopt;
    auto a = q.front();
    q.pop_front();
    return a;
  }
};

// One line of the CSV to import. Price and quantity are kept as text so that the file can hold
// forms such as "12.50" or "0.5", which the grid must then show as "12.5" and ".5".
struct Good {
  int code;
  const char* name;
  const char* price;
  int dep;
  int tax;
  const char* qty;
};

// Names in mixed case, Cyrillic and Latin: ascending ignores case, descending does not.
const Good kGoods[] = {
    {3, "яблуко", "12.50", 1, 1, "5"},     {1, "Банан", "0.5", 2, 2, "10.125"},
    {4, "апельсин", "19.99", 1, 3, "0"},   {2, "Вишня", "8.2", 3, 0, "2"},
    {5, "Bread; white", "7", 4, 2, "1.5"},
};

// Each test gets a new page on a new folder, not yet connected. Tests that need records call
// ConnectWithGoods first and may then rely on five goods ordered by Code, so that row 0 is code 1
// and row 4 is code 5.
class GoodsPageTest : public ::testing::Test {
 protected:
  // Widgets can't be made before a QApplication exists, and SetUp already makes one, so the
  // application is ensured once before the first test of the suite.
  static void SetUpTestSuite() { test::EnsureApplication(); }

  void SetUp() override {
    page_ = std::make_unique<app::GoodsPage>(feedback_);
    feedback_.page = page_.get();
    page_->setWorkDir(dir_.path());
    page_->setTemplateDir(std::string(K720_BIN_DIR) + "/EmptyDB");
    page_->setDialogs(&dialogs_);
    page_->resize(1180, 560);
    // The clicks below are aimed at real cell, title and button positions, and isVisible() is true
    // for a child only while its parents are shown. The page is therefore sized, shown and waited
    // for. A failed wait ends SetUp and the test body is not run.
    page_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    QApplication::processEvents();
  }

  // A name that isn't found is reported here, with the name, and null is returned; the test is not
  // stopped at this point. The type must fit as well: a QPushButton asked for as a QToolButton
  // counts as not found.
  template <class T>
  T* Find(const char* name) {
    T* w = page_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // This sends a real mouse click, so a disabled button ignores it. Some tests use just that to
  // show that a disabled button does nothing.
  void Click(const char* button) {
    QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton);
  }
  // Fires the menu command without opening the menu it sits in.
  void Trigger(const char* action) { Find<QAction>(action)->trigger(); }
  app::GoodsModel& model() { return *page_->model(); }
  app::GoodsGrid& grid() { return *page_->grid(); }

  void WriteCsv(const std::string& name) {
    std::string text;
    for (const Good& g : kGoods) {
      std::string n = g.name;
      // A semicolon inside a name is escaped with a backslash, or it would end the field. After
      // the insert at p the semicolon stands at p + 1, so p moves on by 2; a smaller step would
      // find the same one again without end. "Bread; white" is written as "Bread\; white".
      for (size_t p = 0; (p = n.find(';', p)) != std::string::npos; p += 2) n.insert(p, "\\");
      // The barcode is derived from the code, which keeps it different for each good: code 3 gets
      // 4820000000003. The literal is too large for a 32-bit int, so the sum is made in a wider
      // type.
      text += std::to_string(g.code) + ";" + n + ";" + g.price + ";" + std::to_string(g.dep) + ";" +
              std::to_string(g.tax) + ";" + g.qty + ";False;" +
              std::to_string(4820000000000 + g.code) + ";False;False;False;0;\r\n";
    }
    ASSERT_TRUE(base::WriteFileAtomic(dir_.File(name), base::Utf8ToCp1251(text)));
  }

  // Connect (goods.cds is made from the template) and import the goods as CSV.
  void ConnectWithGoods() {
    // The file has to exist before the import command runs, and the file name has to be queued
    // before it too, because the dialog is answered inside Trigger. An ASSERT that fails here
    // leaves this helper but not the calling test.
    WriteCsv("goods_in.csv");
    Click("bt_dataon");
    ASSERT_TRUE(page_->database().table().IsOpen());
    dialogs_.setNextFileName("goods_in.csv");
    Trigger("mi_ldcsv");
    ASSERT_EQ(model().rowCount(), static_cast<int>(std::size(kGoods)));
  }

  // Asks the model, not the painted grid, so it also works for hidden columns and for rows
  // scrolled out of view.
  QString Cell(int row, int column) { return model().index(row, column).data().toString(); }
  // Reads each row of the model from top to bottom. That is fine for a handful of goods, but in
  // the test that counts fetched rows it would fetch the whole table, so that test uses Cell
  // alone.
  std::vector<QString> Column(int column) {
    std::vector<QString> out;
    for (int r = 0; r < model().rowCount(); ++r) out.push_back(Cell(r, column));
    return out;
  }

  // A record as a second reader of goods.cds sees it.
  goods::GoodsRow FromFile(int64_t id) {
    // Opening the file anew shows what has really been posted, not what the page's own table or
    // model still holds. The checks are EXPECT because a function that returns a value can't use
    // ASSERT; after a failed read the row comes back as it was built.
    goods::GoodsTable other;
    std::string error;
    EXPECT_TRUE(other.Open(dir_.File("goods.cds"), &error)) << error;
    goods::GoodsRow row;
    EXPECT_TRUE(other.ReadById(id, row));
    return row;
  }

  void ClickCell(int row, int column) {
    // visualRect is in viewport coordinates, which is why the click goes to the viewport and not
    // to the grid. A hidden column or a row that doesn't exist gives an invalid rectangle and
    // stops the helper before it clicks somewhere else.
    const QRect r = grid().visualRect(model().index(row, column));
    ASSERT_TRUE(r.isValid());
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, r.center());
  }
  void ClickTitle(int column) {
    QHeaderView* h = grid().horizontalHeader();
    // The click lands in the middle of the section, since the edges of a header section are where
    // columns are resized. sectionViewportPosition already takes the horizontal scroll into
    // account.
    const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, 8));
  }

  // The order of these members matters. They are destroyed from the last to the first, so the page
  // goes before the dialogs and the feedback it points to, and before the folder in which its
  // goods.cds is open.
  test::TempDir dir_;
  PageFeedback feedback_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<app::GoodsPage> page_;
};

TEST_F(GoodsPageTest, ConnectMakesTheTableAndTheCsvImportFillsTheGrid) {
  EXPECT_FALSE(Find<QPushButton>("bt_filter")->isEnabled());
  EXPECT_FALSE(Find<QToolButton>("nbInsert")->isEnabled());
  ConnectWithGoods();
  EXPECT_TRUE(base::FileExists(dir_.File("goods.cds")));
  EXPECT_TRUE(feedback_.Logged("Файл не знайдено Goods.cds"));
  EXPECT_TRUE(feedback_.Logged("0 записів в базі"));
  EXPECT_TRUE(Find<QPushButton>("bt_filter")->isEnabled());
  EXPECT_TRUE(Find<QToolButton>("nbInsert")->isEnabled());
  EXPECT_TRUE(grid().isColumnHidden(app::GoodsModel::kChQty));
  EXPECT_FALSE(grid().isColumnHidden(app::GoodsModel::kBarcode));
  // Ordered by Code after connect; the price shown in its "#.##" form.
  EXPECT_EQ(Column(app::GoodsModel::kCode), (std::vector<QString>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Column(app::GoodsModel::kOrdnum), (std::vector<QString>{"1", "2", "3", "4", "5"}));
  // The names follow the codes 1 to 5, not the order of the CSV lines, which begin with code 3.
  // The name with the escaped semicolon must come back whole and without the backslash.
  EXPECT_EQ(Column(app::GoodsModel::kName),
            (std::vector<QString>{"Банан", "Вишня", "яблуко", "апельсин", "Bread; white"}));
  EXPECT_EQ(Column(app::GoodsModel::kPrice),
            (std::vector<QString>{".5", "8.2", "12.5", "19.99", "7"}));
  EXPECT_EQ(Cell(0, app::GoodsModel::kQty), "10.125");
  EXPECT_EQ(model().index(0, app::GoodsModel::kX).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(model().headerData(app::GoodsModel::kCode, Qt::Horizontal).toString(), "Код товару");

  // A second connect only says so; disconnect empties the grid, connect brings it back.
  QSignalSpy open_changed(page_.get(), &app::GoodsPage::tableOpenChanged);
  Click("bt_dataon");
  EXPECT_EQ(feedback_.Panel1().back(), Cp("База даних вже підключена"));
  Click("bt_DataOff");
  EXPECT_EQ(model().rowCount(), 0);
  EXPECT_FALSE(Find<QPushButton>("bt_filter")->isEnabled());
  Click("bt_dataon");
  EXPECT_EQ(model().rowCount(), 5);
  // ASSERT, because the next two lines index into the spy and would run past its end if a signal
  // were missing.
  ASSERT_EQ(open_changed.count(), 2);
  EXPECT_EQ(open_changed[0][0].toBool(), false);
  EXPECT_EQ(open_changed[1][0].toBool(), true);

  // Runs only when the variable names a folder. It comes last in the test because it shows a
  // hidden column, opens the filter panel and ticks two cells, any of which would upset the checks
  // above.
  if (const QByteArray out = qgetenv("K720_SCREENSHOT_DIR"); !out.isEmpty()) {
    grid().setColumnHidden(app::GoodsModel::kChQty, false);
    Click("bt_filter");
    ClickCell(1, app::GoodsModel::kX);
    ClickCell(2, app::GoodsModel::kSldsbl);
    QApplication::processEvents();
    EXPECT_TRUE(page_->grab().save(QString::fromLocal8Bit(out) + "/goods_page.png"));
  }
}

// Rows of dark arrow pixels under a title: {top row count, bottom row count}.
std::pair<int, int> ArrowRows(QHeaderView* header, int section) {
  QImage img = header->grab().toImage();
  const int x0 = header->sectionViewportPosition(section);
  const int w = header->sectionSize(section);
  // Counts the pixels of one image row that are clearly blue. Plain black text has no blue and
  // plain grey has as much red as blue, so neither is taken for the arrow.
  auto dark_in_row = [&](int y) {
    int n = 0;
    for (int x = x0; x < x0 + w; ++x) {
      QColor c = img.pixelColor(x, y);
      if (c.blue() > 100 && c.red() < 40 && c.green() < 40) ++n;
    }
    return n;
  };
  // Rows without arrow pixels are skipped, so top becomes the width of the first arrow row and
  // bottom that of the last. Row widths of 7, 5, 3, 1 would give {7, 1}, a downward arrow; 1, 3,
  // 5, 7 would give {1, 7}. A title without an arrow leaves {0, 0}.
  int top = 0, bottom = 0;
  for (int y = app::GoodsGrid::kArrowTop; y < app::GoodsGrid::kArrowTop + 8; ++y) {
    int n = dark_in_row(y);
    if (n == 0) continue;
    if (top == 0) top = n;
    bottom = n;
  }
  return {top, bottom};
}

TEST_F(GoodsPageTest, TitleClicksSortDescendingThenAscendingAndDrawTheArrow) {
  ConnectWithGoods();
  QHeaderView* header = grid().horizontalHeader();
  EXPECT_EQ(header->height(), app::GoodsGrid::kTitleHeight);
  EXPECT_EQ(
      model().headerData(app::GoodsModel::kCode, Qt::Horizontal, app::GoodsModel::kSortArrowRole),
      "up");

  // The first click after connect sorts descending, plainly (capitals first).
  ClickTitle(app::GoodsModel::kName);
  // In a plain comparison small Cyrillic letters stand above the capitals, and Latin letters below
  // both. From the top down that puts "яблуко" and "апельсин" before "Вишня" and "Банан", with
  // "Bread; white" last.
  EXPECT_EQ(Column(app::GoodsModel::kName),
            (std::vector<QString>{"яблуко", "апельсин", "Вишня", "Банан", "Bread; white"}));
  EXPECT_TRUE(feedback_.Logged("Name. Z-A Index; 5 записів"));
  EXPECT_EQ(
      model().headerData(app::GoodsModel::kName, Qt::Horizontal, app::GoodsModel::kSortArrowRole),
      "down");
  EXPECT_FALSE(
      model()
          .headerData(app::GoodsModel::kCode, Qt::Horizontal, app::GoodsModel::kSortArrowRole)
          .isValid());
  auto down = ArrowRows(header, app::GoodsModel::kName);
  EXPECT_GT(down.first, down.second) << "a downward arrow is wide at the top";
  // The Code title carried the arrow after connect and must have lost it by now: both the model
  // role and the painted header are checked, since either could be left behind.
  EXPECT_EQ(ArrowRows(header, app::GoodsModel::kCode), std::make_pair(0, 0));
  EXPECT_EQ(grid().currentIndex().row(), 0);

  // The second ascending without regard to case, Cyrillic included.
  ClickTitle(app::GoodsModel::kName);
  // With case ignored, "апельсин" comes before "Банан", though its small letter would put it after
  // all the capitals in a plain comparison. Latin still sorts before Cyrillic.
  EXPECT_EQ(Column(app::GoodsModel::kName),
            (std::vector<QString>{"Bread; white", "апельсин", "Банан", "Вишня", "яблуко"}));
  // ordnum is the position in the current order and not a stored value, so it reads 1 to 5 after a
  // sort by any field.
  EXPECT_EQ(Column(app::GoodsModel::kOrdnum), (std::vector<QString>{"1", "2", "3", "4", "5"}));
  EXPECT_TRUE(feedback_.Logged("Name. A-Z Index; 5 записів"));
  auto up = ArrowRows(header, app::GoodsModel::kName);
  EXPECT_LT(up.first, up.second) << "an upward arrow is narrow at the top";
  EXPECT_GT(up.first, 0);

  // ordnum's title sorts nothing.
  ClickTitle(app::GoodsModel::kOrdnum);
  EXPECT_EQ(Cell(0, app::GoodsModel::kName), "Bread; white");
  EXPECT_EQ(
      model().headerData(app::GoodsModel::kName, Qt::Horizontal, app::GoodsModel::kSortArrowRole),
      "up");
}

TEST_F(GoodsPageTest, ClickOnACheckBoxCellTogglesItAndPostsAtOnce) {
  ConnectWithGoods();
  for (int column : {app::GoodsModel::kX, app::GoodsModel::kDiv, app::GoodsModel::kRecntdsbl,
                     app::GoodsModel::kSldsbl, app::GoodsModel::kSnglsl}) {
    SCOPED_TRACE(column);
    const goods::GoodsField field = *app::GoodsModel::FieldOf(column);
    // The record is remembered by its id and not by its row, because the file is read by id. The
    // start value is asserted false so that the tick seen after the click can only come from that
    // click.
    const int64_t id = model().IdAt(2);
    ASSERT_FALSE(FromFile(id).Bool(field));
    ClickCell(2, column);
    EXPECT_TRUE(FromFile(id).Bool(field));
    EXPECT_EQ(model().index(2, column).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(FromFile(model().IdAt(1)).Bool(field)) << "only the clicked record";
    // The second click also puts the record back, so the next column starts from the same state.
    ClickCell(2, column);
    EXPECT_FALSE(FromFile(id).Bool(field));
  }
  // An empty X (a record inserted with no values) becomes true.
  int64_t id = 0;
  // A GoodsRow with nothing set is stored with NULL in its fields, unlike a record whose X is
  // false. It is inserted behind the page's back, so Refresh is needed before the model knows it,
  // and RowOfId then finds where it was sorted.
  ASSERT_TRUE(page_->database().table().Insert(goods::GoodsRow{}, &id));
  page_->Refresh();
  const int row = model().RowOfId(id);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(FromFile(id).IsNull(goods::GoodsField::X));
  ClickCell(row, app::GoodsModel::kX);
  EXPECT_TRUE(FromFile(id).Bool(goods::GoodsField::X));

  // A click on any other cell changes nothing.
  const goods::GoodsRow before = FromFile(model().IdAt(0));
  ClickCell(0, app::GoodsModel::kName);
  ClickCell(0, app::GoodsModel::kOrdnum);
  EXPECT_EQ(FromFile(model().IdAt(0)).values, before.values);
}

TEST_F(GoodsPageTest, CheckBoxToggleUnderTheSelectionFilterDropsTheRow) {
  ConnectWithGoods();
  // Rows 0 and 3 are codes 1 and 4. Together with rows 1 and 4 marked below, codes 2 and 5, the
  // filter must show four records and leave out code 3, which was neither ticked nor marked.
  ClickCell(0, app::GoodsModel::kX);
  ClickCell(3, app::GoodsModel::kX);
  // "Фільтр динамічного виділення " with rows marked by the multi-row selection too.
  Trigger("mi_multiselect");
  ASSERT_TRUE(grid().multiSelect());
  ClickCell(1, app::GoodsModel::kName);
  QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::ControlModifier,
                    grid().visualRect(model().index(4, app::GoodsModel::kName)).center());
  Trigger("mi_dynfilter");
  EXPECT_EQ(Column(app::GoodsModel::kCode), (std::vector<QString>{"1", "2", "4", "5"}));
  EXPECT_TRUE(feedback_.Logged("4 записів"));
  // Unticking X under "x=true" is posted at once; the record stays in its row
  // while the user is on it and leaves the active ones once the user moves on.
  const int64_t unticked = model().IdAt(0);
  ClickCell(0, app::GoodsModel::kX);
  EXPECT_FALSE(FromFile(unticked).Bool(goods::GoodsField::X));
  EXPECT_EQ(Column(app::GoodsModel::kCode), (std::vector<QString>{"1", "2", "4", "5"}));
  // Row 2 is code 4 while code 1 is still shown. Once code 1 drops out, code 4 stands in row 1, so
  // the cursor has to follow the record; staying on row 2 would put it on code 5.
  ClickCell(2, app::GoodsModel::kName);
  EXPECT_EQ(Column(app::GoodsModel::kCode), (std::vector<QString>{"2", "4", "5"}));
  EXPECT_EQ(Cell(grid().currentIndex().row(), app::GoodsModel::kCode), "4") << "the clicked record";
  Trigger("mi_filteroff");
  EXPECT_EQ(model().rowCount(), 5);
}

TEST_F(GoodsPageTest, FilterTypedInThePanel) {
  ConnectWithGoods();
  auto* panel = Find<QWidget>("pan_filter");
  EXPECT_FALSE(panel->isVisible());
  Click("bt_filter");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FALSE(Find<QPushButton>("bt_filter")->isEnabled());

  auto* edit = Find<QLineEdit>("filterstr");
  auto* fields = Find<QComboBox>("cboxFieldList");
  auto* funcs = Find<QComboBox>("cboxFunclist");
  auto* on = Find<QCheckBox>("cbfltronoff");
  // "ПДВ", then ">=", then 2 typed into the expression.
  for (auto [list, text] : {std::pair{fields, "ПДВ"}, std::pair{funcs, ">="}}) {
    list->lineEdit()->setText(QString::fromUtf8(text));
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_TRUE(list->currentText().isEmpty());
  }
  QTest::keyClicks(edit, "2");
  EXPECT_EQ(edit->text(), " Tax  >= 2");
  QTest::mouseClick(on, Qt::LeftButton);
  EXPECT_TRUE(on->isChecked());
  // The tax groups of codes 1 to 5 are 2, 0, 1, 3 and 2, so codes 1, 4 and 5 pass.
  EXPECT_EQ(Column(app::GoodsModel::kCode), (std::vector<QString>{"1", "4", "5"}));
  EXPECT_TRUE(feedback_.Logged("Фільтр:  Tax  >= 2"));
  EXPECT_TRUE(feedback_.Logged("3 записів"));

  // Typing switches the filter off.
  QTest::keyClick(edit, Qt::Key_Backspace);
  // One key in the expression is enough: the switch goes off and the records come back at once, so
  // the grid never shows the result of an expression that is no longer the one in the edit.
  EXPECT_FALSE(on->isChecked());
  EXPECT_EQ(model().rowCount(), 5);

  // A text typed into a list's own edit goes in as typed.
  Click("bt_clrfilter");
  EXPECT_TRUE(edit->text().isEmpty());
  fields->lineEdit()->setText("code");
  QTest::keyClick(fields->lineEdit(), Qt::Key_Return);
  // Type is used and not QTest::keyClicks, because the text holds Cyrillic letters. Codes 1 and 2
  // are below 3, and code 2 is the excluded "Вишня", so "Банан" is left.
  Type(edit, QString::fromUtf8("< 3 and name <> 'Вишня'"));
  EXPECT_EQ(edit->text(), " code < 3 and name <> 'Вишня'");
  QTest::mouseClick(on, Qt::LeftButton);
  EXPECT_EQ(Column(app::GoodsModel::kName), (std::vector<QString>{"Банан"}));

  // Refused expressions: the box with the parser's reason, the switch unticked, every record back.
  struct Refused {
    const char* text;
    const char* message;
  };
  // Positions in the messages count characters from 1, and an expression that ends too soon points
  // just past its end: "Code >" has 6 characters and gives 7, "(Code = 1" has 9 and gives 10.
  // Blanks alone count as an empty filter and get a message of their own.
  for (const Refused& r :
       {Refused{"Code >", "Неправильні параметри \n\rпозиція 7: вираз закінчується передчасно: "
                          "очікується поле, число, текст або дужка"},
        Refused{"Nme = 1", "Неправильні параметри \n\rпозиція 1: невідома назва поля"},
        Refused{"(Code = 1", "Неправильні параметри \n\rпозиція 10: очікується закриваюча дужка )"},
        Refused{"   ", "Фільтр не може бути порожнім рядком"}}) {
    SCOPED_TRACE(r.text);
    edit->setText(QString::fromUtf8(r.text));
    // Cleared for each case, so a box left from the case before can't satisfy the check.
    feedback_.dialogs.clear();
    QTest::mouseClick(on, Qt::LeftButton);
    EXPECT_TRUE(feedback_.Asked(base::Feedback::kError, r.message));
    EXPECT_FALSE(on->isChecked());
    EXPECT_FALSE(page_->database().table().filter_on());
    EXPECT_EQ(model().rowCount(), 5);
  }

  Click("bt_exitfilter");
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(Find<QPushButton>("bt_filter")->isEnabled());
}

TEST_F(GoodsPageTest, FilterDialogOffersTheLastTextAndFilters) {
  ConnectWithGoods();
  // The answer passes codes 3 and 4, priced 12.5 and 19.99. The accepted text is what the next
  // dialog offers; after a cancel the built-in example is offered again.
  dialogs_.setNextAnswer("Price > 10");
  Trigger("mi_setfilter");
  EXPECT_EQ(dialogs_.asked.back(), "Будь-яке поле або поля|Code > 1000 and Qty< 10");
  EXPECT_EQ(Column(app::GoodsModel::kCode), (std::vector<QString>{"3", "4"}));
  Trigger("mi_setfilter");  // cancelled: the filter stays, the last text is forgotten
  EXPECT_EQ(dialogs_.asked.back(), "Будь-яке поле або поля|Price > 10");
  EXPECT_EQ(model().rowCount(), 2);
  Trigger("mi_setfilter");
  EXPECT_EQ(dialogs_.asked.back(), "Будь-яке поле або поля|Code > 1000 and Qty< 10");
  // The third dialog was cancelled too, as nothing was queued, so the filter from the first one is
  // still on and there is something to switch off.
  Trigger("mi_filteroff");
  EXPECT_EQ(feedback_.Panel1().back(), Cp("Фільтр вимкнений"));
  EXPECT_EQ(model().rowCount(), 5);
}

TEST_F(GoodsPageTest, ColumnMenusOpenOnTheirColumns) {
  ConnectWithGoods();
  struct Case {
    int column;
    const char* menu;
  };
  const Case cases[] = {{app::GoodsModel::kCode, "mn_Code"},   {app::GoodsModel::kX, "mn_x"},
                        {app::GoodsModel::kPrice, "mn_price"}, {app::GoodsModel::kQty, "mn_Qty"},
                        {app::GoodsModel::kTax, "mn_TAX"},     {app::GoodsModel::kDep, "mn_Dep"},
                        {app::GoodsModel::kName, nullptr}};
  // The menus are collected once, and after each right click all of them are looked at. This
  // catches a wrong menu opening besides the right one. The Name column has no menu, so there none
  // may be visible.
  const QList<QMenu*> menus = page_->findChildren<QMenu*>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const QPoint pos = grid().visualRect(model().index(1, c.column)).center();
    // The event carries the point twice: in viewport coordinates, from which the column is found,
    // and in screen coordinates, where a menu can open.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, grid().viewport()->mapToGlobal(pos));
    QApplication::sendEvent(grid().viewport(), &event);
    for (QMenu* m : menus) {
      EXPECT_EQ(m->isVisible(), c.menu && m->objectName() == c.menu)
          << m->objectName().toStdString();
      // An open menu would stay visible into the next case and make its check fail.
      m->hide();
    }
  }
}

TEST_F(GoodsPageTest, ColumnValueCommandsWriteTheActiveRecords) {
  ConnectWithGoods();
  page_->setMaxTaxGroup(6);
  struct Case {
    const char* item;
    std::optional<QString> answer;
    int column;
    std::vector<QString> expected;  // the column in Code order
  };
  // The cases run in order on the same records, so each starts from what the one before left.
  // "*1.1" multiplies: 19.99 becomes 21.989 and is shown as 21.99. "*" without a factor changes no
  // price. Tax group 7 is above the maximum of 6 set earlier and is not written, while department
  // 65 writes 0 to all records. The comma in "3,5" is taken as a decimal point.
  const Case cases[] = {
      {"mi_price", "*1.1", app::GoodsModel::kPrice, {".55", "9.02", "13.75", "21.99", "7.7"}},
      {"mi_price", "*", app::GoodsModel::kPrice, {".55", "9.02", "13.75", "21.99", "7.7"}},
      {"mi_tax", "7", app::GoodsModel::kTax, {"2", "0", "1", "3", "2"}},
      {"mi_tax", "4", app::GoodsModel::kTax, {"4", "4", "4", "4", "4"}},
      {"mi_dep", "65", app::GoodsModel::kDep, {"0", "0", "0", "0", "0"}},
      {"mi_qty", std::nullopt, app::GoodsModel::kQty, {"10.125", "2", "5", "0", "1.5"}},
      {"mi_qty", "3,5", app::GoodsModel::kQty, {"3.5", "3.5", "3.5", "3.5", "3.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.answer.value_or("(cancel)").toStdString());
    // Pushed into the queue directly, since setNextAnswer takes a text and can't queue a cancel.
    dialogs_.inputs.push_back(c.answer);
    Trigger(c.item);
    EXPECT_EQ(dialogs_.asked.back(), "Кількість|");
    EXPECT_EQ(Column(c.column), c.expected);
  }
  // Compared once for the whole list: all the cases together make a single beep.
  EXPECT_EQ(feedback_.beeps, (std::vector<std::pair<int, int>>{{200, 500}}));
}

TEST_F(GoodsPageTest, NavigatorInsertEditPostCancelAndDelete) {
  ConnectWithGoods();
  Click("nbLast");
  EXPECT_EQ(grid().currentIndex().row(), 4);
  EXPECT_FALSE(Find<QToolButton>("nbNext")->isEnabled());
  Click("nbPrior");
  EXPECT_EQ(grid().currentIndex().row(), 3);
  Click("nbFirst");
  EXPECT_EQ(grid().currentIndex().row(), 0);
  EXPECT_FALSE(Find<QToolButton>("nbPrior")->isEnabled());

  // Insert: an empty record, its Code cell open for typing; cancel drops it.
  Click("nbInsert");
  EXPECT_EQ(model().rowCount(), 6);
  EXPECT_TRUE(grid().isEditing());
  EXPECT_TRUE(Find<QToolButton>("nbCancel")->isEnabled());
  // Both counts are checked, because the empty record must go from the table as well as from the
  // grid.
  Click("nbCancel");
  EXPECT_EQ(model().rowCount(), 5);
  EXPECT_EQ(page_->database().table().TotalCount(), 5);

  // Insert, type a code, post: it stays and lands in the file.
  Click("nbInsert");
  // The id is taken while the cursor is still on the new record. Code 77 sorts behind the others,
  // so the row number can't be relied on after the post.
  const int64_t id = model().IdAt(grid().currentIndex().row());
  QTest::keyClicks(grid().indexWidget(grid().currentIndex()), "77");
  Click("nbPost");
  EXPECT_FALSE(grid().isEditing());
  EXPECT_EQ(FromFile(id).Int(goods::GoodsField::Code), 77);
  EXPECT_TRUE(FromFile(id).IsNull(goods::GoodsField::X));
  // A cancel after the post must not take the record away; the total stays at 6.
  Click("nbCancel");  // nothing pending any more
  EXPECT_EQ(page_->database().table().TotalCount(), 6);

  // Delete asks; "Ні" keeps the record, "Так" deletes it.
  const int row = model().RowOfId(id);
  ClickCell(row, app::GoodsModel::kName);
  // The answers are used in turn: the first click on delete gets "no", the second "yes". After the
  // deletion the id has no row and RowOfId gives -1.
  feedback_.answers = {false, true};
  Click("nbDelete");
  EXPECT_TRUE(feedback_.Asked(base::Feedback::kConfirmation, "Видалити запис"));
  EXPECT_EQ(model().rowCount(), 6);
  Click("nbDelete");
  EXPECT_EQ(model().rowCount(), 5);
  EXPECT_EQ(model().RowOfId(id), -1);
}

TEST_F(GoodsPageTest, InPlaceEditsArePostedOrRefused) {
  ConnectWithGoods();
  struct Case {
    int column;
    const char* typed;
    const char* stored;  // the field's text in the file afterwards
    bool refused;
  };
  // All cases edit the record in row 0, code 1, one after another. It stays there because no
  // accepted case changes Code, the sort field. The refused ones must leave the old values: code
  // 1, and the quantity 10.125 from the import. Prices may begin with a point or use a comma, and
  // are stored in one form.
  const Case cases[] = {
      {app::GoodsModel::kName, "Молоко 2,5%", "Молоко 2,5%", false},
      {app::GoodsModel::kPrice, "19.99", "19.99", false},
      {app::GoodsModel::kPrice, ".75", "0.75", false},
      {app::GoodsModel::kPrice, "1,25", "1.25", false},
      {app::GoodsModel::kTax, "5", "5", false},
      {app::GoodsModel::kBarcode, "4820000000999", "4820000000999", false},
      {app::GoodsModel::kCode, "abc", "1", true},
      {app::GoodsModel::kQty, "1.2.3", "10.125", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const goods::GoodsField field = *app::GoodsModel::FieldOf(c.column);
    const int64_t id = model().IdAt(0);
    // Cleared for each case so that the count below is exact: one error for a refused value and
    // none for an accepted one.
    feedback_.errors.clear();
    const QModelIndex index = model().index(0, c.column);
    grid().setCurrentIndex(index);
    grid().edit(index);
    ASSERT_TRUE(grid().isEditing());
    QWidget* editor = grid().indexWidget(index);
    ASSERT_NE(editor, nullptr);
    // The old text is selected: what is typed replaces it.
    Type(editor, QString::fromUtf8(c.typed));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(goods::FieldText(FromFile(id), field), c.stored);
    // Enter moves on to the next cell and opens it; a refused value stays put.
    if (c.refused) {
      EXPECT_FALSE(grid().isEditing());
      EXPECT_EQ(grid().currentIndex(), index);
    } else {
      EXPECT_EQ(grid().currentIndex().row(), 0);
      EXPECT_EQ(grid().currentIndex().column(), c.column + 1);
      // A check-box cell has no editor to open.
      EXPECT_EQ(grid().isEditing(), !app::GoodsModel::IsCheckColumn(c.column + 1));
      // Enter may have opened an editor in the next cell. It is closed without posting, so the
      // next case starts from a grid that is not being edited.
      grid().CancelEdit();
    }
    ASSERT_EQ(feedback_.errors.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(feedback_.errors[0], Cp(std::string("Неправильне значення: '") + c.typed + "'"));
    }
  }
  // The X column never opens an editor.
  grid().edit(model().index(1, app::GoodsModel::kX));
  EXPECT_FALSE(grid().isEditing());
}

TEST_F(GoodsPageTest, BinaryCopyOfTheFilteredRecordsAndItsImport) {
  ConnectWithGoods();
  // Codes 3 and 4 are in department 1, so the copy must hold two records and not the five of the
  // table.
  dialogs_.setNextAnswer("Dep = 1");
  Trigger("mi_setfilter");
  ASSERT_EQ(model().rowCount(), 2);
  // The name is given without an extension, and the ".cds" is added on saving, as ".csv" is in the
  // export further down.
  dialogs_.setNextFileName("copy");
  Trigger("mi_svbinary");
  EXPECT_EQ(dialogs_.asked.back(), "save|Data.cds");
  EXPECT_TRUE(feedback_.Asked(base::Feedback::kInformation, "Файл збережений: copy.cds"));
  ASSERT_TRUE(base::FileExists(dir_.File("copy.cds")));

  // A cancelled import changes nothing; an accepted one replaces every record.
  Trigger("mi_lddb");
  EXPECT_EQ(model().rowCount(), 2);
  dialogs_.setNextFileName("copy.cds");
  Trigger("mi_lddb");
  EXPECT_EQ(dialogs_.asked.back(), "open|Select .CDS File ");
  // With the filter off, the two rows are the whole table now: codes 1, 2 and 5 are gone, not
  // hidden.
  EXPECT_FALSE(page_->database().table().filter_on());
  EXPECT_EQ(Column(app::GoodsModel::kCode), (std::vector<QString>{"3", "4"}));

  // CSV export of the active records, then Clear answered "Ні" and "Так".
  dialogs_.setNextFileName("out");
  Trigger("mi_svcsv");
  std::string csv;
  ASSERT_TRUE(base::ReadFile(dir_.File("out.csv"), csv));
  // In the one-byte code page the start of the line is exactly 9 bytes: "3", ";", six letters and
  // ";". In UTF-8 the six Cyrillic letters alone would take 12 bytes.
  EXPECT_EQ(csv.substr(0, 9), "3;" + Cp("яблуко") + ";");
  feedback_.answers = {false, true};
  Click("ClrDB");
  EXPECT_EQ(model().rowCount(), 2);
  Click("ClrDB");
  EXPECT_EQ(model().rowCount(), 0);
  EXPECT_TRUE(
      feedback_.Asked(base::Feedback::kConfirmation, "Всі дані будуть видалені!\n\rВи впевнені?"));
}

TEST_F(GoodsPageTest, ImportOfARegisterGoodsFileAsksWhetherToClearFirst) {
  std::string bin;
  for (int code : {700, 701}) {
    // The record holds whole numbers where the grid shows fractions: price 1999 becomes 19.99 and
    // quantity 2500 becomes 2.5. The department is counted from 0 in the file and from 1 in the
    // grid, so 2 is shown as 3. The file is simply the encoded records one after another.
    goods::GoodRec rec;
    rec.Code = code;
    rec.Deptmnt = 2;
    rec.Price = 1999;
    rec.Barcode = 4820000000000 + code;
    rec.Qty = 2500;
    rec.Addinf = goods::MakeAddinf(1, true, false, false, false);
    rec.SetName(Cp("Сир твердий"));
    bin += rec.Encode();
  }
  ASSERT_TRUE(base::WriteFileAtomic(dir_.File("plu5.bin"), bin));
  ConnectWithGoods();
  struct Case {
    bool clear;
    std::vector<QString> codes;
  };
  // The order of the cases matters. The first keeps the five goods and adds two; the second
  // imports the same file again after clearing, so codes 700 and 701 must appear once each and the
  // old goods not at all.
  for (const Case& c :
       {Case{false, {"1", "2", "3", "4", "5", "700", "701"}}, Case{true, {"700", "701"}}}) {
    SCOPED_TRACE(c.clear);
    feedback_.answers = {c.clear};
    dialogs_.setNextFileName("plu5.bin");
    Trigger("mi_ldplu");
    EXPECT_TRUE(feedback_.Asked(base::Feedback::kConfirmation, "Очистити базу даних"));
    EXPECT_TRUE(page_->database().table().IsOpen());
    EXPECT_EQ(Column(app::GoodsModel::kCode), c.codes);
    // The highest code sorts last, so this is the row of code 701 in both cases.
    const int row = static_cast<int>(c.codes.size()) - 1;
    EXPECT_EQ(Cell(row, app::GoodsModel::kName), "Сир твердий");
    EXPECT_EQ(Cell(row, app::GoodsModel::kPrice), "19.99");
    EXPECT_EQ(Cell(row, app::GoodsModel::kDep), "3");
    EXPECT_EQ(Cell(row, app::GoodsModel::kQty), "2.5");
    EXPECT_EQ(model().index(row, app::GoodsModel::kDiv).data(Qt::CheckStateRole).toInt(),
              Qt::Checked);
  }
  EXPECT_TRUE(base::FileExists(dir_.File("plu.txt")));
}

TEST_F(GoodsPageTest, SaveAsWithTheTableClosedSaysSo) {
  Click("bt_DBsvas");
  EXPECT_TRUE(feedback_.Logged("Немає активних даних "));
  EXPECT_TRUE(feedback_.Asked(base::Feedback::kError, "База даних не підключена"));
  EXPECT_FALSE(Find<QMenu>("mn_SvDataAs")->isVisible());
  Click("bt_filter");  // disabled: nothing
  EXPECT_FALSE(Find<QWidget>("pan_filter")->isVisible());
}

// A damaged goods.cds: the page says so, never shows it as empty, and
// offers nothing that would write a file from it.
TEST_F(GoodsPageTest, ADamagedTableIsSaidAndClosedNotShownEmpty) {
  const std::string path = dir_.File("goods.cds");
  // Used twice: the second call makes the file anew over the damaged one. The long names spread
  // 2000 records over many database pages, so that not all of them are read at once, and the
  // single transaction spares a commit for each insert. The table object ends with the lambda,
  // before the page connects.
  auto make_table = [&] {
    ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(path));
    goods::GoodsTable t;
    ASSERT_TRUE(t.Open(path));
    ASSERT_TRUE(t.Begin());
    for (int i = 1; i <= 2000; ++i) {
      goods::GoodsRow r = goods::GoodsRow::Blank();
      r.SetInt(goods::GoodsField::Code, i);
      r.SetText(goods::GoodsField::Name, "goods " + std::to_string(i) + std::string(30, 'n'));
      ASSERT_TRUE(t.Insert(r));
    }
    ASSERT_TRUE(t.Commit());
  };
  // Looks for the word inside the errors and not for a whole message, so the text around it may
  // differ between damage met on opening and damage met while reading.
  auto said_damaged = [&] {
    const std::string word = goods::GoodsTextOf(goods::GoodsText::kDamaged);
    return std::any_of(feedback_.errors.begin(), feedback_.errors.end(),
                       [&](const std::string& e) { return e.find(word) != std::string::npos; });
  };
  // Checked after both kinds of damage. dialogs is cleared first, or the box of the first round
  // would count for the second.
  auto nothing_offered = [&] {
    feedback_.dialogs.clear();
    Click("bt_DBsvas");
    EXPECT_FALSE(Find<QMenu>("mn_SvDataAs")->isVisible());
    EXPECT_TRUE(feedback_.Asked(base::Feedback::kError, "База даних не підключена"));
    EXPECT_FALSE(Find<QPushButton>("bt_filter")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("nbInsert")->isEnabled());
    EXPECT_EQ(model().rowCount(), 0);
  };

  // Damaged before connecting: refused as it is opened.
  make_table();
  ASSERT_GT(test::DamageSqlitePage(path, 0), 10);
  // The bytes are kept from after the damage and before the connect. A refused file has to stay as
  // it is, so that connecting can't lose what might still be recovered from it.
  std::string before;
  ASSERT_TRUE(base::ReadFile(path, before));
  Click("bt_dataon");
  EXPECT_FALSE(page_->database().table().IsOpen());
  EXPECT_TRUE(said_damaged());
  EXPECT_FALSE(feedback_.Logged("0 записів в базі"));
  nothing_offered();
  std::string after;
  ASSERT_TRUE(base::ReadFile(path, after));
  EXPECT_EQ(after, before);

  // Damaged while shown: the rows painted next meet the damage.
  make_table();
  // The first half has already reported damage, and that entry would satisfy the check at the end.
  feedback_.errors.clear();
  Click("bt_dataon");
  ASSERT_TRUE(page_->database().table().IsOpen());
  ASSERT_EQ(model().rowCount(), 2000);
  ASSERT_GT(test::DamageSqlitePage(path, 0), 10);
  // The records are read as they are painted, so the damage shows only when the grid gets to a row
  // that is not in memory yet. The loop goes up from the bottom in steps of 40 rows, at most 50
  // stops, and ends as soon as the page has closed the table.
  for (int row = 1999; row >= 0 && page_->database().table().IsOpen(); row -= 40) {
    grid().scrollTo(model().index(row, app::GoodsModel::kCode));
    grid().viewport()->repaint();
    QApplication::processEvents();
    QApplication::processEvents();
  }
  EXPECT_FALSE(page_->database().table().IsOpen());
  EXPECT_TRUE(said_damaged());
  nothing_offered();
}

// 100 000 goods: the grid reads the rows it shows and no others.
TEST_F(GoodsPageTest, AHundredThousandRowsScrollReadingOnlyVisibleRows) {
  constexpr int kRows = 100000;
  {
    ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(dir_.File("goods.cds")));
    goods::GoodsTable t;
    ASSERT_TRUE(t.Open(dir_.File("goods.cds")));
    ASSERT_TRUE(t.Begin());
    for (int i = 0; i < kRows; ++i) {
      goods::GoodsRow r = goods::GoodsRow::Blank();
      // Stored in reverse so that the Code order is not the file order.
      r.SetInt(goods::GoodsField::Code, kRows - i);
      r.SetText(goods::GoodsField::Name, "Товар " + std::to_string(kRows - i));
      r.SetReal(goods::GoodsField::Price, 1.25);
      ASSERT_TRUE(t.Insert(r));
    }
    ASSERT_TRUE(t.Commit());
  }
  // Reset before the connect, so that rows fetched while connecting count towards the limit as
  // well.
  model().resetRowsFetched();
  Click("bt_dataon");
  ASSERT_EQ(model().rowCount(), kRows);
  QApplication::processEvents();
  (void)page_->grab();
  // The whole rows that fit, and one more for a row cut off at the bottom. The assertion after it
  // makes sure the grid has a useful height, or the limits below would mean little.
  const int visible = grid().viewport()->height() / grid().rowHeight(0) + 1;
  ASSERT_GT(visible, 5);

  // The top row is found by its pixel position and its content by the model. Codes run from 1 in
  // sorted order, so row 50000 must show code 50001.
  auto expect_shown_from = [&](int top) {
    EXPECT_EQ(grid().rowAt(0), top);
    EXPECT_EQ(Cell(top, app::GoodsModel::kCode), QString::number(top + 1));
    EXPECT_EQ(Cell(top, app::GoodsModel::kName),
              QString::fromUtf8("Товар ") + QString::number(top + 1));
  };
  QScrollBar* bar = grid().verticalScrollBar();
  // The scroll bar counts rows and not pixels, so its value is the row wanted at the top. Each
  // grab paints the grid, and painting is what makes the model read.
  for (int top : {kRows / 2, kRows / 3, kRows - 1000}) {
    bar->setValue(top);
    (void)page_->grab();
    expect_shown_from(top);
  }
  bar->setValue(bar->maximum());
  (void)page_->grab();
  EXPECT_EQ(grid().rowAt(grid().viewport()->height() - 2), kRows - 1);
  Click("nbLast");
  (void)page_->grab();
  EXPECT_EQ(grid().currentIndex().row(), kRows - 1);
  EXPECT_EQ(Cell(kRows - 1, app::GoodsModel::kCode), QString::number(kRows));

  // Five screens and a jump to the end: a few windows each, never the table.
  const int64_t windows_per_screen = visible / app::GoodsModel::kWindowRows + 2;
  EXPECT_GT(model().rowsFetched(), 0);
  // The five screens are the first one, the three jumps and the end of the table; nbLast finds the
  // end already shown. The lower bound above proves that the counter works at all.
  EXPECT_LE(model().rowsFetched(), 5 * windows_per_screen * app::GoodsModel::kWindowRows);

  // A sort rebuilds the order but reads only the first screen again.
  model().resetRowsFetched();
  ClickTitle(app::GoodsModel::kCode);  // descending
  (void)page_->grab();
  EXPECT_EQ(Cell(0, app::GoodsModel::kCode), QString::number(kRows));
  EXPECT_LE(model().rowsFetched(), windows_per_screen * app::GoodsModel::kWindowRows);
  EXPECT_GT(model().rowsFetched(), 0);
}

// --- typing in the grid with the keyboard alone ---

// Where the keys go: the open editor (a pick list's own edit), else the grid.
QWidget* KeyTarget(app::GoodsGrid& grid) {
  // Looked up from the grid's state and not from the keyboard focus, so the helpers don't depend
  // on which window is active. The editor belongs to the current cell, which holds as long as the
  // cursor stays on the cell being edited.
  if (!grid.isEditing()) return &grid;
  QWidget* editor = grid.indexWidget(grid.currentIndex());
  if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->lineEdit();
  return editor;
}
void Keys(app::GoodsGrid& grid, const QString& text) {
  // The target is looked up again for each character, because the first key may open the editor.
  // For "25.50" on a closed price cell the "2" goes to the grid and the rest to the editor it
  // opened.
  for (QChar c : text) Type(KeyTarget(grid), QString(c));
}
void Key(app::GoodsGrid& grid, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // The target is chosen before the key is sent; events are then processed so that an editor
  // closed or opened by the key has settled before the next step looks at it.
  QTest::keyClick(KeyTarget(grid), key, mods);
  QApplication::processEvents();
}
QString EditorText(app::GoodsGrid& grid) {
  QWidget* t = KeyTarget(grid);
  // With no editor open the target is the grid itself, which is not a line edit, so the result is
  // an empty string. An empty result thus doesn't prove that an editor is open.
  auto* line = qobject_cast<QLineEdit*>(t);
  return line ? line->text() : QString();
}
QString SelectedText(app::GoodsGrid& grid) {
  auto* line = qobject_cast<QLineEdit*>(KeyTarget(grid));
  return line ? line->selectedText() : QString();
}

// One record of goods.cds as SQLite itself reads it, by its code.
struct StoredGood {
  // rows stays 0 when the code isn't found, and the other fields then keep these defaults.
  int rows = 0;  // records with the code
  std::string name;
  double price = 0, qty = 0;
  int dep = 0, tax = 0;
  int64_t barcode = 0;
  int x = -1, div = -1, recntdsbl = -1, sldsbl = -1, snglsl = -1;  // -1: NULL
};
StoredGood ReadWithSqlite(const std::string& path, int64_t code) {
  StoredGood g;
  sqlite3* db = nullptr;
  // Opened for reading only, so the check can't create or change the file. The class that wrote
  // the record is not used here, so a mistake made alike in its writing and its reading would
  // still show.
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db,
                               "SELECT Name, Price, Dep, Tax, Qty, Barcode, X, Div, Recntdsbl, "
                               "Sldsbl, Snglsl FROM goods WHERE Code = ?",
                               -1, &st, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  // SQLite counts parameters from 1 but result columns from 0, as the reads below do.
  sqlite3_bind_int64(st, 1, code);
  auto flag = [&](int col) {
    // sqlite3_column_int gives 0 for NULL, which would look like false, so the type is asked
    // first.
    return sqlite3_column_type(st, col) == SQLITE_NULL ? -1 : sqlite3_column_int(st, col);
  };
  while (sqlite3_step(st) == SQLITE_ROW) {
    // All records with the code are counted, but the values are those of the first, so a duplicate
    // shows up in rows without mixing two records.
    if (g.rows++ > 0) continue;
    const unsigned char* name = sqlite3_column_text(st, 0);
    // A NULL name comes as a null pointer, from which a std::string can't be built.
    g.name = name ? reinterpret_cast<const char*>(name) : "";
    g.price = sqlite3_column_double(st, 1);
    g.dep = sqlite3_column_int(st, 2);
    g.tax = sqlite3_column_int(st, 3);
    g.qty = sqlite3_column_double(st, 4);
    g.barcode = sqlite3_column_int64(st, 5);
    g.x = flag(6);
    g.div = flag(7);
    g.recntdsbl = flag(8);
    g.sldsbl = flag(9);
    g.snglsl = flag(10);
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return g;
}

// Insert, then every cell typed and Tab after each: the record stays in its
// row until the last Tab leaves it, every value lands in it, and it then moves
// to its sorted place with the cursor on the record the user went to.
TEST_F(GoodsPageTest, ANewRecordTypedWithTheKeyboardAloneLandsInItsOwnRecord) {
  ConnectWithGoods();
  const StoredGood first_before = ReadWithSqlite(dir_.File("goods.cds"), 1);
  grid().setFocus();
  Key(grid(), Qt::Key_Insert);
  ASSERT_TRUE(grid().isEditing());
  ASSERT_EQ(grid().currentIndex().column(), app::GoodsModel::kCode);
  const int row = grid().currentIndex().row();
  // The id follows the record through the whole test, while the row number is used to prove that
  // it doesn't move.
  const int64_t id = model().IdAt(row);
  ASSERT_EQ(row, 0) << "an empty code sorts first";

  struct Typed {
    int column;
    const char* typed;  // "" for a check box left as it is, " " for Space
  };
  // In the order in which Tab visits the cells, beginning at Code, where the insert opened its
  // editor. The loop asserts the column before typing, so a skipped or added stop is found at once
  // and not through values in the wrong fields.
  const Typed cells[] = {
      {app::GoodsModel::kCode, "150"},    {app::GoodsModel::kName, "Кава мелена 250 г"},
      {app::GoodsModel::kPrice, "25.50"}, {app::GoodsModel::kDep, "3"},
      {app::GoodsModel::kTax, "2"},       {app::GoodsModel::kQty, "7.5"},
      {app::GoodsModel::kDiv, " "},       {app::GoodsModel::kBarcode, "4820000001500"},
      {app::GoodsModel::kRecntdsbl, ""},  {app::GoodsModel::kSldsbl, " "},
      {app::GoodsModel::kSnglsl, ""},
  };
  for (const Typed& c : cells) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(grid().currentIndex().column(), c.column);
    EXPECT_EQ(model().IdAt(grid().currentIndex().row()), id) << "the row keeps its record";
    EXPECT_EQ(grid().currentIndex().row(), row);
    EXPECT_EQ(grid().isEditing(), !app::GoodsModel::IsCheckColumn(c.column));
    // A check-box cell has no editor: Space goes to the grid and toggles it. An empty text sends
    // no key at all and leaves the box as it was.
    if (std::string(c.typed) == " ")
      Key(grid(), Qt::Key_Space);
    else
      Keys(grid(), QString::fromUtf8(c.typed));
    Key(grid(), Qt::Key_Tab);
  }
  // The last Tab left the row for the next one (code 1, at the X column).
  EXPECT_EQ(Column(app::GoodsModel::kCode), (std::vector<QString>{"1", "2", "3", "4", "5", "150"}));
  // The new record has moved to the end, so code 1, which was in row 1, is in row 0 now. The
  // cursor has to be on that record and not on the row number it was sent to.
  EXPECT_EQ(Cell(grid().currentIndex().row(), app::GoodsModel::kCode), "1");
  EXPECT_EQ(grid().currentIndex().column(), app::GoodsModel::kX);

  const StoredGood g = ReadWithSqlite(dir_.File("goods.cds"), 150);
  EXPECT_EQ(g.rows, 1);
  EXPECT_EQ(g.name, "Кава мелена 250 г");
  EXPECT_DOUBLE_EQ(g.price, 25.5);
  EXPECT_EQ(g.dep, 3);
  EXPECT_EQ(g.tax, 2);
  EXPECT_DOUBLE_EQ(g.qty, 7.5);
  EXPECT_EQ(g.barcode, 4820000001500);
  EXPECT_EQ(g.div, 1);
  EXPECT_EQ(g.sldsbl, 1);
  // Boxes that were left alone may be stored as 0 or as NULL; they just must not be ticked.
  EXPECT_NE(g.recntdsbl, 1);
  EXPECT_NE(g.snglsl, 1);
  EXPECT_NE(g.x, 1);
  // The record the new one passed on its way is as it was.
  const StoredGood first = ReadWithSqlite(dir_.File("goods.cds"), 1);
  EXPECT_EQ(first.rows, 1);
  EXPECT_EQ(first.name, first_before.name);
  EXPECT_DOUBLE_EQ(first.price, first_before.price);
  EXPECT_DOUBLE_EQ(first.qty, first_before.qty);
  EXPECT_EQ(first.dep, first_before.dep);
  EXPECT_EQ(ReadWithSqlite(dir_.File("goods.cds"), 0).rows, 0) << "no empty record is left";
}

// A key typed on a cell replaces its text; Tab and Enter open the next cell
// with its old text selected; Shift+Tab goes back.
TEST_F(GoodsPageTest, TypingOverACellReplacesItsText) {
  ConnectWithGoods();
  const int row = 2;  // code 3, price 12.5, department 1, tax group 1
  const int64_t id = model().IdAt(row);
  grid().setFocus();
  // Moves the cursor without opening an editor, so the first key typed has to open it.
  grid().setCurrentIndex(model().index(row, app::GoodsModel::kPrice));
  Keys(grid(), "25.50");
  EXPECT_EQ(EditorText(grid()), "25.50");
  Key(grid(), Qt::Key_Return);
  EXPECT_DOUBLE_EQ(*FromFile(id).Real(goods::GoodsField::Price), 25.5);
  ASSERT_TRUE(grid().isEditing());
  EXPECT_EQ(grid().currentIndex().column(), app::GoodsModel::kDep);
  // The selection is what makes the "4" replace the "1"; without it the cell would end up with
  // both digits.
  EXPECT_EQ(SelectedText(grid()), "1");
  Keys(grid(), "4");
  Key(grid(), Qt::Key_Tab);
  EXPECT_EQ(FromFile(id).Int(goods::GoodsField::Dep), 4);
  EXPECT_EQ(grid().currentIndex().column(), app::GoodsModel::kTax);
  EXPECT_EQ(SelectedText(grid()), "1");
  Key(grid(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(grid().currentIndex().column(), app::GoodsModel::kDep);
  EXPECT_EQ(SelectedText(grid()), "4");
  // The editor reopened by Shift+Tab is left unchanged. Tax was opened and left the same way, so
  // its stored value is still the imported one.
  Key(grid(), Qt::Key_Escape);
  EXPECT_FALSE(grid().isEditing());
  EXPECT_EQ(FromFile(id).Int(goods::GoodsField::Tax), 1) << "nothing typed, nothing posted";
}

// Changing the sort field of a record keeps it in its row for the cells that
// follow; leaving with an arrow key moves it, and the cursor goes with the
// record it went to.
TEST_F(GoodsPageTest, AnEditedRecordMovesOnlyWhenTheUserLeavesItsRow) {
  ConnectWithGoods();
  const int64_t edited = model().IdAt(0);  // code 1
  const int64_t next = model().IdAt(1);    // code 2
  grid().setFocus();
  grid().setCurrentIndex(model().index(0, app::GoodsModel::kCode));
  // Code 1 becomes 9, the highest of all. If it were sorted at once, the name typed next would
  // land in another record, which the checks by id and the names in the file would show.
  Keys(grid(), "9");
  Key(grid(), Qt::Key_Tab);
  EXPECT_EQ(model().IdAt(0), edited);
  Keys(grid(), "Груша");
  Key(grid(), Qt::Key_Return);
  EXPECT_EQ(model().IdAt(0), edited);
  EXPECT_EQ(Cell(0, app::GoodsModel::kName), "Груша");
  // Return has opened the editor of the next cell. It has to be closed first, or the Down key
  // would go to that editor and not to the grid.
  Key(grid(), Qt::Key_Escape);
  Key(grid(), Qt::Key_Down);
  EXPECT_EQ(Column(app::GoodsModel::kCode), (std::vector<QString>{"2", "3", "4", "5", "9"}));
  // Code 2 was in row 1 when Down was pressed and is in row 0 after the move, so the cursor is
  // compared by id.
  EXPECT_EQ(model().IdAt(grid().currentIndex().row()), next);
  EXPECT_EQ(FromFile(edited).Int(goods::GoodsField::Code), 9);
  EXPECT_EQ(FromFile(edited).Name(), "Груша");
  EXPECT_EQ(FromFile(next).Name(), "Вишня");
}

TEST(GoodsModelFormat, PriceShowsInItsHashForm) {
  struct Case {
    double value;
    const char* shown;
  };
  // No zero before the point, no zeros at the end, and nothing at all for a value that rounds to
  // 0, such as 0.004. Halves go up: 0.125 gives .13. The double nearest to 2.675 lies slightly
  // below it, yet 2.68 is expected, so rounding the binary value alone is not enough. 9.999
  // carries over to 10. 1e20 doesn't fit a 64-bit integer, so the digits can't be made by way of
  // one.
  const Case cases[] = {{0, ""},
                        {0.5, ".5"},
                        {12.5, "12.5"},
                        {19.99, "19.99"},
                        {8.2, "8.2"},
                        {100, "100"},
                        {0.01, ".01"},
                        {0.125, ".13"},
                        {2.675, "2.68"},
                        {9.999, "10"},
                        {-1.5, "-1.5"},
                        {0.004, ""},
                        {99999999, "99999999"},
                        {1e20, "100000000000000000000"}};
  for (const Case& c : cases) EXPECT_EQ(app::GoodsModel::HashFormat(c.value), c.shown) << c.value;
}

}  // namespace
}  // namespace k720
