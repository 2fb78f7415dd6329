// The settings and receipt pages offscreen: selection, the page buttons, and the
// controls filled by a page read from the virtual register over a pty.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <memory>

#include "app/blocks/block_texts.h"
#include "app/blocks/cashiers_widget.h"
#include "app/blocks/date_time_widget.h"
#include "app/blocks/departments_widget.h"
#include "app/blocks/name_grid.h"
#include "app/blocks/vat_widget.h"
#include "app/link_runner.h"
#include "app/receipt_page.h"
#include "app/settings_page.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "support/gui_app.h"
#include "support/settings_fixture.h"
#include "sim/virtual_register.h"

namespace k720::test {
namespace {

// Drives the settings and receipt pages through their own widgets, found by object name, and
// checks the state of the controls together with what reaches the port. Tests of pure page
// behaviour use a ScriptedRig, whose recorded writes show that a click sent nothing. The closing
// tests use SimRig, where the same buttons run commands against a virtual register and the answers
// land in the widgets. A page starts with no block selected, so a test has to select blocks before
// a read, a write or a fill button has any effect. The fixture creates the application first
// because Qt widgets cannot be built without one.
class Pages : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

template <class T>
T* Find(QWidget* w, const char* name) {
  // findChild searches the whole tree below w and gives null when either the name or the type does
  // not match. EXPECT is used because ASSERT needs a void function, so the null still goes back to
  // the caller after the failure is recorded.
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// The loops below walk this array and kSettingsInner with one index and a literal bound of 7. A
// new block therefore needs an entry at the same place in both arrays and a new bound.
const char* kSettingsBoxes[] = {"cb_dattim",      "cb_SurDisc", "cb_payments", "cb_cashrs",
                                "cb_departments", "cb_tax",     "cb_pwd"};
const char* kSettingsInner[] = {"gr_dattim",      "gr_SurDisc", "gr_payments", "gr_cashiersn",
                                "gr_departments", "gr_tax",     "gr_pwd"};
// The receipt page has four blocks; one loop below uses a literal 4 for them.
const char* kReceiptBoxes[] = {"cb_prhead", "cb_prbottom", "cb_rcptother", "cb_comment"};

TEST_F(Pages, TheBlocksStartDeselectedWithTheirCaptions) {
  ScriptedRig r;
  app::SettingsPage s(r.interp);
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(Find<QCheckBox>(&s, kSettingsBoxes[i])->isChecked());
    EXPECT_FALSE(Find<QGroupBox>(&s, kSettingsInner[i])->isEnabled());
  }
  EXPECT_EQ(Find<QGroupBox>(&s, "gre_dattim")->title(), QString::fromUtf8(app::btxt::kDatTim));
  // The five leading spaces belong to the caption itself, so a trimmed title would fail here.
  EXPECT_TRUE(Find<QGroupBox>(&s, "gre_tax")->title().startsWith("     "));
  app::ReceiptPage p(r.interp);
  EXPECT_EQ(Find<QGroupBox>(&p, "gre_prhead")->title(), QString::fromUtf8("     Друк заголовку"));
}

// Starts from a mixed selection, two blocks of seven and one of four, to tell "select all" from
// inverting each box: the first click must fill in the rest and keep the chosen ones, the second
// must clear everything. Box, group and sheet are compared since all three carry the selection.
// The port's record is never cleared here, so building the pages must not write either.
TEST_F(Pages, SelectCancelTwiceLeavesEveryBlockDeselected) {
  ScriptedRig r;
  app::SettingsPage s(r.interp);
  app::ReceiptPage p(r.interp);
  Find<QCheckBox>(&s, "cb_payments")->click();
  Find<QCheckBox>(&s, "cb_pwd")->click();
  Find<QCheckBox>(&p, "cb_prbottom")->click();
  EXPECT_TRUE(s.sheet().page.IsSelected(settings::SettingsSheet::kPayments))
      << "the box selects the block";
  EXPECT_TRUE(Find<QGroupBox>(&s, "gr_payments")->isEnabled());

  s.buttons().select->click();  // the first click selects all
  p.buttons().select->click();
  for (const char* b : kSettingsBoxes) EXPECT_TRUE(Find<QCheckBox>(&s, b)->isChecked()) << b;
  for (const char* b : kReceiptBoxes) EXPECT_TRUE(Find<QCheckBox>(&p, b)->isChecked()) << b;

  s.buttons().select->click();
  p.buttons().select->click();
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(Find<QCheckBox>(&s, kSettingsBoxes[i])->isChecked());
    EXPECT_FALSE(Find<QGroupBox>(&s, kSettingsInner[i])->isEnabled());
    EXPECT_FALSE(s.sheet().page.IsSelected(i));
  }
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(Find<QCheckBox>(&p, kReceiptBoxes[i])->isChecked());
    EXPECT_FALSE(p.sheet().page.IsSelected(i));
  }
  EXPECT_TRUE(r.port.writes.empty());
}

TEST_F(Pages, GetWithNoBlockSelectedSendsNothing) {
  ScriptedRig r;
  app::SettingsPage s(r.interp);
  app::ReceiptPage p(r.interp);
  // Dropping earlier writes leaves only those of the four clicks to be counted.
  r.port.writes.clear();
  s.buttons().get->click();
  p.buttons().get->click();
  s.buttons().send->click();
  p.buttons().send->click();
  EXPECT_TRUE(r.port.writes.empty());
  EXPECT_TRUE(r.fb.errors.empty());
}

TEST_F(Pages, GridCellsAreCutTo24AndPasswordsMasked) {
  ScriptedRig r(8);
  app::SettingsPage s(r.interp);
  app::NameGrid* depts = Find<app::NameGrid>(&s, "StringGrid2");
  ASSERT_EQ(depts->rowCount(), 64);
  // The text is set on the item and not typed, so no editor limit applies; Cell must still hand
  // out no more than 24 of the 30 characters.
  depts->item(4, 1)->setText(QString(30, QChar(0x0457)));  // "ї" x 30, as an edit leaves it
  EXPECT_EQ(depts->Cell(4, 1), QString(24, QChar(0x0457)));
  app::NameGrid* cashiers = Find<app::NameGrid>(&s, "StringGrid3");
  ASSERT_EQ(cashiers->rowCount(), 32) << "type 8 has 32 cashiers";
  cashiers->item(0, 2)->setText(QStringLiteral("1234"));
  // Asks the delegate for the text it would paint. The cast relies on the grid having a
  // QStyledItemDelegate on column 2, since displayText does not exist in the abstract base. The
  // mask keeps the length, four characters for "1234", but not the digits.
  QString shown = static_cast<QStyledItemDelegate*>(cashiers->itemDelegateForColumn(2))
                      ->displayText(QStringLiteral("1234"), QLocale());
  EXPECT_EQ(shown.size(), 4);
  EXPECT_FALSE(shown.contains(QStringLiteral("1")));
  EXPECT_EQ(cashiers->Cell(0, 2), QStringLiteral("1234")) << "the cell keeps the real text";
  EXPECT_EQ(Find<QLineEdit>(&s, "srvpwd")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Find<QLineEdit>(&s, "admpwd")->echoMode(), QLineEdit::Password);
}

TEST_F(Pages, TheClearAndFillButtons) {
  ScriptedRig r(1);
  app::SettingsPage s(r.interp);
  app::NameGrid* c = Find<app::NameGrid>(&s, "StringGrid3");
  ASSERT_EQ(c->rowCount(), 8);
  c->item(0, 1)->setText(QString::fromUtf8("Оля"));
  // "C" and "F" follow their group: nothing while the block is deselected.
  s.cashiers->bt_fill->click();
  // QAbstractButton::click() does nothing on a disabled button, and the button is disabled along
  // with its group.
  EXPECT_EQ(c->Cell(0, 1), QString::fromUtf8("Оля"));
  Find<QCheckBox>(&s, "cb_cashrs")->setChecked(true);
  Find<QCheckBox>(&s, "cb_departments")->setChecked(true);
  s.cashiers->bt_fill->click();
  // Fill takes the name in the first row as a stem and appends the row number counted from 1:
  // "Оля" becomes "Оля1" in row 0 and "Оля8" in row 7. Column 2 is set to "0".
  EXPECT_EQ(c->Cell(0, 1), QString::fromUtf8("Оля1"));
  EXPECT_EQ(c->Cell(7, 1), QString::fromUtf8("Оля8"));
  EXPECT_EQ(c->Cell(7, 2), QStringLiteral("0"));
  s.cashiers->bt_clear->click();
  // Clearing leaves one space in the cell, not an empty string.
  EXPECT_EQ(c->Cell(3, 1), QStringLiteral(" "));
  app::NameGrid* d = Find<app::NameGrid>(&s, "StringGrid2");
  d->item(0, 1)->setText(QStringLiteral("D"));
  s.departments->bt_fill->click();
  EXPECT_EQ(d->Cell(63, 1), QStringLiteral("D64"));
  s.departments->bt_clear->click();
  EXPECT_EQ(d->Cell(63, 1), QStringLiteral(" "));
}

TEST_F(Pages, TheCashierCountFollowsTheModel) {
  ScriptedRig r(7);
  app::SettingsPage s(r.interp);
  QSpinBox* n = Find<QSpinBox>(&s, "SpinEdit8");
  n->setValue(20);
  EXPECT_EQ(n->value(), 20);
  // The new limit acts twice: it cuts the present 20 to 8 at once, and it also holds for the later
  // setValue(20). The grid shrinks to the same eight rows.
  s.ApplyModel(2);
  EXPECT_EQ(n->value(), 8) << "a type 1-6 register cuts it back";
  EXPECT_EQ(Find<app::NameGrid>(&s, "StringGrid3")->rowCount(), 8);
  n->setValue(20);
  EXPECT_EQ(n->value(), 8);
}

TEST_F(Pages, ThePcClockTimerFollowsTheBox) {
  ScriptedRig r;
  app::SettingsPage s(r.interp);
  QTimeEdit* t = Find<QTimeEdit>(&s, "DateTimePicker3");
  t->setTime(QTime(1, 2, 3));
  Find<QCheckBox>(&s, "cb_timer")->setChecked(true);
  EXPECT_TRUE(s.dattim->timer->isActive());
  // Ticking the box must set the time at once, without waiting for the first tick. The two seconds
  // of tolerance cover the delay between the update and the comparison.
  EXPECT_LE(std::abs(t->time().secsTo(QTime::currentTime())), 2);
  t->setTime(QTime(1, 2, 3));
  // The old time is put back, and the wait is long enough for a tick to overwrite it.
  QTest::qWait(1300);
  EXPECT_LE(std::abs(t->time().secsTo(QTime::currentTime())), 2);
  Find<QCheckBox>(&s, "cb_timer")->setChecked(false);
  EXPECT_FALSE(s.dattim->timer->isActive());
}

TEST_F(Pages, TheVatBlockIsReadOnlyOutsideTheTestMode) {
  ScriptedRig r(10);
  app::SettingsPage s(r.interp);
  Find<QCheckBox>(&s, "cb_tax")->setChecked(true);
  app::VatWidget* v = s.tax;
  // The page is never shown, so isVisible() would be false for every child. isVisibleTo(&s) tells
  // whether the control would appear if the page did.
  EXPECT_FALSE(v->preVAT->isVisibleTo(&s));
  EXPECT_FALSE(v->bt_VATwrite->isVisibleTo(&s));
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(v->vat[k]->isReadOnly());
    EXPECT_TRUE(v->tax[k]->isReadOnly());
    EXPECT_TRUE(v->addtaxname[k]->isReadOnly());
  }
  EXPECT_FALSE(v->cbaddtax->isEnabled());
  EXPECT_TRUE(v->vat[5]->isVisibleTo(&s)) << "type 10 has a sixth rate";

  s.SetTestMode(true);
  EXPECT_TRUE(v->preVAT->isVisibleTo(&s));
  // The write controls take two steps: the test mode only uncovers preVAT, and clicking that turns
  // the write setting on.
  v->preVAT->click();
  EXPECT_TRUE(v->bt_VATwrite->isVisibleTo(&s));
  EXPECT_TRUE(v->cb_VATput->isVisibleTo(&s));
  // Exactly what set_taxes carries for types 7-11: VAT 1-4, levy and name 1-5.
  for (int k = 0; k < 6; ++k) {
    // At k = 4 the rate is locked while the levy can be edited; at k = 5 both are locked, although
    // type 10 shows a sixth rate.
    EXPECT_EQ(v->vat[k]->isReadOnly(), k >= 4) << k;
    EXPECT_EQ(v->tax[k]->isReadOnly(), k >= 5) << k;
  }
  EXPECT_FALSE(v->cbvatincl->isEnabled());
  EXPECT_TRUE(v->cbaddtax->isEnabled());

  // W without its permission box sends nothing.
  r.port.writes.clear();
  v->bt_VATwrite->click();
  EXPECT_TRUE(r.port.writes.empty());

  // Leaving the block ends the write setting.
  Find<QCheckBox>(&s, "cb_tax")->setChecked(false);
  EXPECT_FALSE(v->writeSetting());
  EXPECT_TRUE(v->vat[0]->isReadOnly());
  EXPECT_FALSE(v->bt_VATwrite->isVisibleTo(&s));

  s.ApplyModel(3);
  EXPECT_FALSE(v->vat[5]->isVisibleTo(&s)) << "types 1-6 have five";
}

// The pages against the virtual register over a pty.
struct SimRig {
  explicit SimRig(int type) {
    sim::SimOptions o;
    o.model_type = type;
    sim = std::make_unique<sim::VirtualRegister>(o);
    started = sim->Start();
    path = sim->DevicePath();
    std::string reply;
    // A register that failed to start is never connected to, so opened alone tells a test whether
    // both steps worked.
    opened = started && interp.Run("open_port;1;115200;", reply) == link::kOk;
  }
  // Declared first and so destroyed last: the interpreter, link and port are gone before the
  // register at the other end of the pty.
  std::unique_ptr<sim::VirtualRegister> sim;
  bool started = false, opened = false;
  std::string path;
  // The lambda ignores the port number and reads path when it is called, so the constructor must
  // store the device path before it runs open_port.
  link::PosixSerialPort port{[this](int) { return path; }};
  BlockFeedback fb;
  link::Link link{port, fb};
  link::Interpreter interp{link, fb};
};

TEST_F(Pages, APageReadFillsTheWidgets) {
  SimRig r(8);
  ASSERT_TRUE(r.opened);
  app::SettingsPage s(r.interp);
  s.ApplyModel(8);
  s.buttons().select->click();
  s.buttons().get->click();
  EXPECT_TRUE(r.fb.errors.empty()) << (r.fb.errors.empty() ? "" : r.fb.errors[0]);
  // The virtual register's factory contents.
  EXPECT_EQ(Find<QLineEdit>(&s, "SrvDate")->text(), QStringLiteral("31.12.2030"));
  EXPECT_EQ(Find<QLineEdit>(&s, "Paymnt1")->text(), QString::fromUtf8("ГОТІВКА"));
  EXPECT_EQ(Find<QLineEdit>(&s, "Paymnt8_us4")->text(), QString::fromUtf8("ОПЛАТА 8"));
  EXPECT_TRUE(Find<QCheckBox>(&s, "cb_payUs0")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(&s, "cb_payUs1")->isChecked());
  EXPECT_EQ(Find<app::NameGrid>(&s, "StringGrid2")->Cell(63, 1), QString::fromUtf8("Відділ 64"));
  EXPECT_EQ(Find<app::NameGrid>(&s, "StringGrid3")->Cell(31, 1), QString::fromUtf8("Касир 32"));
  EXPECT_EQ(Find<QSpinBox>(&s, "SpinEdit8")->value(), 32);
  EXPECT_TRUE(Find<QCheckBox>(&s, "cb_Surch")->isChecked());
  EXPECT_FALSE(Find<QLineEdit>(&s, "vatrecnum")->text().isEmpty());
  // The rate is shown with a decimal comma.
  EXPECT_TRUE(Find<QLineEdit>(&s, "vat1")->text().contains(QChar(',')));

  // What the page writes, a new page reads back into its controls.
  Find<QLineEdit>(&s, "Paymnt4")->setText(QString::fromUtf8("Бонус; ґ"));
  // A semicolon also separates the fields of a command, so a name holding one proves that it
  // survives both the write and the read.
  Find<app::NameGrid>(&s, "StringGrid2")->item(0, 1)->setText(QString::fromUtf8("М'ясо; риба"));
  Find<QSpinBox>(&s, "FixSurch")->setValue(1250);
  s.buttons().send->click();
  EXPECT_TRUE(r.fb.errors.empty()) << (r.fb.errors.empty() ? "" : r.fb.errors[0]);
  // A second page has none of the edits in its controls, so matching values can only have come
  // from the register.
  app::SettingsPage again(r.interp);
  again.ApplyModel(8);
  again.buttons().select->click();
  again.buttons().get->click();
  EXPECT_EQ(Find<QLineEdit>(&again, "Paymnt4")->text(), QString::fromUtf8("Бонус; ґ"));
  EXPECT_EQ(Find<app::NameGrid>(&again, "StringGrid2")->Cell(0, 1),
            QString::fromUtf8("М'ясо; риба"));
  EXPECT_EQ(Find<QSpinBox>(&again, "FixSurch")->value(), 1250);

  app::ReceiptPage p(r.interp);
  p.buttons().select->click();
  p.buttons().get->click();
  EXPECT_EQ(Find<QLineEdit>(&p, "HdMsg1")->text(), QString::fromUtf8("ТОВ \"ВІРТУАЛЬНА КАСА\""));
  EXPECT_EQ(Find<QComboBox>(&p, "ComboBoxhd1")->currentIndex(), 0);
  EXPECT_TRUE(Find<QCheckBox>(&p, "cb_hd1")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(&p, "Endmsg1A")->text(), QString::fromUtf8("ДЯКУЄМО ЗА ПОКУПКУ!"));
  EXPECT_EQ(Find<QComboBox>(&p, "ComboBox4")->currentIndex(), 0);
  EXPECT_EQ(Find<QLineEdit>(&p, "defcomment")->text(), QString::fromUtf8("Коментар"));
}

TEST_F(Pages, ThePageRunsOnTheWindowsLinkThread) {
  SimRig r(10);
  ASSERT_TRUE(r.opened);
  app::LinkRunner runner;
  // The page hands its transfer to this function instead of running it directly, and the
  // transfer's result code comes back through Run to Get.
  app::ReceiptPage p(r.interp, [&](const std::function<int()>& f) { return runner.Run(f); });
  Find<QCheckBox>(&p, "cb_prhead")->setChecked(true);
  EXPECT_EQ(p.Get(), link::kOk);
  EXPECT_EQ(Find<QLineEdit>(&p, "HdMsg2")->text(), QString::fromUtf8("м. Київ, вул. Хрещатик, 1"));
}

}  // namespace
}  // namespace k720::test
