// The range, write-goods and journal dialogs themselves: what each mode
// offers and what each answer hands back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "app/journal_dialog.h"
#include "app/range_dialog.h"
#include "app/write_goods_dialog.h"
#include "reports_rig.h"

namespace k720::test {
namespace {

// Runs the dialog modally and lets `act` work on it once it shows.
template <class D, class F>
int RunModal(D& dialog, F act) {
  // A zero timer fires once exec() has started its event loop, so `act` meets a dialog that is
  // already showing. The references it captures stay valid because exec() blocks; `act` must close
  // the dialog or this call does not return.
  QTimer::singleShot(0, &dialog, [&] { act(); });
  return dialog.exec();
}

struct ModeCase {
  const char* mode;
  bool options;  // the goods options row
  bool digits;   // six digits at most
};

class RangeModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RangeModes, OfferTheirOptionsAndTheirInput) {
  EnsureApplication();
  const ModeCase& c = GetParam();
  // The arguments are the first value, the last value and the mode.
  app::RangeDialog d({"1", "999999", QString::fromLatin1(c.mode)});
  app::RangeAnswer a;
  RunModal(d, [&] {
    // Asked while the dialog runs, since isVisible() is false for a child of a window that is not
    // shown.
    EXPECT_EQ(d.PanX3->isVisible(), c.options);
    d.BarEnd->clear();
    // Typed key by key so that the field's input rules apply. With six digits at most, the letter
    // is dropped and the 7 finds no room: "12a34567" becomes "123456".
    QTest::keyClicks(d.BarEnd, "12a34567");
    EXPECT_EQ(d.BarEnd->text(), c.digits ? QString("123456") : QString("12a34567"));
    d.cb_x3barcode->setChecked(false);
    d.findChild<QPushButton*>("bt_rangeok")->click();
  });
  a = d.answer();
  EXPECT_TRUE(a.confirmed);
  EXPECT_EQ(a.first, "1");
  EXPECT_EQ(a.last, c.digits ? QString("123456") : QString("12a34567"));
  // Expected in the modes without the options row as well, so the flags follow the tick boxes even
  // when those are hidden.
  EXPECT_EQ(a.flags, 4 + 1) << "quantity and name, without the barcode";
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Діапазон вводу"));
}

INSTANTIATE_TEST_SUITE_P(Modes, RangeModes,
                         ::testing::Values(ModeCase{"x3", true, true}, ModeCase{"x3p", false, true},
                                           ModeCase{"z3", false, true},
                                           ModeCase{"gds", false, true},
                                           ModeCase{"7", false, false}),
                         [](const auto& i) { return std::string(i.param.mode); });

// The dialog starts with "5" and "9", so the empty texts come from the cancelling and not from
// empty fields.
TEST(RangeDialogAnswer, CancelLeavesBothTextsEmpty) {
  EnsureApplication();
  app::RangeDialog d({"5", "9", "z3"});
  RunModal(d, [&] { d.findChild<QPushButton*>("bt_rangecancel")->click(); });
  const app::RangeAnswer a = d.answer();
  EXPECT_FALSE(a.confirmed);
  EXPECT_TRUE(a.first.isEmpty());
  EXPECT_TRUE(a.last.isEmpty());
}

TEST(WriteGoodsDialogAnswer, TheOffsetOnlyForTheBaseOverwrite) {
  EnsureApplication();
  app::WriteGoodsDialog d(42);
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Запис товарів в ЕККА. Кількість: 42"));
  EXPECT_TRUE(d.rb_addupdate->isChecked());
  EXPECT_FALSE(d.SpinEdit1->isEnabled());
  d.rb_writebase->setChecked(true);
  EXPECT_TRUE(d.SpinEdit1->isEnabled());
  // The spin box keeps its 100 after the switch back to add/update; it is answer() that turns the
  // offset into 0.
  d.SpinEdit1->setValue(100);
  EXPECT_FALSE(d.answer().add_update);
  EXPECT_EQ(d.answer().offset, 100);
  d.rb_addupdate->setChecked(true);
  EXPECT_FALSE(d.SpinEdit1->isEnabled());
  EXPECT_TRUE(d.answer().add_update);
  EXPECT_EQ(d.answer().offset, 0) << "an add/update writes from no position";
  EXPECT_EQ(RunModal(d, [&] { d.findChild<QPushButton*>("bt_wrexit")->click(); }),
            QDialog::Rejected);
}

struct JournalCase {
  const char* mode;  // radio button
  bool receipts_only, names, barcodes;
  // The mode gives 0, 1 or 2 in the low bits and the names box adds 0x40, so receipts with names
  // is 0x41. The other two boxes together add 0xA0, giving 0xA2 for records, and all three give
  // 0xE0.
  int flags;
  const char* label;
  bool numbers;
};

class JournalDialogModes : public ::testing::TestWithParam<JournalCase> {};

TEST_P(JournalDialogModes, GiveTheFlagsByte) {
  EnsureApplication();
  const JournalCase& c = GetParam();
  app::JournalDialog d;
  EXPECT_TRUE(d.rb_whole->isChecked());
  // isHidden() is used because this dialog is not shown: isVisible() would be false whatever the
  // mode.
  EXPECT_TRUE(d.pn_numbers->isHidden());
  d.findChild<QRadioButton*>(c.mode)->setChecked(true);
  d.cb_onlyrcpt->setChecked(c.receipts_only);
  d.cb_names->setChecked(c.names);
  d.cb_barcodes->setChecked(c.barcodes);
  EXPECT_EQ(d.lb_mode->text(), QString::fromUtf8(c.label));
  EXPECT_EQ(!d.pn_numbers->isHidden(), c.numbers);
  d.spe_first->setValue(7);
  // The largest signed 32-bit number, so the spin box must neither clamp it nor lose digits on the
  // way to the text.
  d.spe_last->setValue(2147483647);
  const app::JournalAnswer a = d.answer();
  // The flags are handed back as decimal text: 0x41 is expected as "65".
  EXPECT_EQ(a.flags, QString::number(c.flags));
  EXPECT_EQ(a.first, "7");
  EXPECT_EQ(a.last, "2147483647");
  EXPECT_EQ(a.whole, !c.numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, JournalDialogModes,
    ::testing::Values(JournalCase{"rb_ejwhole", false, false, false, 0, "", false},
                      JournalCase{"rb_ejreceipts", false, true, false, 0x41, "Чеки", true},
                      JournalCase{"rb_ejrecords", true, false, true, 0xA2, "Записи", true},
                      JournalCase{"rb_ejwhole", true, true, true, 0xE0, "", false}));

}  // namespace
}  // namespace k720::test
