#pragma once
// The status bar's busy indicator: while the window waits for the register
// it says what is being done beside a running bar. It shows only once the
// wait has lasted a moment, so quick exchanges do not make it flicker.
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace k720::app {

class BusyIndicator : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShowAfterMs = 200;

  explicit BusyIndicator(QWidget* parent = nullptr);

  // what: the operation, e.g. a command name or a page; may be empty.
  void Begin(const QString& what);
  void End();
  QString text() const;

 private:
  QLabel* label_;
  QProgressBar* bar_;
  QTimer* delay_;
};

}  // namespace k720::app
