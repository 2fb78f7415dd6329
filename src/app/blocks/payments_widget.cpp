/*
 * Shows eight payment types as rows of a name and four permission boxes, with one more box for the
 * block as a whole. Index k means the same row in the controls and in the record. The leading rows
 * are locked for the user, yet Load and Store treat them like the others, so the record stays
 * complete.
 */
#include "app/blocks/payments_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/blocks/block_texts.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"

namespace k720::app {

PaymentsWidget::PaymentsWidget(settings::PaymentsBlock& block, QWidget* parent)
    : BlockFrame("gre_payments", "cb_payments", "gr_payments", Q(btxt::kPayments), parent),
      block_(block) {
  using namespace blocks;
  QWidget* w = inner();
  w->setToolTip(Q(btxt::kPaymentsHint));
  auto* g = new QGridLayout(w);
  const char* columns[] = {btxt::kPay, btxt::kRefund, btxt::kCashIn, btxt::kCashOut};
  for (int c = 0; c < 4; ++c) g->addWidget(Label(columns[c], w), 0, 1 + c);
  for (int k = 0; k < 8; ++k) {
    const settings::PaymentsBlock::RowNames& n = settings::PaymentsBlock::kRowNames[k];
    // kFirstWritten counts rows from 1 and k counts from 0, hence the minus one. With rows 1 to 3
    // locked it is 4: k = 2 gives 2 < 3 and is fixed, k = 3 is editable.
    const bool fixed = k < settings::PaymentsBlock::kFirstWritten - 1;
    // Row 1's boxes carry the caption "Каса".
    const char* caption = k == 0 ? btxt::kCashBox : nullptr;
    Row& r = rows[k];
    r.name = Edit(n.name, fixed ? btxt::kReadOnlyHint : nullptr, w, 16);
    // A preset name, which reaches the record if Store runs before the first Load.
    r.name->setText(Q(btxt::kPaymentNames[k]));
    r.name->setReadOnly(fixed);
    r.pay = Check(n.pay, caption, nullptr, w);
    r.refund = Check(n.refund, caption, nullptr, w);
    r.in = Check(n.in, caption, nullptr, w);
    r.out = Check(n.out, caption, nullptr, w);
    r.factor = Edit(n.factor, btxt::kFactor, w);
    r.divider = Edit(n.divider, btxt::kDivider, w);
    // Factor and divider start at "1" so that a Store before any Load writes that and not empty
    // text.
    r.factor->setText(QStringLiteral("1"));
    r.divider->setText(QStringLiteral("1"));
    r.factor->hide();
    r.divider->hide();
    g->addWidget(r.name, k + 1, 0);
    int c = 1;
    for (QCheckBox* b : {r.pay, r.refund, r.in, r.out}) {
      // A disabled box still reports its state, so FlagOf works for the locked rows too.
      b->setEnabled(!fixed);
      g->addWidget(b, k + 1, c++);
    }
  }
  cb_combipay = Check("cb_combipay", btxt::kCombiPay, nullptr, w);
  g->addWidget(cb_combipay, 9, 0, 1, 5);
}

void PaymentsWidget::Load() {
  for (int k = 0; k < 8; ++k) {
    const settings::OnePayment& p = block_.payments.row[k];
    Row& r = rows[k];
    // setText and setChecked also work on read-only and disabled controls, so the locked rows
    // follow the record.
    r.name->setText(FromCp(p.Paymnt1));
    r.pay->setChecked(blocks::On(p.PayEnabled));
    r.refund->setChecked(blocks::On(p.RetEnabled));
    r.in->setChecked(blocks::On(p.InEnabled));
    r.out->setChecked(blocks::On(p.OutEnabled));
    r.factor->setText(FromCp(p.factor));
    r.divider->setText(FromCp(p.divider));
  }
  cb_combipay->setChecked(blocks::On(block_.payments.combipay));
}

void PaymentsWidget::Store() {
  for (int k = 0; k < 8; ++k) {
    settings::OnePayment& p = block_.payments.row[k];
    const Row& r = rows[k];
    p.Paymnt1 = ToCp(r.name->text());
    p.PayEnabled = blocks::FlagOf(r.pay);
    p.RetEnabled = blocks::FlagOf(r.refund);
    p.InEnabled = blocks::FlagOf(r.in);
    p.OutEnabled = blocks::FlagOf(r.out);
    p.factor = ToCp(r.factor->text());
    p.divider = ToCp(r.divider->text());
  }
  block_.payments.combipay = blocks::FlagOf(cb_combipay);
}

}  // namespace k720::app
