/*
 * Turns a UTF-8 text into cp1251 by handing it to UiTextCp.
 */
#include "reports/report_texts.h"

#include "base/ui_text.h"

namespace k720::reports::report_text {

std::string Cp(std::string_view utf8) {
  return base::UiTextCp(utf8);
}

}  // namespace k720::reports::report_text
