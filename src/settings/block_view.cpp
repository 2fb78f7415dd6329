/*
 * Turns two status flags into the blocked-state display and logs a hint for each one set.
 */
#include "settings/block_view.h"

#include "base/ui_text.h"
#include "settings/ecr_texts.h"

namespace k720::settings {

void ShowBlockedState(BlockView& view, base::Feedback& feedback, const std::string& a,
                      const std::string& p, bool side_labels) {
  BlockedDisplay d;
  d.hours72 = a != "0";
  d.personalization = p != "0";
  d.side_labels = side_labels;
  // Called with both flags off too, which clears an earlier blocked state from the view.
  view.ShowBlocked(d);
  if (d.hours72) feedback.msg_put(base::UiTextCp(ecr_txt::k72HoursHint));
  if (d.personalization) feedback.msg_put(base::UiTextCp(ecr_txt::kPersonalizationHint));
}

}  // namespace k720::settings
