#pragma once
// The frame of a page of blocks: which blocks are selected, and the page buttons
// "Отримати" and "Відправити" that read or write the selected ones in the page's
// order. No widgets: the window shows what this holds.
#include <functional>
#include <vector>

#include "settings/block_io.h"
#include "settings/settings_texts.h"

namespace k720::settings {

class BlockPage {
 public:
  struct Entry {
    SettingsText status;  // shown in status panel 1 while the block runs
    std::function<int()> read;
    std::function<int()> write;  // empty: the page does not write this block
  };

  // clear_last_error: "Відправити" starts with LastError 0 (the receipt page).
  BlockPage(BlockIo& io, bool clear_last_error);

  size_t Add(Entry entry);
  size_t size() const { return entries_.size(); }

  bool IsSelected(size_t i) const;
  void SetSelected(size_t i, bool on);
  // Called for every change of a block's selection, so the window can follow.
  std::function<void(size_t, bool)> on_selection;

  // "Вибрати/Скасувати": flips the page's flag (it starts deselected) and gives
  // every block the new state.
  bool ToggleAll();
  bool page_flag() const { return flag_; }

  // "Отримати": every selected block in order while the port stays open. A block
  // that fails has reported itself; the page logs the first failure at the end, or
  // shows the success text. Returns that first failure or 0.
  int Get();
  // "Відправити": as Get, with the writes, but the first failing block ends it:
  // nothing after it is sent.
  int Send();

 private:
  int Run(bool write);

  BlockIo& io_;
  bool clear_last_error_;
  bool flag_ = false;
  std::vector<Entry> entries_;
  std::vector<bool> selected_;
};

}  // namespace k720::settings
