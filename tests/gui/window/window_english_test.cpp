// The English window: every text it shows on every page, in its menus, hints,
// status panels, log and message boxes is English, except what the register
// itself sent. A text still Ukrainian fails when translations/k720_en.ts has
// it (unfinished, or finished but not applied); one the .ts lacks yet (a table
// text added since the last ./run translations) is only reported.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "app/goods_page.h"
#include "app/language.h"
#include "app/messages_page.h"
#include "app/modal_box.h"
#include "support/window_fixture.h"

namespace k720::test {
namespace {

bool HasCyrillic(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x400 && c.unicode() <= 0x4ff) return true;
  return false;
}

// Source text -> translated (true) or unfinished (false), from the .ts file.
std::map<QString, bool> ReadTs(const QString& path) {
  std::map<QString, bool> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return out;
  QXmlStreamReader x(&f);
  QString source, translation, *into = nullptr;
  bool unfinished = false;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      if (x.name() == u"message") {
        source.clear();
        translation.clear();
        unfinished = false;
      } else if (x.name() == u"source") {
        into = &source;
      } else if (x.name() == u"translation") {
        into = &translation;
        const auto type = x.attributes().value(QLatin1String("type"));
        unfinished = type == u"unfinished";
        if (type == u"vanished" || type == u"obsolete") into = nullptr;
      } else if (x.name() == u"byte" && into) {
        // lupdate writes a CR as <byte value="xd"/>.
        *into += QChar(x.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
      }
    } else if (x.isCharacters() && into) {
      *into += x.text();
    } else if (x.isEndElement()) {
      if (x.name() == u"source" || x.name() == u"translation") into = nullptr;
      if (x.name() == u"message") out[source] = !unfinished && !translation.isEmpty();
    }
  }
  return out;
}

const std::map<QString, bool>& Ts() {
  static const std::map<QString, bool> ts = ReadTs(QStringLiteral(K720_TS_FILE));
  return ts;
}

QString Where(const QObject* o) {
  QString path;
  for (; o; o = o->parent())
    if (!o->objectName().isEmpty()) path = o->objectName() + (path.isEmpty() ? "" : "/" + path);
  return path;
}

class EnglishWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(app::ApplyLanguage(app::Language::kEnglish)) << "no :/i18n/k720_en.qm";
  }
  void TearDown() override { app::ApplyLanguage(app::Language::kUkrainian); }

  // One text the window shows: Cyrillic fails when the .ts knows the text,
  // else it is reported.
  void Check(const QString& where, const QString& text) {
    if (!HasCyrillic(text)) return;
    const auto it = Ts().find(text);
    const auto trimmed = Ts().find(text.trimmed());
    const auto found = it != Ts().end() ? it : trimmed;
    if (found == Ts().end()) {
      not_in_ts_.insert(where + " \"" + text + "\"");
    } else if (!found->second) {
      ADD_FAILURE() << "unfinished in k720_en.ts: " << where.toStdString() << " \""
                    << text.toStdString() << "\"";
    } else {
      ADD_FAILURE() << "translated in k720_en.ts but shown in Ukrainian: " << where.toStdString()
                    << " \"" << text.toStdString() << "\"";
    }
  }

  void CheckAction(const QAction* a, const QString& where) {
    Check(where + "/" + a->objectName(), a->text());
    Check(where + "/" + a->objectName() + " hint", a->toolTip());
    if (a->menu()) CheckMenu(a->menu());
  }
  void CheckMenu(const QMenu* m) {
    Check(Where(m) + " title", m->title());
    for (const QAction* a : m->actions()) CheckAction(a, Where(m));
  }

  // Every caption, hint, item and title of the widgets now visible, and the
  // texts of the boxes that are not register data.
  void CheckVisible(QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      const QString at = Where(w);
      if (!w->toolTip().isEmpty()) Check(at + " hint", w->toolTip());
      if (auto* b = qobject_cast<QAbstractButton*>(w)) Check(at, b->text());
      if (auto* l = qobject_cast<QLabel*>(w)) Check(at, l->text());
      if (auto* g = qobject_cast<QGroupBox*>(w)) Check(at, g->title());
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        Check(at + " placeholder", e->placeholderText());
        if (!RegisterData(w->objectName()) && !qobject_cast<QComboBox*>(w->parentWidget()))
          Check(at + " text", e->text());
      }
      if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) Check(at + " item", c->itemText(i));
      if (auto* t = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i) Check(at + " tab", t->tabText(i));
      if (auto* v = qobject_cast<QTableView*>(w); v && v->model())
        for (int s = 0; s < v->model()->columnCount(); ++s)
          if (!v->horizontalHeader()->isSectionHidden(s))
            Check(at + " column", v->model()->headerData(s, Qt::Horizontal).toString());
    }
  }

  // Boxes that show what the register sent: its numbers (the fiscal number
  // has Cyrillic letters), the names of its payment types and levies, the
  // receipt's header, closing lines and comments.
  static bool RegisterData(const QString& name) {
    static const QRegularExpression kData(QStringLiteral(
        "^(Model|SerNum|Mbsernum|FiscNumber|DevNum|Paymnt\\d.*|addtaxname\\d+|HdMsg\\d+|"
        "Endmsg\\d+[AB]|defcomment|comminout)$"));
    return kData.match(name).hasMatch();
  }

  void TearDownReport() {
    for (const QString& s : not_in_ts_)
      std::printf("not yet in k720_en.ts (./run translations): %s\n", s.toStdString().c_str());
  }

  std::set<QString> not_in_ts_;
};

TEST_F(EnglishWindow, EveryPageMenuHintAndMessageIsEnglish) {
  WindowHarness h;
  h.StandardConfig(7);
  ASSERT_TRUE(h.StartSim(7));
  app::MainWindow& w = h.Open();
  w.resize(1024, 700);
  h.Connect();
  ASSERT_TRUE(w.link().PortOpen);
  h.Find<QPushButton>("bt_details")->click();
  h.Find<QPushButton>("bt_getpgA")->click();
  h.Find<QCheckBox>("cb_status")->setChecked(true);
  h.Find<QPushButton>("bt_getpgC")->click();
  for (const char* page : {"D", "E"}) {
    h.Find<QPushButton>((std::string("bt_selpg") + page).c_str())->click();
    h.Find<QPushButton>((std::string("bt_getpg") + page).c_str())->click();
  }
  // The goods layer's texts: the base connected.
  app::GoodsPage* goods = w.goodsPage();
  goods->setWorkDir(h.dir());
  goods->setTemplateDir(std::string(K720_BIN_DIR) + "/EmptyDB");
  goods->Connect();
  w.ToggleTestMode();
  // The link's result messages too: a line it refuses, and its last error.
  h.Find<QLineEdit>("Ed_cstr")->setText(QStringLiteral("no_such;"));
  w.messagesPage()->DoIt();
  w.messagesPage()->InfoErr();
  EXPECT_TRUE(
      h.Find<QPlainTextEdit>("Memo2")->toPlainText().contains(QStringLiteral("300-Wrong command")))
      << h.Find<QPlainTextEdit>("Memo2")->toPlainText().toStdString();
  auto* tabs = h.Find<QTabWidget>("PageControl1");
  ASSERT_EQ(tabs->tabText(0), QStringLiteral("Connection and ECR data"));
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(tabs->tabText(i).toStdString());
    tabs->setCurrentIndex(i);
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    CheckVisible(&w);
  }
  Check("window title", w.windowTitle());
  for (const QAction* a : w.menuBar()->actions()) CheckAction(a, "menu");
  for (const QMenu* m : w.findChildren<QMenu*>()) CheckMenu(m);
  for (const QString& line : h.LogLines()) Check("Memo1", line);
  for (const QString& line : h.Find<QPlainTextEdit>("Memo2")->toPlainText().split('\n'))
    Check("Memo2", line);
  for (const app::ModalBox::Shown& s : app::ModalBox::shown()) {
    Check("box caption", s.caption);
    Check("box", s.text);
  }
  TearDownReport();
}

}  // namespace
}  // namespace k720::test
