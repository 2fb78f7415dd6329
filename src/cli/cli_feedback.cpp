/*
 * Writes log lines, messages and questions to stderr, converted from cp1251 to UTF-8. Every method
 * ends in Line, whose lock keeps the lines of several threads apart.
 */
#include "cli/cli_feedback.h"

#include <cstdio>

#include "base/cp1251.h"

namespace k720::cli {

void CliFeedback::Line(const std::string& cp1251) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string u = base::Cp1251ToUtf8(cp1251);
  std::fprintf(stderr, "%s\n", u.c_str());
  std::fflush(stderr);
}

void CliFeedback::msg_put(const std::string& line) {
  Line(line.empty() ? " " : line);
}

void CliFeedback::ShowerrWind(const std::string& text) {
  Line(text);
}

bool CliFeedback::DlgVM(int kind, const std::string& text) {
  // Anything but a confirmation counts as agreed; yes_ decides confirmations only.
  if (kind != kConfirmation) {
    Line(text);
    return true;
  }
  Line(text + (yes_ ? " -> yes" : " -> no (use --yes to agree)"));
  return yes_;
}

void CliFeedback::RequestDisconnect() {
  Line("port closed");
}

}  // namespace k720::cli
