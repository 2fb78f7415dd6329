/*
 * Holds two password edits and copies their texts to and from the record, converted by FromCp and
 * ToCp.
 */
#include "app/blocks/passwords_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/blocks/block_texts.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"

namespace k720::app {

PasswordsWidget::PasswordsWidget(settings::PasswordsBlock& block, QWidget* parent)
    : BlockFrame("gre_pwd", "cb_pwd", "gr_pwd", Q(btxt::kPwd), parent), block_(block) {
  using namespace blocks;
  QWidget* in = inner();
  srvpwd = Edit("srvpwd", nullptr, in);
  admpwd = Edit("admpwd", nullptr, in);
  // Password echo changes only what is drawn; text() still returns the real characters, which
  // Store needs.
  for (QLineEdit* e : {srvpwd, admpwd}) e->setEchoMode(QLineEdit::Password);
  auto* g = new QGridLayout(in);
  g->addWidget(Label(btxt::kSeniorCashier, in), 0, 0);
  g->addWidget(srvpwd, 0, 1);
  g->addWidget(Label(btxt::kAdministrator, in), 1, 0);
  g->addWidget(admpwd, 1, 1);
}

void PasswordsWidget::Load() {
  srvpwd->setText(FromCp(block_.pwd.srvpwd));
  admpwd->setText(FromCp(block_.pwd.admpwd));
}

// Both fields are written even when empty, so an edit the user has emptied also empties the
// record's value.
void PasswordsWidget::Store() {
  block_.pwd.srvpwd = ToCp(srvpwd->text());
  block_.pwd.admpwd = ToCp(admpwd->text());
}

}  // namespace k720::app
