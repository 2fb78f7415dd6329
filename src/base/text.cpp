/*
 * Trims, compares, matches, splits, escapes and replaces byte strings in cp1251. Whatever ignores
 * letter case goes through Fold, which maps one byte to one byte, so lengths and positions stay
 * the same. The functions keep no state; the result of TrimmedView points into the caller's bytes
 * and lives only as long as they do.
 */
#include "base/text.h"

#include "base/cp1251.h"

namespace k720::base {
namespace {

bool Blank(char c) {
  // Without the cast, Cyrillic bytes from 0x80 up would be negative where char is signed and would
  // count as blank.
  return static_cast<unsigned char>(c) <= 0x20;
}

unsigned char Fold(char c) {
  return Cp1251Upper(static_cast<unsigned char>(c));
}

// s must hold at least sep.size() bytes from pos on; the caller tests that first, as nothing is
// checked here.
bool SameAt(std::string_view s, size_t pos, std::string_view sep) {
  for (size_t k = 0; k < sep.size(); ++k) {
    if (Fold(s[pos + k]) != Fold(sep[k])) return false;
  }
  return true;
}

}  // namespace

std::string_view TrimmedView(std::string_view s) {
  size_t i = 0;
  size_t n = s.size();
  while (n > 0 && Blank(s[n - 1])) --n;
  while (i < n && Blank(s[i])) ++i;
  return s.substr(i, n - i);
}

std::string Trim(std::string_view s) {
  return std::string(TrimmedView(s));
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && Blank(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && Blank(s[i])) ++i;
  return std::string(s.substr(i));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(Fold(c));
  return out;
}

bool MatchesMask(std::string_view pattern, std::string_view name) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    char p = pattern[i];
    if (p == '*') return true;
    if (i >= name.size()) {
      // The name is used up: only wildcards may be left in the pattern.
      for (size_t k = i; k < pattern.size(); ++k) {
        if (pattern[k] != '*' && pattern[k] != '?') return false;
      }
      return true;
    }
    if (p != '?' && Fold(p) != Fold(name[i])) return false;
  }
  // Reached when the pattern ends without a star: "ab" refuses the longer name "abc".
  return name.size() == pattern.size();
}

std::vector<std::string> SplitFields(std::string_view sep, std::string_view text) {
  // Each separator becomes CR LF, then the text is cut the way a string list
  // takes a multi-line text: a line ends at CR, LF or CR LF, and a break at
  // the very end opens no further line.
  std::string lines;
  // An empty separator would match everywhere without moving i on, so the text goes straight to
  // the line cutting.
  if (sep.empty()) {
    lines.assign(text);
  } else {
    lines.reserve(text.size() + 8);
    size_t i = 0;
    while (i < text.size()) {
      if (text.size() - i >= sep.size() && SameAt(text, i, sep)) {
        lines += "\r\n";
        i += sep.size();
      } else {
        lines += text[i++];
      }
    }
  }

  std::vector<std::string> fields;
  size_t i = 0;
  // With ";" the text "a;;b;" gives the three fields "a", "" and "b".
  while (i < lines.size()) {
    size_t start = i;
    while (i < lines.size() && lines[i] != '\r' && lines[i] != '\n') ++i;
    fields.emplace_back(lines, start, i - start);
    if (i < lines.size() && lines[i] == '\r') ++i;
    if (i < lines.size() && lines[i] == '\n') ++i;
  }
  return fields;
}

std::string EscapeControlBytes(std::string_view s, bool keep_del) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    // Unsigned, so that bytes from 0x80 up are not taken for control bytes.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || (b == 0x7F && !keep_del)) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  // An empty search text would be found again and again at the same place, and the loop would not
  // end.
  if (from.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (true) {
    size_t pos = s.find(from, i);
    if (pos == std::string_view::npos) break;
    out.append(s, i, pos - i);
    out.append(to);
    // The search goes on behind the match, so text just put in is not replaced again.
    i = pos + from.size();
  }
  out.append(s, i);
  return out;
}

}  // namespace k720::base
