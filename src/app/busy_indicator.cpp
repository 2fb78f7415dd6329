/*
 * Shows what the window is waiting for, but only when the wait outlasts a short delay. Begin()
 * sets the text and starts a single-shot timer whose time-out makes the widget visible; End()
 * stops the timer and hides the widget, so an exchange that ends sooner is never seen.
 */
#include "app/busy_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "app/app_texts.h"
#include "app/qt_text.h"

namespace k720::app {

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName("pn_busy");
  label_ = new QLabel(this);
  label_->setObjectName("lb_busy");
  bar_ = new QProgressBar(this);
  bar_->setObjectName("pb_busy");
  bar_->setRange(0, 0);  // runs without a known end
  bar_->setTextVisible(false);
  bar_->setFixedSize(60, 12);
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(4, 0, 4, 0);
  lay->addWidget(bar_);
  lay->addWidget(label_);
  delay_ = new QTimer(this);
  delay_->setSingleShot(true);
  delay_->setInterval(kShowAfterMs);
  connect(delay_, &QTimer::timeout, this, [this] {
    show();
    // Paints at once instead of waiting for the event loop to deliver a paint event.
    repaint();
  });
  hide();
}

void BusyIndicator::Begin(const QString& what) {
  QString text = Q(txt::kBusyExchange);
  if (!what.isEmpty()) text += QStringLiteral(": ") + what;
  label_->setText(text);
  setToolTip(text);
  delay_->start();
}

void BusyIndicator::End() {
  delay_->stop();
  hide();
  label_->clear();
}

QString BusyIndicator::text() const {
  return label_->text();
}

}  // namespace k720::app
