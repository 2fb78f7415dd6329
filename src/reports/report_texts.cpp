#include "reports/report_texts.h"

#include "base/ui_text.h"

namespace k720::report_text {

std::string Cp(std::string_view utf8) {
  return UiTextCp(utf8);
}

}  // namespace k720::report_text
