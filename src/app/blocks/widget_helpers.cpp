/*
 * Creates the blocks' controls and translates record flags to check boxes and back. Edits, boxes,
 * buttons and font lists get an object name; labels get only their text. Each control belongs to
 * the parent passed in, which deletes it, so callers can keep plain pointers.
 */
#include "app/blocks/widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/blocks/block_texts.h"
#include "app/qt_text.h"

namespace k720::app::blocks {

QLineEdit* Edit(const QString& name, const char* hint, QWidget* parent, int max_length) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  if (hint) e->setToolTip(Q(hint));
  // A length of 0, the default, keeps QLineEdit's own limit.
  if (max_length > 0) e->setMaxLength(max_length);
  return e;
}

QCheckBox* Check(const QString& name, const char* caption, const char* hint, QWidget* parent) {
  // A null caption gives a bare box and is not passed to Q.
  auto* c = new QCheckBox(caption ? Q(caption) : QString(), parent);
  c->setObjectName(name);
  if (hint) c->setToolTip(Q(hint));
  return c;
}

QLabel* Label(const char* text, QWidget* parent) {
  return new QLabel(Q(text), parent);
}

QPushButton* Button(const QString& name, const char* caption, const char* hint, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  if (hint) b->setToolTip(Q(hint));
  return b;
}

QComboBox* FontList(const QString& name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  for (const char* f : btxt::kFonts) c->addItem(Q(f));
  return c;
}

// Only "1" counts as set; empty text, "0" and "01" all read as off. What FlagOf writes reads back
// as the same state.
bool On(const std::string& flag) {
  return flag == "1";
}

std::string FlagOf(const QCheckBox* box) {
  return box->isChecked() ? "1" : "0";
}

}  // namespace k720::app::blocks
