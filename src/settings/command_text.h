#pragma once
// User text inside command lines. The interpreter reads "\;" and "##" as a literal
// ";" and cuts lines at CR and LF, so some texts cannot travel at all.
#include <string>
#include <string_view>

namespace k720::settings {

// True when the text survives the trip as an argument: no "##", no CR or LF, no
// "#" right before a ";" (its escape would read back as ";#") and no "\" at the
// end (it would escape the separator that follows).
bool CanCarry(std::string_view text);
// The text as an argument: every ";" written "\;". Check CanCarry first.
std::string EscapeArg(std::string_view text);
// A text field of a reply: the "##" the link writes for a ";" back as ";".
std::string FromReply(std::string_view field);

}  // namespace k720::settings
