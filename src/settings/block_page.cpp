/*
 * Keeps blocks as read and write callbacks and runs the selected ones in the order they were
 * added. Callbacks and selection flags sit in two vectors sharing one index, so Add has to grow
 * both. Get and Send go through the same loop, where a write also stops at its first failure.
 */
#include "settings/block_page.h"

#include "link/result_codes.h"

namespace k720::settings {

BlockPage::BlockPage(BlockIo& io, bool clear_last_error)
    : io_(io), clear_last_error_(clear_last_error) {}

size_t BlockPage::Add(Entry entry) {
  entries_.push_back(std::move(entry));
  selected_.push_back(false);
  return entries_.size() - 1;
}

bool BlockPage::IsSelected(size_t i) const {
  return i < selected_.size() && selected_[i];
}

void BlockPage::SetSelected(size_t i, bool on) {
  if (i >= selected_.size()) return;
  selected_[i] = on;
  // Fires on every call with a valid index, even when the state stays the same.
  if (on_selection) on_selection(i, on);
}

bool BlockPage::ToggleAll() {
  io_.feedback().ClrStsAll();
  flag_ = !flag_;
  for (size_t i = 0; i < entries_.size(); ++i) SetSelected(i, flag_);
  return flag_;
}

int BlockPage::Get() {
  return Run(false);
}

int BlockPage::Send() {
  return Run(true);
}

int BlockPage::Run(bool write) {
  base::Feedback& fb = io_.feedback();
  link::Link& link = io_.link();
  fb.ClrStsAll();
  if (write && clear_last_error_) link.LastError = link::kOk;
  if (!link.PortOpen) {
    fb.ShowerrWind(link::ErrorText(link::kPortNotOpen));
    return link::kPortNotOpen;
  }
  int first = link::kOk;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const std::function<int()>& op = write ? e.write : e.read;
    if (!selected_[i] || !op) continue;
    // A port failure has disconnected the window; the rest cannot be reached.
    if (!link.PortOpen) break;
    fb.putSts(1, SettingsString(e.status));
    int code = op();
    // Later failures do not replace the first. With the port open and blocks returning 0, 5 and 7,
    // a read runs all three and returns 5, while a write stops after the second.
    if (code != link::kOk && first == link::kOk) first = code;
    if (code != link::kOk && write) break;
  }
  // Every block applies the 301 rule itself, so the page does not disconnect again.
  if (first != link::kOk)
    fb.msg_put(link::ErrorText(first));
  else
    fb.NoError();
  return first;
}

}  // namespace k720::settings
