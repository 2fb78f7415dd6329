/*
 * Carries trace lines from any thread to a text pane and keeps them for saving. Put() queues a
 * line under the mutex and posts one Drain(), which runs on the window's thread, moves the batch
 * into kept_ and appends it to the pane. The pane and the store have separate limits, so Save()
 * can write lines the pane no longer shows. What Drain() has moved belongs to the window's thread
 * and needs no lock.
 */
#include "app/trace_view.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/qt_text.h"
#include "base/feedback.h"
#include "base/file_util.h"

namespace k720::app {

namespace {
QPushButton* Button(const char* name, const char* caption, const char* hint, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  b->setToolTip(Q(hint));
  return b;
}
}  // namespace

TraceView::TraceView(QWidget* parent) : QGroupBox(Q(txt::kTraceGroup), parent) {
  setObjectName("gr_trace");
  setToolTip(Q(txt::kTraceGroupHint));
  TraceMemo = new QPlainTextEdit(this);
  TraceMemo->setObjectName("TraceMemo");
  TraceMemo->setReadOnly(true);
  TraceMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Qt drops the oldest lines from the pane beyond this count; kept_ is not affected.
  TraceMemo->setMaximumBlockCount(kShownLines);
  TraceMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette pal = TraceMemo->palette();
  pal.setColor(QPalette::Base, Qt::black);
  pal.setColor(QPalette::Text, QColor(255, 200, 0));
  TraceMemo->setPalette(pal);
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(13);
  TraceMemo->setFont(mono);
  bt_tracesave = Button("bt_tracesave", txt::kTraceSave, txt::kTraceSaveHint, this);
  bt_traceclear = Button("bt_traceclear", txt::kTraceClear, txt::kTraceClearHint, this);
  connect(bt_tracesave, &QPushButton::clicked, this, &TraceView::SaveClicked);
  connect(bt_traceclear, &QPushButton::clicked, this, &TraceView::Clear);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bt_tracesave);
  buttons->addWidget(bt_traceclear);
  buttons->addStretch(1);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(TraceMemo, 1);
  lay->addLayout(buttons);
}

void TraceView::Put(std::string line) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(line));
  if (posted_) return;
  posted_ = true;
  // One queued call takes every line put until it runs; a line put after it posts the next.
  QMetaObject::invokeMethod(this, "Drain", Qt::QueuedConnection);
}

void TraceView::Drain() {
  std::deque<std::string> lines;
  {
    // The lock covers just the swap and the flag, so threads calling Put() do not wait for the
    // drawing. Both change together: a line is either in this batch or posts a new call.
    std::lock_guard<std::mutex> lock(mutex_);
    lines.swap(pending_);
    posted_ = false;
  }
  if (lines.empty()) return;
  QString shown;
  for (std::string& l : lines) {
    if (!shown.isEmpty()) shown += '\n';
    shown += QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size()));
    // The extra byte is the newline Save() adds, so kept_bytes_ equals the size of the saved file.
    kept_bytes_ += l.size() + 1;
    kept_.push_back(std::move(l));
  }
  if (kept_bytes_ > kKeptBytes) {
    // Trimming goes down to half the limit, so it does not recur with each new line: above
    // 67108864 bytes, the oldest lines go until at most 33554432 remain.
    while (kept_bytes_ > kKeptBytes / 2 && !kept_.empty()) {
      kept_bytes_ -= kept_.front().size() + 1;
      kept_.pop_front();
    }
    if (!dropped_said_ && feedback_) feedback_->msg_put(CpOf(txt::kTraceDropped));
    dropped_said_ = true;
  }
  TraceMemo->appendPlainText(shown);
  QScrollBar* bar = TraceMemo->verticalScrollBar();
  bar->setValue(bar->maximum());
}

QStringList TraceView::Lines() const {
  QStringList out;
  for (const std::string& l : kept_)
    out << QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size()));
  return out;
}

// Lines still in pending_ are not included. On failure error gets the path and the reason, unless
// it is null.
bool TraceView::Save(QString* error) {
  std::string text;
  text.reserve(kept_bytes_);
  for (const std::string& l : kept_) {
    text += l;
    text += '\n';
  }
  const std::string path = base::JoinPath(base::CurrentDir(), txt::kTraceFile);
  std::string why;
  if (base::WriteFileAtomic(path, text, &why)) return true;
  if (error) *error = QString::fromStdString(path + ": " + why);
  return false;
}

void TraceView::SaveClicked() {
  QString error;
  if (!Save(&error)) {
    if (feedback_) feedback_->DlgVM(base::Feedback::kError, ToCp(error));
    return;
  }
  if (feedback_)
    feedback_->msg_put(CpOf(txt::kFileSaved) + ": " +
                       base::Utf8ToCp1251(base::JoinPath(base::CurrentDir(), txt::kTraceFile)));
}

void TraceView::Clear() {
  // Lines still on their way belong to the trace after the clearing.
  kept_.clear();
  kept_bytes_ = 0;
  // A cleared trace starts afresh, so a later overflow is reported again.
  dropped_said_ = false;
  TraceMemo->clear();
}

}  // namespace k720::app
