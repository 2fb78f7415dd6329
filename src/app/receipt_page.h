#pragma once
// The receipt page ("Параметри друку і чека"): header, closing messages, other
// properties and the comment, with the page's button bar.
#include <memory>

#include "app/blocks_page.h"
#include "settings/receipt_sheet.h"

namespace k720::app {

class BottomWidget;
class CommentWidget;
class HeaderWidget;
class OtherPropsWidget;

class ReceiptPage : public BlocksPage {
  Q_OBJECT

 public:
  explicit ReceiptPage(link::Interpreter& interp, RunOnLink run = {}, QWidget* parent = nullptr);
  ~ReceiptPage() override;

  settings::ReceiptSheet& sheet() { return *sheet_; }
  void StoreAll() override;
  void LoadAll() override;

  HeaderWidget* prhead;
  BottomWidget* prbottom;
  OtherPropsWidget* rcptother;
  CommentWidget* comment;

 protected:
  BlockFrame* Frame(size_t block) const override;
  int ReadDifferences(std::vector<profiles::LineDifference>& diffs) override;

 private:
  std::unique_ptr<settings::ReceiptSheet> sheet_;
};

}  // namespace k720::app
