#include "reports/report_texts.h"

#include "base/cp1251.h"

namespace k720::report_text {

std::string Cp(std::string_view utf8) {
  return Utf8ToCp1251(utf8);
}

}  // namespace k720::report_text
