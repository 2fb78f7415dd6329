// "Порівняти" on the settings and receipt pages against the virtual register
// over a pty: a profile saved from the register, one value changed there by a
// command line, and exactly that control is marked; editing it takes the mark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <memory>

#include "app/blocks/name_grid.h"
#include "app/diff_marks.h"
#include "app/goods_dialogs.h"
#include "app/link_runner.h"
#include "app/profile_buttons.h"
#include "app/receipt_page.h"
#include "app/settings_page.h"
#include "base/cp1251.h"
#include "base/file_util.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "sim/virtual_register.h"
#include "support/gui_app.h"
#include "support/recording_feedback.h"
#include "support/recording_view.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

using Controls = RecordingView;

// Answers the file question without opening a window: it ignores the parent, caption, folder and
// filter it is handed and returns `next`.
class Answers : public app::GoodsDialogs {
 public:
  std::optional<QString> OpenFileName(QWidget*, const QString&, const QString&, const QString&,
                                      const QString&) override {
    return next;
  }
  // A call does not consume it, so one assignment in SaveAndLoad serves the load of both pages.
  // Until a test sets it the answer is nullopt, meaning no file was chosen.
  std::optional<QString> next;
};

// Both pages on the virtual register, run on a link thread as in the window,
// with the profile buttons; the pages' contents are saved into an archive.
class Compare : public ::testing::Test {
 protected:
  // The fixture has a QWidget among its members, and Qt needs the application object before a
  // widget is built. Suite set-up runs ahead of the fixture's constructor, so this is early
  // enough.
  static void SetUpTestSuite() { EnsureApplication(); }

  Compare() {
    // Taken before the switch to the temporary directory, because the destructor goes back to it.
    old_dir_ = base::CurrentDir();
    base::SetCurrentDir(dir.path());
    sim::SimOptions o;
    // Has to agree with ApplyModel(8) below, so that the pages are laid out for the model the
    // register plays.
    o.model_type = 8;
    sim = std::make_unique<sim::VirtualRegister>(o);
    // The result is kept in a flag because a gtest ASSERT cannot be used in a constructor; the
    // tests assert `opened` as their first step.
    started = sim->Start();
    // Must be filled before open_port runs: the port's lambda ignores the port number it gets and
    // returns this path.
    path = sim->DevicePath();
    std::string reply;
    opened = started && interp.Run("open_port;1;115200;", reply) == link::kOk;
    auto run = [this](const std::function<int()>& f) { return runner.Run(f); };
    // The layout hands both pages to `window`, which then owns them. The raw pointers `settings`
    // and `receipt` are for access and are not deleted here.
    auto* lay = new QVBoxLayout(&window);
    settings = new app::SettingsPage(interp, run);
    receipt = new app::ReceiptPage(interp, run);
    lay->addWidget(settings);
    lay->addWidget(receipt);
    settings->ApplyModel(8);
    // This text becomes the archive's name: SaveAndLoad looks for BRDCMP0001.ZIP, so the two must
    // change together.
    controls.texts["Mbsernum"] = "BRDCMP0001";
    buttons = new app::ProfileButtons({&window, nullptr, &controls, {}, settings, receipt, nullptr},
                                      fb, &window);
    buttons->setDialogs(&answers);
  }
  // Runs before the members are destroyed, so the process has already left the temporary directory
  // when `dir` goes.
  ~Compare() override { base::SetCurrentDir(old_dir_); }

  // Reads both pages from the register and saves them; loads them back.
  void SaveAndLoad() {
    settings->buttons().select->click();
    settings->buttons().get->click();
    receipt->buttons().select->click();
    receipt->buttons().get->click();
    // A failed read stops here, before its half-filled page could be saved as the profile. The
    // message is built only on failure, so errors[0] is not touched while the list is empty.
    ASSERT_TRUE(fb.errors.empty()) << fb.errors[0];
    window.findChild<QPushButton*>("bt_savepgD")->click();
    window.findChild<QPushButton*>("bt_savepgE")->click();
    // Set between the saves and the loads, since the load buttons are what ask for a file name.
    answers.next = QString::fromStdString(dir.File("BRDCMP0001.ZIP"));
    window.findChild<QPushButton*>("bt_loadpgD")->click();
    window.findChild<QPushButton*>("bt_loadpgE")->click();
    ASSERT_TRUE(fb.errors.empty()) << fb.errors[0];
  }

  // Goes straight to the interpreter and leaves the pages alone, so afterwards the register holds
  // the new value while the controls still show the profile's. The literals here are UTF-8 and are
  // converted to cp1251 first.
  void OnRegister(const std::string& line) {
    std::string reply;
    ASSERT_EQ(interp.Run(base::Utf8ToCp1251(line), reply), link::kOk) << line << " -> " << reply;
  }

  // An empty log gives "", so a comparison fails with a readable message instead of calling back()
  // on an empty list.
  std::string LastLog() const { return fb.log.empty() ? "" : base::Cp1251ToUtf8(fb.log.back()); }

  // Names of the marked controls of a page: "differs" widgets and marked cells.
  static std::vector<std::string> Marked(QWidget* page, profiles::ProfilePage which,
                                         const app::DiffMarks& m) {
    std::vector<std::string> out;
    // The result follows the order of PageFields, so expected lists must be written in that order
    // too.
    for (const profiles::FieldSpec& f : profiles::PageFields(which)) {
      // A bracket tells a grid cell such as "StringGrid2[5,1]" from a plain widget name.
      const size_t open = f.name.find('[');
      if (open == std::string::npos) {
        QWidget* w = page->findChild<QWidget*>(QString::fromStdString(f.name));
        if (w && w->property(app::DiffMarks::kProperty).toBool()) out.push_back(f.name);
        continue;
      }
      auto* g = page->findChild<QTableWidget*>(QString::fromStdString(f.name.substr(0, open)));
      // stoi stops at the first character that is no digit: "5,1]" gives row 5, and "1]" gives
      // column 1.
      const int row = std::stoi(f.name.substr(open + 1));
      const int col = std::stoi(f.name.substr(f.name.find(',') + 1));
      // Rows in field names count from 1 and those of the table from 0, while columns agree:
      // "StringGrid2[5,1]" is looked up as (4, 1).
      if (g && m.CellMarked(g, row - 1, col)) out.push_back(f.name);
    }
    return out;
  }

  TempDir dir;
  std::unique_ptr<sim::VirtualRegister> sim;
  bool started = false, opened = false;
  std::string path;
  // Reads `path` when the port is opened and not when this member is built, so the constructor can
  // fill it in later.
  link::PosixSerialPort port{[this](int) { return path; }};
  RecordingFeedback fb;
  link::Link link{port, fb};
  link::Interpreter interp{link, fb};
  app::LinkRunner runner;
  // Declared after the interpreter and the runner, so it is destroyed, with the pages in it,
  // before the objects those pages work on.
  QWidget window;
  app::SettingsPage* settings;
  app::ReceiptPage* receipt;
  Controls controls;
  Answers answers;
  app::ProfileButtons* buttons;
  std::string old_dir_;
};

TEST_F(Compare, TheButtonsWaitForALoadedProfile) {
  ASSERT_TRUE(opened);
  EXPECT_FALSE(settings->compareButton()->isEnabled());
  EXPECT_FALSE(receipt->compareButton()->isEnabled());
  SaveAndLoad();
  EXPECT_TRUE(settings->compareButton()->isEnabled());
  EXPECT_TRUE(receipt->compareButton()->isEnabled());
}

// The logged count and the marks on the controls are checked separately, so a wrong count and a
// stray mark are told apart.
TEST_F(Compare, AProfileJustSavedFromTheRegisterDiffersNowhere) {
  ASSERT_TRUE(opened);
  SaveAndLoad();
  settings->compareButton()->click();
  EXPECT_EQ(LastLog(), "Відмінностей від профілю: 0");
  EXPECT_TRUE(Marked(settings, profiles::ProfilePage::kD, *settings->marks()).empty());
  receipt->compareButton()->click();
  EXPECT_EQ(LastLog(), "Відмінностей від профілю: 0");
  EXPECT_TRUE(Marked(receipt, profiles::ProfilePage::kE, *receipt->marks()).empty());
  EXPECT_TRUE(fb.errors.empty());
}

// One value changed on the register: only its control is marked, the tooltip
// names the register's value, and the user's edit takes the mark.
struct OneChange {
  const char* what;
  profiles::ProfilePage page;
  // The command line, from the page as loaded.
  std::function<std::string(QWidget* page)> line;
  // Written as in PageFields, because it is compared with what Marked returns.
  const char* control;
  const char* tip;  // "" : not checked
  // Has to alter the marked control itself, as the test expects no mark on the page afterwards.
  std::function<void(QWidget* page)> edit;
};

TEST_F(Compare, OneChangeOnTheRegisterMarksExactlyItsControl) {
  // Each line changes one value and repeats its neighbours as the page shows them. The surcharge
  // goes up by 7 with the discount sent unchanged, and the header text is sent with its current
  // combo index and tick, so one difference is expected.
  const OneChange cases[] = {
      {"a department's name", profiles::ProfilePage::kD,
       [](QWidget*) { return std::string("write_table;1;5;ХЛІБ;"); }, "StringGrid2[5,1]",
       "В ЕККА: ХЛІБ",
       [](QWidget* p) { p->findChild<app::NameGrid*>("StringGrid2")->item(4, 1)->setText("X"); }},
      {"the fixed surcharge", profiles::ProfilePage::kD,
       [](QWidget* p) {
         return "write_table;6;3;" +
                std::to_string(p->findChild<QSpinBox*>("FixSurch")->value() + 7) + ";" +
                std::to_string(p->findChild<QSpinBox*>("FixDiscnt")->value()) + ";";
       },
       "FixSurch", "",
       [](QWidget* p) {
         QSpinBox* s = p->findChild<QSpinBox*>("FixSurch");
         s->setValue(s->value() + 1);
       }},
      {"a header line's text", profiles::ProfilePage::kE,
       [](QWidget* p) {
         return "set_header;3;НОВИЙ РЯДОК;" +
                std::to_string(p->findChild<QComboBox*>("ComboBoxHd3")->currentIndex()) + ";" +
                (p->findChild<QCheckBox*>("cb_hd3")->isChecked() ? "1" : "0") + ";";
       },
       "HdMsg3", "В ЕККА: НОВИЙ РЯДОК",
       [](QWidget* p) { QTest::keyClicks(p->findChild<QLineEdit*>("HdMsg3"), "x"); }},
  };
  ASSERT_TRUE(opened);
  SaveAndLoad();
  for (const OneChange& c : cases) {
    SCOPED_TRACE(c.what);
    const bool d = c.page == profiles::ProfilePage::kD;
    // The cast gives both branches a common type; the two page classes are otherwise unrelated
    // pointers to the conditional operator.
    QWidget* page = d ? static_cast<QWidget*>(settings) : receipt;
    const app::DiffMarks& marks = d ? *settings->marks() : *receipt->marks();
    OnRegister(c.line(page));
    (d ? settings->compareButton() : receipt->compareButton())->click();
    ASSERT_TRUE(fb.errors.empty()) << fb.errors[0];
    EXPECT_EQ(LastLog(), "Відмінностей від профілю: 1");
    // Comparing whole lists also catches a mark on a control that did not change.
    EXPECT_EQ(Marked(page, c.page, marks), std::vector<std::string>{c.control});
    const std::string name = c.control;
    if (*c.tip) {
      const size_t open = name.find('[');
      QString tip;
      if (open == std::string::npos) {
        tip = page->findChild<QWidget*>(QString::fromStdString(name))->toolTip();
      } else {
        auto* g = page->findChild<QTableWidget*>(QString::fromStdString(name.substr(0, open)));
        // The column is fixed at 1, which fits the one grid cell among the cases:
        // "StringGrid2[5,1]" leads to item(4, 1).
        tip = g->item(std::stoi(name.substr(open + 1)) - 1, 1)->toolTip();
      }
      EXPECT_EQ(tip.toStdString(), c.tip);
    }
    c.edit(page);
    EXPECT_TRUE(Marked(page, c.page, marks).empty());
    // The page is put back as the register holds it for the next case.
    (d ? settings->buttons().get : receipt->buttons().get)->click();
    (d ? settings->buttons().save : receipt->buttons().save)->click();
    // Reading, saving and loading in this order puts this case's change into the loaded profile.
    // Without it the second settings case would find 2 differences instead of 1.
    window.findChild<QPushButton*>(d ? "bt_loadpgD" : "bt_loadpgE")->click();
  }
}

TEST_F(Compare, AReadOrALoadTakesTheMarks) {
  ASSERT_TRUE(opened);
  SaveAndLoad();
  OnRegister("write_table;1;7;СИР;");
  OnRegister("write_table;1;8;МОЛОКО;");
  const std::vector<std::string> both{"StringGrid2[7,1]", "StringGrid2[8,1]"};
  settings->compareButton()->click();
  EXPECT_EQ(LastLog(), "Відмінностей від профілю: 2");
  EXPECT_EQ(Marked(settings, profiles::ProfilePage::kD, *settings->marks()), both);
  // Loading puts the profile's values back on the page but leaves the register as it is, so the
  // next comparison must find the same two cells again.
  window.findChild<QPushButton*>("bt_loadpgD")->click();
  EXPECT_TRUE(Marked(settings, profiles::ProfilePage::kD, *settings->marks()).empty());
  settings->compareButton()->click();
  EXPECT_EQ(Marked(settings, profiles::ProfilePage::kD, *settings->marks()), both);
  // Now the marks go by reading the register. The tooltip looked at below belongs to row 7, the
  // first of the two cells that were marked.
  settings->buttons().get->click();
  EXPECT_TRUE(Marked(settings, profiles::ProfilePage::kD, *settings->marks()).empty());
  // The tooltips are the cells' own again.
  EXPECT_TRUE(settings->findChild<app::NameGrid*>("StringGrid2")->item(6, 1)->toolTip().isEmpty());
}

}  // namespace
}  // namespace k720::test
