// The window while it talks to the virtual register: input made during an
// exchange is dropped and the window says it is busy; a port lost on any line
// disconnects it; an identification that fails leaves the port open with the
// no-model layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <ostream>
#include <thread>

#include "app/busy_indicator.h"
#include "app/modal_box.h"
#include "support/window_fixture.h"

namespace k720::test {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// What the window looked like while it waited.
struct DuringTheWait {
  bool seen = false;
  int cursor = -1;
  bool indicator_visible = false;
  QString indicator_text;
  bool panel1_untouched = false;
};

void ClickTab(app::MainWindow& w, int index) {
  auto* bar = w.findChild<QTabWidget*>("PageControl1")->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// A console line that the register leaves unanswered (38400 baud: a wait of
// about a second); clicks and keys made meanwhile change nothing, then or later.
TEST(WindowBusy, InputDuringAnExchangeIsDroppedAndTheWindowSaysWhatItDoes) {
  WindowHarness h;
  h.StandardConfig(10, 14);
  ASSERT_TRUE(h.StartSim(10));
  app::MainWindow& w = h.Open();
  h.Connect();
  ASSERT_TRUE(w.link().PortOpen);
  w.ToggleTestMode();
  auto* tabs = h.Find<QTabWidget>("PageControl1");
  tabs->setCurrentIndex(5);
  auto* busy = h.Find<app::BusyIndicator>("pn_busy");
  ASSERT_NE(busy, nullptr);
  EXPECT_FALSE(busy->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  h.sim()->SetFaults({"silent@91"});
  h.Find<QLabel>("sts1")->setText(U("#7"));

  DuringTheWait seen;
  QTimer::singleShot(app::BusyIndicator::kShowAfterMs + 200, [&] {
    seen.seen = true;
    if (const QCursor* c = QApplication::overrideCursor()) seen.cursor = c->shape();
    seen.indicator_visible = busy->isVisible();
    seen.indicator_text = busy->text();
    seen.panel1_untouched = h.Find<QLabel>("sts1")->text() == U("#7");
    // A tab click, the test-mode keys, a key typed into the console's edit and a
    // click on "Відключити": none of them may act, now or after the exchange.
    ClickTab(w, 3);
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClicks(h.Find<QLineEdit>("Ed_cstr"), "xyz");
    QTest::mouseClick(h.Find<QPushButton>("bt_DoIt"), Qt::LeftButton);
  });
  h.Find<QLineEdit>("Ed_cstr")->setText(U("get_date_time;"));
  const int dropped_before = w.connection().runner().droppedInput();
  h.Find<QPushButton>("bt_DoIt")->click();
  ASSERT_TRUE(seen.seen) << "the exchange ended before the timer fired";
  EXPECT_EQ(seen.cursor, Qt::WaitCursor);
  EXPECT_TRUE(seen.indicator_visible);
  EXPECT_EQ(seen.indicator_text, U("Обмін з ЕККА: get_date_time"));
  EXPECT_TRUE(seen.panel1_untouched) << "the indicator is not status panel 1";

  QApplication::processEvents();
  EXPECT_GT(w.connection().runner().droppedInput(), dropped_before);
  EXPECT_EQ(tabs->currentIndex(), 5);
  EXPECT_TRUE(w.TestMode());
  EXPECT_EQ(h.Find<QLineEdit>("Ed_cstr")->text(), U("get_date_time;"));
  // One line ran: its own, answered with the port error.
  EXPECT_EQ(h.Find<QPlainTextEdit>("Memo2")->toPlainText().count(U("> ")), 1);
  EXPECT_FALSE(busy->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Idle again, the same click acts.
  ClickTab(w, 3);
  EXPECT_EQ(tabs->currentIndex(), 3);
}

// An error box or question that comes up during the wait still takes its keys.
TEST(WindowBusy, ABoxOpenedDuringTheWaitTakesItsInput) {
  WindowHarness h;
  h.StandardConfig(10);
  app::MainWindow& w = h.Open();
  auto* tabs = h.Find<QTabWidget>("PageControl1");
  QDialog box(&w);
  auto* edit = new QLineEdit(&box);
  (new QVBoxLayout(&box))->addWidget(edit);
  box.setModal(true);
  QString typed;
  QTimer::singleShot(50, [&] {
    box.show();
    QApplication::processEvents();
    QTest::keyClicks(edit, "ok");
    typed = edit->text();
    box.hide();
    ClickTab(w, 3);
  });
  w.connection().RunOnLink([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return 0;
  });
  EXPECT_EQ(typed, U("ok"));
  EXPECT_EQ(tabs->currentIndex(), 0);
}

// --- a port lost on any line ---

struct LostPortCase {
  const char* name;
  const char* fault;
  const char* logged;  // a line the block logs after the failed command, or empty
};

void PrintTo(const LostPortCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowLostPort : public ::testing::TestWithParam<LostPortCase> {};

// The register falls silent in the middle of a sequence that logs the failure
// and goes on: the window disconnects right after the line, once.
TEST_P(WindowLostPort, DisconnectsTheWindowOnce) {
  const LostPortCase& c = GetParam();
  WindowHarness h;
  ASSERT_TRUE(h.OpenConnected(10));
  app::MainWindow& w = h.window();
  h.sim()->SetFaults({c.fault});
  const std::string name = c.name;
  if (name == "identification") {
    h.Find<QPushButton>("bt_getpgA")->click();
  } else if (name == "status") {
    h.Find<QCheckBox>("cb_status")->setChecked(true);
    h.Find<QPushButton>("bt_getpgC")->click();
  } else {
    w.ToggleTestMode();
    h.Find<QLineEdit>("Ed_cstr")->setText(U("get_date_time;"));
    QTest::keyClick(h.Find<QLineEdit>("Ed_cstr"), Qt::Key_Return);
  }
  EXPECT_FALSE(w.link().PortOpen);
  EXPECT_FALSE(w.connection().Connected());
  EXPECT_EQ(w.windowTitle(), U("K720 "));
  EXPECT_TRUE(h.Find<QPushButton>("bt_connect")->isEnabled());
  QStringList log = h.LogLines();
  EXPECT_EQ(log.count(U("COM1 закритий")), 1) << log.join('\n').toStdString();
  if (*c.logged) {
    const int closed = log.indexOf(U("COM1 закритий"));
    EXPECT_EQ(log.indexOf(U(c.logged)), closed + 1) << log.join('\n').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WindowLostPort,
    ::testing::Values(LostPortCase{"identification", "silent@ID", "Помилка 301 (Serial number)"},
                      LostPortCase{"identification", "silent@01", "Помилка 304 (Model)"},
                      LostPortCase{"console", "silent@91", ""}),
    [](const ::testing::TestParamInfo<LostPortCase>& i) {
      return std::string(i.param.name) + "_" + std::to_string(i.index);
    });

// --- identification fails on connect ---

TEST(WindowConnect, AFailedIdentificationKeepsThePortOpenWithTheNoModelLayout) {
  WindowHarness h;
  h.StandardConfig(10);
  ASSERT_TRUE(h.StartSim(10, {"nak=22@V0"}));
  app::MainWindow& w = h.Open();
  h.Connect();
  EXPECT_TRUE(w.link().PortOpen);
  EXPECT_TRUE(w.connection().Connected());
  EXPECT_EQ(w.link().ModelType, 0);
  EXPECT_EQ(w.link().ModelName, "Unknown model of cash register");
  EXPECT_EQ(w.connection().LastError(), 315);
  EXPECT_EQ(w.SelectorText(), U("ЕККА не ідентифіковано"));
  EXPECT_EQ(w.property("iconNumber").toInt(), 4);
  EXPECT_FALSE(h.Find<QWidget>("gr_connection")->isVisibleTo(&w));
  auto* tabs = h.Find<QTabWidget>("PageControl1");
  for (int i = 1; i < 6; ++i) EXPECT_FALSE(tabs->isTabVisible(i)) << i;
  EXPECT_TRUE(h.Find<QComboBox>("cb_ecrtyp")->isEnabled());
  EXPECT_FALSE(h.Find<QComboBox>("cbPort")->isEnabled());
  EXPECT_TRUE(app::ModalBox::shown().isEmpty());

  // Choosing a model brings the connection group back; "Відключити" closes the port.
  auto* cb = h.Find<QComboBox>("cb_ecrtyp");
  cb->setCurrentIndex(8);
  emit cb->activated(8);
  EXPECT_TRUE(h.Find<QWidget>("gr_connection")->isVisibleTo(&w));
  h.Find<QPushButton>("bt_disconnect")->click();
  EXPECT_FALSE(w.link().PortOpen);
  EXPECT_EQ(h.LogLines().last(), U("COM1 закритий"));
  EXPECT_TRUE(h.Find<QComboBox>("cbPort")->isEnabled());
}

}  // namespace
}  // namespace k720::test
