// The main window offscreen: start-up and the configuration file, model
// choice, connection to the virtual register over a pty, identification and
// status, the message log, the console, the single instance, and painting
// while the register keeps silent.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <ostream>
#include <thread>

#include "app/about_box.h"
#include "app/app_main.h"
#include "app/app_platform.h"
#include "app/demo_session.h"
#include "app/dir_dialog.h"
#include "app/messages_page.h"
#include "app/modal_box.h"
#include "app/reports_page.h"
#include "app/single_instance.h"
#include "base/file_util.h"
#include "base/ini_file.h"
#include "settings/ecr_status.h"
#include "support/window_fixture.h"

namespace k720::test {
namespace {

// Source literals here are UTF-8, so the Cyrillic captions go through fromUtf8 before being
// compared with widget text.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The file is opened afresh on each call, so the answer is what is on disk now and not what the
// window holds in memory. An absent key comes back as kMissing, which differs from a key stored
// with an empty value.
std::string Key(WindowHarness& h, const char* section, const char* key) {
  return base::IniFile(h.Config()).Read(section, key);
}

// Widgets that the no-model layout hides.
constexpr const char* kModelOnly[] = {"gr_connection", "gr_ecrinfo", "pn_pgA", "cb_interface",
                                      "lb_interface"};

// Checks one of the two layouts in both directions: what must appear with a model must be gone
// without one. isVisible() is true only when all ancestors are shown too, so the window has to be
// open with the page of these widgets current.
void ExpectLayout(WindowHarness& h, bool model) {
  for (const char* name : kModelOnly) EXPECT_EQ(h.Find<QWidget>(name)->isVisible(), model) << name;
  EXPECT_TRUE(h.Find<QWidget>("cb_ecrtyp")->isVisible());
  auto* tabs = h.Find<QTabWidget>("PageControl1");
  // The count starts at 1 because page 0 stays in both layouts. The model selector has to remain
  // reachable there, or a user without a model could not choose one.
  for (int i = 1; i < 6; ++i) EXPECT_EQ(tabs->isTabVisible(i), model) << "page " << i;
  for (const char* name : {"mn_port", "mn_workdir", "mn_about"})
    EXPECT_EQ(h.Find<QAction>(name)->isEnabled(), model) << name;
  EXPECT_FALSE(h.Find<QAction>("mn_help")->isVisible());
  EXPECT_FALSE(h.Find<QAction>("mn_font")->isEnabled());
  EXPECT_TRUE(h.Find<QAction>("mn_exit")->isEnabled());
}

// Plays a choice made by the user. QComboBox emits activated only for user interaction, so
// setCurrentIndex alone would change the row without running what hangs on that signal. Row -1
// stands for no row.
void ChooseRow(WindowHarness& h, int row) {
  auto* cb = h.Find<QComboBox>("cb_ecrtyp");
  cb->setCurrentIndex(row);
  emit cb->activated(row);
}

// Each comparison adds 0 or 1, so the sum is the number of matching boxes since the last
// clearShown().
int BoxesOfKind(int kind) {
  int n = 0;
  for (const auto& b : app::ModalBox::shown()) n += b.kind == kind;
  return n;
}

// No StandardConfig() call, so the configuration path names a file that does not exist. The window
// must still open, report it once and stay in the layout without a model.
TEST(WindowStart, WithoutAConfigurationFile) {
  WindowHarness h;
  app::MainWindow& w = h.Open();
  // An assertion that ends the test, because front() on an empty list is undefined.
  ASSERT_EQ(app::ModalBox::shown().size(), 1);
  const app::ModalBox::Shown& box = app::ModalBox::shown().front();
  EXPECT_EQ(box.kind, app::ModalBox::kError);
  EXPECT_EQ(box.caption, U("Помилка"));
  EXPECT_EQ(box.text, QString::fromStdString(h.Config()) + U(" -  Файл не знайдено. \n\rprtset"));

  // The selector's text is kept apart from its row: the error text is shown although the current
  // index is -1, and the menu title repeats it.
  EXPECT_EQ(w.SelectorText(), U("Error (ini)"));
  EXPECT_EQ(h.Find<QComboBox>("cb_ecrtyp")->currentIndex(), -1);
  EXPECT_EQ(h.Find<QMenu>("mn_ecr")->title(), U("Error (ini)"));
  EXPECT_EQ(w.property("iconNumber").toInt(), 4);
  ExpectLayout(h, false);
  // No port chosen; the line settings registers speak are proposed.
  EXPECT_EQ(w.link().settings.Port, 0);
  // The port is the one line setting without a proposal. Port 0 and row -1 both mean that none is
  // chosen.
  EXPECT_EQ(h.Find<QComboBox>("cbPort")->currentIndex(), -1);
  const std::pair<const char*, const char*> lists[] = {
      {"cbBaudRate", "115200"}, {"cbParity", "None"}, {"cbByteSize", "8"}, {"cbStopBits", "1"}};
  for (const auto& [list, text] : lists)
    EXPECT_EQ(h.Find<QComboBox>(list)->currentText(), U(text)) << list;
  for (const char* c : {"chHw", "chSw"}) EXPECT_FALSE(h.Find<QCheckBox>(c)->isChecked()) << c;
  for (const char* c : {"chDtr", "chRts"}) EXPECT_TRUE(h.Find<QCheckBox>(c)->isChecked()) << c;
  // Nothing is written at start-up.
  EXPECT_FALSE(base::FileExists(h.Config()));
  EXPECT_EQ(w.windowTitle(), U("K720"));
}

// The two arrays run in parallel with the tab index. Other tests reach pages by that index, 5
// being ViewSheet, so moving a page breaks them as well as this test.
TEST(WindowStart, PagesInOrderWithTheirCaptions) {
  WindowHarness h;
  h.StandardConfig(10);
  h.Open();
  auto* tabs = h.Find<QTabWidget>("PageControl1");
  const char* captions[] = {
      "Зв'язок і дані про ЕККА", "Дані про товари",      "Звіти", "Налаштування",
      "Параметри друку і чека",  "Повідомлення програми"};
  const char* names[] = {"ConnctECRInfSheet", "DBsheet",   "Repssheet",
                         "SettSheet",         "rcptsheet", "ViewSheet"};
  ASSERT_EQ(tabs->count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tabs->tabText(i), U(captions[i]));
    EXPECT_EQ(tabs->widget(i)->objectName(), QString::fromLatin1(names[i]));
  }
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_TRUE(app::ModalBox::shown().isEmpty());
  // Both status panels, 600 pixels each.
  for (const char* p : {"sts0", "sts1"}) EXPECT_EQ(h.Find<QLabel>(p)->width(), 600) << p;
  // The status block starts deselected and disabled.
  EXPECT_FALSE(h.Find<QCheckBox>("cb_status")->isChecked());
  EXPECT_FALSE(h.Find<QGroupBox>("gr_status")->isEnabled());
}

TEST(WindowStart, HintsGoToPanelZero) {
  WindowHarness h;
  h.StandardConfig(10);
  h.Open();
  auto* save = h.Find<QPushButton>("bt_savesettings");
  // Qt sends this event when the pointer enters a widget and passes it up through the parents
  // until one handles it. Sending it to the button by hand follows the same path without a mouse.
  QStatusTipEvent tip(save->statusTip());
  QApplication::sendEvent(save, &tip);
  EXPECT_EQ(h.Find<QLabel>("sts0")->text(), U("Зберегти налаштування"));
}

// Each row pairs texts from the file with what they must mean. Hw is set by a lone T in either
// case, while "True" leaves it off. Msg is on for "on" in either case, while "1" leaves it off.
// The path endings, a slash, a backslash or nothing, must all lead to the same directory.
struct ConfigCase {
  const char* hw;
  bool hw_set;
  const char* msg;
  bool msg_on;
  const char* path_end;  // after the working directory's name
};

void PrintTo(const ConfigCase& c, std::ostream* os) {
  *os << "Hw=" << c.hw << " Msg=" << c.msg;
}

class WindowConfig : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(WindowConfig, FlagsMessagesAndDataPath) {
  const ConfigCase& c = GetParam();
  WindowHarness h;
  h.StandardConfig(1);
  std::string data = h.dir() + "/data";
  // The test starts in the parent directory, so finding the current directory to be data later
  // proves that opening the window moved there.
  ASSERT_TRUE(base::SetCurrentDir(h.dir()));
  ::mkdir(data.c_str(), 0755);
  h.WriteKey("Options", "Hw", c.hw);
  h.WriteKey("Options", "Msg", c.msg);
  h.WriteKey("Options", "DataPath", data + c.path_end);
  h.WriteKey("Options", "istopbits", "x");
  // The value is above 2147483647, the largest 32-bit int. It must leave the field at zero, not at
  // a truncated number.
  h.WriteKey("Options", "ibaudrate", "99999999999");
  h.WriteKey("Options", "Port", "3");
  app::MainWindow& w = h.Open();
  EXPECT_EQ(w.link().settings.Hw, c.hw_set);
  EXPECT_EQ(h.Find<QCheckBox>("cb_msg")->isChecked(), c.msg_on);
  EXPECT_EQ(base::CurrentDir(), data);
  // A numeric key that is no number (or too large for one) keeps its zero.
  EXPECT_EQ(w.link().settings.istopbits, 0);
  EXPECT_EQ(w.link().settings.ibaudrate, 0);
  // Two unusable keys in the same section do not keep a good one from being read.
  EXPECT_EQ(w.link().settings.Port, 3);
  // RTS follows only without RTS/CTS.
  EXPECT_EQ(h.Find<QCheckBox>("chRts")->isEnabled(), !c.hw_set);
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowConfig,
                         ::testing::Values(ConfigCase{"True", false, "ON", true, "/"},
                                           ConfigCase{"t", true, "1", false, "\\"},
                                           ConfigCase{"T", true, "on", true, ""},
                                           ConfigCase{"F", false, "Off", false, "/"}));

TEST(WindowStart, AModelThatDiffersInSpacingIsNotSelected) {
  WindowHarness h;
  h.StandardConfig(1);
  // The listed text has two spaces after LX and this one has one. The look-up compares the text
  // exactly, so no row is selected, yet the selector still shows what the file says.
  h.WriteKey("Ecr", "Model", "ORBI-K 720LX 7201-1");
  app::MainWindow& w = h.Open();
  EXPECT_EQ(h.Find<QComboBox>("cb_ecrtyp")->currentIndex(), -1);
  EXPECT_EQ(w.SelectorText(), U("ORBI-K 720LX 7201-1"));
  ExpectLayout(h, false);
}

// The text stored in the file and the name in the model table are separate fields because they may
// differ. The last two fields hold what a restart finds from the stored text alone, which need not
// match the type set when the row was chosen.
struct ChoiceCase {
  int row;
  const char* stored;
  int type;
  const char* name;
  int icon;
  int max_goods;
  int type_after_restart;
  int rows_after_restart;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << "row " << c.row;
}

class WindowModelChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Choosing works by row and restarting works by text, so the two halves of this test take
// different routes to the model. For row 7 the first gives type 9 and the second gives type 0.
TEST_P(WindowModelChoice, IsStoredAndComesBackAfterARestart) {
  const ChoiceCase& c = GetParam();
  WindowHarness h;
  // A pointer, since the second Open() yields another window and a reference could not be rebound
  // to it.
  app::MainWindow* w = &h.Open();
  ChooseRow(h, c.row);
  EXPECT_EQ(Key(h, "Ecr", "Model"), c.stored);
  EXPECT_EQ(w->link().ModelType, c.type);
  EXPECT_EQ(w->link().ModelName, c.name);
  EXPECT_EQ(w->link().MaxGoods, c.max_goods);
  EXPECT_EQ(w->property("iconNumber").toInt(), c.icon);
  EXPECT_EQ(h.Find<QMenu>("mn_ecr")->title(), U(c.stored));
  ExpectLayout(h, true);

  h.CloseWindow();
  // The first start had no file and raised a box about it. Dropping that box lets the next check
  // speak for the second start alone.
  app::ModalBox::clearShown();
  w = &h.Open();
  EXPECT_TRUE(app::ModalBox::shown().isEmpty());
  EXPECT_EQ(h.Find<QComboBox>("cb_ecrtyp")->currentIndex(), c.row);
  EXPECT_EQ(w->SelectorText(), U(c.stored));
  EXPECT_EQ(w->property("iconNumber").toInt(), c.icon);
  // The full layout follows the selected row, not the type: it is expected for row 7 too, where
  // ModelType is 0 after the restart.
  ExpectLayout(h, true);
  EXPECT_EQ(w->link().ModelType, c.type_after_restart);
  // The grid has one row more than the cashier limit: 8 cashiers give 9 rows and 32 give 33. With
  // no model found it is down to 2.
  EXPECT_EQ(w->modelSettings().cashier_rows, c.rows_after_restart);
}

// Row 7's text is not its model-table name: after a restart the look-up finds no model.
INSTANTIATE_TEST_SUITE_P(
    Rows, WindowModelChoice,
    ::testing::Values(
        ChoiceCase{0, "ORBI-K 720LX  7201-1", 1, "ORBI-K 720LX  7201-1", 1, 5120, 1, 9},
        ChoiceCase{3, "ORBI-K63      6301-1", 5, "ORBI-K63      6301-1", 3, 5120, 5, 9},
        ChoiceCase{5, "ORBI-PR56.01  5601P1", 7, "ORBI-PR56.01  5601P1", 5, 16384, 7, 33},
        ChoiceCase{6, "ORBI-PR83.01  8301P1", 8, "ORBI-PR83.01  8301P1", 6, 16384, 8, 33},
        ChoiceCase{7, "ORBI-K 720LX  7201-4", 9, "ORBI-K720LX   7201-4", 1, 8192, 0, 2},
        ChoiceCase{8, "ORBI-K53.01   5301-2", 10, "ORBI-K53.01   5301-2", 2, 12288, 10, 9}));

// The file starts with a valid model, so the empty value read below shows that the choice
// overwrote the key. Had the key been removed, the read would give kMissing.
TEST(WindowModelChoice, NoRowGivesTheNoModelLayout) {
  WindowHarness h;
  h.StandardConfig(1);
  app::MainWindow& w = h.Open();
  ChooseRow(h, -1);
  EXPECT_EQ(w.SelectorText(), U("ЕККА не вибрано"));
  EXPECT_EQ(Key(h, "Ecr", "Model"), "");
  EXPECT_EQ(w.property("iconNumber").toInt(), 4);
  ExpectLayout(h, false);
}

// The order of the choices matters. Going up to 32 first and then down to 8 shows that a limit
// left by a larger model is reduced and does not linger.
TEST(WindowModelChoice, CashierLimitFollowsTheModel) {
  WindowHarness h;
  h.StandardConfig(7);
  app::MainWindow& w = h.Open();
  ChooseRow(h, 5);  // type 7: 32 cashiers
  EXPECT_EQ(w.modelSettings().cashier_limit, 32);
  EXPECT_EQ(w.modelSettings().sixth_tax_row, 1);
  ChooseRow(h, 0);  // type 1: cut back to 8, sixth row hidden
  EXPECT_EQ(w.modelSettings().cashier_limit, 8);
  EXPECT_EQ(w.modelSettings().cashier_rows, 9);
  EXPECT_EQ(w.modelSettings().sixth_tax_row, 0);
  // With the sixth tax row hidden, the highest group accepted drops to 5, so the grid and the
  // limit used for goods agree.
  EXPECT_EQ(w.MaxTaxGroup(), 5);
}

// --- connection ---

TEST(WindowConnect, ConnectReadIdentificationAndStatusDisconnect) {
  WindowHarness h;
  h.StandardConfig(1);  // another model chosen: connecting replaces it
  // The register is started before the window opens, because the port list filled at start-up must
  // already name its device.
  ASSERT_TRUE(h.StartSim(10));
  app::MainWindow& w = h.Open();
  // The row names the number and the device behind it.
  EXPECT_EQ(h.Find<QComboBox>("cbPort")->currentText(),
            U("COM1 — ") + QString::fromStdString(h.sim()->DevicePath()));
  EXPECT_TRUE(h.LogLines().contains(U("Список COM-портів оновлено")));

  // The connection identifies the register and takes over its model: the file says type 1, and
  // from here on the type, the selector, the menu title and the goods limit are those of type 10.
  h.Connect();
  ASSERT_TRUE(w.link().PortOpen);
  EXPECT_EQ(w.windowTitle(), U("K720  -- COM1,115200,None,8,1"));
  EXPECT_EQ(w.link().ModelType, 10);
  EXPECT_EQ(w.SelectorText(), U("ORBI-K53.01   5301-2"));
  EXPECT_EQ(h.Find<QMenu>("mn_ecr")->title(), U("ORBI-K53.01   5301-2"));
  EXPECT_EQ(w.link().MaxGoods, 12288);
  EXPECT_EQ(w.MaxTaxGroup(), 6);
  EXPECT_TRUE(h.LogLines().contains(U("#ORBI-K53.01   5301-2#")));
  // These controls describe the link or the model, so they are locked while the port is open. The
  // same names are checked again after the disconnect.
  for (const char* name :
       {"cb_ecrtyp", "bt_connect", "bt_details", "BitBtn1", "cbPort", "cbBaudRate"})
    EXPECT_FALSE(h.Find<QWidget>(name)->isEnabled()) << name;
  // Connecting saved the port settings first.
  EXPECT_EQ(Key(h, "Options", "Port"), "1");
  EXPECT_EQ(Key(h, "Options", "DataPath"), h.dir() + "/");
  EXPECT_TRUE(w.connection().AllesKlar());
  // Connecting again only says so.
  h.Find<QAction>("mn_portopen")->trigger();
  EXPECT_EQ(h.LogLines().last(), U("COM1 Вже відкритий"));
  EXPECT_TRUE(w.link().PortOpen);

  h.Find<QPushButton>("bt_getpgA")->click();
  EXPECT_TRUE(app::ModalBox::shown().isEmpty())
      << app::ModalBox::shown().front().text.toStdString();
  const std::pair<const char*, const char*> info[] = {
      {"Model", "ORBI-K53.01   5301-2"},   {"SerNum", "SN10000000000001"},
      {"SoftVersion", "v2.07 15.03.2024"}, {"Mbsernum", "BRD100000001"},
      {"FiscNumber", "3000123456"},        {"srvDate1", "31.12.2030"}};
  for (const auto& [edit, text] : info) EXPECT_EQ(h.Find<QLineEdit>(edit)->text(), U(text)) << edit;
  EXPECT_FALSE(h.Find<QLineEdit>("pg1_curdate")->text().isEmpty());
  EXPECT_EQ(w.connection().ecrInfo().SerNum, "SN10000000000001");
  // isVisibleTo() asks whether the label would show along with the window, so a hidden page or
  // parent shown later does not blur the answer: the label itself must not be hidden.
  EXPECT_FALSE(h.Find<QLabel>("lb_ecrblckd")->isVisibleTo(&w));

  // The status block starts disabled, and a click on a control inside a disabled group does
  // nothing. Ticking the box comes before the read for that reason.
  h.Find<QCheckBox>("cb_status")->setChecked(true);
  EXPECT_TRUE(h.Find<QGroupBox>("gr_status")->isEnabled());
  h.Find<QPushButton>("bt_getpgC")->click();
  EXPECT_TRUE(app::ModalBox::shown().isEmpty());
  EXPECT_EQ(h.Find<QLineEdit>("Shift_opn")->text(), U("Закрита"));
  EXPECT_EQ(h.Find<QLineEdit>("rcpt_sts")->text(), U("Закритий"));
  EXPECT_EQ(h.Find<QLineEdit>("CashrN")->text(), U(" -"));
  EXPECT_EQ(h.Find<QLineEdit>("ZRepbalance")->text(), U("2560"));
  // The record keeps its text in Windows-1251, one byte for each letter, so the seven letters are
  // seven bytes. The edit above holds the same word as Unicode, and the two must not be compared
  // without conversion.
  EXPECT_EQ(w.reportsPage()->status().Shift_opn,
            std::string("\xC7\xE0\xEA\xF0\xE8\xF2\xE0"));  // Закрита
  QStringList log = h.LogLines();
  EXPECT_GE(log.filter(U(" (B) get_status;")).size(), 1);
  EXPECT_GE(log.filter(U(" (E) get_status;")).size(), 1);

  settings::GetSts1(w.connection(), w.controls());
  EXPECT_EQ(h.Find<QLabel>("sts1")->text(), U("0-Виконано"));

  h.Find<QPushButton>("bt_disconnect")->click();
  EXPECT_FALSE(w.link().PortOpen);
  // After a disconnect the title ends in a space, while a window that never connected shows "K720"
  // without one. Comparisons have to match the right form.
  EXPECT_EQ(w.windowTitle(), U("K720 "));
  EXPECT_EQ(h.LogLines().last(), U("COM1 закритий"));
  for (const char* name :
       {"cb_ecrtyp", "bt_connect", "bt_details", "BitBtn1", "cbPort", "cbBaudRate"})
    EXPECT_TRUE(h.Find<QWidget>(name)->isEnabled()) << name;
  // The blocks keep what they showed.
  EXPECT_EQ(h.Find<QLineEdit>("Model")->text(), U("ORBI-K53.01   5301-2"));
  // With the port closed this call returns false and also writes the reason to panel one, so the
  // panel is read after it. The call is a check with a visible effect.
  EXPECT_FALSE(w.connection().AllesKlar());
  EXPECT_EQ(h.Find<QLabel>("sts1")->text(), U("COM1 не відкрито"));
}

// One row for each read button. An empty failed_line means that the block logs no line of its own
// before the box, and the test then expects the disconnect line as the newest.
struct PortErrorCase {
  const char* button;
  const char* failed_line;  // logged before the disconnect, or empty
  const char* code;         // of the error box
};

void PrintTo(const PortErrorCase& c, std::ostream* os) {
  *os << c.button;
}

class WindowPortError : public ::testing::TestWithParam<PortErrorCase> {};

// The register falls silent: the link closes its port, the window shows itself
// disconnected, and only then comes the error box.
TEST_P(WindowPortError, DisconnectsBeforeTheErrorBox) {
  const PortErrorCase& c = GetParam();
  WindowHarness h;
  ASSERT_TRUE(h.OpenConnected(10));
  app::MainWindow& w = h.window();
  h.Find<QCheckBox>("cb_status")->setChecked(true);
  // The fault is set after connecting, so identification succeeds and the silence begins with the
  // read that the button starts.
  h.sim()->SetFaults({"silent"});
  // A snapshot of the window at the moment a box appears. Checks made after the click returns
  // could not tell whether the disconnect came before the box or after it.
  struct Seen {
    bool port_open;
    bool connect_enabled;
    QString title;
    QString last_log;
  };
  std::vector<Seen> seen;
  // The callback captures this test's locals by reference and is meant to run only while they
  // exist. It must run exactly once, which the size check on seen confirms.
  app::ModalBox::setOnAsk([&](const app::ModalBox::Shown&) {
    seen.push_back({w.link().PortOpen, h.Find<QPushButton>("bt_connect")->isEnabled(),
                    w.windowTitle(), h.LogLines().last()});
  });
  h.Find<QPushButton>(c.button)->click();
  ASSERT_EQ(app::ModalBox::shown().size(), 1);
  QString code = QString::fromLatin1(c.code) + "-";
  EXPECT_TRUE(app::ModalBox::shown()[0].text.startsWith(code))
      << app::ModalBox::shown()[0].text.toStdString();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].port_open);
  EXPECT_TRUE(seen[0].connect_enabled);
  EXPECT_EQ(seen[0].title, U("K720 "));
  // The disconnect follows the failed line at once; the block then logs it.
  EXPECT_EQ(seen[0].last_log, *c.failed_line ? U(c.failed_line) : U("COM1 закритий"));
  QStringList log = h.LogLines();
  int closed = log.indexOf(U("COM1 закритий"));
  // indexOf() gives -1 for a missing line, and -1 + 1 would then point at the first line below, so
  // the test stops here in that case.
  ASSERT_GE(closed, 0);
  EXPECT_EQ(log.count(U("COM1 закритий")), 1);
  if (*c.failed_line) {
    EXPECT_EQ(log.indexOf(U(c.failed_line)), closed + 1);
  }
  // For bt_getpgA the log ends with the disconnect, then "Помилка 304 (Model)", then the text
  // beginning with "304-". That last line was not there yet when the box appeared, so the box
  // comes before its own log entry.
  EXPECT_TRUE(log.last().startsWith(code));
}

// A table read reports any failed exchange as 304, on which the identification disconnects too.
INSTANTIATE_TEST_SUITE_P(Reads, WindowPortError,
                         ::testing::Values(PortErrorCase{"bt_getpgA", "Помилка 304 (Model)", "304"},
                                           PortErrorCase{"bt_getpgC", "", "301"}));

TEST(WindowConnect, ThePortThatCannotBeOpenedLeavesTheControlsUsable) {
  WindowHarness h;
  h.StandardConfig(10);
  // COM1 stays mapped, but to a path that does not exist. The failure therefore happens while
  // opening the device, and the message can name the path.
  h.WriteKey("Ports", "COM1", h.dir() + "/no-such-device");
  // The list offers only devices that exist; the configured one is put in by hand.
  app::MainWindow& w = h.Open();
  auto* port = h.Find<QComboBox>("cbPort");
  port->addItem(U("COM1"));
  port->setCurrentIndex(port->count() - 1);
  h.Connect();
  EXPECT_FALSE(w.link().PortOpen);
  ASSERT_EQ(app::ModalBox::shown().size(), 1);
  EXPECT_TRUE(app::ModalBox::shown()[0].text.startsWith(U("301-")));
  // The box says what is wrong with the port, not only that it failed.
  EXPECT_TRUE(app::ModalBox::shown()[0].text.contains(
      U((h.dir() + "/no-such-device: пристрій не знайдено").c_str())))
      << app::ModalBox::shown()[0].text.toStdString();
  for (const char* name : {"cb_ecrtyp", "bt_connect", "bt_details", "BitBtn1", "cbPort"})
    EXPECT_TRUE(h.Find<QWidget>(name)->isEnabled()) << name;
}

// A model is configured so that connecting is possible, but neither a port nor a device is. The
// error must come before the save step, which is why the Port key is still absent afterwards.
TEST(WindowConnect, NoPortRowMeansNothingSavedNorOpened) {
  WindowHarness h;
  h.WriteKey("Ecr", "Model", "ORBI-K53.01   5301-2");
  app::MainWindow& w = h.Open();
  ASSERT_EQ(h.Find<QComboBox>("cbPort")->currentIndex(), -1);
  h.Connect();
  EXPECT_FALSE(w.link().PortOpen);
  EXPECT_EQ(Key(h, "Options", "Port"), base::IniFile::kMissing);
  // Boxes of other kinds are left out of this count, and the one error must also be the last box
  // shown.
  ASSERT_EQ(BoxesOfKind(app::ModalBox::kError), 1);
  EXPECT_EQ(app::ModalBox::shown().back().text, U("COM-порт не вибрано"));
}

struct UnservedCase {
  bool test_mode;
  bool stays_open;
};

void PrintTo(const UnservedCase& c, std::ostream* os) {
  *os << (c.test_mode ? "test mode" : "normal");
}

class WindowUnservedModel : public ::testing::TestWithParam<UnservedCase> {};

// The register reports a model that the program does not support. Outside the test mode the user
// is told and the link is dropped with an empty model name. In the test mode the port stays open
// and the type stays 3.
TEST_P(WindowUnservedModel, TypeThreeEndsDisconnectedOutsideTheTestMode) {
  WindowHarness h;
  h.StandardConfig(1);
  ASSERT_TRUE(h.StartSim(3));
  app::MainWindow& w = h.Open();
  // The mode is read while connecting, so it has to be switched on first.
  if (GetParam().test_mode) w.ToggleTestMode();
  h.Connect();
  EXPECT_EQ(w.link().PortOpen, GetParam().stays_open);
  ASSERT_GE(app::ModalBox::shown().size(), 1);
  EXPECT_EQ(app::ModalBox::shown()[0].kind, app::ModalBox::kInformation);
  EXPECT_EQ(app::ModalBox::shown()[0].text,
            U("Підключено: \n\r\"ORBI-K 720LX -72-01\"\n\rДана модель не підтримується"));
  // In the test mode a second box follows the first on the same connect and says why the link was
  // kept.
  EXPECT_EQ(app::ModalBox::shown().size(), GetParam().test_mode ? 2 : 1);
  if (GetParam().test_mode) {
    EXPECT_EQ(app::ModalBox::shown()[1].text, U("Тестовий режим"));
    EXPECT_EQ(w.link().ModelType, 3);
    EXPECT_TRUE(w.windowTitle().contains(U("-- COM1")));
  } else {
    EXPECT_TRUE(w.link().ModelName.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowUnservedModel,
                         ::testing::Values(UnservedCase{false, false}, UnservedCase{true, true}));

// The group has two heights: 130 folded and 325 with the details open. Saving also folds it, so
// the height is checked once more after the click.
TEST(WindowConnect, SaveAndDetails) {
  WindowHarness h;
  h.StandardConfig(10);
  ASSERT_TRUE(h.StartSim(10));
  h.Open();
  auto* group = h.Find<QGroupBox>("gr_connection");
  EXPECT_EQ(group->height(), 130);
  h.Find<QPushButton>("bt_details")->click();
  EXPECT_EQ(group->height(), 325);
  EXPECT_TRUE(h.Find<QComboBox>("cbParity")->isVisible());
  // The file stores list rows, not the values shown. Row 13 is written as "13", and the data size
  // stays "3", which is the row that reads 8. Reordering a list would change the meaning of saved
  // files.
  h.Find<QComboBox>("cbBaudRate")->setCurrentIndex(13);
  h.Find<QComboBox>("cbParity")->setCurrentIndex(2);
  h.Find<QCheckBox>("chHw")->setChecked(true);
  h.Find<QCheckBox>("chDtr")->setChecked(false);
  h.Find<QPushButton>("bt_savesettings")->click();
  EXPECT_EQ(group->height(), 130);
  const std::pair<const char*, const char*> keys[] = {
      {"Port", "1"},      {"ibaudrate", "13"}, {"iparity", "2"}, {"ibytesize", "3"},
      {"istopbits", "0"}, {"Hw", "T"},         {"Sw", "F"},      {"Dtr", "F"}};
  for (const auto& [key, value] : keys) EXPECT_EQ(Key(h, "Options", key), value) << key;
  EXPECT_EQ(h.LogLines().last(), U("COM1, параметри порту збережені"));
}

// --- messages, console, test mode ---

TEST(WindowMessages, The6001stLineSavesTheLogAndEmptiesIt) {
  WindowHarness h;
  h.StandardConfig(10);
  app::MainWindow& w = h.Open();
  // Start-up has already logged lines. The button leaves the log with none, so the count below can
  // reach the limit exactly.
  h.Find<QPushButton>("bt_msgclear")->click();
  for (int i = 1; i <= app::MessagesPage::kLogLimit; ++i)
    w.feedback().msg_put("line " + std::to_string(i));
  EXPECT_EQ(h.LogLines().size(), app::MessagesPage::kLogLimit);
  EXPECT_FALSE(base::FileExists(h.dir() + "/Messages.log"));
  // The line that goes over the limit triggers the save and is itself part of the file: 6000 lines
  // fit, and the file holds 6001. The log then starts again with the two lines that report the
  // save and the clearing.
  w.feedback().msg_put("line 6001");
  EXPECT_EQ(h.LogLines(), QStringList({U("Збережено Messages.log"), U("Очищено")}));
  // The line itself still goes to the panel after the log was emptied.
  EXPECT_EQ(h.Find<QLabel>("sts1")->text(), U("line 6001"));
  std::string file;
  ASSERT_TRUE(base::ReadFile(h.dir() + "/Messages.log", file));
  // Each line ends in a newline, so a plain split would give one empty element at the end and make
  // the count 6002.
  QStringList lines = QString::fromStdString(file).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 6001);
  EXPECT_EQ(lines.first(), U("line 1"));
  EXPECT_EQ(lines.last(), U("line 6001"));
}

TEST(WindowMessages, TheEnableBoxAndTheSaveButton) {
  WindowHarness h;
  h.StandardConfig(10);
  app::MainWindow& w = h.Open();
  auto* enable = h.Find<QCheckBox>("cb_msg");
  ASSERT_TRUE(enable->isChecked());
  // The choice is written to the file at once, without the save button. It silences the log alone:
  // messages still reach panel one.
  enable->click();
  EXPECT_EQ(Key(h, "Options", "Msg"), "off");
  int before = h.LogLines().size();
  w.feedback().msg_put("quiet");
  EXPECT_EQ(h.LogLines().size(), before);
  EXPECT_EQ(h.Find<QLabel>("sts1")->text(), U("quiet"));
  enable->click();
  EXPECT_EQ(Key(h, "Options", "Msg"), "on");
  // An empty message is logged as a single space, which keeps it as a line of its own both on
  // screen and in the saved file, where the search for a space before a newline finds it.
  w.feedback().msg_put("");
  EXPECT_EQ(h.LogLines().last(), U(" "));

  h.Find<QPushButton>("bt_msgsave")->click();
  EXPECT_EQ(h.LogLines().last(),
            U("Файл збережений: ") + QString::fromStdString(h.dir()) + U("/Messages.log"));
  std::string file;
  ASSERT_TRUE(base::ReadFile(h.dir() + "/Messages.log", file));
  EXPECT_NE(file.find(" \n"), std::string::npos);
}

// The kind is the index into the captions, and kind 4 has an empty one. Kind 3 is the
// confirmation: the question is added to its text, and its default answer is no, so an unattended
// box never confirms anything.
TEST(WindowMessages, DialogKindsAndCaptions) {
  WindowHarness h;
  h.StandardConfig(10);
  app::MainWindow& w = h.Open();
  const char* captions[] = {"Попередження", "Помилка", "Інформація", "Підтвердження", ""};
  for (int kind = 0; kind <= 4; ++kind) {
    app::ModalBox::clearShown();
    bool answer = w.feedback().DlgVM(kind, "x");
    ASSERT_EQ(app::ModalBox::shown().size(), 1);
    EXPECT_EQ(app::ModalBox::shown()[0].caption, U(captions[kind])) << kind;
    EXPECT_EQ(app::ModalBox::shown()[0].text, kind == 3 ? U("x\n\rВи впевнені?") : U("x"));
    // Unanswered, a confirmation is "Ні"; the others are OK.
    EXPECT_EQ(answer, kind != 3) << kind;
  }
  app::ModalBox::setNextAnswer(true);
  EXPECT_TRUE(w.feedback().DlgVM(3, "y"));
  app::ModalBox::clearShown();
  // Reports an error in two places, the box and the log, whereas DlgVM() is checked for the box
  // alone.
  w.feedback().ShowerrWind("bad");
  ASSERT_EQ(app::ModalBox::shown().size(), 1);
  EXPECT_EQ(app::ModalBox::shown()[0].kind, app::ModalBox::kError);
  EXPECT_EQ(h.LogLines().last(), U("bad"));
  w.feedback().NoError();
  EXPECT_EQ(h.Find<QLabel>("sts1")->text(), U("0-Виконано"));
}

TEST(WindowConsole, RunsALineAndInfoErrKeepsTheEditText) {
  WindowHarness h;
  ASSERT_TRUE(h.OpenConnected(10));
  app::MainWindow& w = h.window();
  auto* group = h.Find<QGroupBox>("gr_interactmode");
  EXPECT_FALSE(group->isVisible());
  w.activateWindow();
  // Keyboard shortcuts work only in an active window, and activation arrives as an event, so the
  // key press has to wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_TRUE(w.TestMode());
  // isVisible() also needs the page to be current. Both the mode and the page are therefore set
  // before the group can be seen.
  h.Find<QTabWidget>("PageControl1")->setCurrentIndex(5);
  EXPECT_TRUE(group->isVisible());
  EXPECT_EQ(h.LogLines().last(), U("Тестовий режим"));

  auto* edit = h.Find<QLineEdit>("Ed_cstr");
  auto* out = h.Find<QPlainTextEdit>("Memo2");
  EXPECT_EQ(edit->text(), U("read_table;3;10;"));
  edit->setText(U("get_date_time;"));
  h.Find<QPushButton>("bt_DoIt")->click();
  QStringList lines = out->toPlainText().split('\n');
  // Each command adds two lines to the output, the echo with "> " and the answer. The next command
  // brings the total to 4.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], U("> get_date_time;"));
  EXPECT_TRUE(lines[1].startsWith(U("0;"))) << lines[1].toStdString();
  // Three semicolons mean the result code and two more fields, each closed by its own separator.
  EXPECT_EQ(lines[1].count(';'), 3);

  edit->setText(U("read_table;3;10;"));
  h.Find<QPushButton>("bt_InfoErr")->click();
  // The button sends a fixed query and echoes that, so a line the user was preparing in the edit
  // is neither sent nor lost.
  EXPECT_EQ(edit->text(), U("read_table;3;10;"));
  lines = out->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[2], U("> Get_last_error"));
  EXPECT_TRUE(lines[3].startsWith(U("0;"))) << lines[3].toStdString();

  // A refused line shows only in the output; nothing is logged or boxed.
  int log_size = h.LogLines().size();
  edit->setText(U("no_such_command;"));
  h.Find<QPushButton>("bt_DoIt")->click();
  EXPECT_EQ(out->toPlainText().split('\n').last(), U("300;"));
  EXPECT_EQ(h.LogLines().size(), log_size);
  EXPECT_TRUE(app::ModalBox::shown().isEmpty());

  // An empty line changes nothing.
  QString before = out->toPlainText();
  edit->clear();
  h.Find<QPushButton>("bt_DoIt")->click();
  EXPECT_EQ(out->toPlainText(), before);
  h.Find<QPushButton>("bt_Clr")->click();
  EXPECT_TRUE(out->toPlainText().isEmpty());
  EXPECT_EQ(h.Find<QPushButton>("bt_Clr")->text(), U("Сlr"));

  QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_FALSE(w.TestMode());
  // Page 5 is still current here, so the group is hidden by the mode alone. At the start of the
  // test the page could have hidden it too.
  EXPECT_FALSE(group->isVisible());
  EXPECT_EQ(h.LogLines().last(), U("Тестовий режим вимкнений"));
}

// The exchange blocks its caller until the register answers or the time runs out. The test
// measures whether events are still handled during that wait, as a user would notice a frozen
// window.
TEST(WindowConsole, TheWindowRepaintsWhileARegisterKeepsSilent) {
  WindowHarness h;
  h.StandardConfig(10, 12);  // 9600 baud: the wait is about 7 s
  ASSERT_TRUE(h.StartSim(10, {"silent@91"}));
  app::MainWindow& w = h.Open();
  h.Connect();
  ASSERT_TRUE(w.link().PortOpen);
  w.ToggleTestMode();
  h.Find<QTabWidget>("PageControl1")->setCurrentIndex(5);
  auto* out = h.Find<QPlainTextEdit>("Memo2");
  // Paints still pending from the page change are handled now, before the counter is installed, so
  // they are not counted.
  QApplication::processEvents();

  // Returning false lets each event continue to the output, so counting does not disturb the
  // painting it measures.
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  // A QPlainTextEdit paints on its viewport, so a filter on the edit itself would miss these
  // events.
  out->viewport()->installEventFilter(&counter);
  int ticks = 0;
  QTimer timer;
  // Each tick asks for a repaint. Both the tick and the paint need a running event loop, which
  // during the call below can only be the one that the wait itself keeps going.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++ticks;
    out->viewport()->update();
  });
  timer.start(50);

  h.Find<QLineEdit>("Ed_cstr")->setText(U("get_date_time;"));
  QElapsedTimer clock;
  clock.start();
  w.messagesPage()->DoIt();
  qint64 waited = clock.elapsed();
  timer.stop();
  // Without a long wait the counts below would prove little, so the test first makes sure that the
  // call did not return early.
  EXPECT_GT(waited, 5000);
  EXPECT_TRUE(out->toPlainText().endsWith(U("301;"))) << out->toPlainText().toStdString();
  // The timer kept firing and the output kept being painted all along.
  EXPECT_GT(ticks, waited / 50 / 2);
  // Half of the possible number is enough on a busy machine, since Qt may merge several update
  // requests into one paint. A wait of 7000 ms allows 140 ticks, so more than 70 are required, and
  // with 140 ticks more than 70 paints.
  EXPECT_GT(counter.paints, ticks / 2);
}

// --- demo and options ---

TEST(WindowDemo, ConnectsAtOnceWithoutTouchingTheUsersConfiguration) {
  EnsureApplication();
  TempDir home;
  std::string own = home.File("own.ini");
  // The variable names the user's own file, which does not exist. If the demo used it in place of
  // its own configuration, the file would appear and the last check would fail.
  setenv("K720_CONFIG", own.c_str(), 1);
  for (int type : {10, 1, 9}) {
    app::DemoSession demo;
    std::string error;
    ASSERT_TRUE(demo.Start(type, &error)) << error;
    EXPECT_NE(demo.config(), own);
    EXPECT_TRUE(base::FileExists(base::IniFile(demo.config()).Read("Ports", "COM1")));
    {
      app::ModalBox::clearShown();
      app::MainWindow w(demo.config());
      w.show();
      QApplication::processEvents();
      EXPECT_TRUE(app::ModalBox::shown().isEmpty());
      EXPECT_EQ(base::CurrentDir(), demo.workdir());
      w.findChild<QPushButton*>("bt_connect")->click();
      EXPECT_TRUE(w.link().PortOpen) << type;
      EXPECT_EQ(w.link().ModelType, type);
      EXPECT_TRUE(app::ModalBox::shown().isEmpty());
    }
    // The window moved the process into the demo's working directory. The process leaves it before
    // the session goes out of scope at the end of the loop body.
    base::SetCurrentDir(home.path());
  }
  // The environment belongs to the whole process, so the variable is removed before other tests
  // run.
  unsetenv("K720_CONFIG");
  EXPECT_FALSE(base::FileExists(own));
}

// The number after --demo is optional. An option that follows is not taken for it, as "--demo
// --config b.ini" shows, and the type is then 10. Given numbers outside the range, such as 0 and
// 12, are refused. The language is kept as typed, so "UK" stays in capitals.
TEST(WindowOptions, ConfigDemoAndLanguage) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string config;
    bool demo;
    int type;
    std::string lang = "";
  };
  const Case cases[] = {
      {{}, true, "", false, 10},
      {{"--config", "a.ini"}, true, "a.ini", false, 10},
      {{"--demo"}, true, "", true, 10},
      {{"--demo", "7"}, true, "", true, 7},
      {{"--demo", "--config", "b.ini"}, true, "b.ini", true, 10},
      {{"--demo", "12"}, false, "", true, 10},
      {{"--demo", "0"}, false, "", true, 10},
      {{"--config"}, false, "", false, 10},
      {{"--frobnicate"}, false, "", false, 10},
      {{"stray"}, false, "", false, 10},
      {{"--lang", "en"}, true, "", false, 10, "en"},
      {{"--demo", "--lang", "UK"}, true, "", true, 10, "UK"},
      {{"--lang", "de"}, false, "", false, 10},
      {{"--lang"}, false, "", false, 10},
  };
  for (const Case& c : cases) {
    app::AppOptions o;
    std::string error;
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(app::ParseAppOptions(c.args, &o, &error), c.ok) << line;
    // A refused line must explain itself. The other fields are not compared then, so the values in
    // those rows of the table carry no promise.
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << line;
      continue;
    }
    EXPECT_EQ(o.config, c.config) << line;
    EXPECT_EQ(o.demo, c.demo) << line;
    EXPECT_EQ(o.demo_type, c.type) << line;
    EXPECT_EQ(o.lang, c.lang) << line;
  }
}

// --- threads ---

TEST(WindowThreads, ReportsFromAnotherThreadArriveInTheirOrder) {
  WindowHarness h;
  h.StandardConfig(10);
  app::MainWindow& w = h.Open();
  h.Find<QPushButton>("bt_msgclear")->click();
  // Two kinds of report alternate, log lines and panel texts, so the order between them is tested
  // as well as the order within each.
  std::thread worker([&w] {
    for (int i = 0; i < 200; ++i) {
      w.feedback().msg_put("line " + std::to_string(i));
      w.feedback().putSts(1, "#" + std::to_string(i));
    }
  });
  // The worker is finished before this thread handles a single event, so all 400 reports are still
  // queued when the log is checked.
  worker.join();
  // Nothing was applied off the window's thread.
  EXPECT_TRUE(h.LogLines().isEmpty());
  QApplication::processEvents();
  QStringList lines = h.LogLines();
  ASSERT_EQ(lines.size(), 200);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(lines[i], QStringLiteral("line %1").arg(i));
  EXPECT_EQ(h.Find<QLabel>("sts1")->text(), U("#199"));
}

TEST(WindowThreads, AQuestionFromAnotherThreadWaitsForItsAnswer) {
  WindowHarness h;
  h.StandardConfig(10);
  app::MainWindow& w = h.Open();
  app::ModalBox::clearShown();
  app::ModalBox::setNextAnswer(true);
  // -1 means no answer yet, 0 is no and 1 is yes. It is atomic because the asking thread writes it
  // while this one polls it.
  std::atomic<int> answer{-1};
  std::thread asker([&] { answer = w.feedback().DlgVM(3, "q") ? 1 : 0; });
  QElapsedTimer clock;
  clock.start();
  // The box is shown by this thread, so it must keep handling events while the asker is blocked.
  // Joining at once would leave both threads waiting for each other.
  while (answer < 0 && clock.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  asker.join();
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(app::ModalBox::shown().size(), 1);
  EXPECT_EQ(app::ModalBox::shown()[0].text, U("q\n\rВи впевнені?"));
}

TEST(WindowThreads, ATransferThatLosesTheRegisterDisconnectsTheWindow) {
  WindowHarness h;
  ASSERT_TRUE(h.OpenConnected(10));
  app::MainWindow& w = h.window();
  h.sim()->SetFaults({"silent"});
  w.ToggleTestMode();
  h.Find<QLineEdit>("Ed_cstr")->setText(U("get_flash;0;64;"));
  w.messagesPage()->DoIt();
  // The dump runs on a worker; its port failure comes back as the window's disconnect.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.windowTitle() == U("K720 "); }, 5000));
  EXPECT_FALSE(w.link().PortOpen);
  EXPECT_TRUE(h.Find<QPushButton>("bt_connect")->isEnabled());
  EXPECT_TRUE(h.LogLines().contains(U("COM1 закритий")));
  // Workers must have ended before the harness and its window are destroyed at the end of the
  // test.
  w.link().WaitWorkers();
}

// --- single instance, exit ---

TEST(WindowInstance, ASecondCopyBeepsWarnsAndEnds) {
  EnsureApplication();
  TempDir dir;
  QString lock = QString::fromStdString(dir.File("k720.lock"));
  app::SingleInstance first(lock);
  ASSERT_TRUE(first.Acquire());
  // The lock excludes a second holder even within one process, so two objects are enough to play
  // two copies of the program.
  app::SingleInstance second(lock);
  EXPECT_FALSE(second.Acquire());
  app::ModalBox::clearShown();
  // The counter is shared by all tests in the process, so the check uses the difference and not
  // the total.
  int beeps = app::AppPlatform::beeps();
  app::SingleInstance::WarnAlreadyRunning();
  EXPECT_EQ(app::AppPlatform::beeps(), beeps + 1);
  ASSERT_EQ(app::ModalBox::shown().size(), 1);
  EXPECT_EQ(app::ModalBox::shown()[0].kind, app::ModalBox::kWarning);
  EXPECT_EQ(app::ModalBox::shown()[0].text, U("Вже запущена"));
  EXPECT_EQ(app::ModalBox::shown()[0].caption, U("K720"));
}

TEST(WindowInstance, ALockLeftByACopyThatDiedIsTakenOver) {
  EnsureApplication();
  TempDir dir;
  QString lock = QString::fromStdString(dir.File("k720.lock"));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A copy that takes the lock and dies without letting it go.
    QLockFile held(lock);
    // A stale time of 0 turns off expiry by age, so the lock can be taken over only because its
    // owner is gone.
    held.setStaleLockTime(0);
    // _exit() runs no destructors, so the QLockFile does not remove its file, just as in a crash.
    // The exit code tells the parent whether the lock was really taken.
    _exit(held.tryLock(0) ? 0 : 1);
  }
  int status = 0;
  // Collecting the child matters beyond its exit code. Until then its process id still exists, and
  // the lock would seem to have a living owner.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(QFile::exists(lock));
  app::SingleInstance next(lock);
  EXPECT_TRUE(next.Acquire());
}

// Closing the window and choosing the menu's exit lead to the same question. A no must leave the
// window open and usable, so the second attempt is made on the same window.
TEST(WindowExit, OnlyYesEndsTheProgram) {
  WindowHarness h;
  h.StandardConfig(10);
  app::MainWindow& w = h.Open();
  app::ModalBox::clearShown();
  app::ModalBox::setNextAnswer(false);
  w.close();
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(app::ModalBox::shown().size(), 1);
  EXPECT_EQ(app::ModalBox::shown()[0].caption, U("Підтвердження"));
  EXPECT_EQ(app::ModalBox::shown()[0].text, U("Вихід з програми\n\rВи впевнені?"));
  app::ModalBox::setNextAnswer(true);
  h.Find<QAction>("mn_exit")->trigger();
  EXPECT_FALSE(w.isVisible());
  // Nothing is saved on exit.
  EXPECT_EQ(Key(h, "Options", "Port"), "1");
}

// --- About box, working directory ---

TEST(WindowAbout, ShowsTheFamilyAndTheVersion) {
  struct Case {
    int row;
    int picture;
  };
  // Row 7's text names no model of the table, so its box shows no family.
  for (const Case& c : {Case{5, 4}, Case{3, 3}, Case{8, 2}, Case{7, 0}}) {
    WindowHarness h;
    h.StandardConfig(10);
    app::MainWindow& w = h.Open();
    ChooseRow(h, c.row);
    h.Find<QAction>("mn_about")->trigger();
    // The box does not block: the trigger returns with it still open, and it is found as a named
    // child of the window.
    auto* box = w.findChild<app::AboutBox*>("AboutBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->picture(), c.picture) << c.row;
    EXPECT_EQ(box->size(), QSize(364, 212));
    QString version = QString::fromLatin1(K720_TEST_VERSION);
    EXPECT_EQ(box->windowTitle(), U("K720 v") + version);
    EXPECT_EQ(box->findChild<QLabel*>("lb_aboutversion")->text(), U("version ") + version);
    EXPECT_EQ(h.LogLines().last(), U("K720 v") + version);
    box->close();
  }
}

TEST(WindowWorkDir, ShowChangeAndBrowse) {
  WindowHarness h;
  h.StandardConfig(10);
  app::MainWindow& w = h.Open();
  QString dir = QString::fromStdString(h.dir());
  h.Find<QAction>("mn_dirshow")->trigger();
  ASSERT_EQ(app::ModalBox::shown().size(), 1);
  EXPECT_EQ(app::ModalBox::shown()[0].text, U("Поточний каталог: ") + dir);
  EXPECT_EQ(h.LogLines().last(), U("Поточний каталог: ") + dir);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), dir);

  std::string sub = h.dir() + "/sub";
  ::mkdir(sub.c_str(), 0755);
  // An empty choice stands for a cancelled dialog, which must leave the working directory as it
  // was.
  app::DirDialog::setNextChoice(std::nullopt);
  h.Find<QAction>("mn_dirchange")->trigger();
  EXPECT_EQ(base::CurrentDir(), h.dir());
  // The chosen path ends in a slash and is stored without it: "sub/" becomes "sub" in DataPath.
  app::DirDialog::setNextChoice(QString::fromStdString(sub + "/"));
  h.Find<QAction>("mn_dirchange")->trigger();
  EXPECT_EQ(base::CurrentDir(), sub);
  EXPECT_EQ(Key(h, "Options", "DataPath"), sub);
  EXPECT_EQ(h.LogLines().last(), U("Поточний каталог: ") + QString::fromStdString(sub));

  // The platform layer records what it was asked to open, so the last entry shows which directory
  // would be browsed: the new one, not the one from start-up.
  h.Find<QAction>("mn_dirbrowse")->trigger();
  EXPECT_EQ(app::AppPlatform::opened().last(), QString::fromStdString(sub));
  (void)w;
}

}  // namespace
}  // namespace k720::test
