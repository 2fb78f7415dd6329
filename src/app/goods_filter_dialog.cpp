/*
 * Builds a small form with a prompt above one edit line and lets the two buttons end it through
 * accept or reject. The text lives only in the edit line: text reads it from there and setText
 * writes it there, so it can be set before the dialog runs and read after it closes.
 */
#include "app/goods_filter_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/goods_page_texts.h"
#include "app/qt_text.h"

namespace k720::app {

GoodsFilterDialog::GoodsFilterDialog(const QString& caption, const QString& prompt,
                                     const QString& text, QWidget* parent)
    : QDialog(parent) {
  setObjectName("InputBox");
  setWindowTitle(caption);
  prompt_ = new QLabel(this);
  prompt_->setObjectName("lb_prompt");
  // Prompts break lines with LF CR; a label wants LF alone.
  QString shown = prompt;
  shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  prompt_->setText(shown.trimmed());
  edit_ = new QLineEdit(text, this);
  edit_->setObjectName("ed_input");
  edit_->setMinimumWidth(320);
  // The offered text starts out selected, so typing replaces it at once.
  edit_->selectAll();
  auto* buttons = new QDialogButtonBox(this);
  // As the default button it also answers Enter pressed in the edit line.
  buttons->addButton(Q(gtxt::kOk), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(Q(gtxt::kCancel), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(prompt_);
  lay->addWidget(edit_);
  lay->addWidget(buttons);
}

QString GoodsFilterDialog::text() const {
  return edit_->text();
}

void GoodsFilterDialog::setText(const QString& text) {
  edit_->setText(text);
}

}  // namespace k720::app
