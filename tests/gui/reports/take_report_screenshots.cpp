// Pictures of the reports page for the documentation, offscreen after a day of
// trade on the virtual register: the X1 listing, the X6 listing with its
// chart, the journal. k720_report_screenshots OUTDIR
#include <QDir>
#include <QPixmap>
#include <QRadioButton>
#include <QTableView>
#include <QTabWidget>
#include <cstdio>

#include "app/modal_box.h"
#include "app/report_grid_view.h"
#include "reports_rig.h"

using k720::test::ReportsRig;

namespace {

bool Save(QWidget& w, const QString& dir, const QString& name) {
  QApplication::processEvents();
  QPixmap pm = w.grab();
  const QString path = QDir(dir).filePath(name + ".png");
  if (!pm.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Absolute: the rig works in a folder of its own.
  const QString out =
      QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")).absolutePath();
  QDir().mkpath(out);
  k720::test::EnsureApplication();
  ReportsRig r(2);
  if (!r.window().link().PortOpen) {
    std::fprintf(stderr, "no virtual register\n");
    return 1;
  }
  const char* lines[] = {
      "add_plu;1;0;1;25;4820000000001;Хліб;100;",
      "add_plu;2;1;2;100;4820000000002;Ліки;100;",
      "add_plu;3;11;3;40;4820000000003;Пальне;100;",
      "add_plu;4;4;2;10;4820000000004;Марка;100;",
      "Cashier_registration;1;0;",
      "Sale_PLU;0;2;1;",
      "Sale_PLU;0;1;2;",
      "pay;0;200;",
      "Sale_PLU;0;1.5;3;",
      "Sale_PLU;0;3;4;",
      "pay;2;90;",
  };
  for (const char* line : lines)
    if (!r.Ok(line)) {
      std::fprintf(stderr, "refused: %s\n", line);
      return 1;
    }
  k720::app::MainWindow& w = r.window();
  w.resize(1240, 760);
  r.Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
  r.Click("bt_getpgC");
  bool ok = true;

  r.Trigger("mn_getX1");
  // Down to the day's turnover by tax group.
  QTableView* table = r.page().gridView()->table();
  table->scrollTo(table->model()->index(12, 0), QAbstractItemView::PositionAtTop);
  ok = Save(w, out, "reports-x1") && ok;
  r.Trigger("mn_getX6");
  ok = Save(w, out, "reports-x6-chart") && ok;
  r.dialogs.journals.push_back(k720::app::JournalAnswer{"96", "0", "0", true});
  r.Trigger("GetEJ1");
  ok = r.WaitTransfer() && ok;
  ok = Save(w, out, "reports-journal") && ok;

  // The day closed, then its record in the fiscal memory.
  k720::app::ModalBox::setNextAnswer(true);
  r.Click("ExZ1");
  r.Find<QRadioButton>("rb_fisc_rep")->click();
  r.Click("bt_f3");
  ok = Save(w, out, "reports-fiscal-memory") && ok;
  return ok ? 0 : 1;
}
