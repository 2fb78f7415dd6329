#pragma once
// Every modal message box of the window goes through here, so that a test can
// answer them before they are asked and nothing ever waits for a hand.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace k720::app {

class ModalBox {
 public:
  enum Kind { kWarning = 0, kError = 1, kInformation = 2, kConfirmation = 3, kPlain = 4 };

  struct Shown {
    int kind;
    QString caption;
    QString text;  // as shown (line breaks LF CR); a question ends with "Ви впевнені?" once
  };

  // Shows a box; true for OK, or for "Так" in a confirmation. A kind outside
  // 0..3 shows no icon.
  static bool Ask(QWidget* parent, int kind, const QString& caption, const QString& text);

  // Tests: boxes are only recorded and answered from the queue; without a
  // queued answer OK boxes answer true and confirmations "Ні".
  static void setScripted(bool on);
  static bool scripted();
  static void setNextAnswer(bool answer);
  static const QList<Shown>& shown();
  static void clearShown();
  // Tests: called as each scripted box is asked, to see the window at that moment.
  static void setOnAsk(std::function<void(const Shown&)> observer);
};

}  // namespace k720::app
