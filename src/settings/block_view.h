#pragma once
// The controls a read sequence fills, reached by their names (the edits and
// check boxes of the identification and status blocks). Texts are cp1251.
#include <string>

#include "base/feedback.h"

namespace k720::settings {

// What the blocked-state display shows.
struct BlockedDisplay {
  bool hours72 = false;          // lb_72hours, and L16 filled
  bool personalization = false;  // lb_personalization, and L17 filled
  bool side_labels = false;      // lb_L16 / lb_L17 say "Заблоковано" beside them
};

class BlockView {
 public:
  virtual ~BlockView() = default;
  virtual void SetText(const std::string& control, const std::string& text) = 0;
  virtual std::string Text(const std::string& control) const = 0;
  virtual void SetChecked(const std::string& control, bool on) = 0;
  virtual bool Checked(const std::string& control) const = 0;
  // Applies the blocked-state display; all off hides it (hideblckedinfo).
  virtual void ShowBlocked(const BlockedDisplay& display) = 0;
};

// The blocked state from the status reply's two flags A (72 hours) and P
// (personalization): shows what is set and logs the hint of each.
void ShowBlockedState(BlockView& view, base::Feedback& feedback, const std::string& a,
                      const std::string& p, bool side_labels);

}  // namespace k720::settings
