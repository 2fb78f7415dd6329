/*
 * Carries transfer progress from a worker thread to the widgets and keeps the two buttons in step
 * with the state of the operations object. A report goes into a mailbox shared under a mutex, and
 * one queued call then shows the newest value. The owner reports each start and end, which sets
 * running_; progress that arrives outside that span is ignored. UpdateBar derives buttons and
 * visibility from running_ and the operations object, so it has to run after either changes.
 */
#include "app/goods_transfer_bar.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <memory>
#include <mutex>

#include "app/call_queue.h"
#include "app/goods_register_texts.h"
#include "app/qt_text.h"

namespace k720::app {
namespace {

// The progress a worker reports, kept until the window's thread shows it: a
// worker may report far faster than a window paints.
struct ProgressMail {
  std::mutex m;
  goods::TransferProgress latest;
  // True while a queued call has yet to read latest. With 500 reports before the window gets to
  // it, one call is queued and shows the 500th.
  bool posted = false;
};

QPushButton* Button(const char* name, const char* caption, const char* hint, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  b->setToolTip(Q(hint));
  return b;
}

}  // namespace

GoodsTransferBar::GoodsTransferBar(goods::GoodsRegisterOps& ops, const Names& names,
                                   QWidget* parent)
    : QWidget(parent), ops_(ops) {
  setObjectName(names.bar);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(names.progress);
  progress_->setMinimumWidth(260);
  progress_->setTextVisible(true);
  bt_cancel_ = Button(names.cancel, grtxt::kCancel, grtxt::kCancelHint, this);
  bt_continue_ = Button(names.cont, grtxt::kContinue, grtxt::kContinueHint, this);
  connect(bt_cancel_, &QPushButton::clicked, this, &GoodsTransferBar::Cancel);
  connect(bt_continue_, &QPushButton::clicked, this, &GoodsTransferBar::continueRequested);
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(progress_);
  lay->addWidget(bt_cancel_);
  lay->addWidget(bt_continue_);

  auto mail = std::make_shared<ProgressMail>();
  // As a child of the bar, the queue is destroyed with it, so the raw this in its calls does not
  // outlive the widget.
  auto* queue = new CallQueue(this);
  // The owner waits for its workers before this bar goes.
  ops_.set_progress([this, mail, queue](const goods::TransferProgress& p) {
    std::lock_guard<std::mutex> lock(mail->m);
    mail->latest = p;
    if (mail->posted) return;
    mail->posted = true;
    // Posted with the mutex held, so Post must not run the call at once: it locks the same
    // non-recursive mutex.
    queue->Post([this, mail] {
      goods::TransferProgress shown;
      {
        std::lock_guard<std::mutex> l(mail->m);
        shown = mail->latest;
        // Cleared under the same lock as the copy, so a report that comes later posts a new call
        // and is not lost.
        mail->posted = false;
      }
      ShowProgress(shown);
    });
  });
  UpdateBar();
}

void GoodsTransferBar::Cancel() {
  ops_.Cancel();
  // The upload runs on until the packet in flight is answered.
  bt_cancel_->setEnabled(false);
}

void GoodsTransferBar::UploadStarted(goods::GoodsRegisterOps::Start s) {
  // A refused start leaves running_ alone but may have changed what can be continued, so the
  // buttons are refreshed.
  if (s != goods::GoodsRegisterOps::Start::kStarted) {
    UpdateBar();
    return;
  }
  running_ = true;
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setFormat(QString());
  UpdateBar();
}

void GoodsTransferBar::ReadStarted(goods::GoodsRegisterOps::Start s) {
  if (s != goods::GoodsRegisterOps::Start::kStarted) return;
  running_ = true;
  // The length of a read is known only at its end.
  progress_->setRange(0, 0);
  progress_->setFormat(QString());
  UpdateBar();
}

void GoodsTransferBar::Ended() {
  running_ = false;
  UpdateBar();
}

void GoodsTransferBar::ShowProgress(const goods::TransferProgress& p) {
  // A call queued before Ended() may run after it; without this check show() would bring a hidden
  // bar back.
  if (!running_) return;
  if (p.kind == goods::TransferProgress::Kind::kUpload) {
    // A total of 0 would give the range 0 to 0, Qt's busy indicator, hence at least 1. With total
    // 40 and sent 10 the bar stands at a quarter.
    progress_->setRange(0, static_cast<int>(std::max<int64_t>(p.total, 1)));
    progress_->setValue(static_cast<int>(p.sent));
  }
  progress_->setFormat(QString::fromStdString(goods::ProgressText(p)));
  // An indeterminate bar shows no text by itself.
  progress_->setToolTip(progress_->format());
  show();
}

void GoodsTransferBar::UpdateBar() {
  const bool pending = ops_.CanContinue();
  bt_cancel_->setEnabled(running_ && ops_.UploadRunning());
  bt_continue_->setEnabled(!running_ && pending);
  // Stays visible after a broken upload so that the continue button can be reached.
  setVisible(running_ || pending);
  // A maximum of 0 is left over from a read and would keep the busy animation going.
  if (!running_ && progress_->maximum() == 0) progress_->setRange(0, 1);
}

}  // namespace k720::app
