// Pictures of the window for the documentation, taken offscreen at 1024 × 700
// (the smallest size the window is made for): k720_screenshots OUTDIR [--lang en]
//   start-without-configuration  the first start, before a model is chosen
//   first-start-model-chosen     the connection group once a model is chosen
//   first-start-port-list        its port list open: the devices by number and path
//   page0-connection … page5-messages  every page, connected to the virtual register
//   goods-record-typed           a new record being typed in the goods grid
//   trace-pane                   the test mode's wire trace after a few commands
//   page3-settings-compare       "Порівняти" after a loaded profile: the changed controls marked
// With --lang en, the English window: en-page0-connection and en-page3-settings.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "app/goods_dialogs.h"
#include "app/goods_grid.h"
#include "app/goods_model.h"
#include "app/goods_page.h"
#include "app/language.h"
#include "app/messages_page.h"
#include "app/profile_buttons.h"
#include "app/settings_page.h"
#include "app/trace_view.h"
#include "base/file_util.h"
#include "goods/goods_table.h"
#include "support/fake_serial_devices.h"
#include "support/window_fixture.h"

using k720::test::WindowHarness;

namespace {

constexpr QSize kSize(1024, 700);

bool Save(QWidget& w, const QString& dir, const QString& name) {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  QPixmap pm = w.grab();
  QString path = QDir(dir).filePath(name + ".png");
  if (!pm.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
  return true;
}

void ChooseRow(WindowHarness& h, int row) {
  auto* cb = h.Find<QComboBox>("cb_ecrtyp");
  cb->setCurrentIndex(row);
  emit cb->activated(row);
}

// Goods to type among: a few records already in the table.
bool FillGoods(k720::app::GoodsPage& page) {
  struct Good {
    const char* code;
    const char* name;
    const char* price;
    const char* dep;
    const char* tax;
    const char* qty;
  };
  const Good goods[] = {{"101", "Хліб житній", "18.50", "1", "1", "40"},
                        {"205", "Молоко 2,5% 1 л", "32.90", "2", "1", "24"},
                        {"310", "Сир твердий", "289.00", "2", "1", "3.75"},
                        {"412", "Кава мелена 250 г", "145.00", "3", "2", "12"}};
  k720::goods::GoodsTable& t = page.database().table();
  bool ok = true;
  for (const Good& g : goods) {
    int64_t id = 0;
    ok = ok && t.Insert(k720::goods::GoodsRow{}, &id) &&
         t.SetText(id, k720::goods::GoodsField::Code, g.code) &&
         t.SetText(id, k720::goods::GoodsField::Name, g.name) &&
         t.SetText(id, k720::goods::GoodsField::Price, g.price) &&
         t.SetText(id, k720::goods::GoodsField::Dep, g.dep) &&
         t.SetText(id, k720::goods::GoodsField::Tax, g.tax) &&
         t.SetText(id, k720::goods::GoodsField::Qty, g.qty);
  }
  page.Refresh();
  if (!ok) std::fprintf(stderr, "the goods of the pictures did not reach the table\n");
  return ok;
}

// Keys to the open editor, else to the grid.
void Keys(k720::app::GoodsGrid& grid, const QString& text) {
  for (QChar c : text) {
    QWidget* target = grid.isEditing() ? grid.indexWidget(grid.currentIndex()) : &grid;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
  }
}
// The open dialog answers with one archive.
class ArchiveAnswer : public k720::app::GoodsDialogs {
 public:
  explicit ArchiveAnswer(QString path) : path_(std::move(path)) {}
  std::optional<QString> OpenFileName(QWidget*, const QString&, const QString&, const QString&,
                                      const QString&) override {
    return path_;
  }

 private:
  QString path_;
};

void Tab(k720::app::GoodsGrid& grid) {
  QWidget* target = grid.isEditing() ? grid.indexWidget(grid.currentIndex()) : &grid;
  QTest::keyClick(target, Qt::Key_Tab);
}

}  // namespace

int main(int argc, char** argv) {
  QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  k720::test::EnsureApplication();
  const bool english = argc > 3 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("--lang") &&
                       QString::fromLocal8Bit(argv[3]) == QStringLiteral("en");
  if (english && !k720::app::ApplyLanguage(k720::app::Language::kEnglish)) {
    std::fprintf(stderr, "no English translation\n");
    return 1;
  }
  bool ok = true;
  if (!english) {
    // A PC with a USB adapter and a serial port of its own (made up under a
    // fixed folder, so that the picture is the same on every run).
    WindowHarness h;
    const QString root = QDir::temp().filePath(QStringLiteral("k720-pc"));
    QDir(root).removeRecursively();
    k720::test::FakeSerialDevices devices(root.toStdString());
    devices.Uart("ttyS0");
    devices.Usb("ttyUSB0", "FT232R USB UART", "FTDI");
    k720::app::MainWindow& w = h.Open([&](k720::app::MainWindow& win) {
      win.ports().SetSystemDirs(devices.sys_tty(), devices.dev());
      win.resize(kSize);
    });
    ok = Save(w, out, "start-without-configuration") && ok;
    ChooseRow(h, 8);
    h.Find<QPushButton>("bt_details")->click();
    w.connection().RefreshPortList();
    // The list open, then the adapter chosen (its COM number is only proposed).
    auto* port = h.Find<QComboBox>("cbPort");
    port->showPopup();
    ok = Save(*port->view()->window(), out, "first-start-port-list") && ok;
    port->hidePopup();
    port->setCurrentIndex(port->count() - 1);
    ok = Save(w, out, "first-start-model-chosen") && ok;
    h.CloseWindow();
    QDir(root).removeRecursively();
  }
  WindowHarness h;
  h.StandardConfig(10);
  if (!h.StartSim(10)) {
    std::fprintf(stderr, "no virtual register\n");
    return 1;
  }
  k720::app::MainWindow& w = h.Open([](k720::app::MainWindow& win) { win.resize(kSize); });
  h.Connect();
  h.Find<QPushButton>("bt_getpgA")->click();
  h.Find<QCheckBox>("cb_status")->setChecked(true);
  h.Find<QPushButton>("bt_getpgC")->click();
  for (const char* page : {"D", "E"}) {
    h.Find<QPushButton>((std::string("bt_selpg") + page).c_str())->click();
    h.Find<QPushButton>((std::string("bt_getpg") + page).c_str())->click();
  }
  k720::app::GoodsPage* goods = w.goodsPage();
  goods->setWorkDir(h.dir());
  goods->setTemplateDir(std::string(K720_BIN_DIR) + "/EmptyDB");
  goods->Connect();
  ok = FillGoods(*goods) && ok;
  w.ToggleTestMode();
  h.Find<QLineEdit>("Ed_cstr")->setText(QStringLiteral("get_date_time;"));
  w.messagesPage()->DoIt();
  w.messagesPage()->InfoErr();
  auto* tabs = h.Find<QTabWidget>("PageControl1");
  const char* names[] = {"page0-connection", "page1-goods",   "page2-reports",
                         "page3-settings",   "page4-receipt", "page5-messages"};
  for (int i = 0; i < tabs->count(); ++i) {
    if (english && i != 0 && i != 3) continue;
    tabs->setCurrentIndex(i);
    ok = Save(w, out, (english ? QStringLiteral("en-") : QString()) + names[i]) && ok;
  }
  if (english) return ok ? 0 : 1;

  // A new record: Insert, its code, Tab, its name, Tab, the price being typed.
  tabs->setCurrentIndex(1);
  k720::app::GoodsGrid& grid = *goods->grid();
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Insert);
  Keys(grid, QStringLiteral("150"));
  Tab(grid);
  Keys(grid, QStringLiteral("Цукор 1 кг"));
  Tab(grid);
  Keys(grid, QStringLiteral("41.9"));
  ok = Save(w, out, "goods-record-typed") && ok;
  QTest::keyClick(&grid, Qt::Key_Escape);

  // The settings page saved as a profile, values changed on the register
  // from the command line, the profile loaded back and compared.
  tabs->setCurrentIndex(3);
  h.Find<QPushButton>("bt_savepgD")->click();
  for (const char* line : {"write_table;6;3;250;0;", "write_table;9;5;БОНУСИ;1;0;0;0;1;1;"}) {
    h.Find<QLineEdit>("Ed_cstr")->setText(QString::fromUtf8(line));
    w.messagesPage()->DoIt();
  }
  // The archive lies in the working folder, named after the board serial.
  const QString archive = QDir(QString::fromStdString(k720::base::CurrentDir()))
                              .filePath(h.Find<QLineEdit>("Mbsernum")->text() + ".ZIP");
  ArchiveAnswer answer(archive);
  w.findChild<k720::app::ProfileButtons*>()->setDialogs(&answer);
  h.Find<QPushButton>("bt_loadpgD")->click();
  h.Find<QPushButton>("bt_cmpD")->click();
  ok = Save(w, out, "page3-settings-compare") && ok;

  // The trace of a clock read, a cashier read and a dump in "more" packets.
  tabs->setCurrentIndex(5);
  h.Find<k720::app::TraceView>("gr_trace")->Clear();
  h.Find<QPlainTextEdit>("Memo2")->clear();
  h.sim()->SetFaults({"more=24@02"});
  for (const char* line : {"get_date_time;", "read_table;3;1;", "get_flash;0;64;"}) {
    h.Find<QLineEdit>("Ed_cstr")->setText(QString::fromUtf8(line));
    w.messagesPage()->DoIt();
  }
  w.link().WaitWorkers();
  ok = Save(w, out, "trace-pane") && ok;
  return ok ? 0 : 1;
}
