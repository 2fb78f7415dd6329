/*
 * Orders UTF-8 texts by giving each code point a weight after case folding. GoodsCollate compares
 * weights one by one, and the key functions write the same weights high byte first, so both give
 * the same order. Any change to Weight alters existing keys, which must then be rebuilt.
 */
#include "goods/goods_collation.h"

#include <cstdint>

#include "goods/utf8_walk.h"

namespace k720::goods {
namespace {

// Upper-case Cyrillic letters in alphabetical order.
constexpr char32_t kCyrillicOrder[] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0490, 0x0414, 0x0415, 0x0401, 0x0404, 0x0416,
    0x0417, 0x0418, 0x0406, 0x0407, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,
    0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x040E, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F};

char32_t Fold(char32_t u) {
  if (u >= 'a' && u <= 'z') return u - 0x20;
  // 0xF7 is the division sign, not a letter, and has no upper-case partner.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return u - 0x20;
  if (u >= 0x0430 && u <= 0x044F) return u - 0x20;
  if (u >= 0x0450 && u <= 0x045F) return u - 0x50;
  if (u == 0x0491) return 0x0490;
  return u;
}

struct CyrillicWeights {
  uint32_t w[256];
  CyrillicWeights() {
    // Other characters of the block get 0x600 to 0x6FF, past the alphabet's 0x400 to 0x425. Ґ
    // (0x490), fifth in the list, gets 0x404.
    for (uint32_t k = 0; k < 256; ++k) w[k] = 0x0400 + k + 0x200;  // after the alphabet
    for (uint32_t k = 0; k < sizeof kCyrillicOrder / sizeof kCyrillicOrder[0]; ++k) {
      w[kCyrillicOrder[k] - 0x0400] = 0x0400 + k;
    }
  }
};

uint32_t Weight(char32_t u) {
  static const CyrillicWeights table;
  u = Fold(u);
  if (u < 0x0400) return u;
  if (u < 0x0500) return table.w[u - 0x0400];
  // The shift keeps later blocks behind Cyrillic: 0x500 becomes 0x700, above 0x6FF.
  return u + 0x200;
}

}  // namespace

int GoodsCollate(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    uint32_t wa = Weight(NextCodePoint(a, i));
    uint32_t wb = Weight(NextCodePoint(b, j));
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  // With an equal beginning, the shorter text sorts first.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

void AppendGoodsCollationKey(std::string& out, std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    const uint32_t w = Weight(NextCodePoint(utf8, i));
    // 0xFFFF itself takes the long form, so the two-byte marker cannot be mistaken for a weight.
    if (w < 0xFFFF) {
      out += static_cast<char>(w >> 8);
      out += static_cast<char>(w & 0xFF);
    } else {
      // Every weight is below 2^24 (the last code point plus 0x200).
      out += '\xFF';
      out += '\xFF';
      out += static_cast<char>(w >> 16);
      out += static_cast<char>((w >> 8) & 0xFF);
      out += static_cast<char>(w & 0xFF);
    }
  }
}

std::string GoodsCollationKey(std::string_view utf8) {
  std::string key;
  key.reserve(utf8.size() * 2);
  AppendGoodsCollationKey(key, utf8);
  return key;
}

}  // namespace k720::goods
