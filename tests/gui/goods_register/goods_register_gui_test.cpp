// The goods page's register side in the window, offscreen, against the
// virtual register over a pty: the transfer bar moving, "Скасувати" and
// "Продовжити", a broken upload continued after reconnecting, the page
// buttons in both layouts, "Зміна кількості" on types 7 and 10, the delete
// group and the base parameters, and "Отримати" into the table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <deque>

#include "app/goods_grid.h"
#include "app/goods_model.h"
#include "app/goods_page.h"
#include "app/goods_register_panel.h"
#include "app/modal_box.h"
#include "app/report_dialogs.h"
#include "base/cp1251.h"
#include "goods/goods_database.h"
#include "link/result_codes.h"
#include "support/window_fixture.h"

namespace k720::test {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Answers the page's dialogs from queues; an empty queue cancels.
class ScriptedDialogs : public app::ReportDialogs {
 public:
  // The request is recorded before the queue is looked at, so a test can check what the page
  // proposed even when the dialog is then cancelled.
  app::RangeAnswer Range(QWidget*, const app::RangeRequest& request) override {
    ranges_asked.push_back(request);
    if (ranges.empty()) return {};
    app::RangeAnswer a = ranges.front();
    ranges.pop_front();
    return a;
  }
  // The number of goods the page offers to send is kept in writes_asked, again ahead of the queue
  // check, so its size also tells how many times the question came up.
  std::optional<app::WriteGoodsAnswer> WriteGoods(QWidget*, int prepared) override {
    writes_asked.push_back(prepared);
    if (writes.empty()) return std::nullopt;
    app::WriteGoodsAnswer a = writes.front();
    writes.pop_front();
    return a;
  }
  std::optional<QString> OpenFileName(QWidget*, const QString&, const QString&, const QString&,
                                      const QString&) override {
    if (files.empty()) return std::nullopt;
    QString f = files.front();
    files.pop_front();
    return f;
  }
  // Save names come from the same queue as open names, so a test that uses both must push its
  // answers in the order the dialogs appear.
  std::optional<QString> SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& proposed, const QString& filter) override {
    return OpenFileName(parent, caption, dir, proposed, filter);
  }

  // Each dialog uses up one entry from the front. Answers have to be pushed before the click that
  // opens the dialog, since the dialog asks for its answer at once.
  std::deque<app::RangeAnswer> ranges;
  std::deque<app::WriteGoodsAnswer> writes;
  std::deque<QString> files;
  std::vector<app::RangeRequest> ranges_asked;
  std::vector<int> writes_asked;
};

// A window connected to a virtual register of the type, its goods table
// holding n goods with codes 1..n.
class GoodsWindow {
 public:
  // The register is configured and started before the window opens, and the dialogs are replaced
  // before anything can ask a question. h.Connect() joins the window to the register, while
  // page->Connect() is a separate step that has to come before the table is used. The rows go in
  // under one Begin and Commit, written straight to the table, so Refresh() comes last to bring
  // them to the page.
  explicit GoodsWindow(int type, int goods = 0) {
    h.StandardConfig(type);
    started = h.StartSim(type);
    app::MainWindow& w = h.Open();
    panel = w.goodsRegister();
    panel->setDialogs(&dialogs);
    page = w.goodsPage();
    h.Connect();
    page->Connect();
    goods::GoodsTable& t = page->database().table();
    EXPECT_TRUE(t.Begin());
    for (int i = 1; i <= goods; ++i) {
      goods::GoodsRow row = goods::GoodsRow::Blank();
      row.SetInt(goods::GoodsField::Code, i);
      row.SetText(goods::GoodsField::Name, "Товар " + std::to_string(i));
      row.SetReal(goods::GoodsField::Price, 1.25);
      row.SetInt(goods::GoodsField::Dep, 1);
      row.SetInt(goods::GoodsField::Tax, 1);
      row.SetReal(goods::GoodsField::Qty, 5);
      // Every row gets a barcode of its own, such as 4820000000003 for code 3. The number does not
      // fit 32 bits, hence the LL.
      row.SetInt(goods::GoodsField::Barcode, 4820000000000LL + i);
      EXPECT_TRUE(t.Insert(row)) << i;
    }
    EXPECT_TRUE(t.Commit());
    page->Refresh();
  }
  // The body of a destructor runs before the members are destroyed, so the workers finish while
  // the window and the scripted dialogs still exist.
  ~GoodsWindow() { h.window().link().WaitWorkers(); }

  app::MainWindow& w() { return h.window(); }
  template <class T>
  T* Find(const char* name) {
    return h.Find<T>(name);
  }
  // Waits (events running) until the page's transfer has ended.
  bool WaitTransfer(int ms = 60000) {
    // Needs CountEnds() to have been called before the transfer starts, otherwise it runs to the
    // timeout and returns false. Before a second transfer the test must set ended back to 0, and
    // do so ahead of the click: an old count would end the wait at once, and a late reset could
    // wipe out the new signal.
    return QTest::qWaitFor([this] { return ended > 0; }, ms);
  }
  // Adds up the packets of one operation over all codes and places. A packet that arrives twice
  // raises the sum, which a lookup of its key would not show.
  int CountOp(const std::string& op) {
    int n = 0;
    for (const auto& [key, c] : h.sim()->GoodsPacketCounts())
      if (key.op == op) n += c;
    return n;
  }
  bool Logged(const char* utf8) { return h.LogLines().contains(U(utf8)); }

  WindowHarness h;
  ScriptedDialogs dialogs;
  // Both pointers come from the window held by h and are not owned here.
  app::GoodsRegisterPanel* panel = nullptr;
  app::GoodsPage* page = nullptr;
  bool started = false;
  int ended = 0;
  void CountEnds() {
    // The lambda captures this and has no context object, so the connection lasts as long as the
    // panel does. A second call would count each end twice.
    QObject::connect(panel, &app::GoodsRegisterPanel::transferEnded, [this] { ++ended; });
  }
};

TEST(GoodsWindowTransfer, BarMovesCancelStopsAndContinueSendsTheRest) {
  GoodsWindow g(10, 60);
  ASSERT_TRUE(g.started);
  ASSERT_TRUE(g.w().link().PortOpen);
  g.CountEnds();
  // A register that takes a little while per packet, so the bar is seen moving.
  g.w().link().write_pause_ms = 30;
  auto* bar = g.Find<QProgressBar>("pb_goodstransfer");
  auto* cancel = g.Find<QPushButton>("bt_transfercancel");
  auto* cont = g.Find<QPushButton>("bt_transfercontinue");
  // The pointers are used without further checks below, so a missing control has to stop the test
  // here.
  ASSERT_TRUE(bar && cancel && cont);
  EXPECT_FALSE(g.Find<QWidget>("pn_goodstransfer")->isVisible());

  std::vector<int> values;
  bool cancelled = false;
  // Cancel is pressed from inside the bar's own signal, which ties the moment to progress and not
  // to a clock. A click on a disabled button does nothing in Qt, so the flag is set only when the
  // button is enabled; otherwise the one attempt could be spent without effect.
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
    values.push_back(v);
    if (v >= 15 && !cancelled && cancel->isEnabled()) {
      cancelled = true;
      cancel->click();
    }
  });
  g.dialogs.writes.push_back(app::WriteGoodsAnswer{true, 0});
  g.Find<QPushButton>("bt_sendpgB")->click();
  // Checked right after the click with no waiting: the panel has to appear as the transfer starts.
  EXPECT_TRUE(g.Find<QWidget>("pn_goodstransfer")->isVisible());
  EXPECT_EQ(g.dialogs.writes_asked, std::vector<int>{60});
  ASSERT_TRUE(g.WaitTransfer());

  // Three values or more show the bar moving in steps, and the sort check shows it never going
  // back.
  ASSERT_GE(values.size(), 3u);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  // What the register itself counted. Cancel was pressed with the bar at 15 or more, so at least
  // 15 packets must have arrived, and fewer than 60 proves that the stop took effect. The log line
  // below has to give this same number.
  const int stopped = g.CountOp("30");
  EXPECT_GE(stopped, 15);
  EXPECT_LT(stopped, 60);
  // The maximum stays the size of the whole job after a cancel, so the part already sent still
  // reads as a part of 60.
  EXPECT_EQ(bar->maximum(), 60);
  EXPECT_TRUE(bar->format().contains(U("залишилось"))) << bar->format().toStdString();
  EXPECT_TRUE(g.Logged("Операція скасована"));
  EXPECT_TRUE(g.h.LogLines().contains(U("пакетів відправлено: ") + QString::number(stopped)));
  EXPECT_FALSE(cancel->isEnabled());
  EXPECT_TRUE(cont->isEnabled());
  EXPECT_TRUE(g.Find<QWidget>("pn_goodstransfer")->isVisible());

  g.ended = 0;
  cont->click();
  EXPECT_FALSE(cont->isEnabled());
  ASSERT_TRUE(g.WaitTransfer());
  // The bar and the log line cover both runs together. After a stop at 15, for example, the second
  // run sends 45 and the total reads 60.
  EXPECT_EQ(bar->value(), 60);
  EXPECT_TRUE(g.Logged("пакетів відправлено: 60"));
  EXPECT_FALSE(cont->isEnabled());
  EXPECT_FALSE(g.Find<QWidget>("pn_goodstransfer")->isVisible());
  // Every code once, at its place.
  const auto counts = g.h.sim()->GoodsPacketCounts();
  // The last part of the key is the place counted from zero: code 1 at 0, code 60 at 59. The
  // lookup tells only that such a packet came. With 60 different keys present, the total of 60
  // checked after the loop leaves no room for a repeat.
  for (int code = 1; code <= 60; ++code)
    EXPECT_EQ(counts.count(sim::GoodsPacketCounter::Key{"30", code, code - 1}), 1u) << code;
  EXPECT_EQ(g.CountOp("30"), 60);
}

TEST(GoodsWindowTransfer, BrokenUploadDisconnectsAndContinuesAfterReconnecting) {
  GoodsWindow g(1, 60);
  ASSERT_TRUE(g.started);
  g.CountEnds();
  // The register's own pause (50 ms a frame) leaves the window time to set the fault.
  auto* bar = g.Find<QProgressBar>("pb_goodstransfer");
  bool broken = false;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
    // The flag makes this happen once, with at least 10 goods behind the bar and most of the
    // upload still to come.
    if (v >= 10 && !broken) {
      broken = true;
      // The fault names operation 32, the one the counts at the end are keyed by, so it hits the
      // upload's own packets.
      g.h.sim()->SetFaults({"silent@32"});
    }
  });
  g.dialogs.writes.push_back(app::WriteGoodsAnswer{false, 0});
  g.Find<QPushButton>("bt_sendpgB")->click();
  ASSERT_TRUE(g.WaitTransfer());
  // The end of the transfer and the loss of the connection are awaited separately, so the test
  // does not depend on both being visible at the same moment.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !g.w().connection().Connected(); }, 5000));
  EXPECT_TRUE(g.Find<QPushButton>("bt_connect")->isEnabled());
  auto* cont = g.Find<QPushButton>("bt_transfercontinue");
  EXPECT_TRUE(cont->isEnabled());
  EXPECT_LT(bar->value(), 60);

  // Not over a closed port.
  cont->click();
  // The text for code 305 is held in CP1251 and has to be converted before it can be compared with
  // what the box showed.
  EXPECT_EQ(app::ModalBox::shown().back().text,
            QString::fromStdString(base::Cp1251ToUtf8(link::ErrorText(305))));

  // The fault is lifted before reconnecting; left in place, it would meet the remaining packets of
  // operation 32 as well.
  g.h.sim()->SetFaults({});
  g.h.Connect();
  ASSERT_TRUE(g.w().link().PortOpen);
  g.w().link().write_pause_ms = 0;
  g.ended = 0;
  cont->click();
  ASSERT_TRUE(g.WaitTransfer());
  EXPECT_EQ(bar->value(), 60);
  const auto counts = g.h.sim()->GoodsPacketCounts();
  // This asks whether each code reached its place, not how many times. A packet repeated around
  // the break would pass, as no total is checked here.
  for (int code = 1; code <= 60; ++code)
    EXPECT_EQ(counts.count(sim::GoodsPacketCounter::Key{"32", code, code - 1}), 1u) << code;
}

TEST(GoodsWindowPage, SendInBothLayoutsAndTheQuantityButtonByModel) {
  GoodsWindow g(10, 5);
  ASSERT_TRUE(g.started);
  g.CountEnds();
  g.w().link().write_pause_ms = 0;
  g.dialogs.writes.push_back(app::WriteGoodsAnswer{true, 0});
  g.Find<QPushButton>("bt_sendpgB")->click();
  ASSERT_TRUE(g.WaitTransfer());
  EXPECT_EQ(g.CountOp("30"), 5);

  // "Зміна кількості": only ordnum, X, Code, Name and ChQty stay visible.
  g.Find<QPushButton>("bt_chQty")->click();
  app::GoodsGrid* grid = g.page->grid();
  // The loop covers every column of the model, so a column added later is expected to be hidden in
  // this layout unless it is listed here.
  for (int c = 0; c < app::GoodsModel::kColumnCount; ++c) {
    const bool shown = c == app::GoodsModel::kOrdnum || c == app::GoodsModel::kX ||
                       c == app::GoodsModel::kCode || c == app::GoodsModel::kName ||
                       c == app::GoodsModel::kChQty;
    EXPECT_EQ(grid->isColumnHidden(c), !shown) << c;
  }
  ASSERT_TRUE(g.page->database().SetChQtyActive("2"));
  g.ended = 0;
  g.Find<QPushButton>("bt_sendpgB")->click();
  ASSERT_TRUE(g.WaitTransfer());
  // The same send button now uses operation 33: five new packets, while the count for 30 stays at
  // the five from the first send.
  EXPECT_EQ(g.CountOp("33"), 5);
  EXPECT_EQ(g.CountOp("30"), 5);
  EXPECT_TRUE(g.Logged("Зміна кількості товарів в ЕККА"));
  // The one entry is from the first send. The answer queue is empty by now, so a question here
  // would have been cancelled.
  EXPECT_EQ(g.dialogs.writes_asked.size(), 1u) << "the quantity send asks nothing";
}

TEST(GoodsWindowPage, QuantityButtonOnType7ShowsTheBoxAndKeepsTheLayout) {
  GoodsWindow g(7, 3);
  ASSERT_TRUE(g.started);
  g.Find<QPushButton>("bt_chQty")->click();
  // back() must not be called on an empty list, so the test stops here if no box was shown.
  ASSERT_FALSE(app::ModalBox::shown().isEmpty());
  EXPECT_EQ(app::ModalBox::shown().back().text,
            U("ORBI-PR56.01  5601P1\n\r\"Зміна кількості\". \n\rНе підтримується."));
  EXPECT_EQ(g.w().link().LastError, link::kNotSupported);
  // A hidden quantity column beside a visible price column means the ordinary layout is still in
  // place after the refusal.
  EXPECT_TRUE(g.page->grid()->isColumnHidden(app::GoodsModel::kChQty));
  EXPECT_FALSE(g.page->grid()->isColumnHidden(app::GoodsModel::kPrice));
}

TEST(GoodsWindowPage, GetReadsTheRegistersGoodsIntoTheTable) {
  GoodsWindow g(10, 0);
  ASSERT_TRUE(g.started);
  g.CountEnds();
  for (int code : {11, 12, 13}) {
    // The goods go directly into the register, past the table, which stays empty until the read.
    g.w().connection().Exec("add_plu;" + std::to_string(code) + ";0;1;2.50;0;g;1;");
  }
  // The range starts at 12, so of the codes 11, 12 and 13 the first is left out and two rows are
  // expected below.
  g.dialogs.ranges.push_back(app::RangeAnswer{true, U("12"), U("999999"), 7});
  app::ModalBox::setNextAnswer(true);  // "Очистити базу даних"
  g.Find<QPushButton>("bt_getpgB")->click();
  // Guards the indexing that follows. The proposed range is 1 to 999999, whatever the answer then
  // narrows it to.
  ASSERT_EQ(g.dialogs.ranges_asked.size(), 1u);
  EXPECT_EQ(g.dialogs.ranges_asked[0].first, U("1"));
  EXPECT_EQ(g.dialogs.ranges_asked[0].last, U("999999"));
  EXPECT_EQ(g.dialogs.ranges_asked[0].mode, U("gds"));
  ASSERT_TRUE(g.WaitTransfer());
  EXPECT_TRUE(g.Logged("Отримати дані з ЕККА. Коди -діапазон: 12 - 999999"));
  EXPECT_EQ(g.page->model()->rowCount(), 2);
  EXPECT_FALSE(g.page->grid()->isHidden());

  // A cancelled range dialog reads nothing.
  const size_t before = g.h.sim()->ReceivedCommands().size();
  g.Find<QPushButton>("bt_getpgB")->click();
  EXPECT_EQ(g.h.sim()->ReceivedCommands().size(), before);
}

// The window's confirmations end with "Ви впевнені?" exactly once, whether the
// question carries it (the deletes on the register, emptying the table) or not
// (deleting a record of the table).
TEST(GoodsWindowQuestions, EachEndsWithAreYouSureOnce) {
  GoodsWindow g(10, 3);
  ASSERT_TRUE(g.started);
  // The delete group is disabled until this box is ticked, and clicks on its buttons would do
  // nothing.
  g.Find<QCheckBox>("cb_dltgds")->setChecked(true);
  g.Find<QSpinBox>("spe_coderange1")->setValue(3);
  g.Find<QSpinBox>("spe_coderange2")->setValue(9);
  // ask brings the question up and shown is its full expected text, including the odd "\n\r"
  // order. The lambdas run later, in the loop, and use the window by reference.
  struct Case {
    std::function<void()> ask;
    const char* shown;
  };
  const Case cases[] = {
      {[&] {
         g.Find<QRadioButton>("rb_dltall")->setChecked(true);
         g.Find<QPushButton>("bt_dltgds")->click();
       },
       "Видалення товарів. \n\rВсі товари будуть видалені! \n\rВи впевнені?"},
      {[&] {
         g.Find<QRadioButton>("rb_dltrange")->setChecked(true);
         g.Find<QPushButton>("bt_dltgds")->click();
       },
       "Видалення товарів. \n\rКоди -діапазон:\n\r3 - 9\n\rВи впевнені?"},
      {[&] { g.Find<QPushButton>("ClrDB")->click(); }, "Всі дані будуть видалені!\n\rВи впевнені?"},
      {[&] {
         // Row 0 is made current first, so that the delete button has a record to act on.
         g.page->grid()->setCurrentIndex(g.page->grid()->model()->index(0, app::GoodsModel::kCode));
         g.Find<QToolButton>("nbDelete")->click();
       },
       "Видалити запис\n\rВи впевнені?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Clearing the list per case lets the size of 1 and index 0 refer to this question alone. The
    // answer is also set anew for each one.
    app::ModalBox::clearShown();
    app::ModalBox::setNextAnswer(false);
    c.ask();
    ASSERT_EQ(app::ModalBox::shown().size(), 1);
    EXPECT_EQ(app::ModalBox::shown()[0].kind, app::ModalBox::kConfirmation);
    EXPECT_EQ(app::ModalBox::shown()[0].text, U(c.shown));
  }
  // Every answer was No: nothing went to the register, nothing left the table.
  for (const std::string& c : g.h.sim()->ReceivedCommands()) EXPECT_NE(c.substr(0, 2), "31");
  // All three goods remain, so neither emptying the table nor deleting a record went ahead.
  EXPECT_EQ(g.page->database().table().Count(), 3);
}

TEST(GoodsWindowSidePanel, GroupsEnabledByTheirBoxesAndTheDeleteModeUsedUp) {
  GoodsWindow g(10, 0);
  ASSERT_TRUE(g.started);
  g.CountEnds();
  for (int code : {5, 6, 7})
    g.w().connection().Exec("add_plu;" + std::to_string(code) + ";0;1;1;0;g;1;");
  for (const char* name : {"dltgds", "wrbase", "setdbp"}) {
    // The joined name is a temporary that lives until the end of this statement, long enough for
    // the lookup. The boxes stay ticked after the loop, and the steps below rely on that.
    auto* inner = g.Find<QGroupBox>((std::string("gr_") + name).c_str());
    auto* box = g.Find<QCheckBox>((std::string("cb_") + name).c_str());
    ASSERT_TRUE(inner && box) << name;
    EXPECT_FALSE(inner->isEnabled()) << name;
    box->setChecked(true);
    EXPECT_TRUE(inner->isEnabled()) << name;
  }
  // By code.
  g.Find<QSpinBox>("spe_codeNum")->setValue(6);
  // No mode is chosen beforehand, so this relies on deletion by code being the mode in force at
  // the start. The log is checked straight after the click, as this delete is not awaited.
  g.Find<QPushButton>("bt_dltgds")->click();
  EXPECT_TRUE(g.Logged("Код товару 6 видалено"));
  EXPECT_TRUE(g.Find<QRadioButton>("rb_dltnone")->isChecked());
  // The mode is used up: 302 until one is chosen again.
  g.Find<QPushButton>("bt_dltgds")->click();
  EXPECT_EQ(app::ModalBox::shown().back().text,
            QString::fromStdString(base::Cp1251ToUtf8(link::ErrorText(302))));
  // The whole base, asked first, on the worker.
  g.Find<QRadioButton>("rb_dltall")->setChecked(true);
  app::ModalBox::setNextAnswer(true);
  g.Find<QPushButton>("bt_dltgds")->click();
  ASSERT_TRUE(g.WaitTransfer());
  // Code 6 is already gone, so of 5, 6 and 7 two records are left to delete.
  EXPECT_TRUE(g.Logged("   Число видалених записів про товари- 2"));
  EXPECT_TRUE(g.Find<QRadioButton>("rb_dltnone")->isChecked());

  // Base parameters: read, written, read back.
  g.Find<QPushButton>("bt_getdbp")->click();
  // Zero follows from the deletion of the whole base just above.
  EXPECT_EQ(g.Find<QLabel>("lbl_numgds")->text(), U("0"));
  EXPECT_EQ(g.Find<QLabel>("lbl_maxnumgds")->text(), U("12288"));
  g.Find<QCheckBox>("glbldsblrecnt1")->setChecked(true);
  g.Find<QSpinBox>("SpinEdit10")->setValue(100);
  g.Find<QSpinBox>("SpinEdit11")->setValue(200);
  g.Find<QPushButton>("bt_setdbp")->click();
  // The box and SpinEdit10 are moved away from the written values, so a read that changed nothing
  // would fail the checks below.
  g.Find<QCheckBox>("glbldsblrecnt1")->setChecked(false);
  g.Find<QSpinBox>("SpinEdit10")->setValue(0);
  g.Find<QPushButton>("bt_getdbp")->click();
  EXPECT_TRUE(g.Find<QCheckBox>("glbldsblrecnt1")->isChecked());
  EXPECT_EQ(g.Find<QSpinBox>("SpinEdit10")->value(), 100);
  EXPECT_EQ(g.Find<QSpinBox>("SpinEdit11")->value(), 200);
}

}  // namespace
}  // namespace k720::test
