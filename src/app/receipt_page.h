#pragma once
// The receipt page ("Параметри друку і чека"): header, closing messages, other
// properties and the comment, with the page's button bar.
#include <QWidget>
#include <functional>
#include <memory>

#include "link/interpreter.h"
#include "settings/receipt_sheet.h"

class QPushButton;

namespace k720 {

class BlockFrame;
class DiffMarks;
class BottomWidget;
class CommentWidget;
class HeaderWidget;
class OtherPropsWidget;

class ReceiptPage : public QWidget {
  Q_OBJECT

 public:
  using RunOnLink = std::function<int(const std::function<int()>&)>;

  explicit ReceiptPage(Interpreter& interp, RunOnLink run = {}, QWidget* parent = nullptr);
  ~ReceiptPage() override;

  ReceiptSheet& sheet() { return *sheet_; }

  int Get();
  int Send();
  void ToggleAll();
  // "Порівняти" and a loaded profile, as on the settings page.
  int Compare();
  void ProfileLoaded();
  DiffMarks* marks() const { return marks_; }
  void StoreAll();
  void LoadAll();

  HeaderWidget* prhead;
  BottomWidget* prbottom;
  OtherPropsWidget* rcptother;
  CommentWidget* comment;

  QWidget* pn_pgE;
  QPushButton* bt_getpgE;
  QPushButton* bt_sendpgE;
  QPushButton* bt_selpgE;
  QPushButton* bt_savepgE;
  QPushButton* bt_loadpgE;
  QPushButton* bt_cmpE;

 private:
  int RunPage(const std::function<int()>& op);
  BlockFrame* Frame(size_t block) const;

  Interpreter& interp_;
  RunOnLink run_;
  std::unique_ptr<ReceiptSheet> sheet_;
  DiffMarks* marks_ = nullptr;
  bool syncing_ = false;
};

}  // namespace k720
