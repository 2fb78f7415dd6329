#pragma once
// UTF-8 <-> UTF-16 for the file formats that keep UTF-16 text.
#include <string>
#include <string_view>

namespace k720::goods {

// A byte that starts no valid UTF-8 sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// UTF-16 little-endian bytes, without a byte-order mark.
std::string Utf16LeBytes(std::u16string_view utf16);

}  // namespace k720::goods
