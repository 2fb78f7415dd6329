/*
 * Checks, escapes and restores user text for the interpreter's command lines and replies.
 */
#include "settings/command_text.h"

#include "base/text.h"

namespace k720::settings {

bool CanCarry(std::string_view text) {
  if (text.find("##") != std::string_view::npos) return false;
  if (text.find('\r') != std::string_view::npos || text.find('\n') != std::string_view::npos)
    return false;
  // A reply would carry "N#;1" as "N###1", and replacing from the left gives "N;#1".
  if (text.find("#;") != std::string_view::npos) return false;
  return text.empty() || text.back() != '\\';
}

std::string EscapeArg(std::string_view text) {
  return base::ReplaceAll(text, ";", "\\;");
}

std::string FromReply(std::string_view field) {
  return base::ReplaceAll(field, "##", ";");
}

}  // namespace k720::settings
