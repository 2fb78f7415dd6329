#pragma once
// The bar that follows one GoodsRegisterOps' transfers on the window's thread:
// its progress (packets sent and the time left of an upload; bytes of a read),
// "Скасувати" (stops an upload after the packet in flight) and "Продовжити"
// (sends the rest of a cancelled or broken upload). The goods page and the
// reports page each have one; the object names tell them apart.
#include <QWidget>

#include "goods/goods_register_ops.h"

class QProgressBar;
class QPushButton;

namespace k720::app {

class GoodsTransferBar : public QWidget {
  Q_OBJECT

 public:
  struct Names {
    const char* bar;
    const char* progress;
    const char* cancel;
    const char* cont;
  };

  // Takes over ops' progress callback.
  GoodsTransferBar(goods::GoodsRegisterOps& ops, const Names& names, QWidget* parent = nullptr);

  QProgressBar* progress() const { return progress_; }
  bool running() const { return running_; }

  // What the owner's start of an upload or a read returned.
  void UploadStarted(goods::GoodsRegisterOps::Start s);
  void ReadStarted(goods::GoodsRegisterOps::Start s);
  // "Скасувати": the upload stops after the packet in flight.
  void Cancel();
  // The worker's end, applied on the window's thread.
  void Ended();
  // Buttons and visibility after the continuation state changed.
  void UpdateBar();

 signals:
  // "Продовжити": the owner continues with its own done callback.
  void continueRequested();

 private:
  void ShowProgress(const goods::TransferProgress& p);

  goods::GoodsRegisterOps& ops_;
  bool running_ = false;
  QProgressBar* progress_ = nullptr;
  QPushButton* bt_cancel_ = nullptr;
  QPushButton* bt_continue_ = nullptr;
};

}  // namespace k720::app
