#pragma once
// The window's controls as the read sequences see them (BlockView): edits,
// labels and check boxes found by their object names anywhere in the window,
// and the blocked-state display of the status block and page 0.
#include "settings/block_view.h"

class QWidget;

namespace k720::app {

class WindowControls : public settings::BlockView {
 public:
  explicit WindowControls(QWidget* root) : root_(root) {}

  void SetText(const std::string& control, const std::string& text) override;
  std::string Text(const std::string& control) const override;
  void SetChecked(const std::string& control, bool on) override;
  bool Checked(const std::string& control) const override;
  void ShowBlocked(const settings::BlockedDisplay& display) override;

 private:
  QWidget* root_;
};

}  // namespace k720::app
