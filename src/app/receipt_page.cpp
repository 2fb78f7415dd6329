/*
 * Lays out four editing blocks over the records of one ReceiptSheet and compares those records
 * with what the register holds. StoreAll() and LoadAll() pass the call on to the four widgets,
 * while ReadDifferences() reads the register through run_ and works on the records alone. The
 * sheet belongs to the page and the widgets refer to its records, so the links are made last in
 * the constructor and undone first in the destructor.
 */
#include "app/receipt_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/blocks/block_texts.h"
#include "app/blocks/bottom_widget.h"
#include "app/blocks/comment_widget.h"
#include "app/blocks/header_widget.h"
#include "app/blocks/other_props_widget.h"
#include "app/page_scroll_area.h"
#include "app/qt_text.h"
#include "profiles/register_pages.h"

namespace k720::app {

ReceiptPage::ReceiptPage(link::Interpreter& interp, RunOnLink run, QWidget* parent)
    : BlocksPage("ReceiptPage", "E", interp, std::move(run), parent),
      sheet_(std::make_unique<settings::ReceiptSheet>(interp)) {
  setToolTip(Q(btxt::kReceiptHint));
  settings::ReceiptSheet& s = *sheet_;
  prhead = new HeaderWidget(s.header, this);
  prbottom = new BottomWidget(s.bottom, this);
  rcptother = new OtherPropsWidget(s.rcptother, this);
  // Shares the record s.rcptother with the widget above, so a change to that record concerns both
  // blocks.
  comment = new CommentWidget(s.rcptother, this);
  QWidget* bar = MakeButtonBar();

  auto* right = new QVBoxLayout;
  right->addWidget(prbottom);
  right->addWidget(rcptother);
  right->addWidget(comment);
  right->addStretch(1);
  // The blocks keep their natural size and scroll below the button bar.
  auto* blocks = new QWidget;
  auto* columns = new QHBoxLayout(blocks);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addWidget(prhead, 1);
  columns->addLayout(right, 1);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(bar);
  lay->addWidget(new PageScrollArea(QStringLiteral("sb_receipt"), blocks, this), 1);

  LinkBlocks(s.page, profiles::ProfilePage::kE);
}

// Members such as sheet_ are destroyed before the QWidget base deletes the child widgets, so the
// links have to go while both sides still exist.
ReceiptPage::~ReceiptPage() {
  // The records outlive no widget that calls back into them.
  UnlinkBlocks();
}

BlockFrame* ReceiptPage::Frame(size_t block) const {
  switch (block) {
    case settings::ReceiptSheet::kPrHead:
      return prhead;
    case settings::ReceiptSheet::kPrBottom:
      return prbottom;
    case settings::ReceiptSheet::kRcptOther:
      return rcptother;
    default:
      return comment;
  }
}

void ReceiptPage::StoreAll() {
  prhead->Store();
  prbottom->Store();
  rcptother->Store();
  comment->Store();
}

void ReceiptPage::LoadAll() {
  prhead->Load();
  prbottom->Load();
  rcptother->Load();
  comment->Load();
}

int ReceiptPage::ReadDifferences(std::vector<profiles::LineDifference>& diffs) {
  const settings::ReceiptSheet& s = *sheet_;
  const profiles::ReceiptPageData shown{s.header.rcpthead, s.bottom.rcptbottom, s.rcptother};
  profiles::ReceiptPageData now;
  // The lambda fills the local variable by reference, so run_ has to finish the read before it
  // returns. On a non-zero code diffs stays untouched.
  const int code = run_([this, &now] { return profiles::RegisterPages(interp_).ReadE(now); });
  if (code != 0) return code;
  diffs = profiles::ChangedLines(shown, now);
  return 0;
}

}  // namespace k720::app
