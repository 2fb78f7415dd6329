/*
 * Converts page files between raw bytes and lists of lines. Saving turns cp1251 lines into UTF-16
 * units behind a byte-order mark. Loading looks at the leading bytes, picks one of four decoders
 * and feeds single characters to a shared line cutter, which collects UTF-8 lines. A separate step
 * takes a decoded line back to cp1251 through the same UTF-8 reader as the loader.
 */
#include "profiles/page_file.h"

#include <cstdint>

#include "base/cp1251.h"

namespace k720::profiles {

namespace {

// Low byte first, to match the FF FE mark: 0x0416 goes out as 16 04.
void PutUnit(std::string& out, uint16_t u) {
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

// One UTF-8 character from `pos`; false on a broken or overlong sequence.
bool NextUtf8(std::string_view s, size_t& pos, char32_t& c) {
  // The caller must keep `pos` below the size. It moves only on success, so after a failure it
  // still points at the broken sequence.
  const auto b0 = static_cast<unsigned char>(s[pos]);
  int extra;
  char32_t min;
  if (b0 < 0x80) {
    c = b0;
    ++pos;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
    // `min` is the lowest code that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
    min = 0x10000;
  } else {
    return false;
  }
  if (pos + extra >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[pos + k]);
    if ((b & 0xC0) != 0x80) return false;
    // D0 96 gives 0x10, then (0x10 << 6) | 0x16 = 0x416.
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  pos += extra + 1;
  return true;
}

// Cuts decoded text into lines at CR LF, CR or LF.
class LineCutter {
 public:
  explicit LineCutter(std::vector<std::string>& lines) : lines_(lines) {}
  // CR ends the line at once and a following LF is swallowed, so "a\r\nb" gives "a" and "b", while
  // "\n\n" gives two empty lines.
  void Add(char32_t c) {
    if (c == '\n' && after_cr_) {
      after_cr_ = false;
      return;
    }
    after_cr_ = c == '\r';
    if (c == '\r' || c == '\n') {
      lines_.push_back(std::move(cur_));
      cur_.clear();
      open_ = false;
      return;
    }
    base::AppendUtf8(cur_, c);
    open_ = true;
  }
  // Call once after the last character: text with no break after it becomes the last line, and a
  // final break adds nothing.
  void Finish() {
    if (open_) lines_.push_back(std::move(cur_));
  }

 private:
  std::vector<std::string>& lines_;
  std::string cur_;
  bool after_cr_ = false;
  bool open_ = false;
};

bool DecodeUtf16(std::string_view s, bool little, LineCutter& cut) {
  // An even size is what lets `unit` read byte i + 1 without a further check.
  if (s.size() % 2 != 0) return false;
  auto unit = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
    return little ? (a | (b << 8)) : ((a << 8) | b);
  };
  for (size_t i = 0; i < s.size(); i += 2) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 2 >= s.size()) return false;
      char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of `i` skips the
      // low half.
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return false;
    }
    cut.Add(u);
  }
  return true;
}

}  // namespace

bool EncodePageText(const std::vector<std::string>& lines, std::string& image, size_t& bad_line) {
  std::string out = "\xFF\xFE";
  for (size_t n = 0; n < lines.size(); ++n) {
    for (char ch : lines[n]) {
      if (ch == '\r' || ch == '\n') {
        bad_line = n;
        return false;
      }
      char32_t u = base::Cp1251ToUnicode(static_cast<unsigned char>(ch));
      PutUnit(out, static_cast<uint16_t>(u));
    }
    // The last line is ended too, so an empty last value survives: "H" and "" come back as two
    // lines.
    PutUnit(out, '\r');
    PutUnit(out, '\n');
  }
  image = std::move(out);
  return true;
}

bool DecodePageText(std::string_view image, std::vector<std::string>& lines) {
  // On false, `lines` may hold those cut before the bad spot, so look at the result first.
  lines.clear();
  LineCutter cut(lines);
  if (image.size() >= 2 && image[0] == '\xFF' && image[1] == '\xFE') {
    if (!DecodeUtf16(image.substr(2), true, cut)) return false;
  } else if (image.size() >= 2 && image[0] == '\xFE' && image[1] == '\xFF') {
    if (!DecodeUtf16(image.substr(2), false, cut)) return false;
  } else if (image.size() >= 3 && image.substr(0, 3) == "\xEF\xBB\xBF") {
    std::string_view s = image.substr(3);
    for (size_t pos = 0; pos < s.size();) {
      char32_t c;
      if (!NextUtf8(s, pos, c)) return false;
      cut.Add(c);
    }
  } else {
    for (char ch : image) cut.Add(base::Cp1251ToUnicode(static_cast<unsigned char>(ch)));
  }
  cut.Finish();
  return true;
}

bool LineToCp1251(std::string_view utf8, std::string& out, char32_t* bad_char) {
  std::string r;
  r.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t c;
    if (!NextUtf8(utf8, pos, c)) return false;
    // A negative result means no cp1251 byte exists. `bad_char` is set in that case but left alone
    // for broken UTF-8; `out` changes only on success.
    int b = c == 0xFFFD ? 0x98 : base::UnicodeToCp1251(c);
    if (b < 0) {
      if (bad_char) *bad_char = c;
      return false;
    }
    r.push_back(static_cast<char>(b));
  }
  out = std::move(r);
  return true;
}

}  // namespace k720::profiles
