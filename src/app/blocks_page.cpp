/*
 * Ties a page of settings blocks to its frames and its button bar. Get and Send go through
 * RunPage, which copies controls to records, runs the operation through run_ and copies the
 * records back. Selection is mirrored both ways between frames and page, with syncing_ stopping
 * the echo. MakeButtonBar must run before LinkBlocks, which connects the buttons it creates.
 */
#include "app/blocks_page.h"

#include <QBoxLayout>
#include <QPushButton>

#include "app/app_texts.h"
#include "app/block_frame.h"
#include "app/diff_marks.h"
#include "app/qt_text.h"

namespace k720::app {

// Without a run function the operation is called directly, on the caller's thread.
BlocksPage::BlocksPage(const char* name, const char* letter, link::Interpreter& interp,
                       RunOnLink run, QWidget* parent)
    : QWidget(parent),
      interp_(interp),
      run_(run ? std::move(run) : RunOnLink([](const std::function<int()>& f) { return f(); })),
      letter_(letter) {
  setObjectName(name);
}

// The page's callback captures this object, so it has to be cleared before this object goes away
// if the page lives on. A second call does nothing.
void BlocksPage::UnlinkBlocks() {
  if (page_) page_->on_selection = nullptr;
  page_ = nullptr;
}

QWidget* BlocksPage::MakeButtonBar() {
  buttons_ = PageButtons::Make(letter_, this);
  compare_button_ = PageButtons::Button((std::string("bt_cmp") + letter_).c_str(),
                                        txt::kPageCompare, txt::kPageCompareHint, buttons_.bar);
  // Nothing to compare before a profile is loaded.
  compare_button_->setEnabled(false);
  // Beside the page buttons, before the bar's stretch.
  static_cast<QBoxLayout*>(buttons_.bar->layout())->insertWidget(5, compare_button_);
  return buttons_.bar;
}

void BlocksPage::LinkBlocks(settings::BlockPage& page, profiles::ProfilePage which) {
  page_ = &page;
  for (size_t i = 0; i < page.size(); ++i)
    connect(Frame(i), &BlockFrame::selectionChanged, this, [this, i](bool on) {
      // While the page itself is changing the frame, the signal is not sent back to it.
      if (!syncing_ && page_) page_->SetSelected(i, on);
    });
  page.on_selection = [this](size_t i, bool on) {
    syncing_ = true;
    Frame(i)->setSelected(on);
    syncing_ = false;
  };
  connect(buttons_.get, &QPushButton::clicked, this, [this] { Get(); });
  connect(buttons_.send, &QPushButton::clicked, this, [this] { Send(); });
  connect(buttons_.select, &QPushButton::clicked, this, &BlocksPage::ToggleAll);
  connect(compare_button_, &QPushButton::clicked, this, [this] { Compare(); });
  StoreAll();
  marks_ = new DiffMarks(this, which);
}

int BlocksPage::RunPage(const std::function<int()>& op) {
  marks_->Clear();
  StoreAll();
  int code = run_(op);
  // These steps run whatever the code is, so after a failure too the controls are reloaded.
  AfterRun();
  LoadAll();
  return code;
}

int BlocksPage::Get() {
  return RunPage([this] { return page_->Get(); });
}

int BlocksPage::Send() {
  return RunPage([this] { return page_->Send(); });
}

void BlocksPage::ToggleAll() {
  page_->ToggleAll();
}

int BlocksPage::Compare() {
  StoreAll();
  std::vector<profiles::LineDifference> diffs;
  const int code = ReadDifferences(diffs);
  // A failed read returns before Mark, so marks already shown stay and no count is reported.
  if (code != 0) return code;
  const int marked = marks_->Mark(diffs);
  interp_.feedback().msg_put(CpOf(txt::kCompareCount) + std::to_string(marked));
  return 0;
}

void BlocksPage::ProfileLoaded() {
  marks_->Clear();
  compare_button_->setEnabled(true);
}

}  // namespace k720::app
