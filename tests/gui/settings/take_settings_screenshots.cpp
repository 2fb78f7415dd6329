// Pictures of the settings and receipt pages filled from the virtual register,
// taken offscreen: k720_settings_screenshots OUTDIR
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "app/receipt_page.h"
#include "app/settings_page.h"
#include "base/cp1251.h"
#include "base/feedback.h"
#include "link/interpreter.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "sim/virtual_register.h"

namespace {

// Renders the settings page and the receipt page to PNG files after filling them from a virtual
// register. The data makes a full round trip: Prepare writes sample content through bare sheets,
// then the pages read it back over the same connection and are grabbed. The register must be
// started and the port opened before any of this; a failure there ends the program with status 1.
// A picture that cannot be written gives the same status.
bool Save(QWidget& w, const QString& dir, const QString& name) {
  // Lets pending layout and paint events run before the widget is grabbed.
  QApplication::processEvents();
  QString path = QDir(dir).filePath(name + ".png");
  if (!w.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
  return true;
}

// The sheets hold their text in CP1251, while the literals here are UTF-8.
std::string Cp(const char* utf8) {
  return k720::base::Utf8ToCp1251(utf8);
}

// A shop's settings, written first so that the read has something to show.
void Prepare(k720::settings::SettingsSheet& s, k720::settings::ReceiptSheet& r) {
  // What the register holds already stays as it is.
  s.page.ToggleAll();
  // Fields not set below, such as the payment rows other than row 3, keep the values read here
  // when Send runs.
  s.page.Get();
  r.page.ToggleAll();
  r.page.Get();
  const char* departments[] = {"Хліб",   "Молоко; сир", "М'ясо",     "Риба",     "Овочі",
                               "Фрукти", "Напої",       "Кава; чай", "Солодощі", "Побутова хімія"};
  // The first ten names come from the table; from k = 10 on they are numbered, starting with
  // "Відділ 11".
  for (int k = 0; k < 64; ++k)
    s.departments.departm_rec.dept[k] =
        k < 10 ? Cp(departments[k]) : Cp("Відділ ") + std::to_string(k + 1);
  const char* cashiers[] = {"Іваненко О.", "Петренко М.", "Шевчук Ґ.", "Коваль Ї."};
  // The second field is 1111 times the row number, so i = 3 gives "4444".
  for (int i = 0; i < 8; ++i)
    s.cashiers.cashiersN.cashier[i] = {
        i < 4 ? Cp(cashiers[i]) : Cp("Касир ") + std::to_string(i + 1),
        std::to_string(1111 * (i + 1))};
  s.cashiers.cashiersN.CashrsNumEnbl = "4";
  s.surdisc.discsurch = {"250", "1", "500", "1"};
  s.payments.payments.row[3].Paymnt1 = Cp("КАРТКА; ПРИВАТ");
  s.payments.payments.combipay = "1";
  s.pwd.pwd = {"1234", "9999"};
  // Deselected after the read, so Send leaves the register's date and time block alone.
  s.page.SetSelected(k720::settings::SettingsSheet::kDatTim, false);
  s.page.Send();

  const char* header[] = {"ТОВ \"Сонячний; ранок\"", "м. Львів, пл. Ринок, 1", "ПН 123456789012",
                          "Тел. 032 255-00-00"};
  // Only the first four of twelve lines get text and a last field of "1".
  for (int i = 0; i < 12; ++i)
    r.header.rcpthead.line[i] = {i < 4 ? Cp(header[i]) : std::string(), i == 0 ? "3" : "0",
                                 i < 4 ? "1" : "0"};
  r.bottom.rcptbottom.msg[0] = {Cp("ДЯКУЄМО ЗА ПОКУПКУ!"), Cp("Чекаємо на вас знову"), "1"};
  r.bottom.rcptbottom.msg[1] = {Cp("Гарного дня!"), "", "0"};
  r.bottom.rcptbottom.ActMsg = "0";
  r.rcptother = {"5", "50000.00", "0", "1", Cp("Решта; дякуємо"), "1"};
  r.page.Send();
}

}  // namespace

int main(int argc, char** argv) {
  QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  // QApplication picks its platform plugin while it is constructed, so this has to come first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  k720::sim::SimOptions o;
  o.model_type = 10;
  k720::sim::VirtualRegister sim(o);
  if (!sim.Start()) {
    std::fprintf(stderr, "no virtual register\n");
    return 1;
  }
  std::string path = sim.DevicePath();
  // path is captured by reference and must outlive the port.
  k720::link::PosixSerialPort port([&](int) { return path; });
  k720::base::NullFeedback fb;
  k720::link::Link link(port, fb);
  k720::link::Interpreter interp(link, fb);
  std::string reply;
  if (interp.Run("open_port;1;115200;", reply) != k720::link::kOk) {
    std::fprintf(stderr, "cannot connect\n");
    return 1;
  }
  {
    // The sheets end with this scope; the pages below get the content only by reading the
    // register.
    k720::settings::SettingsSheet s(interp);
    k720::settings::ReceiptSheet r(interp);
    Prepare(s, r);
  }

  bool ok = true;
  k720::app::SettingsPage settings(interp);
  settings.ApplyModel(link.ModelType);
  settings.resize(1024, 700);
  settings.show();
  // A new page has no block selected, and Get would then read nothing.
  settings.ToggleAll();
  settings.Get();
  // Save stands before && so that it runs whatever ok already holds.
  ok = Save(settings, out, "settings_page") && ok;

  k720::app::ReceiptPage receipt(interp);
  receipt.resize(1024, 700);
  receipt.show();
  receipt.ToggleAll();
  receipt.Get();
  ok = Save(receipt, out, "receipt_page") && ok;
  return ok ? 0 : 1;
}
