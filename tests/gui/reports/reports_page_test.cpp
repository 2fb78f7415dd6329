// The reports page offscreen against the virtual register over a pty: the
// master box, the confirmations and range dialogs that must send nothing when
// declined, the number and date checks, the model checks, the fiscal-report
// password, a day of trade fetched through the page's commands, the zero-all
// worker, the report grid's tools and exports, and the goods controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <map>
#include <ostream>

#include "app/modal_box.h"
#include "app/page_sheet.h"
#include "app/report_block.h"
#include "app/report_chart_view.h"
#include "app/report_grid_view.h"
#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/models.h"
#include "reports_rig.h"
#include "support/bytes.h"
#include "support/trade_day.h"

namespace k720::test {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// "123.45" -> 12345.
int64_t Hundredths(const std::string& text) {
  const size_t dot = text.find('.');
  // Exactly two decimals are required: in "123.45" the dot is at 3 and the length is 6, which
  // leaves 3. Anything else is recorded as a failure and counted as 0, and the test goes on.
  if (dot == std::string::npos || text.size() - dot != 3) {
    ADD_FAILURE() << "no money: " << text;
    return 0;
  }
  // The sign is taken off first and put back at the end. For "-0.05" the whole part alone would
  // give 0 and lose the minus; this way the result is -5.
  const bool minus = !text.empty() && text[0] == '-';
  const std::string whole = text.substr(minus ? 1 : 0, dot - (minus ? 1 : 0));
  const int64_t v = std::stoll(whole) * 100 + std::stoll(text.substr(dot + 1));
  return minus ? -v : v;
}

// Looks in row 0, where the captions stand; Cell takes the column first and then the row. A
// caption that is not there gives -1.
int Column(const reports::ReportGrid& g, const std::string& caption) {
  for (int c = 0; c < g.ColCount(); ++c)
    if (g.Cell(c, 0) == caption) return c;
  return -1;
}

// Appends byte by byte so that a zero byte stays in the string; a string made from a plain literal
// would end at it.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}


// Received frames since `from`.
std::vector<std::string> Since(ReportsRig& r, size_t from) {
  std::vector<std::string> all = r.Received();
  // `from` is cut down to the number of frames, so a mark beyond the end gives an empty list
  // instead of an invalid iterator.
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
}

size_t CountCode(const std::vector<std::string>& frames, const std::string& code) {
  size_t n = 0;
  // Compares the start of the frame only, so the code may be two letters or letters and a kind
  // byte. A frame shorter than the code does not match.
  for (const std::string& f : frames) n += f.compare(0, code.size(), code) == 0;
  return n;
}

std::string Cashier(int i) {
  return "cb_cshr" + std::to_string(i);
}

// Points into the recorded list, so the pointer must not be kept across clearShown() or another
// box. It is null when no box was shown.
const app::ModalBox::Shown* LastBox() {
  return app::ModalBox::shown().isEmpty() ? nullptr : &app::ModalBox::shown().back();
}

// --- the master box ---

const char* const kReportButtons[] = {
    "GtX1",   "GtX2",   "GtX3",   "GtX5",   "GtX6",       "gtEJ",    "PrntX1", "PrntX2",
    "PrntX3", "PrntX4", "PrntX5", "PrntX6", "PrntX9",     "PrntX10", "ExZ1",   "ExZ2",
    "ExZ3",   "ExZ4",   "ExZ5",   "ExZ6",   "ExZ10",      "bt_zAll", "bt_701", "bt_702",
    "bt_703", "bt_704", "bt_705", "bt_f3",  "bt_rdfmtbl3"};
const char* const kDatePickers[] = {"dt_702from", "dt_702to", "dt_703from", "dt_703to"};

TEST(ReportBlockMaster, OffDisablesEveryReportControlAndOnEnablesThemAll) {
  ReportsRig r(2, false);
  auto* master = r.Find<QCheckBox>("cb_Reprt");
  auto* inner = r.Find<QGroupBox>("GroupBox15");
  ASSERT_NE(master, nullptr);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(r.Find<QGroupBox>("gre_Reprt")->title(), U("     Виконання звітів"));
  EXPECT_FALSE(master->isChecked());
  EXPECT_EQ(inner->palette().color(QPalette::Window), app::kPanelColor);

  // Every control of the block, found by its kind, so that none is missed.
  QList<QWidget*> controls;
  // Collected through the Qt base classes, so a button or spin box added to the block later is
  // covered without a change here.
  for (QAbstractButton* b : inner->findChildren<QAbstractButton*>()) controls << b;
  for (QAbstractSpinBox* s : inner->findChildren<QAbstractSpinBox*>()) controls << s;
  // Guards the loops below, which would pass without checking anything if the search came back
  // empty.
  ASSERT_GE(controls.size(), 40);
  for (QWidget* w : controls) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // Checked by name as well, because the search by kind cannot notice a button that was renamed or
  // left out.
  for (const char* name : kReportButtons) {
    ASSERT_NE(r.Find<QWidget>(name), nullptr) << name;
    EXPECT_FALSE(r.Find<QWidget>(name)->isEnabled()) << name;
  }

  master->click();
  EXPECT_TRUE(inner->isEnabled());
  // The panel colour belongs to the switched-off state, so it has to go once the box is ticked.
  EXPECT_NE(inner->palette().color(QPalette::Window), app::kPanelColor);
  for (const char* name : kReportButtons) EXPECT_TRUE(r.Find<QWidget>(name)->isEnabled()) << name;
  for (const char* name : kDatePickers) EXPECT_TRUE(r.Find<QWidget>(name)->isEnabled()) << name;
  // "Записати" waits for a goods file in the grid, "Скасувати" and
  // "Продовжити" for an upload; everything else follows the box.
  const QStringList waiting = {"bt_sndGds", "bt_rpttransfercancel", "bt_rpttransfercontinue"};
  for (QWidget* w : controls) {
    if (waiting.contains(w->objectName())) continue;
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  }
  for (const QString& name : waiting)
    EXPECT_FALSE(r.Find<QWidget>(name.toLatin1().constData())->isEnabled()) << name.toStdString();

  // Off again takes the whole collection, including the three that stayed disabled while the box
  // was on.
  master->click();
  for (QWidget* w : controls) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST(ReportBlockMaster, SelectCancelTicksBothBlocksAndThenClearsThem) {
  ReportsRig r(2, false);
  // With one of the two blocks ticked the first click completes the selection; only when both are
  // ticked does a click clear them.
  r.Find<QCheckBox>("cb_status")->setChecked(true);
  r.Click("bt_selpgC");
  EXPECT_TRUE(r.Find<QCheckBox>("cb_status")->isChecked());
  EXPECT_TRUE(r.Find<QCheckBox>("cb_Reprt")->isChecked());
  r.Click("bt_selpgC");
  EXPECT_FALSE(r.Find<QCheckBox>("cb_status")->isChecked());
  EXPECT_FALSE(r.Find<QCheckBox>("cb_Reprt")->isChecked());
  EXPECT_FALSE(r.Find<QGroupBox>("GroupBox15")->isEnabled());
}

// --- what must send nothing ---

struct Declined {
  const char* name;      // button or menu item
  bool action;           // a menu item
  const char* question;  // the confirmation's text
};

// gtest finds this overload by the argument's type and uses it in its messages, where the struct's
// raw bytes would otherwise appear.
void PrintTo(const Declined& d, std::ostream* os) {
  *os << d.name;
}

class ConfirmationAnsweredNo : public ::testing::TestWithParam<Declined> {};

TEST_P(ConfirmationAnsweredNo, SendsNothing) {
  const Declined& c = GetParam();
  ReportsRig r(2);
  ASSERT_TRUE(r.window().link().PortOpen);
  ASSERT_TRUE(r.Ok("Cashier_registration;1;0;"));
  // Ticked beforehand, so that a handler which cleared them in spite of the No would be noticed at
  // the end.
  for (int i = 1; i <= 8; ++i) r.Find<QCheckBox>(Cashier(i).c_str())->setChecked(true);
  r.Find<QCheckBox>("cb_X2")->setChecked(true);
  // Counted after the cashier's registration, which sends frames of its own.
  const size_t before = r.Received().size();
  const int log_lines = static_cast<int>(r.Log().size());
  app::ModalBox::clearShown();
  app::ModalBox::setNextAnswer(false);
  ASSERT_TRUE(c.action ? r.Trigger(c.name) : r.Click(c.name));
  // Lets queued events run first, so a command that was merely postponed is counted too.
  QApplication::processEvents();

  // One question and nothing after it: a second box would mean the command went on.
  ASSERT_EQ(app::ModalBox::shown().size(), 1);
  EXPECT_EQ(LastBox()->kind, app::ModalBox::kConfirmation);
  EXPECT_EQ(LastBox()->text, U(c.question) + U("\n\rВи впевнені?"));
  EXPECT_EQ(r.Received().size(), before) << "a frame went to the register";
  EXPECT_EQ(static_cast<int>(r.Log().size()), log_lines);
  EXPECT_TRUE(r.dialogs.asked_ranges.empty()) << "no range asked after a No";
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(r.Find<QCheckBox>(Cashier(i).c_str())->isChecked()) << i;
  EXPECT_TRUE(r.Find<QCheckBox>("cb_X2")->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    ZAndZeroing, ConfirmationAnsweredNo,
    ::testing::Values(
        Declined{"ExZ1", false, "Виконати Z1?"}, Declined{"mn_execZ2", true, "Виконати Z2?"},
        Declined{"mn_clearX2", true, "Ви дійсно хочете обнулити цей звіт?"},
        Declined{"mn_execZ3", true, "Виконати Z3?"},
        Declined{"mn_clearX3", true, "Ви дійсно хочете обнулити цей звіт?"},
        Declined{"ExZ4", false, "Виконати Z4?"}, Declined{"mn_execZ5", true, "Виконати Z5?"},
        Declined{"mn_clearX5", true, "Ви дійсно хочете обнулити цей звіт?"},
        Declined{"mn_execZ6", true, "Виконати Z6?"},
        Declined{"mn_clearX6", true, "Ви дійсно хочете обнулити цей звіт?"},
        Declined{"ExZ10", false, "Виконати Z10?"}, Declined{"bt_zAll", false, "Виконати ZAll?"}),
    [](const auto& i) { return std::string(i.param.name); });

struct Cancelled {
  const char* name;
  bool action;
  bool confirm_first;  // a Z or zeroing command asks before its range
  // "" is expected where the command sets no mode of its own for the dialog.
  const char* mode;    // RangeMode the dialog was shown with ("" : the previous one)
};

void PrintTo(const Cancelled& c, std::ostream* os) {
  *os << c.name;
}

class RangeCancelled : public ::testing::TestWithParam<Cancelled> {};

TEST_P(RangeCancelled, SendsNothingAndLogsNothing) {
  const Cancelled& c = GetParam();
  // No range is queued in `r.dialogs`, so the range dialog answers as cancelled.
  ReportsRig r(2);
  const size_t before = r.Received().size();
  const int log_lines = static_cast<int>(r.Log().size());
  // A Yes is needed here, or the command would end at the confirmation and not reach the range
  // dialog.
  if (c.confirm_first) app::ModalBox::setNextAnswer(true);
  ASSERT_TRUE(c.action ? r.Trigger(c.name) : r.Click(c.name));
  QApplication::processEvents();
  ASSERT_EQ(r.dialogs.asked_ranges.size(), 1u);
  // A Z or zeroing command and a print of the same report may use different modes: mn_execZ3 asks
  // with "z3", PrntX3 with "x3p".
  EXPECT_EQ(r.dialogs.asked_ranges[0].mode, U(c.mode));
  EXPECT_EQ(r.Received().size(), before);
  EXPECT_EQ(static_cast<int>(r.Log().size()), log_lines);
  // A cancelled dialog leaves both range texts empty.
  EXPECT_TRUE(r.page().rangeFirst().isEmpty());
  EXPECT_TRUE(r.page().rangeLast().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ranges, RangeCancelled,
                         ::testing::Values(Cancelled{"mn_getX3", true, false, "x3"},
                                           Cancelled{"PrntX3", false, false, "x3p"},
                                           Cancelled{"PrntX4", false, false, "x3p"},
                                           Cancelled{"PrntX9", false, false, ""},
                                           Cancelled{"mn_execZ3", true, true, "z3"},
                                           Cancelled{"mn_clearX3", true, true, "z3"},
                                           Cancelled{"ExZ4", false, true, "x3p"},
                                           Cancelled{"bt_getGds", false, false, ""}),
                         [](const auto& i) { return std::string(i.param.name); });

struct BadValue {
  const char* name;
  bool action;
  bool confirm_first;
  const char* first;
  const char* last;
  // The offending text exactly as typed. In the first two cases the bad value is the last and then
  // the first, so both ends are checked.
  const char* refused;  // the value the log names
};

void PrintTo(const BadValue& b, std::ostream* os) {
  *os << b.name << " " << b.first << "-" << b.last;
}

class BadRangeValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(BadRangeValue, IsNamedInTheLogAndNothingIsSent) {
  const BadValue& b = GetParam();
  ReportsRig r(2);
  const size_t before = r.Received().size();
  // The dialog is confirmed, so the refusal must come from the command's own check of the two
  // texts.
  r.dialogs.Confirm(U(b.first), U(b.last));
  if (b.confirm_first) app::ModalBox::setNextAnswer(true);
  ASSERT_TRUE(b.action ? r.Trigger(b.name) : r.Click(b.name));
  EXPECT_EQ(r.Received().size(), before);
  EXPECT_EQ(r.Log().last(), U("Неправильний параметр: ") + U(b.refused));
}

// 2147483648 is one more than a signed 32-bit number can hold. For the commands with a six-digit
// limit the first refused value is 1000000.
INSTANTIATE_TEST_SUITE_P(Checks, BadRangeValue,
                         ::testing::Values(
                             // 32-bit: X3 and X9 print, zeroing X3.
                             BadValue{"PrntX3", false, false, "1", "2147483648", "2147483648"},
                             BadValue{"PrntX9", false, false, "12a", "20", "12a"},
                             BadValue{"PrntX9", false, false, "", "20", ""},
                             BadValue{"mn_clearX3", true, true, "5", "x", "x"},
                             // Below 1000000: X4 print, Z3, Z4, the X3 fetch; empty counts as 0.
                             BadValue{"PrntX4", false, false, "1", "1000000", "1000000"},
                             BadValue{"mn_execZ3", true, true, "1000000", "1", "1000000"},
                             BadValue{"ExZ4", false, true, "-", "5", "-"},
                             BadValue{"mn_getX3", true, false, "1", "1000000", "1000000"},
                             // Get PLU: goods codes.
                             BadValue{"bt_getGds", false, false, "1", "1000000", "1000000"}));

// --- model checks ---

struct Refusal {
  const char* name;
  const char* dialog;  // after the model name
  const char* menu;    // the menu that must stay closed, or nullptr
};

void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class LongFamilyRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(LongFamilyRefuses, WithTheModelsNameAndCode307) {
  const Refusal& c = GetParam();
  ReportsRig r(10);
  ASSERT_TRUE(r.window().link().PortOpen);
  const size_t before = r.Received().size();
  app::ModalBox::clearShown();
  app::ModalBox::setNextAnswer(true);  // were it to ask, it would go on
  // rfind with position 0 tests whether the name starts with "rb_". Radio buttons are clicked
  // directly and the others go through the rig.
  if (std::string(c.name).rfind("rb_", 0) == 0)
    r.Find<QRadioButton>(c.name)->click();
  else
    ASSERT_TRUE(r.Click(c.name));
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->kind, app::ModalBox::kInformation);
  EXPECT_EQ(LastBox()->text, U(link::ModelTableName(10)) + U(c.dialog));
  // The refusal sets the code and logs its text although no frame was exchanged.
  EXPECT_EQ(r.window().link().LastError, 307);
  EXPECT_EQ(r.Log().last(), U("Не підтримується"));
  EXPECT_EQ(r.Received().size(), before);
  if (c.menu) {
    EXPECT_FALSE(r.Find<QMenu>(c.menu)->isVisible());
  }
  // Matters most for rb_fisc_rep: the click on it must be undone, with the choice back on rb_x_rep
  // and panel 0 still in front.
  EXPECT_TRUE(r.Find<QRadioButton>("rb_x_rep")->isChecked());
  EXPECT_EQ(r.page().reportBlock()->shownPanel(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Type10, LongFamilyRefuses,
    ::testing::Values(Refusal{"GtX1", "\n\rЗвіт \"X1\". \n\rНе підтримується.", "mn_X1"},
                      Refusal{"GtX3", "\n\rЗвіт \"X3\". \n\rНе підтримується.", "mn_X3"},
                      Refusal{"gtEJ", "\n\rЗвіт \"X10\". \n\rНе підтримується.", "mn_EJ"},
                      Refusal{"ExZ10", "\n\rЗвіт Z10\n\rНе підтримується.", nullptr},
                      Refusal{"rb_fisc_rep", "\n\rФіскальні звіти\n\rНе підтримується.", nullptr}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(ReportPanels, ShortFamilyShowsTheFiscalPanelAndTheGetMenus) {
  ReportsRig r(2);
  r.Find<QRadioButton>("rb_fisc_rep")->click();
  EXPECT_EQ(r.page().reportBlock()->shownPanel(), 1);
  EXPECT_TRUE(r.Find<QWidget>("bt_701")->isVisible());
  r.Find<QRadioButton>("rb_goods_rep")->click();
  EXPECT_TRUE(r.Find<QWidget>("bt_getGds")->isVisible());
  r.Find<QRadioButton>("rb_x_rep")->click();
  // Cleared here so that the last check speaks of this click alone.
  app::ModalBox::clearShown();
  ASSERT_TRUE(r.Click("GtX1"));
  EXPECT_TRUE(r.Find<QMenu>("mn_X1")->isVisible());
  // The menu is closed by hand, since nothing in the test picks an item from it.
  r.Find<QMenu>("mn_X1")->hide();
  EXPECT_TRUE(app::ModalBox::shown().isEmpty());
}

// --- print commands: each with its password, read from the register first ---

struct PrintCase {
  const char* button;
  bool ranged;  // answers the range dialog with 1 .. 20
  // The byte after "OC". For the reports printed here it is an even number, while the Z1 and Z5
  // checks further down look for 1 and 5.
  int kind;     // the report kind of the "OC" frame
};

void PrintTo(const PrintCase& c, std::ostream* os) {
  *os << c.button;
}

class PrintOnTheRegister : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintOnTheRegister, ReadsThePasswordThenPrints) {
  const PrintCase& c = GetParam();
  ReportsRig r(2);
  // Taken after the rig has connected, so the two frames expected below both come from the click.
  const size_t before = r.Received().size();
  if (c.ranged) r.dialogs.Confirm("1", "20");
  app::ModalBox::clearShown();
  ASSERT_TRUE(r.Click(c.button));
  // The register refuses a wrong service or administrator password: only the
  // right one prints.
  EXPECT_TRUE(app::ModalBox::shown().isEmpty())
      << app::ModalBox::shown().front().text.toStdString();
  EXPECT_EQ(r.Find<QLabel>("sts1")->text(), U("0-Виконано"));
  const std::vector<std::string> sent = Since(r, before);
  ASSERT_EQ(sent.size(), 2u) << "the password read, then the report";
  // The first frame is the password read; the second must carry the kind right after "OC".
  EXPECT_EQ(sent[1].substr(0, 3), "OC" + Bytes({c.kind}));
  if (c.ranged) {
    // The range starts at byte 7: two letters, one kind byte and a four-byte password come before
    // it. Both ends then follow as four bytes each.
    EXPECT_EQ(sent[1].substr(7), Le(1, 4) + Le(20, 4));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, PrintOnTheRegister,
    ::testing::Values(PrintCase{"PrntX1", false, 0}, PrintCase{"PrntX2", false, 2},
                      PrintCase{"PrntX3", true, 10}, PrintCase{"PrntX4", true, 12},
                      PrintCase{"PrntX5", false, 4}, PrintCase{"PrntX6", false, 6},
                      PrintCase{"PrntX9", true, 14}, PrintCase{"PrntX10", false, 8}),
    [](const auto& i) { return std::string(i.param.button); });

TEST(PrintOnTheRegister, ASilentRegisterDisconnectsBeforeTheErrorBox) {
  ReportsRig r(2);
  r.sim().SetFaults({"silent"});
  // Starts as true, so the check below also fails if no box appears and the callback does not run.
  bool open_at_box = true;
  // Looks at the port at the moment the box is asked; afterwards it could no longer be told which
  // came first, the box or the closing.
  app::ModalBox::setOnAsk(
      [&](const app::ModalBox::Shown&) { open_at_box = r.window().link().PortOpen; });
  app::ModalBox::clearShown();
  ASSERT_TRUE(r.Click("PrntX1"));
  ASSERT_EQ(app::ModalBox::shown().size(), 1);
  EXPECT_EQ(LastBox()->kind, app::ModalBox::kError);
  EXPECT_FALSE(open_at_box);
  EXPECT_TRUE(r.Find<QWidget>("bt_connect")->isEnabled());
}

// --- the fiscal-memory reports ---

struct DatesCase {
  QDate from, to;
  // The number treats a year as 12 months of 31 days from 1 January 2000: (year - 2000) * 372 +
  // (month - 1) * 31 + day - 1. So 1 January 2013 is 13 * 372 = 4836, and 31 January is 4866.
  int first_day, last_day;  // -1: refused
  const char* refused;
};

void PrintTo(const DatesCase& c, std::ostream* os) {
  *os << c.from.toString(Qt::ISODate).toStdString() << ".."
      << c.to.toString(Qt::ISODate).toStdString();
}

class FiscalDates : public ::testing::TestWithParam<DatesCase> {};

TEST_P(FiscalDates, SendDayNumbersOrAreRefused) {
  const DatesCase& c = GetParam();
  ReportsRig r(2);
  auto* from = r.Find<QDateEdit>("dt_702from");
  auto* to = r.Find<QDateEdit>("dt_702to");
  // Widens the picker, so that 31.12.1999 reaches the page's own check instead of being held back
  // by the control.
  from->setMinimumDate(QDate(1900, 1, 1));
  from->setDate(c.from);
  to->setDate(c.to);
  const size_t before = r.Received().size();
  ASSERT_TRUE(r.Click("bt_702"));
  const QStringList log = r.Log();
  const std::vector<std::string> sent = Since(r, before);
  // A refused range ends the test here: nothing sent, and the date at fault is the one named in
  // the log.
  if (c.first_day < 0) {
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(log.last(), U("Неправильний параметр: ") + U(c.refused));
    return;
  }
  EXPECT_EQ(log.last(),
            U("Звіт 702; ") + c.from.toString("dd.MM.yyyy") + "; " + c.to.toString("dd.MM.yyyy"));
  // One frame, unlike the X prints: the password of these reports is not read from the register
  // first.
  ASSERT_EQ(sent.size(), 1u);
  // Kind, password in four bytes, then two days in two bytes each. The password is the one
  // FiscalPassword expects when the file has no setting.
  EXPECT_EQ(sent[0], "OC" + Bytes({0x10}) + Le(58207, 4) + Le(c.first_day, 2) + Le(c.last_day, 2));
  EXPECT_EQ(r.Find<QLabel>("sts1")->text(), U("0-Виконано"));
}

// 2 March 2176 is 176 * 372 + 2 * 31 + 1 = 65535, the last day that fits in two bytes. The two
// refused cases lie beyond that end and before day 0.
INSTANTIATE_TEST_SUITE_P(
    Days, FiscalDates,
    ::testing::Values(DatesCase{QDate(2013, 1, 1), QDate(2013, 1, 31), 4836, 4866, ""},
                      DatesCase{QDate(2000, 1, 1), QDate(2176, 3, 2), 0, 65535, ""},
                      DatesCase{QDate(2013, 1, 1), QDate(2177, 1, 1), -1, -1, "01.01.2177"},
                      DatesCase{QDate(1999, 12, 31), QDate(2013, 1, 1), -1, -1, "31.12.1999"}));

struct PasswordCase {
  const char* setting;  // nullptr: not in the file
  int32_t sent;
};

class FiscalPassword : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(FiscalPassword, IsTheSettingAndIsNeverLogged) {
  const PasswordCase& c = GetParam();
  ReportsRig r(2);
  // Written after the rig is built, so the page has to look the setting up when the report is
  // asked for.
  if (c.setting) r.WriteKey("Options", "FiscRepPwd", c.setting);
  r.Find<QSpinBox>("spe_704first")->setValue(3);
  r.Find<QSpinBox>("spe_704last")->setValue(9);
  const size_t before = r.Received().size();
  ASSERT_TRUE(r.Click("bt_701"));
  ASSERT_TRUE(r.Click("bt_704"));
  const std::vector<std::string> sent = Since(r, before);
  ASSERT_EQ(sent.size(), 2u);
  // The 701 report carries nothing but the password; the 704 report adds its two numbers in four
  // bytes each.
  EXPECT_EQ(sent[0], "OC" + Bytes({0x0F}) + Le(c.sent, 4));
  EXPECT_EQ(sent[1], "OC" + Bytes({0x12}) + Le(c.sent, 4) + Le(3, 4) + Le(9, 4));
  const QStringList log = r.Log();
  EXPECT_TRUE(log.contains(U("Звіт 701;")));
  EXPECT_TRUE(log.contains(U("Звіт 704; 3; 9")));
  // Looked for as decimal digits in each log line, including those written before the clicks.
  const QString pwd = QString::number(c.sent);
  for (const QString& line : log) EXPECT_FALSE(line.contains(pwd)) << line.toStdString();
}

// A missing and an empty setting both fall back to the default, and blanks around a number are
// dropped.
INSTANTIATE_TEST_SUITE_P(Setting, FiscalPassword,
                         ::testing::Values(PasswordCase{nullptr, 58207}, PasswordCase{"", 58207},
                                           PasswordCase{" 31337 ", 31337}),
                         [](const auto& i) {
                           // Test names may hold letters and digits but not the setting's blanks,
                           // so the index is used: "absent", "set1", "set2".
                           return i.param.setting ? "set" + std::to_string(i.index) : "absent";
                         });

// --- a day of trade through the page ---

void Trade(ReportsRig& r) {
  // The goods go in before the sales that name their codes. A failed ASSERT leaves this helper
  // only, which is why the callers test HasFatalFailure() right after it.
  for (const Good& g : kGoods)
    ASSERT_TRUE(r.Ok("add_plu;" + std::to_string(g.code) + ";" + std::to_string(g.info) + ";" +
                     std::to_string(g.department) + ";" + g.price + ";" +
                     std::to_string(4820000000000 + g.code) + ";" + g.name + ";100;"));
  // Two receipts of two sales and one payment each; the X1 and X6 checks count on these 2
  // receipts. Cashier 1 is registered first, and the X5 check expects that tick.
  for (const char* line : {"Cashier_registration;1;0;", "Sale_PLU;0;2;1;", "Sale_PLU;0;1;2;",
                           "pay;0;200;", "Sale_PLU;0;1.5;3;", "Sale_PLU;0;3;4;", "pay;2;90;"})
    ASSERT_TRUE(r.Ok(line)) << line;
}

std::vector<std::string> JournalHeads(const reports::ReportGrid& g) {
  std::vector<std::string> heads;
  // The records begin at row 2, below the caption in row 0 and the flags in row 1, and end at the
  // first empty cell.
  for (int row = 2; !g.Cell(1, row).empty(); ++row) {
    const std::vector<std::string> f = base::SplitFields(";", g.Cell(1, row));
    // Keeps the code and the status and drops the rest of the record; a line with a single field
    // is kept whole.
    heads.push_back(f.size() >= 2 ? f[0] + ";" + f[1] : g.Cell(1, row));
  }
  return heads;
}

TEST(ReportsDay, Type2FetchedThroughThePageCommands) {
  ReportsRig r(2);
  ASSERT_TRUE(r.window().link().PortOpen);
  Trade(r);
  if (HasFatalFailure()) return;
  // From here to the end of the test the boxes are counted: the one question of Z1 must be the
  // only entry.
  app::ModalBox::clearShown();

  // X1: the sales of each tax group.
  ASSERT_TRUE(r.Trigger("mn_getX1"));
  EXPECT_TRUE(r.Log().contains(U("Збережено в x1.bin")));
  // Five groups in rows 17 to 21, compared in hundredths to avoid rounding.
  for (int g = 0; g < 5; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(r.grid().Cell(1, 17 + g), "Оборот, продаж, ставка N" + std::to_string(g + 1));
    EXPECT_EQ(Hundredths(r.grid().Cell(2, 17 + g)), kByGroup[g]);
  }
  EXPECT_EQ(r.grid().Cell(2, 47), "2") << "sales receipts";
  EXPECT_FALSE(r.page().chartView()->isVisible());
  EXPECT_EQ(r.page().gridView()->currentFile(), "x1.bin");

  // X3 with names, barcodes and stock: the goods totals by code.
  r.dialogs.Confirm("1", "999999", 7);
  ASSERT_TRUE(r.Trigger("mn_getX3"));
  EXPECT_TRUE(r.Log().contains(U("Збережено в x3.bin Start: 1 End: 999999")));
  const int turnover = Column(r.grid(), "Оборот (продаж)");
  // Column gives -1 for a missing caption, which must not be used as an index below.
  ASSERT_GT(turnover, 0);
  std::map<int, int64_t> by_code;
  for (int row = 1; !r.grid().Cell(1, row).empty(); ++row)
    by_code[std::stoi(r.grid().Cell(1, row))] = Hundredths(r.grid().Cell(turnover, row));
  // The maps are compared whole, so a good that is missing and one that should not be listed both
  // fail.
  EXPECT_EQ(by_code, kByCode);
  EXPECT_EQ(r.grid().Cell(Column(r.grid(), "Найменування товару"), 3), "Пальне");

  // The journal: every operation in order.
  r.dialogs.journals.push_back(app::JournalAnswer{"96", "0", "0", true});
  ASSERT_TRUE(r.Trigger("GetEJ1"));
  // The journal is fetched in the background, so the grid may be read only after the transfer has
  // ended.
  ASSERT_TRUE(r.WaitTransfer());
  EXPECT_EQ(r.grid().Cell(1, 1), "60; Flags(Hex)");
  // One opening line, then the same run of five lines twice, once for each receipt in Trade:
  // eleven in all.
  const std::vector<std::string> day = {"FD;0", "FA;0", "FC;0", "FC;0", "F6;0", "F8;0",
                                        "FA;0", "FC;0", "FC;0", "F6;0", "F8;0"};
  EXPECT_EQ(JournalHeads(r.grid()), day);
  EXPECT_EQ(r.grid().Cell(1, 0), "Код ; статус; запис рядка операції;");

  // Z1 answered "Так": the day closes and the fiscal memory has its record.
  const size_t before_z = r.Received().size();
  app::ModalBox::setNextAnswer(true);
  ASSERT_TRUE(r.Click("ExZ1"));
  // Counted by its beginning, since other frames may accompany the report.
  EXPECT_EQ(CountCode(Since(r, before_z), "OC" + Bytes({0x01})), 1u);
  EXPECT_EQ(r.Find<QLabel>("sts1")->text(), U("0-Виконано"));

  ASSERT_TRUE(r.Click("bt_f3"));
  const reports::ReportGrid& fm = r.grid();
  EXPECT_EQ(fm.ColCount(), 35);
  EXPECT_EQ(fm.Cell(1, 0), "Запис номер");
  EXPECT_EQ(fm.Cell(1, 1), "1");
  EXPECT_TRUE(fm.Cell(1, 2).empty()) << "one daily record";
  // The closed day must carry the same group sums that X1 showed before it, now side by side in
  // columns 3 to 7 of row 1.
  for (int g = 0; g < 5; ++g) EXPECT_EQ(Hundredths(fm.Cell(3 + g, 1)), kByGroup[g]) << g;
  EXPECT_EQ(r.page().gridView()->currentFile(), "FMTbl3_2560.csv");
  EXPECT_TRUE(base::FileExists(r.File("FMTbl3_2560.csv")));
  EXPECT_TRUE(app::ModalBox::shown().size() == 1 && LastBox()->kind == app::ModalBox::kConfirmation)
      << "no error on the way";
}

class ReportsDayTotals : public ::testing::TestWithParam<int> {};

TEST_P(ReportsDayTotals, DepartmentsAndHoursAddUpInTheGridAndInTheChart) {
  ReportsRig r(GetParam());
  ASSERT_TRUE(r.window().link().PortOpen);
  Trade(r);
  if (HasFatalFailure()) return;

  ASSERT_TRUE(r.Trigger("mn_getX2"));
  // Column 0 holds the department and column 1 its sum; the first empty department ends the list.
  std::map<int, int64_t> by_department;
  for (int row = 1; !r.grid().Cell(0, row).empty(); ++row)
    by_department[std::stoi(r.grid().Cell(0, row))] = Hundredths(r.grid().Cell(1, row));
  EXPECT_EQ(by_department, kByDepartment);
  app::ReportChartView* chart = r.page().chartView();
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->categories(), (QStringList{"1", "2", "3"}));
  const QList<QList<qreal>> departments = chart->setValues();
  ASSERT_EQ(departments.size(), 2);
  // The chart works in whole currency units, while the map compared above holds hundredths: 50
  // here is 5000 there.
  EXPECT_EQ(departments[0], (QList<qreal>{50, 130, 60}));
  EXPECT_EQ(departments[1], (QList<qreal>{0, 0, 0}));

  ASSERT_TRUE(r.Trigger("mn_getX6"));
  // Only sums are compared, because the hour in which the sales fall depends on when the test
  // runs.
  int64_t grid_sum = 0;
  int receipts = 0;
  for (int row = 1; !r.grid().Cell(0, row).empty(); ++row) {
    grid_sum += Hundredths(r.grid().Cell(2, row));
    receipts += std::stoi(r.grid().Cell(3, row));
  }
  EXPECT_EQ(grid_sum, kDaySales);
  EXPECT_EQ(receipts, 2);
  EXPECT_TRUE(chart->isVisible());
  // The chart shows the full day from "00", whatever hours the grid lists.
  ASSERT_EQ(chart->categories().size(), 24);
  EXPECT_EQ(chart->categories().front(), "00");
  const QList<QList<qreal>> hours = chart->setValues();
  ASSERT_EQ(hours.size(), 1);
  qreal chart_sum = 0;
  for (qreal v : hours[0]) chart_sum += v;
  EXPECT_DOUBLE_EQ(chart_sum, kDaySales / 100.0);

  // Another listing takes the chart away.
  ASSERT_TRUE(r.Trigger("mn_getX5"));
  EXPECT_FALSE(chart->isVisible());
  // Reading X5 ticks the cashier whose report it was: Trade registered number 1, so number 2 stays
  // clear.
  EXPECT_TRUE(r.Find<QCheckBox>("cb_cshr1")->isChecked());
  EXPECT_FALSE(r.Find<QCheckBox>("cb_cshr2")->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Types, ReportsDayTotals, ::testing::Values(2, 10),
                         [](const auto& i) { return "type" + std::to_string(i.param); });

// --- zeroing ---

TEST(ReportsZero, ZeroAllRunsOnTheLinksWorkerAndEmptiesTheReports) {
  // The same Trade as for type 2 is used, now on a model of the family that refuses the X1 and X3
  // reads.
  ReportsRig r(10);
  Trade(r);
  if (HasFatalFailure()) return;
  // All eight are ticked so that the clearing at the end can be seen on each of them.
  for (int i = 1; i <= 8; ++i) r.Find<QCheckBox>(Cashier(i).c_str())->setChecked(true);
  const size_t before = r.Received().size();
  app::ModalBox::setNextAnswer(true);
  ASSERT_TRUE(r.Click("bt_zAll"));
  // The click only starts the work; the frames, the ticks and the log are complete once the worker
  // has finished.
  ASSERT_TRUE(r.WaitTransfer());
  const std::vector<std::string> sent = Since(r, before);
  ASSERT_FALSE(sent.empty());
  // Looks at the first frame alone, because further ones follow it, such as the status read.
  EXPECT_EQ(sent[0], "71" + Bytes({4}));
  for (int i = 1; i <= 8; ++i)
    EXPECT_FALSE(r.Find<QCheckBox>(Cashier(i).c_str())->isChecked()) << i;
  const QStringList log = r.Log();
  EXPECT_TRUE(log.contains(U("Видалення всіх звітів. Почекайте ...")));
  EXPECT_EQ(log.last(), U("Операція закінчена"));
  EXPECT_FALSE(r.Find<QCheckBox>("cb_X2")->isChecked()) << "the status read followed";

  ASSERT_TRUE(r.Trigger("mn_getX6"));
  // The read succeeds and lists nothing, so the sales made by Trade are gone from the hours.
  EXPECT_TRUE(r.grid().Cell(0, 1).empty()) << "no hour has data any more";
}

TEST(ReportsZero, Z5UnticksOnlyTheRegisteredCashier) {
  ReportsRig r(2);
  // Cashier 3 and not 1, so that code which simply cleared the first box would fail.
  ASSERT_TRUE(r.Ok("Cashier_registration;3;0;"));
  for (int i = 1; i <= 8; ++i) r.Find<QCheckBox>(Cashier(i).c_str())->setChecked(true);
  r.Find<QCheckBox>("cb_X5")->setChecked(true);
  const size_t before = r.Received().size();
  app::ModalBox::setNextAnswer(true);
  ASSERT_TRUE(r.Trigger("mn_execZ5"));
  // Other frames may go out as well, since the page also has to learn which cashier is registered.
  EXPECT_EQ(CountCode(Since(r, before), "OC" + Bytes({0x05})), 1u);
  EXPECT_EQ(r.Find<QLineEdit>("CashrN")->text(), U("3"));
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(r.Find<QCheckBox>(Cashier(i).c_str())->isChecked(), i != 3) << i;
  EXPECT_FALSE(r.Find<QCheckBox>("cb_X5")->isChecked());
}

TEST(ReportsZero, ARefusedZeroingShowsTheRegistersCode) {
  ReportsRig r(2);
  // A receipt is open: the register refuses to zero.
  Trade(r);
  if (HasFatalFailure()) return;
  // A sale without a payment leaves the receipt open, and this is what makes the register refuse.
  ASSERT_TRUE(r.Ok("Sale_PLU;0;1;1;"));
  r.Find<QCheckBox>("cb_X2")->setChecked(true);
  app::ModalBox::clearShown();
  app::ModalBox::setNextAnswer(true);
  ASSERT_TRUE(r.Trigger("mn_execZ2"));
  // The question first, then the error box; LastBox() is therefore the error.
  ASSERT_EQ(app::ModalBox::shown().size(), 2);
  EXPECT_EQ(LastBox()->kind, app::ModalBox::kError);
  EXPECT_TRUE(r.Find<QCheckBox>("cb_X2")->isChecked()) << "only a Z that went through unticks";
  // A refusal is an answer, so the connection stays, unlike with the silent register, where the
  // port is closed.
  EXPECT_TRUE(r.window().link().PortOpen);
}

// --- the report grid ---

TEST(ReportGridTools, ClearHideAutoSizeAndRowHeight) {
  ReportsRig r(2);
  Trade(r);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(r.Trigger("mn_getX6"));
  app::ReportGridView* view = r.page().gridView();
  QTableView* table = view->table();
  // Row 0 of the report grid is the table's header, so row 0 of the Qt model is row 1 of the grid.
  EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), U("Період (час)"));
  EXPECT_GT(table->columnWidth(1), 0);

  // Hide only the current column, then auto-size brings it back.
  view->CBoxSG1->setChecked(false);
  table->setCurrentIndex(table->model()->index(0, 2));
  ASSERT_TRUE(r.Click("Button13"));
  EXPECT_TRUE(table->isColumnHidden(2));
  EXPECT_FALSE(table->isColumnHidden(1));
  // Hiding is kept in the report grid as width 0, not just in the table on screen.
  EXPECT_EQ(r.grid().ColWidth(2), 0);
  ASSERT_TRUE(r.Click("bt_Autosize"));
  EXPECT_FALSE(table->isColumnHidden(2));
  // The widest text in the grid's font, with the cell's margins, + grid line + 5.
  EXPECT_EQ(r.grid().ColWidth(2), view->measure()("Оборот") + 1 + 5);
  // Shows that the measured width includes the cell's margins and is not the bare width of the
  // text.
  EXPECT_GT(view->measure()("Оборот"), QFontMetrics(table->font()).horizontalAdvance(U("Оборот")));

  // Insert a row at the current one; the rows below move down.
  const std::string second = r.grid().Cell(1, 1);
  // Model row 0 is grid row 1, so the empty row is expected at 1 and the old one at 2.
  table->setCurrentIndex(table->model()->index(0, 1));
  ASSERT_TRUE(r.Click("bt_insRow"));
  EXPECT_TRUE(r.grid().Cell(1, 1).empty());
  EXPECT_EQ(r.grid().Cell(1, 2), second);
  // Deletes the row just inserted, which brings the old text back to row 1.
  ASSERT_TRUE(r.Click("Button1"));
  EXPECT_EQ(r.grid().Cell(1, 1), second);

  struct Height {
    const char* typed;
    int set;
  };
  // Heights are held between 12 and 36, so 40 becomes 36 and 5 becomes 12; 20 stays, and an empty
  // text gives 15.
  for (const Height& h : {Height{"40", 36}, Height{"", 15}, Height{"5", 12}, Height{"20", 20}}) {
    view->ComboBox1->setCurrentText(U(h.typed));
    // Setting the text from code does not emit this signal, so it is sent by hand as if the user
    // had left the field.
    emit view->ComboBox1->lineEdit()->editingFinished();
    EXPECT_EQ(view->ComboBox1->currentText(), QString::number(h.set)) << h.typed;
    EXPECT_EQ(table->verticalHeader()->defaultSectionSize(), h.set) << h.typed;
    // The font follows the height less 8 points: 36 gives 28, 15 gives 7, 12 gives 4.
    EXPECT_EQ(table->font().pointSize(), h.set - 8) << h.typed;
  }

  r.Find<QCheckBox>("cb_grdlinsg1")->click();
  EXPECT_FALSE(table->showGrid());
  EXPECT_EQ(r.grid().grid_line_width(), 0);

  // Clearing leaves an empty grid of two by two, not one without cells, and takes the chart away.
  ASSERT_TRUE(r.Click("bt_clrRep"));
  EXPECT_EQ(r.grid().RowCount(), 2);
  EXPECT_EQ(r.grid().ColCount(), 2);
  EXPECT_TRUE(r.grid().Cell(0, 0).empty());
  EXPECT_FALSE(r.page().chartView()->isVisible());
}

TEST(ReportGridExports, TextCsvAndClipboardLeaveHiddenColumnsOut) {
  ReportsRig r(2);
  Trade(r);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(r.Trigger("mn_getX6"));
  app::ReportGridView* view = r.page().gridView();
  // Hide the receipts column.
  view->CBoxSG1->setChecked(false);
  // Model column 3 is the receipts column; the three exports below are checked against it.
  view->table()->setCurrentIndex(view->table()->model()->index(0, 3));
  ASSERT_TRUE(r.Click("Button13"));

  // Text: the name proposed from the current file, ".txt" appended, zero-padded columns.
  r.dialogs.files.push_back(U("x6report"));
  app::ModalBox::clearShown();
  ASSERT_TRUE(r.Trigger("mn_svtxt"));
  // The proposal is the current file without its extension: x6.bin gives "x6".
  EXPECT_EQ(r.dialogs.asked_files.back().proposed, U("x6"));
  std::string text;
  ASSERT_TRUE(base::ReadFile(r.File("x6report.txt"), text));
  // Column 0 is as wide as " #": the row number 1 takes a zero byte after it.
  EXPECT_EQ(text.substr(0, 3), " #\t");
  // Steps over the header line and its two-byte line end to the first data row.
  const size_t second = text.find("\r\n") + 2;
  // Put together from pieces because a literal would stop at the zero byte that fills "1" up to
  // two characters.
  EXPECT_EQ(text.substr(second, 3), std::string("1") + '\0' + "\t");
  // The file is in cp1251, so the captions are converted before they are looked for.
  EXPECT_EQ(text.find(base::Utf8ToCp1251("Кількість чеків")), std::string::npos);
  EXPECT_NE(text.find(base::Utf8ToCp1251("Період (час)")), std::string::npos);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->text, U("Збережено в: ") + QString::fromStdString(r.File("x6report.txt")));

  ASSERT_TRUE(r.Trigger("mn_svclip"));
  const QString clip = QGuiApplication::clipboard()->text();
  // The clipboard text is separated by tabs and not padded: it begins with "#", where the file had
  // " #".
  EXPECT_TRUE(clip.startsWith(U("#\tПеріод (час)\tОборот\t\t\r\n"))) << clip.toStdString();
  EXPECT_FALSE(clip.contains(U("Кількість чеків")));
  EXPECT_EQ(LastBox()->text, U("Збережено в буфері обміну"));

  // CSV: report.dat becomes report.dat.csv; "Всі" is ticked and every column
  // auto-sized afterwards, which shows the hidden one again.
  r.dialogs.files.push_back(U("report.dat"));
  ASSERT_TRUE(r.Trigger("mn_svcsv"));
  EXPECT_EQ(r.dialogs.asked_files.back().proposed, U("x6.csv"));
  std::string csv;
  ASSERT_TRUE(base::ReadFile(r.File("report.dat.csv"), csv));
  // The header is compared while column 3 is still left out, although the export shows it again
  // afterwards.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), base::Utf8ToCp1251("#;Період (час);Оборот;;"));
  EXPECT_TRUE(view->CBoxSG1->isChecked());
  EXPECT_FALSE(view->table()->isColumnHidden(3));
}

TEST(ReportGridExports, TheTextExportCutsLongCellsAlsoWhenCancelled) {
  ReportsRig r(2, false);
  app::ReportGridView* view = r.page().gridView();
  view->Edit([](reports::ReportGrid& g) { g.SetCell(1, 1, std::string(300, 'a')); });
  // The cut happens before the file is asked for, so it stays in the grid even though nothing is
  // saved.
  ASSERT_TRUE(r.Trigger("mn_svtxt"));  // no file chosen
  EXPECT_EQ(r.grid().Cell(1, 1), std::string(255, 'a'));
  // Model cell (0, 1) is grid cell (1, 1): the table must show the shortened text as well.
  EXPECT_EQ(view->table()->model()->data(view->table()->model()->index(0, 1)).toString().size(),
            255);
}

// --- goods ---

void AddGoods(ReportsRig& r) {
  // The goods of Trade without its sales, for the tests that need a goods base and no turnover.
  // Callers check HasFatalFailure() after it.
  for (const Good& g : kGoods)
    ASSERT_TRUE(r.Ok("add_plu;" + std::to_string(g.code) + ";" + std::to_string(g.info) + ";" +
                     std::to_string(g.department) + ";" + g.price + ";" +
                     std::to_string(4820000000000 + g.code) + ";" + g.name + ";100;"));
}

TEST(ReportsGoods, GetPluThenShowTheCsvAndWriteItBack) {
  ReportsRig r(2);
  AddGoods(r);
  if (HasFatalFailure()) return;
  r.dialogs.Confirm("1", "999999");
  ASSERT_TRUE(r.Click("bt_getGds"));
  EXPECT_EQ(r.Find<QLabel>("sts1")->text(), U("0-Виконано"));
  ASSERT_TRUE(base::FileExists(r.File("GoodsECR.csv")));

  // Reading the goods into a file is not enough: the button waits until a goods file is shown in
  // the grid.
  EXPECT_FALSE(r.Find<QWidget>("bt_sndGds")->isEnabled());
  r.dialogs.files.push_back(QString::fromStdString(r.File("GoodsECR.csv")));
  ASSERT_TRUE(r.Trigger("mn_vGoodsCsv"));
  EXPECT_TRUE(r.Find<QWidget>("bt_sndGds")->isEnabled());
  const reports::ReportGrid& g = r.grid();
  EXPECT_EQ(g.ColCount(), 8);
  EXPECT_EQ(g.Cell(1, 0), " Code");
  EXPECT_EQ(g.Cell(6, 0), " Name");
  // Row 0 holds the captions, so row 3 is the third good.
  EXPECT_EQ(g.Cell(1, 3), "3");
  EXPECT_EQ(g.Cell(6, 3), "Пальне");
  EXPECT_EQ(g.Cell(4, 3), "40.00");
  EXPECT_EQ(g.ColWidth(0), 0) << "row numbers hidden";
  EXPECT_TRUE(r.page().gridView()->table()->isColumnHidden(0));

  // Add/update: one "30" packet a good, on the link's worker.
  const size_t before = r.Received().size();
  // The first value chooses add/update and the second is the position, which that choice leaves at
  // 0.
  r.dialogs.writes.push_back(app::WriteGoodsAnswer{true, 0});
  ASSERT_TRUE(r.Click("bt_sndGds"));
  ASSERT_TRUE(r.WaitTransfer());
  // The dialog was told the number of goods in the grid, not the number of its rows with the
  // caption.
  ASSERT_EQ(r.dialogs.write_counts.back(), 4);
  const std::vector<std::string> sent = Since(r, before);
  ASSERT_EQ(CountCode(sent, "30"), 4u);
  // The code follows the two letters "30" as four bytes. Index 2 is the third packet only because
  // no other frame goes out before the goods.
  EXPECT_EQ(sent[2].substr(2, 4), Le(3, 4)) << "the third good's code";
  EXPECT_TRUE(base::FileExists(r.File("Goodscsv.dat")));
  EXPECT_TRUE(
      r.Log().contains(U("Дата Збережено в ") + QString::fromStdString(r.File("Goodscsv.dat"))));

  // Overwrite from position 100: the start packet first, then the records.
  const size_t before2 = r.Received().size();
  r.dialogs.writes.push_back(app::WriteGoodsAnswer{false, 100});
  ASSERT_TRUE(r.Click("bt_sndGds"));
  ASSERT_TRUE(r.WaitTransfer());
  const std::vector<std::string> sent2 = Since(r, before2);
  // One start packet and four records.
  ASSERT_EQ(sent2.size(), 5u);
  // The start packet has a 2 after "32" and carries the position; the records have a 0 in the same
  // place.
  EXPECT_EQ(sent2[0], "32" + Bytes({2}) + Le(100, 4));
  for (size_t i = 1; i < 5; ++i) EXPECT_EQ(sent2[i].substr(0, 3), "32" + Bytes({0})) << i;

  // The dialog left with "Вихід".
  app::ModalBox::clearShown();
  // No further answer is queued in `r.dialogs.writes`, so the dialog counts as left.
  const size_t before3 = r.Received().size();
  ASSERT_TRUE(r.Click("bt_sndGds"));
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->kind, app::ModalBox::kError);
  EXPECT_EQ(LastBox()->text, U("Not ok"));
  EXPECT_EQ(r.Received().size(), before3);
}

TEST(ReportsGoods, ABinFileInTheGridIsNotWritten) {
  ReportsRig r(2);
  AddGoods(r);
  if (HasFatalFailure()) return;
  r.dialogs.Confirm("1", "999999");
  ASSERT_TRUE(r.Click("bt_getGds"));
  r.dialogs.files.push_back(QString::fromStdString(r.File("GoodsECR.bin")));
  ASSERT_TRUE(r.Trigger("mn_vGoodsBin"));
  EXPECT_EQ(r.grid().Cell(6, 2), "Ліки");
  // The button is enabled for a .bin file too; that nothing is written shows only after the click.
  EXPECT_TRUE(r.Find<QWidget>("bt_sndGds")->isEnabled());
  const size_t before = r.Received().size();
  r.dialogs.writes.push_back(app::WriteGoodsAnswer{true, 0});
  ASSERT_TRUE(r.Click("bt_sndGds"));
  // Gives a worker's queued events the chance to run before the frames are counted.
  QApplication::processEvents();
  EXPECT_EQ(r.Received().size(), before);
  EXPECT_FALSE(base::FileExists(r.File("Goodscsv.dat")));

  // A cancelled choice of a goods CSV disables "Записати" again.
  ASSERT_TRUE(r.Trigger("mn_vGoodsCsv"));
  EXPECT_FALSE(r.Find<QWidget>("bt_sndGds")->isEnabled());
}

TEST(ReportsGoods, TypeSevenDoesNotOverwriteTheBase) {
  ReportsRig r(7);
  ASSERT_TRUE(r.window().link().PortOpen);
  ASSERT_TRUE(base::WriteFileAtomic(r.File("Goods1.csv"),
                                    base::Utf8ToCp1251("7;0;1;2.50;0;Сіль;1.000;\r\n")));
  r.dialogs.files.push_back(QString::fromStdString(r.File("Goods1.csv")));
  ASSERT_TRUE(r.Trigger("mn_vGoodsCsv"));
  const size_t before = r.Received().size();
  app::ModalBox::clearShown();
  // false asks for the overwrite, the one of the two ways of writing that type 7 refuses. The
  // position plays no part in it.
  r.dialogs.writes.push_back(app::WriteGoodsAnswer{false, 0});
  ASSERT_TRUE(r.Click("bt_sndGds"));
  // The refusal comes after the dialog's answer but before the first frame.
  EXPECT_EQ(r.Received().size(), before);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->text,
            U(link::ModelTableName(7)) + U("\n\rЗаписати PLU\n\rНе підтримується."));
  EXPECT_EQ(r.window().link().LastError, 307);
}

// "Записати" runs the goods page's upload: the bar in Pan_goods moves,
// "Скасувати" stops after the packet in flight, "Продовжити" sends the rest,
// every good once.
TEST(ReportsGoods, WriteCanBeCancelledAndContinued) {
  ReportsRig r(10);
  ASSERT_TRUE(r.window().link().PortOpen);
  std::string csv;
  // Sixty goods with codes 1 to 60, so the order of the packets can be checked against a simple
  // count.
  for (int code = 1; code <= 60; ++code)
    csv += std::to_string(code) + ";0;1;2.50;0;Товар " + std::to_string(code) + ";1.000;\r\n";
  ASSERT_TRUE(base::WriteFileAtomic(r.File("Goods60.csv"), base::Utf8ToCp1251(csv)));
  r.dialogs.files.push_back(QString::fromStdString(r.File("Goods60.csv")));
  ASSERT_TRUE(r.Trigger("mn_vGoodsCsv"));
  r.Find<QRadioButton>("rb_goods_rep")->click();
  ASSERT_TRUE(r.Find<QWidget>("Pan_goods")->isVisible());
  // A register that takes a while per packet, so that the cancel falls inside.
  r.window().link().write_pause_ms = 30;
  auto* bar = r.Find<QProgressBar>("pb_rptgoodstransfer");
  auto* cancel = r.Find<QPushButton>("bt_rpttransfercancel");
  auto* cont = r.Find<QPushButton>("bt_rpttransfercontinue");
  ASSERT_TRUE(bar && cancel && cont);
  EXPECT_FALSE(r.Find<QWidget>("pn_rptgoodstransfer")->isVisible());

  std::vector<int> values;
  bool cancelled = false;
  // Cancels from inside the progress signal, once the bar has reached 15. The flag keeps the
  // continued upload, which passes through higher values, from being cancelled again.
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
    values.push_back(v);
    if (v >= 15 && !cancelled && cancel->isEnabled()) {
      cancelled = true;
      cancel->click();
    }
  });
  const size_t before = r.Received().size();
  r.dialogs.writes.push_back(app::WriteGoodsAnswer{true, 0});
  ASSERT_TRUE(r.Click("bt_sndGds"));
  EXPECT_TRUE(r.Find<QWidget>("pn_rptgoodstransfer")->isVisible());
  // The wait runs the event loop, in which the bar moves and the cancel is clicked.
  ASSERT_TRUE(r.WaitTransfer(60000));
  ASSERT_TRUE(cancelled);
  ASSERT_GE(values.size(), 3u);
  // The bar must not step back at any point of the upload.
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(bar->maximum(), 60);
  EXPECT_TRUE(bar->format().contains(U("залишилось"))) << bar->format().toStdString();
  const size_t stopped = CountCode(Since(r, before), "30");
  // The exact number is left open: the packet in flight is still finished, so the upload may stop
  // a little after 15.
  EXPECT_GE(stopped, 15u);
  EXPECT_LT(stopped, 60u);
  EXPECT_TRUE(r.Log().contains(U("Операція скасована")));
  EXPECT_TRUE(r.Log().contains(U("пакетів відправлено: ") + QString::number(stopped)));
  EXPECT_FALSE(cancel->isEnabled());
  EXPECT_TRUE(cont->isEnabled());
  // The panel stays in view after a cancel, because the button for continuing is on it; it
  // disappears when the rest has been sent.
  EXPECT_TRUE(r.Find<QWidget>("pn_rptgoodstransfer")->isVisible());
  // Goodscsv.dat holds the whole list, as before.
  EXPECT_TRUE(base::FileExists(r.File("Goodscsv.dat")));

  cont->click();
  // Disabled at once, so a second click cannot start another upload beside the first.
  EXPECT_FALSE(cont->isEnabled());
  ASSERT_TRUE(r.WaitTransfer(60000));
  EXPECT_EQ(bar->value(), 60);
  // The message counts both parts together: 60, and not just the packets sent after the pause.
  EXPECT_TRUE(r.Log().contains(U("пакетів відправлено: 60")));
  EXPECT_FALSE(cont->isEnabled());
  EXPECT_FALSE(r.Find<QWidget>("pn_rptgoodstransfer")->isVisible());
  // Every code once, in order.
  std::vector<std::string> codes;
  // Starts from the mark set before the first part, so the list covers the upload across its
  // interruption.
  for (const std::string& c : Since(r, before))
    if (c.compare(0, 2, "30") == 0) codes.push_back(c.substr(2, 4));
  // Exactly 60 means that the packet in flight at the cancel was neither lost nor sent twice.
  ASSERT_EQ(codes.size(), 60u);
  for (int code = 1; code <= 60; ++code) EXPECT_EQ(codes[code - 1], Le(code, 4)) << code;
}

// --- the journal ---

TEST(ReportsJournal, BadFlagsAndACancelledFileChoice) {
  ReportsRig r(2);
  const size_t before = r.Received().size();
  // 300 is more than a byte can hold, so the flags are refused before the register is asked.
  r.dialogs.journals.push_back(app::JournalAnswer{"300", "0", "0", true});
  ASSERT_TRUE(r.Trigger("GetEJ1"));
  EXPECT_EQ(r.Log().last(), U("Неправильний параметр: 300"));
  EXPECT_EQ(r.Received().size(), before);

  // A recognisable text, to show that giving up the file choice leaves the grid as it was.
  r.page().gridView()->Edit([](reports::ReportGrid& g) { g.SetCell(1, 1, "kept"); });
  ASSERT_TRUE(r.Trigger("OpenEJ1"));
  // The cancelled choice is reported through LastError alone here; the grid keeps its contents.
  EXPECT_EQ(r.window().link().LastError, 314);
  EXPECT_EQ(r.grid().Cell(1, 1), "kept");
  EXPECT_EQ(r.dialogs.asked_files.back().proposed, U("ej.bin"));
}

TEST(ReportsJournal, AFetchThatBringsNothingListsNoOldJournal) {
  ReportsRig r(2);
  // A journal of an earlier day beside the program.
  ASSERT_TRUE(base::WriteFileAtomic(r.File("ej.bin"), Bytes({0x00, 0x00, 0xF4})));
  r.sim().SetFaults({"silent"});
  r.dialogs.journals.push_back(app::JournalAnswer{"0", "0", "0", true});
  app::ModalBox::clearShown();
  ASSERT_TRUE(r.Trigger("GetEJ1"));
  // The register does not answer, so time is needed for the link to give up.
  ASSERT_TRUE(r.WaitTransfer(30000));
  EXPECT_FALSE(r.window().link().PortOpen);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->kind, app::ModalBox::kError);
  EXPECT_TRUE(LastBox()->text.startsWith("301-")) << LastBox()->text.toStdString();
  // With the flags asked for as "0", this is the line a listed journal would have had in row 1.
  EXPECT_NE(r.grid().Cell(1, 1), "0; Flags(Hex)");
  // The old file has to be gone as well, so that it cannot be taken later for the result of this
  // fetch.
  EXPECT_FALSE(base::FileExists(r.File("ej.bin")));
}

}  // namespace
}  // namespace k720::test
