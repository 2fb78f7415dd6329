#pragma once
// The order of "ascending without regard to case" for goods texts: letters
// fold to upper case (Latin, Latin-1 and Cyrillic), Cyrillic letters follow
// the Ukrainian alphabet (Ґ after Г, Є after Е, І and Ї after И).
#include <string>
#include <string_view>

namespace k720::goods {

// <0, 0, >0 as a sorts before, with, or after b (UTF-8 texts).
int GoodsCollate(std::string_view a, std::string_view b);

// Bytes whose plain (memcmp) order is the collation's order: a character's
// weight in two bytes, or 0xFFFF and three bytes for the few weights above
// 0xFFFE. Sorting by key is much cheaper than comparing texts.
std::string GoodsCollationKey(std::string_view utf8);
void AppendGoodsCollationKey(std::string& out, std::string_view utf8);

// The collation's name in SQL.
inline constexpr const char* kGoodsCollationName = "K720_NOCASE";

}  // namespace k720::goods
