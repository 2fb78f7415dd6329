#pragma once
// The text form of a page file: UTF-16 little-endian with a byte-order mark,
// one value a line, lines ended by CR LF. Files without a byte-order mark are
// read as code page 1251; a UTF-8 or big-endian mark is honoured too.
#include <string>
#include <string_view>
#include <vector>

namespace k720::profiles {

// Line 0 (the header) and the values, cp1251 texts, as one file image. False
// with the line's number in `bad_line` when a value holds CR or LF (it would
// split into two lines).
bool EncodePageText(const std::vector<std::string>& lines_cp1251, std::string& image,
                    size_t& bad_line);

// Every line of a file image in UTF-8, line 0 first. Lines end at CR LF, CR or
// LF; a break at the very end starts no further line. False when a file with a
// UTF-16 mark has an odd length or a broken surrogate pair, or one with a UTF-8
// mark is no UTF-8.
bool DecodePageText(std::string_view image, std::vector<std::string>& lines_utf8);

// A decoded line back in cp1251; false when a character has no place in it.
// U+FFFD goes back to 0x98, the one cp1251 byte that has no Unicode twin, so
// that every text saved loads back as it was.
bool LineToCp1251(std::string_view utf8, std::string& out, char32_t* bad_char = nullptr);

}  // namespace k720::profiles
