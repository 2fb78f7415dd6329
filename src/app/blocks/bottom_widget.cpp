/*
 * Lets the user edit ten closing messages, each of two lines and a font, and choose the active
 * one. Load() copies the block's cp1251 strings into the controls and Store() writes them back;
 * typing alone doesn't change the block. The block is held by reference and must outlive the
 * widget.
 */
#include "app/blocks/bottom_widget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/blocks/block_texts.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"

namespace k720::app {

BottomWidget::BottomWidget(settings::BottomBlock& block, QWidget* parent)
    : BlockFrame("gre_prbottom", "cb_prbottom", "gr_prbottom", Q(btxt::kPrBottom), parent),
      block_(block) {
  using namespace blocks;
  QWidget* in = inner();
  auto* g = new QGridLayout(in);
  g->setVerticalSpacing(2);
  g->addWidget(Label(btxt::kFont, in), 0, 3);
  for (int i = 0; i < 10; ++i) {
    const QString n = QString::number(i + 1);
    // The first and the last row get one wording in their tooltips, the eight between them the
    // other.
    const QString kind = Q(i == 0 || i == 9 ? btxt::kClosingMessage : btxt::kFinalMessage);
    EndmsgA[i] = Edit("Endmsg" + n + "A", nullptr, in, 32);
    EndmsgB[i] = Edit("Endmsg" + n + "B", nullptr, in, 32);
    EndmsgA[i]->setToolTip(n + kind + "(1)");
    EndmsgB[i]->setToolTip(n + kind + "(2)");
    cb_fnt[i] = FontList("cb_fnt" + n, in);
    g->addWidget(new QLabel(n, in), i + 1, 0);
    g->addWidget(EndmsgA[i], i + 1, 1);
    g->addWidget(EndmsgB[i], i + 1, 2);
    g->addWidget(cb_fnt[i], i + 1, 3);
  }
  ComboBox4 = new QComboBox(in);
  ComboBox4->setObjectName("ComboBox4");
  for (int i = 1; i <= 10; ++i) ComboBox4->addItem(QString::number(i));
  ComboBox4->addItem(Q(btxt::kNoMessage));
  auto* active = new QHBoxLayout;
  active->addWidget(Label(btxt::kActiveMessage, in));
  active->addSpacing(12);
  active->addWidget(Label(btxt::kActiveN, in));
  active->addWidget(ComboBox4);
  active->addStretch(1);
  // Row 0 holds the font heading and rows 1 to 10 the messages, so 11 is the first free row.
  g->addLayout(active, 11, 0, 1, 4);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(2, 1);
}

void BottomWidget::Load() {
  for (int i = 0; i < 10; ++i) {
    const settings::BottomMessage& m = block_.rcptbottom.msg[i];
    EndmsgA[i]->setText(FromCp(m.EndmsgA));
    EndmsgB[i]->setText(FromCp(m.EndmsgB));
    // Text that isn't a number converts to 0 and selects the first font.
    cb_fnt[i]->setCurrentIndex(QString::fromStdString(m.Endmsgfnt).toInt());
  }
  bool ok = false;
  int row = QString::fromStdString(block_.rcptbottom.ActMsg).toInt(&ok);
  // ActMsg is a list index, not a message number: "0" selects message 1 and "10" the dash.
  // Anything else clears the choice.
  ComboBox4->setCurrentIndex(ok && row >= 0 && row < ComboBox4->count() ? row : -1);
}

void BottomWidget::Store() {
  for (int i = 0; i < 10; ++i) {
    settings::BottomMessage& m = block_.rcptbottom.msg[i];
    m.EndmsgA = ToCp(EndmsgA[i]->text());
    m.EndmsgB = ToCp(EndmsgB[i]->text());
    m.Endmsgfnt = std::to_string(cb_fnt[i]->currentIndex());
  }
  // With nothing chosen this writes "-1", which Load() turns back into an empty choice.
  block_.rcptbottom.ActMsg = std::to_string(ComboBox4->currentIndex());
}

}  // namespace k720::app
