#include "app/modal_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <deque>

#include "app/app_texts.h"
#include "app/qt_text.h"

namespace k720::app {

namespace {

// A question ends with "Ви впевнені?" once: the window adds it to every
// confirmation, and some questions (the goods deletes, emptying the table)
// carry it in their own text already.
QString OnceSure(QString text) {
  const QString sure = Q(txt::kSure);
  const QString tail = Q(txt::kBoxBreak) + sure;
  while (text.endsWith(tail) && text.chopped(tail.size()).endsWith(sure)) text.chop(tail.size());
  if (!text.endsWith(sure)) text += tail;
  return text;
}

bool g_scripted = false;
std::deque<bool> g_answers;
QList<ModalBox::Shown> g_shown;
std::function<void(const ModalBox::Shown&)> g_observer;
}  // namespace

bool ModalBox::Ask(QWidget* parent, int kind, const QString& caption, const QString& asked) {
  const QString text = kind == kConfirmation ? OnceSure(asked) : asked;
  if (g_scripted) {
    g_shown.append({kind, caption, text});
    if (g_observer) g_observer(g_shown.back());
    if (!g_answers.empty()) {
      bool a = g_answers.front();
      g_answers.pop_front();
      return a;
    }
    return kind != kConfirmation;
  }
  QMessageBox box(parent);
  switch (kind) {
    case kWarning:
      box.setIcon(QMessageBox::Warning);
      break;
    case kError:
      box.setIcon(QMessageBox::Critical);
      break;
    case kInformation:
      box.setIcon(QMessageBox::Information);
      break;
    case kConfirmation:
      box.setIcon(QMessageBox::Question);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  box.setWindowTitle(caption);
  QString shown = text;
  shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  box.setText(shown);
  QPushButton* yes = nullptr;
  if (kind == kConfirmation) {
    yes = box.addButton(Q(txt::kYes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(Q(txt::kNo), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
  } else {
    box.addButton(Q(txt::kOk), QMessageBox::AcceptRole);
  }
  // A box that comes up while the window waits for the register takes clicks:
  // the busy cursor does not cover it.
  const bool busy = QGuiApplication::overrideCursor() != nullptr;
  if (busy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (busy) QGuiApplication::restoreOverrideCursor();
  // Closing the box any other way than "Так" counts as no.
  return kind == kConfirmation ? box.clickedButton() == yes : true;
}

void ModalBox::setScripted(bool on) {
  g_scripted = on;
}
bool ModalBox::scripted() {
  return g_scripted;
}
void ModalBox::setNextAnswer(bool answer) {
  g_answers.push_back(answer);
}
const QList<ModalBox::Shown>& ModalBox::shown() {
  return g_shown;
}
void ModalBox::clearShown() {
  g_shown.clear();
}
void ModalBox::setOnAsk(std::function<void(const Shown&)> observer) {
  g_observer = std::move(observer);
}

}  // namespace k720::app
