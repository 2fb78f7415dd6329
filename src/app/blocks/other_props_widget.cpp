/*
 * Presents the receipt interval, the sum limit and two flags, and copies them to and from the
 * record. Both values stay text all the way: nothing here parses them or checks their range, so
 * Store passes on what was typed, converted by ToCp.
 */
#include "app/blocks/other_props_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/blocks/block_texts.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"

namespace k720::app {

OtherPropsWidget::OtherPropsWidget(settings::OtherRecord& rcptother, QWidget* parent)
    : BlockFrame("gre_rcptother", "cb_rcptother", "gr_rcptother", Q(btxt::kRcptOther), parent),
      rec_(rcptother) {
  using namespace blocks;
  QWidget* in = inner();
  rcptinterval = Edit("rcptinterval", nullptr, in);
  limitsumrcpt = Edit("limitsumrcpt", btxt::kLimitSumHint, in);
  dsblcopy = Check("dsblcopy", btxt::kDsblCopy, nullptr, in);
  ECTsmfnt = Check("ECTsmfnt", btxt::kEctSmallFont, nullptr, in);
  auto* g = new QGridLayout(in);
  g->addWidget(Label(btxt::kRcptInterval, in), 0, 0);
  g->addWidget(rcptinterval, 0, 1);
  g->addWidget(Label(btxt::kLimitSum, in), 1, 0);
  g->addWidget(limitsumrcpt, 1, 1);
  g->addWidget(dsblcopy, 2, 0, 1, 2);
  g->addWidget(ECTsmfnt, 3, 0, 1, 2);
}

// Overwrites all four controls, so edits that were not stored before are lost.
void OtherPropsWidget::Load() {
  rcptinterval->setText(FromCp(rec_.rcptinterval));
  limitsumrcpt->setText(FromCp(rec_.limitsumrcpt));
  dsblcopy->setChecked(blocks::On(rec_.dsblcopy));
  ECTsmfnt->setChecked(blocks::On(rec_.ECTsmfnt));
}

void OtherPropsWidget::Store() {
  rec_.rcptinterval = ToCp(rcptinterval->text());
  rec_.limitsumrcpt = ToCp(limitsumrcpt->text());
  // Flags go back as "1" or "0" only; a record value other than "1" was shown unticked and becomes
  // "0" here.
  rec_.dsblcopy = blocks::FlagOf(dsblcopy);
  rec_.ECTsmfnt = blocks::FlagOf(ECTsmfnt);
}

}  // namespace k720::app
