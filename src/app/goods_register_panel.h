#pragma once
// The goods page's register side: the page buttons "Отримати" and
// "Відправити", "Зміна кількості" and the quantity layout, the hidden
// bt_combPut, bt_combGet and bt_putqty, the side panel's three groups
// (deleting, preparing and sending files, the base parameters) and the
// transfer bar beside status panel 1 with its progress, "Скасувати" and
// "Продовжити". The logic is GoodsRegisterOps; this class asks the dialogs,
// hands the answers in and follows the workers on the window's thread.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "goods/goods_register_ops.h"
#include "goods/range_dialog_data.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace k720::app {

class CallQueue;

class BlockFrame;
class GoodsPage;
class GoodsTransferBar;
class ReportDialogs;

class GoodsRegisterPanel : public QObject {
  Q_OBJECT

 public:
  // Runs a function on the window's link thread (MainWindow::RunOnLink).
  using RunOnLink = std::function<int(const std::function<int()>&)>;

  GoodsRegisterPanel(GoodsPage* page, link::Interpreter& interp, RunOnLink run_on_link);
  ~GoodsRegisterPanel() override;

  // The dialogs to ask through (not owned); nullptr: the real ones.
  void setDialogs(ReportDialogs* dialogs) { dialogs_ = dialogs; }
  // The page buttons of the top bar (made by the window).
  void setPageButtons(QPushButton* get, QPushButton* send);
  // The transfer bar, for the window's status bar beside panel 1.
  QWidget* transferBar() const;
  goods::GoodsRegisterOps& ops() { return ops_; }

  // --- the operations, as their controls run them ---
  void PageGet();
  void PageSend();
  void CombPut();
  void CombGet();
  void MakeBinFile();
  void SendFile(goods::PreparedFileCaller caller);
  void ReadToFile();
  void ChangeQtyButton();
  void QtyLayout();
  void PutQty();
  void PreparePrice();
  void DeleteGoods();
  void GetBaseParams();
  void SetBaseParams();
  void CancelTransfer();
  void ContinueTransfer();

 signals:
  // A worker's transfer has ended and its results are applied.
  void transferEnded();

 private:
  void BuildSidePanel(QWidget* side);
  BlockFrame* BuildDeleteGroup(QWidget* parent);
  BlockFrame* BuildPrepareGroup(QWidget* parent);
  BlockFrame* BuildBaseGroup(QWidget* parent);
  void BuildTransferBar();
  void BuildMenus();
  ReportDialogs& dialogs();
  // Shows the range dialog for `data` (first, last, mode set); false unless confirmed.
  bool AskRange(goods::RangeDialogData& data);
  // The write-goods dialog; false unless confirmed.
  bool AskWrite(goods::WriteDialogData& dialog);
  void StartWrite(const goods::WriteDialogData& dialog);
  void HideGrid(bool hide);
  int VisibleColumns() const;
  // Runs fn on the window's thread once the worker hands over.
  void AfterWorker(std::function<void()> fn);
  void UploadEnded(const goods::GoodsRegisterOps::UploadResult& r);

  GoodsPage* page_;
  link::Interpreter& interp_;
  RunOnLink run_on_link_;
  CallQueue* after_worker_;  // a child: its calls go with this
  goods::GoodsRegisterOps ops_;
  ReportDialogs* dialogs_ = nullptr;
  std::unique_ptr<ReportDialogs> own_dialogs_;

  QPushButton* bt_combPut_ = nullptr;
  QPushButton* bt_combGet_ = nullptr;
  QPushButton* bt_putqty_ = nullptr;
  QPushButton* bt_chQty_ = nullptr;
  QMenu* mn_putQty_ = nullptr;
  QMenu* mn_putPrice_ = nullptr;
  QMenu* mn_goodsbinio_ = nullptr;

  QRadioButton* rb_delete_[5] = {};  // by code, barcode, range, all, none
  QSpinBox* spe_codeNum_ = nullptr;
  QLineEdit* barcodedlt_ = nullptr;
  QSpinBox* spe_coderange1_ = nullptr;
  QSpinBox* spe_coderange2_ = nullptr;
  QCheckBox* cb_dltshortans_ = nullptr;
  QLabel* lbl_numgds_ = nullptr;
  QLabel* lbl_maxnumgds_ = nullptr;
  QSpinBox* SpinEdit10_ = nullptr;
  QSpinBox* SpinEdit11_ = nullptr;
  QCheckBox* glbldsblrecnt1_ = nullptr;

  GoodsTransferBar* bar_ = nullptr;
};

}  // namespace k720::app
