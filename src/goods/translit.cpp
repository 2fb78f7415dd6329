/*
 * Replaces Cyrillic letters with Latin text, one code point at a time. Lower-case letters are
 * shifted to their capitals, looked up in the one table, and the result is lowered again.
 */
#include "goods/translit.h"

#include "goods/utf8_walk.h"

namespace k720::goods {
namespace {

// Upper-case letters U+0410..U+042F, in order.
constexpr const char* kBasic[32] = {"A", "B",  "V",  "G",  "D", "E", "Zh", "Z", "I",  "Y", "K",
                                    "L", "M",  "N",  "O",  "P", "R", "S",  "T", "U",  "F", "Kh",
                                    "Z", "Ch", "Sh", "Ch", "",  "Y", "",   "E", "Yu", "Ya"};

// Null means "not in the table, keep the character", while an empty string means "drop it", as for
// U+042A and U+042C.
const char* Upper(char32_t u) {
  if (u >= 0x0410 && u <= 0x042F) return kBasic[u - 0x0410];
  switch (u) {
    case 0x0401:
      return "Ye";  // Ё
    case 0x0404:
      return "Ye";  // Є
    case 0x0406:
      return "I";  // І
    case 0x0407:
      return "Yi";  // Ї
    default:
      return nullptr;
  }
}

}  // namespace

std::string Transliterate(std::string_view utf8) {
  std::string out;
  // Enough for the whole result: a table letter takes two bytes in UTF-8 and gives at most two
  // Latin ones.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    size_t start = i;
    char32_t u = NextCodePoint(utf8, i);
    const char* latin = nullptr;
    bool lower = false;
    if (u >= 0x0430 && u <= 0x044F) {
      latin = Upper(u - 0x20);
      lower = true;
    } else if (u == 0x0451 || u == 0x0454 || u == 0x0456 || u == 0x0457) {
      // These letters lie 0x50 above their capitals, not 0x20: U+0457 becomes U+0407, "Yi", and
      // comes out as "yi".
      latin = Upper(u - 0x50);
      lower = true;
    } else {
      latin = Upper(u);
    }
    if (!latin) {
      // The source bytes are copied, not the decoded value, so a stray byte passes through
      // unchanged.
      out.append(utf8.substr(start, i - start));
      continue;
    }
    for (const char* p = latin; *p; ++p) {
      char c = *p;
      if (lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace k720::goods
