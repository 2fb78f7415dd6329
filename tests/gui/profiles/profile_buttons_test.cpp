// The pages' "Зберегти" and "Завантажити", the goods page's pair and its menu,
// offscreen: what the controls show is saved, and loaded back into them.
#include "app/profile_buttons.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>

#include "app/goods_dialogs.h"
#include "app/goods_page.h"
#include "app/receipt_page.h"
#include "app/settings_page.h"
#include "base/file_util.h"
#include "goods/goods_database.h"
#include "profiles/profile_archive.h"
#include "support/gui_app.h"
#include "support/archive_tools.h"
#include "support/link_fixture.h"
#include "support/profile_samples.h"
#include "support/recording_view.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

// The identification and status controls, as names and texts.
using Controls = RecordingView;

// Unlike a queue, next is not used up: one answer serves each load until the test changes it, and
// an unset one means the user cancelled.
class Answers : public app::GoodsDialogs {
 public:
  std::optional<QString> OpenFileName(QWidget*, const QString& caption, const QString& dir,
                                      const QString&, const QString& filter) override {
    // Caption, filter and directory are joined with bars into one string, so a test can compare
    // the whole request at once; the proposed name is not kept.
    asked.push_back(caption + "|" + filter + "|" + dir);
    return next;
  }
  std::optional<QString> next;
  std::vector<QString> asked;
};

class ProfileButtonsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }

  // The old directory is remembered before the switch to the temporary one, where Archive()
  // expects the profiles to be written. The tab titles matter as well, because the expected log
  // lines quote them as page names.
  ProfileButtonsTest() : rig(8) {
    old_dir_ = base::CurrentDir();
    base::SetCurrentDir(dir.path());
    auto* lay = new QVBoxLayout(&window);
    tabs = new QTabWidget;
    lay->addWidget(tabs);
    // These buttons are pressed through Click() by object name, so the name has to be set and the
    // button has to sit inside the window.
    for (const char* name : {"bt_savepgA", "bt_loadpgA", "bt_savepgC", "bt_loadpgC"}) {
      auto* b = new QPushButton(name);
      b->setObjectName(name);
      lay->addWidget(b);
    }
    goods = new app::GoodsPage(rig.feedback);
    goods->setTemplateDir(std::string(K720_BIN_DIR) + "/EmptyDB");
    for (const char* name : {"bt_savepgB", "bt_loadpgB"}) {
      auto* b = new QPushButton(name, goods->topBar());
      b->setObjectName(name);
    }
    settings = new app::SettingsPage(rig.interp);
    receipt = new app::ReceiptPage(rig.interp);
    tabs->addTab(new QWidget, QString::fromUtf8("Зв'язок і дані про ЕККА"));
    tabs->addTab(goods, QString::fromUtf8("Дані про товари"));
    tabs->addTab(new QWidget, QString::fromUtf8("Звіти"));
    tabs->addTab(settings, QString::fromUtf8("Налаштування"));
    tabs->addTab(receipt, QString::fromUtf8("Параметри друку і чека"));
    // The archive takes its name from this text: BRD080000001 gives BRD080000001.ZIP, the name
    // Archive() builds.
    controls.texts["Mbsernum"] = "BRD080000001";
    controls.texts["SerNum"] = "SN08";
    // The status is handed over as a function returning a reference to the member, so it is
    // fetched when called and not fixed at construction.
    buttons = new app::ProfileButtons(
        {&window, tabs, &controls, [this]() -> const settings::infstatus& { return status; },
         settings, receipt, goods},
        rig.feedback, &window);
    buttons->setDialogs(&answers);
  }
  // Runs before the members are destroyed, so the process has left the temporary directory by the
  // time dir goes away.
  ~ProfileButtonsTest() override { base::SetCurrentDir(old_dir_); }

  // The name must exist in the window's tree, since the result of the search is used unchecked.
  void Click(const char* name) { window.findChild<QPushButton*>(name)->click(); }
  std::string Archive() const { return dir.File("BRD080000001.ZIP"); }
  // Log lines are held in CP1251 and converted here; with nothing logged the result is an empty
  // string, not an error.
  std::string LastLog() const {
    return rig.feedback.log.empty() ? std::string() : base::Cp1251ToUtf8(rig.feedback.log.back());
  }

  TempDir dir;
  LinkFixture rig;
  // Deletes its child widgets through Qt's parent links, which is why the pointers below are raw.
  // It is declared after rig and so destroyed before it, while the feedback and interpreter given
  // to the pages still exist.
  QWidget window;
  QTabWidget* tabs;
  app::GoodsPage* goods;
  app::SettingsPage* settings;
  app::ReceiptPage* receipt;
  Controls controls;
  settings::infstatus status = SampleC();
  Answers answers;
  app::ProfileButtons* buttons;
  std::string old_dir_;
};

// StoreAll() first moves the controls into the sheet; without it the result would be whatever the
// sheet held before. The values are braced in the order of the struct's fields, so the two must
// change together.
profiles::SettingsPageData Shown(app::SettingsPage& p) {
  p.StoreAll();
  settings::SettingsSheet& s = p.sheet();
  return {s.pwd.pwd,
          s.dattim.dattime,
          s.payments.payments,
          s.surdisc.discsurch,
          s.cashiers.cashiersN,
          s.departments.departm_rec,
          s.tax.vat};
}

// The reverse of Shown(): the sheet is filled first and LoadAll() comes last, as it is what
// carries the values into the controls.
void Show(app::SettingsPage& p, const profiles::SettingsPageData& d) {
  settings::SettingsSheet& s = p.sheet();
  s.pwd.pwd = d.pwd;
  s.dattim.dattime = d.dattime;
  s.payments.payments = d.payments;
  s.surdisc.discsurch = d.discsurch;
  s.cashiers.cashiersN = d.cashiersN;
  s.departments.departm_rec = d.departm_rec;
  s.tax.vat = d.vat;
  p.LoadAll();
}

profiles::ReceiptPageData Shown(app::ReceiptPage& p) {
  p.StoreAll();
  return {p.sheet().header.rcpthead, p.sheet().bottom.rcptbottom, p.sheet().rcptother};
}

void Show(app::ReceiptPage& p, const profiles::ReceiptPageData& d) {
  p.sheet().header.rcpthead = d.rcpthead;
  p.sheet().bottom.rcptbottom = d.rcptbottom;
  p.sheet().rcptother = d.rcptother;
  p.LoadAll();
}

TEST_F(ProfileButtonsTest, TheSettingsAndReceiptPagesComeBackAsTheyWereSaved) {
  Show(*settings, SampleD());
  Show(*receipt, SampleE());
  // The reference for the round trip is read back from the controls, not taken from the samples,
  // so it holds exactly what the pages can show.
  const profiles::SettingsPageData d = Shown(*settings);
  const profiles::ReceiptPageData e = Shown(*receipt);
  // The controls hold what the samples hold: ticked and unticked boxes, lists,
  // spin values, the date, both grids, texts with ";".
  EXPECT_EQ(d.departm_rec.dept[63], SampleD().departm_rec.dept[63]);
  EXPECT_EQ(d.cashiersN.cashier[31].Cashr1, SampleD().cashiersN.cashier[31].Cashr1);
  EXPECT_EQ(d.discsurch, SampleD().discsurch);
  EXPECT_EQ(d.payments.row[5], SampleD().payments.row[5]);
  // A leap day, valid in 2024 but not in the years next to it.
  EXPECT_EQ(d.dattime.datestr, "29.02.2024");
  EXPECT_EQ(e.rcpthead.line[3], SampleE().rcpthead.line[3]);
  EXPECT_EQ(e.rcptbottom, SampleE().rcptbottom);
  tabs->setCurrentWidget(settings);
  Click("bt_savepgD");
  EXPECT_EQ(LastLog(), "Профіль збережений для сторінки 'Налаштування' (BRD080000001.ZIP)");
  tabs->setCurrentWidget(receipt);
  Click("bt_savepgE");
  // By now both pages have been saved under the same name, so this tests the archive after a
  // second page was added to it.
  EXPECT_TRUE(UnzipTests(Archive()));

  profiles::SettingsPageData other;
  other.dattime = {"01.01.2000", "00:00:00", ""};
  Show(*settings, other);
  Show(*receipt, profiles::ReceiptPageData{});
  // Without this difference the comparison after loading could pass even if loading did nothing.
  ASSERT_FALSE(Shown(*settings) == d);
  answers.next = QString::fromStdString(Archive());
  Click("bt_loadpgD");
  Click("bt_loadpgE");
  EXPECT_TRUE(Shown(*settings) == d);
  EXPECT_TRUE(Shown(*receipt) == e);
  EXPECT_EQ(LastLog(),
            "Профіль завантажений для сторінки 'Параметри друку і чека' (BRD080000001.ZIP)");
  ASSERT_FALSE(answers.asked.empty());
  EXPECT_EQ(answers.asked[0], QString::fromUtf8("Виберіть файл (Zip)|ZIP  files (*.zip)|") +
                                  QString::fromStdString(dir.path()));
}

TEST_F(ProfileButtonsTest, IdentificationAndStatusComeBackIntoTheirControls) {
  // Each text has a ";" and its own number, such as "Поле;3", so a split at the separator or a
  // swap of two fields would show up.
  for (int i = 0; i < settings::ECRinfo::kFieldCount; ++i)
    controls.texts[settings::ECRinfo::Control(i)] = Cp("Поле;" + std::to_string(i));
  // The loop may have overwritten the serial number, and the archive name depends on it, so it is
  // put back before saving.
  controls.texts["Mbsernum"] = "BRD080000001";
  const auto shown = controls.texts;
  Click("bt_savepgA");
  Click("bt_savepgC");
  controls.texts.clear();
  // The serial number now differs from the archive's name, so the file has to come from the
  // dialog's answer, and the load has to bring the old number back.
  controls.texts["Mbsernum"] = "other";
  answers.next = QString::fromStdString(Archive());
  Click("bt_loadpgA");
  Click("bt_loadpgC");
  for (int i = 0; i < settings::ECRinfo::kFieldCount; ++i)
    EXPECT_EQ(controls.texts[settings::ECRinfo::Control(i)],
              shown.at(settings::ECRinfo::Control(i)));
  for (int i = 0; i < settings::infstatus::kFieldCount; ++i) {
    // Tick boxes are compared as flags, where "1" means ticked, and the other fields as text. The
    // status member is never changed, so it serves as the reference.
    if (settings::infstatus::IsCheck(i))
      EXPECT_EQ(controls.checks[settings::infstatus::Control(i)], status.Field(i) == "1") << i;
    else
      EXPECT_EQ(controls.texts[settings::infstatus::Control(i)], status.Field(i)) << i;
  }
}

TEST_F(ProfileButtonsTest, ACancelledOrRefusedLoadChangesNothing) {
  Show(*receipt, SampleE());
  const profiles::ReceiptPageData e = Shown(*receipt);
  answers.next.reset();
  // Emptied so that the check after the click speaks of the cancelled load alone.
  rig.feedback.log.clear();
  Click("bt_loadpgE");
  EXPECT_TRUE(Shown(*receipt) == e);
  EXPECT_TRUE(rig.feedback.log.empty());
  // One entry has the name of a page profile, the other a path leading out of the directory. The
  // whole archive has to be refused: the page keeps its values even though PgE.prf is present.
  PythonZip(dir.File("sent.zip"), {{"PgE.prf", "x"}, {"../x", "evil"}});
  answers.next = QString::fromStdString(dir.File("sent.zip"));
  Click("bt_loadpgE");
  EXPECT_TRUE(Shown(*receipt) == e);
  // One error in total, so the refused archive reported once and the cancelled load before it
  // reported none.
  ASSERT_EQ(rig.feedback.errors.size(), 1u);
}

TEST_F(ProfileButtonsTest, TheGoodsPairAndItsMenuKeepTheTableConnected) {
  goods->Connect();
  ASSERT_TRUE(goods->database().table().IsOpen());
  tabs->setCurrentWidget(goods);
  Click("bt_savepgB");
  EXPECT_EQ(LastLog(), "Профіль збережений для сторінки 'Дані про товари' (BRD080000001.ZIP)");
  EXPECT_TRUE(goods->database().table().IsOpen());
  // The archive was created by this save alone, so its single entry is the goods page's.
  ASSERT_EQ(PythonEntries(Archive()).size(), 1u);

  // A cancelled load leaves the table connected, as it was.
  answers.next.reset();
  Click("bt_loadpgB");
  EXPECT_TRUE(goods->database().table().IsOpen());

  QMenu* menu = buttons->mnDBProfile();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "mnDBProfile");
  answers.next = QString::fromStdString(Archive());
  menu->findChild<QAction*>("mnDBProfileLoad")->trigger();
  // After the load a goods.old is found in the working directory, next to a table that is open
  // again.
  EXPECT_TRUE(base::FileExists(dir.File("goods.old")));
  EXPECT_TRUE(goods->database().table().IsOpen());
  // The line comes before the table is connected again (which logs its count).
  const auto& log = rig.feedback.log;
  // Two lines are needed, as the index below subtracts 2 from an unsigned size and would wrap
  // around on a shorter log.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(base::Cp1251ToUtf8(log[log.size() - 2]),
            "Профіль завантажений для сторінки 'Дані про товари' (BRD080000001.ZIP)");
  EXPECT_EQ(window.findChild<QPushButton*>("bt_savepgB")->toolTip(),
            QString::fromUtf8("Зберегти профіль - Зберігається тільки база даних"));
}

}  // namespace
}  // namespace k720::test
