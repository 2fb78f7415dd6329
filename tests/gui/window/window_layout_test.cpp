// Every page at 1024 × 700, filled from the virtual register, in each of the
// window's languages: the window needs no scrolling of its own, no caption,
// button, box or column title is cut or squeezed, and a page whose blocks do
// not fit scrolls to all of them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include "app/block_frame.h"
#include "app/language.h"
#include "app/page_scroll_area.h"
#include "support/window_fixture.h"

namespace k720::test {
namespace {

QString Where(const QWidget* w) {
  QString path;
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (!p->objectName().isEmpty()) path = p->objectName() + (path.isEmpty() ? "" : "/" + path);
  return path;
}

// The first scroll area that holds w, or nullptr.
const QScrollArea* AreaOf(const QWidget* w, const QWidget* page) {
  for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
    if (auto* a = qobject_cast<const QScrollArea*>(p)) return a;
  return nullptr;
}

void ExpectUsable(QWidget* page) {
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    const QString name =
        Where(w) + " \"" +
        (qobject_cast<QAbstractButton*>(w)
             ? qobject_cast<QAbstractButton*>(w)->text()
             : (qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : QString())) +
        "\"";
    // Text that would be cut: boxes and labels below their minimum, buttons
    // narrower than their caption.
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      const QFontMetrics fm = b->fontMetrics();
      EXPECT_GE(b->width(), fm.horizontalAdvance(b->text()) + 6) << name.toStdString();
      EXPECT_GE(b->height(), fm.height() + 4) << name.toStdString();
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QLabel*>(w)) {
      const QSize min = w->minimumSizeHint();
      EXPECT_GE(w->width(), min.width()) << name.toStdString();
      EXPECT_GE(w->height(), min.height()) << name.toStdString();
    }
    // A group's caption fits its frame, and a block's box leaves the caption's letters alone.
    if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().trimmed().isEmpty()) {
      EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title()) + 8)
          << name.toStdString() << " " << g->title().toStdString();
    }
    if (auto* b = qobject_cast<app::BlockFrame*>(w)) {
      EXPECT_LE(b->check()->geometry().right(), b->captionTextLeft()) << b->title().toStdString();
    }
    // Column titles in full.
    if (auto* t = qobject_cast<QTableView*>(w)) {
      QHeaderView* h = t->horizontalHeader();
      for (int s = 0; s < h->count(); ++s) {
        if (h->isSectionHidden(s)) continue;
        EXPECT_GE(h->sectionSize(s), h->sectionSizeHint(s))
            << name.toStdString() << " column " << s << " "
            << t->model()->headerData(s, Qt::Horizontal).toString().toStdString();
      }
    }
    // Reachable: inside the page, or inside a scroll area that scrolls to its end.
    const QScrollArea* area = AreaOf(w, page);
    if (!area) {
      const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
      EXPECT_TRUE(page->rect().contains(r)) << name.toStdString();
    } else if (w == area->widget()) {
      EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name.toStdString();
      EXPECT_GE(w->height(), w->minimumSizeHint().height()) << name.toStdString();
      EXPECT_GE(area->horizontalScrollBar()->maximum(), w->width() - area->viewport()->width());
      EXPECT_GE(area->verticalScrollBar()->maximum(), w->height() - area->viewport()->height());
    }
  }
}

class WindowLayout : public ::testing::TestWithParam<app::Language> {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(app::ApplyLanguage(GetParam()));
  }
  void TearDown() override { app::ApplyLanguage(app::Language::kUkrainian); }
};

TEST_P(WindowLayout, EveryPageIsUsableAt1024By700) {
  WindowHarness h;
  h.StandardConfig(7);  // 33 cashier rows, the sixth tax row: the largest pages
  ASSERT_TRUE(h.StartSim(7));
  app::MainWindow& w = h.Open();
  w.resize(1024, 700);
  QApplication::processEvents();
  ASSERT_EQ(w.size(), QSize(1024, 700)) << "the window can be made this small";
  h.Connect();
  ASSERT_TRUE(w.link().PortOpen);
  h.Find<QPushButton>("bt_details")->click();
  w.ToggleTestMode();
  auto* tabs = h.Find<QTabWidget>("PageControl1");
  auto* outer = h.Find<QScrollArea>("ScrollBox1");
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(tabs->tabText(i).toStdString());
    tabs->setCurrentIndex(i);
    // Layouts settle level by level through posted requests.
    for (int k = 0; k < 10; ++k) QApplication::processEvents();
    EXPECT_EQ(outer->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(outer->verticalScrollBar()->maximum(), 0);
    ExpectUsable(tabs->widget(i));
  }
  // The settings page scrolls to its last block and the departments.
  tabs->setCurrentIndex(3);
  auto* area = h.Find<app::PageScrollArea>("sb_settings");
  ASSERT_NE(area, nullptr);
  for (const char* name : {"gre_departments", "gre_tax", "bt_fillcashiers", "gre_pwd"}) {
    QWidget* target = h.Find<QWidget>(name);
    ASSERT_NE(target, nullptr) << name;
    area->ensureWidgetVisible(target, 0, 0);
    QApplication::processEvents();
    const QRect r(target->mapTo(area->viewport(), QPoint(0, 0)), target->size());
    EXPECT_TRUE(area->viewport()->rect().intersects(r)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLayout,
                         ::testing::Values(app::Language::kUkrainian, app::Language::kEnglish),
                         [](const ::testing::TestParamInfo<app::Language>& i) {
                           return i.param == app::Language::kEnglish ? "English" : "Ukrainian";
                         });

}  // namespace
}  // namespace k720::test
