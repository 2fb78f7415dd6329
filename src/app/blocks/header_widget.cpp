/*
 * Builds twelve rows of text, font and print flag and copies them to and from the header record.
 * Index i means the same line in the controls and in the record, while object names and the
 * numbers shown count from 1. The font travels as its list index in decimal text.
 */
#include "app/blocks/header_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/blocks/block_texts.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"

namespace k720::app {

HeaderWidget::HeaderWidget(settings::HeaderBlock& block, QWidget* parent)
    : BlockFrame("gre_prhead", "cb_prhead", "gr_prhead", Q(btxt::kPrHead), parent), block_(block) {
  using namespace blocks;
  QWidget* in = inner();
  auto* g = new QGridLayout(in);
  g->setVerticalSpacing(2);
  g->addWidget(Label(btxt::kFont, in), 0, 2);
  // Grid row 0 holds the font caption, so line i goes to row i + 1, the twelfth line to row 12.
  for (int i = 0; i < 12; ++i) {
    const QString n = QString::number(i + 1);
    HdMsg[i] = Edit("HdMsg" + n, nullptr, in, 32);
    font[i] = FontList(i == 0 ? QStringLiteral("ComboBoxhd1") : "ComboBoxHd" + n, in);
    cb_hd[i] = Check("cb_hd" + n, nullptr, btxt::kPrintLineHint, in);
    g->addWidget(new QLabel(n, in), i + 1, 0);
    g->addWidget(HdMsg[i], i + 1, 1);
    g->addWidget(font[i], i + 1, 2);
    g->addWidget(cb_hd[i], i + 1, 3);
  }
  g->setColumnStretch(1, 1);
  // Row 13 is empty and takes the spare height, which keeps the lines together at the top.
  g->setRowStretch(13, 1);
}

void HeaderWidget::Load() {
  for (int i = 0; i < 12; ++i) {
    const settings::HeaderLine& h = block_.rcpthead.line[i];
    HdMsg[i]->setText(FromCp(h.HdMsg));
    // Text that is no number gives index 0, the first font in the list.
    font[i]->setCurrentIndex(QString::fromStdString(h.HdIndFnt).toInt());
    cb_hd[i]->setChecked(blocks::On(h.HdPrntEnbl));
  }
}

void HeaderWidget::Store() {
  for (int i = 0; i < 12; ++i) {
    settings::HeaderLine& h = block_.rcpthead.line[i];
    h.HdMsg = ToCp(HdMsg[i]->text());
    h.HdIndFnt = std::to_string(font[i]->currentIndex());
    h.HdPrntEnbl = blocks::FlagOf(cb_hd[i]);
  }
}

}  // namespace k720::app
