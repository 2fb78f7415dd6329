/*
 * Answers the tooltip wake-up query with a fixed delay and leaves each other hint to the proxied
 * style.
 */
#include "app/hint_style.h"

namespace k720::app {

int HintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  if (hint == QStyle::SH_ToolTip_WakeUpDelay) return 700;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace k720::app
