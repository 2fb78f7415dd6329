/*
 * Creates named push buttons and lines up five of them in a page's bar. The names are part of the
 * contract: ProfileButtons finds the save and load buttons by them, so changing a prefix here
 * would leave those buttons unconnected.
 */
#include "app/page_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <string>

#include "app/app_texts.h"
#include "app/qt_text.h"

namespace k720::app {

QPushButton* PageButtons::Button(const char* name, const char* caption, const char* hint,
                                 QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  b->setToolTip(Q(hint));
  return b;
}

// The returned struct holds plain pointers and owns nothing; the widgets belong to their Qt
// parents and live as long as the bar does.
PageButtons PageButtons::Make(const char* page, QWidget* parent) {
  PageButtons p;
  p.bar = new QWidget(parent);
  p.bar->setObjectName(QStringLiteral("pn_pg") + page);
  auto* lay = new QHBoxLayout(p.bar);
  lay->setContentsMargins(0, 0, 0, 0);
  const std::string letter = page;
  p.get = Button(("bt_getpg" + letter).c_str(), txt::kPageGet, txt::kPageGetHint, p.bar);
  p.send = Button(("bt_sendpg" + letter).c_str(), txt::kPageSend, txt::kPageSendHint, p.bar);
  p.select = Button(("bt_selpg" + letter).c_str(), txt::kPageSelect, txt::kPageSelectHint, p.bar);
  p.save = Button(("bt_savepg" + letter).c_str(), txt::kPageSave, txt::kPageSaveHint, p.bar);
  p.load = Button(("bt_loadpg" + letter).c_str(), txt::kPageLoad, txt::kPageLoadHint, p.bar);
  for (QPushButton* b : {p.get, p.send, p.select, p.save, p.load}) lay->addWidget(b);
  // Takes up the spare width, so the buttons stay together at the left.
  lay->addStretch(1);
  return p;
}

}  // namespace k720::app
