// What the window tells the user: the status panel after a shift time that
// does not parse, payment-type read failures logged with the log off, the
// log that follows its newest line, the console's Enter, and the tax group
// limit before any model is known.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <optional>

#include "app/goods_dialogs.h"
#include "app/goods_model.h"
#include "app/goods_page.h"
#include "base/cp1251.h"
#include "goods/goods_table.h"
#include "settings/block_io.h"
#include "settings/ecr_status.h"
#include "support/window_fixture.h"

namespace k720::test {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Answers the status read's lines from a table, and reports to the window.
class WindowScriptedRunner : public settings::LineRunner {
 public:
  explicit WindowScriptedRunner(app::MainWindow& w) : w_(w) {}
  std::map<std::string, std::string> answers;

  std::string Exec(const std::string& line) override {
    auto it = answers.find(line);
    last_ = it == answers.end() ? 307 : 0;
    return it == answers.end() ? "307;" : it->second;
  }
  int LastError() const override { return last_; }
  void SetLastError(int code) override { last_ = code; }
  int ModelType() const override { return 10; }
  void Disconnect() override {}
  bool Connected() const override { return true; }
  void RestoreReadTimeouts() override {}
  base::Feedback& feedback() override { return w_.feedback(); }

 private:
  app::MainWindow& w_;
  int last_ = 0;
};

struct ShiftStartCase {
  const char* date;
  const char* time;
  bool time_line;  // "2 304 ?" logged
};

class WindowShiftStart : public ::testing::TestWithParam<ShiftStartCase> {};

// "Помилка в даних" stays in status panel 1 whether or not a log line came with it.
TEST_P(WindowShiftStart, ThatDoesNotParseLeavesTheDataErrorInPanelOne) {
  WindowHarness h;
  h.StandardConfig(10);
  app::MainWindow& w = h.Open();
  WindowScriptedRunner r(w);
  r.answers["get_fm_status;"] = "0;1;14;0;0;1;18;0;2560;0;200;";
  const std::string status = std::string("0;0;1;0;0;0;0;0;0;0;0;") + GetParam().date + ";" +
                             GetParam().time + ";0;3;0;0;0;12288;0;0;0;0;";
  r.answers["get_status;"] = status;
  settings::infstatus rec;
  ReadStatus(r, w.controls(), rec);
  EXPECT_EQ(h.Find<QLabel>("sts1")->text(), U("Помилка в даних"));
  EXPECT_EQ(h.LogLines().last() == U("2 304 ?"), GetParam().time_line);
}

INSTANTIATE_TEST_SUITE_P(Parts, WindowShiftStart,
                         ::testing::Values(ShiftStartCase{"20.12.2026", "10-15-00", true},
                                           ShiftStartCase{"20/12/2026", "10:15:00", false}));

// Part of the settings page's read: a failing payment-type read is logged even
// while the log is switched off; other lines are not.
TEST(WindowSettings, APaymentTypeReadFailureIsLoggedWithTheLogOff) {
  WindowHarness h;
  ASSERT_TRUE(h.OpenConnected(10));
  app::MainWindow& w = h.window();
  auto* enable = h.Find<QCheckBox>("cb_msg");
  enable->click();
  ASSERT_FALSE(enable->isChecked());
  h.Find<QPushButton>("bt_msgclear")->click();
  w.feedback().msg_put("not logged");
  h.sim()->SetFaults({"nak=22@01"});
  h.Find<QCheckBox>("cb_payments")->setChecked(true);
  h.Find<QPushButton>("bt_getpgD")->click();
  // read_table reports the refusal as 304; the page's own closing line is not logged.
  EXPECT_EQ(h.LogLines(), QStringList{U("Помилка 304")});
}

TEST(WindowMessages, TheLogShowsItsNewestLine) {
  WindowHarness h;
  h.StandardConfig(10);
  app::MainWindow& w = h.Open();
  auto* tabs = h.Find<QTabWidget>("PageControl1");
  ASSERT_EQ(tabs->currentIndex(), 0);
  for (int i = 0; i < 300; ++i) w.feedback().msg_put("line " + std::to_string(i));
  tabs->setCurrentIndex(5);
  QApplication::processEvents();
  QScrollBar* bar = h.Find<QPlainTextEdit>("Memo1")->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  // Scrolled back by the user, a new line brings the newest into view again.
  bar->setValue(0);
  w.feedback().msg_put("one more");
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(WindowConsole, EnterInTheEditRunsTheLine) {
  WindowHarness h;
  h.StandardConfig(10);
  ASSERT_TRUE(h.StartSim(10));
  app::MainWindow& w = h.Open();
  h.Connect();
  w.ToggleTestMode();
  h.Find<QTabWidget>("PageControl1")->setCurrentIndex(5);
  auto* edit = h.Find<QLineEdit>("Ed_cstr");
  edit->setText(U("get_date_time;"));
  QTest::keyClick(edit, Qt::Key_Return);
  QStringList lines = h.Find<QPlainTextEdit>("Memo2")->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], U("> get_date_time;"));
  EXPECT_TRUE(lines[1].startsWith(U("0;"))) << lines[1].toStdString();
}

// --- the tax group limit before a model is known ---

class AnswerOnce : public app::GoodsDialogs {
 public:
  explicit AnswerOnce(QString answer) : answer_(std::move(answer)) {}
  std::optional<QString> InputBox(QWidget*, const QString&, const QString&,
                                  const QString&) override {
    return answer_;
  }

 private:
  QString answer_;
};

TEST(WindowGoods, WithNoModelTheTaxCommandTakesSix) {
  WindowHarness h;  // no configuration: no model
  app::MainWindow& w = h.Open();
  ASSERT_EQ(w.link().ModelType, 0);
  EXPECT_EQ(w.MaxTaxGroup(), 6);
  app::GoodsPage* page = w.goodsPage();
  EXPECT_EQ(page->maxTaxGroup(), 6);
  page->setWorkDir(h.dir());
  page->setTemplateDir(std::string(K720_BIN_DIR) + "/EmptyDB");
  page->Connect();
  goods::GoodsTable& table = page->database().table();
  ASSERT_TRUE(table.IsOpen());
  goods::GoodsRow row;
  row.SetInt(goods::GoodsField::Code, 7);
  int64_t id = 0;
  ASSERT_TRUE(table.Insert(row, &id));
  page->Refresh();
  for (const char* value : {"6", "7"}) {
    AnswerOnce answer{U(value)};
    page->setDialogs(&answer);
    page->findChild<QAction*>("mi_tax")->trigger();
    page->setDialogs(nullptr);
  }
  goods::GoodsRow stored;
  ASSERT_TRUE(table.ReadById(id, stored));
  EXPECT_EQ(stored.Int(goods::GoodsField::Tax), 6) << "6 taken, 7 refused";
}

}  // namespace
}  // namespace k720::test
