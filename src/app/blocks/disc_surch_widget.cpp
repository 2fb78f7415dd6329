/*
 * Shows the surcharge and discount rates as two spin boxes, each with a permission box, and copies
 * them to and from the record. The record keeps both rates as text, so Load parses them to
 * integers and Store prints them back in decimal.
 */
#include "app/blocks/disc_surch_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "app/blocks/block_texts.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"

namespace k720::app {

namespace {
QSpinBox* Rate(const char* name, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(0, settings::DiscSurchBlock::kMaxRate);  // four digits at most
  return s;
}
}  // namespace

DiscSurchWidget::DiscSurchWidget(settings::DiscSurchBlock& block, QWidget* parent)
    : BlockFrame("gre_SurDisc", "cb_SurDisc", "gr_SurDisc", Q(btxt::kSurDisc), parent),
      block_(block) {
  using namespace blocks;
  QWidget* in = inner();
  // The spin boxes and check boxes have no hint of their own, so Qt shows this one over them too.
  in->setToolTip(Q(btxt::kSurDiscHint));
  FixSurch = Rate("FixSurch", in);
  FixDiscnt = Rate("FixDiscnt", in);
  cb_Surch = Check("cb_Surch", btxt::kSurcharge, nullptr, in);
  cb_dicnt = Check("cb_dicnt", btxt::kDiscount, nullptr, in);
  auto* g = new QGridLayout(in);
  g->addWidget(Label(btxt::kValue, in), 0, 1);
  g->addWidget(cb_Surch, 1, 0);
  g->addWidget(FixSurch, 1, 1);
  g->addWidget(Label(btxt::kHundredths, in), 1, 2);
  g->addWidget(cb_dicnt, 2, 0);
  g->addWidget(FixDiscnt, 2, 1);
  g->addWidget(Label(btxt::kHundredths, in), 2, 2);
  g->setColumnStretch(3, 1);
}

void DiscSurchWidget::Load() {
  const settings::DiscSurchRecord& r = block_.discsurch;
  // toInt gives 0 for empty or non-numeric text, and setValue clamps to the range set in Rate. The
  // record's spelling is not kept: "0550" loads as 550 and the next Store writes "550".
  FixSurch->setValue(QString::fromStdString(r.Surch).toInt());
  FixDiscnt->setValue(QString::fromStdString(r.Discnt).toInt());
  cb_Surch->setChecked(blocks::On(r.SurchEnabled));
  cb_dicnt->setChecked(blocks::On(r.DiscntEnabled));
}

void DiscSurchWidget::Store() {
  settings::DiscSurchRecord& r = block_.discsurch;
  r.Surch = std::to_string(FixSurch->value());
  r.Discnt = std::to_string(FixDiscnt->value());
  r.SurchEnabled = blocks::FlagOf(cb_Surch);
  r.DiscntEnabled = blocks::FlagOf(cb_dicnt);
}

}  // namespace k720::app
