#pragma once
// Latin transliteration of goods names for the register file.
#include <string>
#include <string_view>

namespace k720::goods {

// UTF-8 in, UTF-8 out. Letters of the table become their Latin text (lower
// case for lower-case letters); every other character stays.
std::string Transliterate(std::string_view utf8);

}  // namespace k720::goods
