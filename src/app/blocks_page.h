#pragma once
// What the settings page and the receipt page share: a page of selectable
// blocks (settings/block_page.h) with its button bar, the two-way link between
// the blocks' check boxes and the page's selection, the page operations run on
// the link (controls -> records, run, records -> controls) and the marks of
// "Порівняти" after a loaded profile.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/page_buttons.h"
#include "link/interpreter.h"
#include "profiles/page_diff.h"
#include "profiles/page_fields.h"
#include "settings/block_page.h"

class QPushButton;

namespace k720::app {

class BlockFrame;
class DiffMarks;

class BlocksPage : public QWidget {
  Q_OBJECT

 public:
  // Runs a page operation where the link may be used (the window: on its link
  // thread, waiting without user input) and returns its result.
  using RunOnLink = std::function<int(const std::function<int()>&)>;

  // "Отримати", "Відправити", "Вибрати/Скасувати".
  int Get();
  int Send();
  void ToggleAll();
  // "Порівняти": reads the register and marks every control a send would
  // change; logs how many. 0, or the read's failure (nothing marked then).
  int Compare();
  // A profile was loaded into the controls: the old marks go, "Порівняти" may run.
  void ProfileLoaded();
  DiffMarks* marks() const { return marks_; }
  // Controls -> records, records -> controls (profiles use them too).
  virtual void StoreAll() = 0;
  virtual void LoadAll() = 0;

  // The bar pn_pg<letter>; "Зберегти" and "Завантажити" are the profiles'.
  const PageButtons& buttons() const { return buttons_; }
  QPushButton* compareButton() const { return compare_button_; }

 protected:
  // interp: the window's interpreter (its Feedback reports); run: empty runs the
  // operations at once on this thread. letter: "D", "E".
  BlocksPage(const char* name, const char* letter, link::Interpreter& interp, RunOnLink run,
             QWidget* parent);

  // The button bar, "Порівняти" disabled until a profile is loaded.
  QWidget* MakeButtonBar();
  // Once the blocks and the bar are built: the boxes follow `page` and it
  // follows them, the buttons run the page, and the marks cover `which`.
  void LinkBlocks(settings::BlockPage& page, profiles::ProfilePage which);
  // Before the records go (the subclass's destructor): nothing calls into them.
  void UnlinkBlocks();
  // The frame of the page's block i.
  virtual BlockFrame* Frame(size_t block) const = 0;
  // Compare's own part: reads the register's page and lists what differs from
  // the records; returns the read's result.
  virtual int ReadDifferences(std::vector<profiles::LineDifference>& diffs) = 0;
  // After a page operation, before the records go back to the controls.
  virtual void AfterRun() {}

  link::Interpreter& interp_;
  RunOnLink run_;

 private:
  int RunPage(const std::function<int()>& op);

  const char* letter_;
  settings::BlockPage* page_ = nullptr;
  PageButtons buttons_;
  QPushButton* compare_button_ = nullptr;
  DiffMarks* marks_ = nullptr;
  bool syncing_ = false;
};

}  // namespace k720::app
