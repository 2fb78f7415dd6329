#include "app/receipt_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/blocks/block_texts.h"
#include "app/blocks/bottom_widget.h"
#include "app/blocks/comment_widget.h"
#include "app/blocks/header_widget.h"
#include "app/blocks/other_props_widget.h"
#include "app/blocks/widget_helpers.h"
#include "app/diff_marks.h"
#include "app/page_scroll_area.h"
#include "app/qt_text.h"
#include "profiles/page_diff.h"
#include "profiles/register_pages.h"

namespace k720 {

ReceiptPage::ReceiptPage(Interpreter& interp, RunOnLink run, QWidget* parent)
    : QWidget(parent),
      interp_(interp),
      run_(run ? std::move(run) : RunOnLink([](const std::function<int()>& f) { return f(); })),
      sheet_(std::make_unique<ReceiptSheet>(interp)) {
  setObjectName("ReceiptPage");
  setToolTip(Q(btxt::kReceiptHint));
  ReceiptSheet& s = *sheet_;
  prhead = new HeaderWidget(s.header, this);
  prbottom = new BottomWidget(s.bottom, this);
  rcptother = new OtherPropsWidget(s.rcptother, this);
  comment = new CommentWidget(s.rcptother, this);

  pn_pgE = new QWidget(this);
  pn_pgE->setObjectName("pn_pgE");
  auto* bar = new QHBoxLayout(pn_pgE);
  bar->setContentsMargins(0, 0, 0, 0);
  bt_getpgE = blocks::Button("bt_getpgE", txt::kPageGet, txt::kPageGetHint, pn_pgE);
  bt_sendpgE = blocks::Button("bt_sendpgE", txt::kPageSend, txt::kPageSendHint, pn_pgE);
  bt_selpgE = blocks::Button("bt_selpgE", txt::kPageSelect, txt::kPageSelectHint, pn_pgE);
  bt_savepgE = blocks::Button("bt_savepgE", txt::kPageSave, txt::kPageSaveHint, pn_pgE);
  bt_loadpgE = blocks::Button("bt_loadpgE", txt::kPageLoad, txt::kPageLoadHint, pn_pgE);
  bt_cmpE = blocks::Button("bt_cmpE", txt::kPageCompare, txt::kPageCompareHint, pn_pgE);
  bt_cmpE->setEnabled(false);
  for (QPushButton* b : {bt_getpgE, bt_sendpgE, bt_selpgE, bt_savepgE, bt_loadpgE, bt_cmpE})
    bar->addWidget(b);
  bar->addStretch(1);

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
  lay->addWidget(pn_pgE);
  lay->addWidget(new PageScrollArea(QStringLiteral("sb_receipt"), blocks, this), 1);

  for (size_t i = 0; i < s.page.size(); ++i)
    connect(Frame(i), &BlockFrame::selectionChanged, this, [this, i](bool on) {
      if (!syncing_) sheet_->page.SetSelected(i, on);
    });
  s.page.on_selection = [this](size_t i, bool on) {
    syncing_ = true;
    Frame(i)->setSelected(on);
    syncing_ = false;
  };
  connect(bt_getpgE, &QPushButton::clicked, this, [this] { Get(); });
  connect(bt_sendpgE, &QPushButton::clicked, this, [this] { Send(); });
  connect(bt_selpgE, &QPushButton::clicked, this, &ReceiptPage::ToggleAll);
  connect(bt_cmpE, &QPushButton::clicked, this, [this] { Compare(); });

  StoreAll();
  marks_ = new DiffMarks(this, ProfilePage::kE);
}

ReceiptPage::~ReceiptPage() {
  sheet_->page.on_selection = nullptr;
}

BlockFrame* ReceiptPage::Frame(size_t block) const {
  switch (block) {
    case ReceiptSheet::kPrHead:
      return prhead;
    case ReceiptSheet::kPrBottom:
      return prbottom;
    case ReceiptSheet::kRcptOther:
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

int ReceiptPage::RunPage(const std::function<int()>& op) {
  marks_->Clear();
  StoreAll();
  int code = run_(op);
  LoadAll();
  return code;
}

int ReceiptPage::Get() {
  return RunPage([this] { return sheet_->page.Get(); });
}

int ReceiptPage::Send() {
  return RunPage([this] { return sheet_->page.Send(); });
}

void ReceiptPage::ToggleAll() {
  sheet_->page.ToggleAll();
}

int ReceiptPage::Compare() {
  StoreAll();
  const ReceiptSheet& s = *sheet_;
  const ReceiptPageData shown{s.header.rcpthead, s.bottom.rcptbottom, s.rcptother};
  ReceiptPageData now;
  const int code = run_([this, &now] { return RegisterPages(interp_).ReadE(now); });
  if (code != 0) return code;
  const int marked = marks_->Mark(ChangedLines(shown, now));
  interp_.feedback().msg_put(CpOf(txt::kCompareCount) + std::to_string(marked));
  return 0;
}

void ReceiptPage::ProfileLoaded() {
  marks_->Clear();
  bt_cmpE->setEnabled(true);
}

}  // namespace k720
