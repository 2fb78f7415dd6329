/*
 * Reads a text trace into a list of steps, each a sent frame with the packets that followed it.
 * Load reads the whole file and passes the text to Parse, which cuts it into lines and has
 * ParseLine check them one at a time. A ">" line opens a new step and a "<" line adds to the
 * latest one, so the order of lines decides which packets belong to which frame. The first bad
 * line ends the reading and empties the list, so that no half-read trace is left to replay.
 */
#include "sim/replay_trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace k720::sim {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A token shown in an error: what the line holds there, shortened.
std::string Shown(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 16)) {
    // Unsigned, so that byte 0xE9 prints as \xE9 and not with sign bits in front.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += c;
    }
  }
  if (s.size() > 16) out += "...";
  return out;
}

// One line: false with `why`. `empty` for a blank line.
bool ParseLine(std::string_view line, long long* ms, char* direction, std::string* bytes,
               bool* empty, std::string* why) {
  // Parse cuts at '\n' only. The '\r' of a CRLF file would otherwise stick to the last byte, and
  // "0D\r" is not a two-character token.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  *empty = i == line.size();
  if (*empty) return true;
  const size_t digits = i;
  long long v = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    // Checked before the multiplication, since signed overflow is undefined. The limit is
    // 922337203685477579; ten times that plus 9 still fits.
    if (v > (9223372036854775807LL - 9) / 10) {
      *why = "the time is too large";
      return false;
    }
    v = v * 10 + (line[i] - '0');
  }
  if (i == digits || (i < line.size() && !IsBlank(line[i]))) {
    size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    *why = "\"" + Shown(line.substr(digits, end - digits)) + "\" is no time in milliseconds";
    return false;
  }
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i == line.size() || (line[i] != '>' && line[i] != '<') ||
      (i + 1 < line.size() && !IsBlank(line[i + 1]))) {
    *why = "no direction (\">\" or \"<\") after the time";
    return false;
  }
  *ms = v;
  *direction = line[i++];
  bytes->clear();
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    const std::string_view token = line.substr(i, end - i);
    // Any length but two gives -1, so "2" and "002" are refused like "G1", and no index goes past
    // the token.
    int hi = token.size() == 2 ? HexDigit(token[0]) : -1;
    int lo = token.size() == 2 ? HexDigit(token[1]) : -1;
    if (hi < 0 || lo < 0) {
      *why = "\"" + Shown(token) + "\" is no byte in hex";
      return false;
    }
    bytes->push_back(static_cast<char>(hi << 4 | lo));
    i = end;
  }
  if (bytes->empty()) {
    *why = "no bytes";
    return false;
  }
  return true;
}

}  // namespace

bool ReplayTrace::Parse(std::string_view text, std::string* error) {
  steps_.clear();
  int number = 0;
  while (!text.empty()) {
    // Blank lines count too, so the number matches the line in the file.
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack a '\n'. There npos + 1 would wrap to 0, remove nothing and loop
    // forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    long long ms = 0;
    char direction = 0;
    std::string bytes;
    bool empty = false;
    std::string why;
    if (!ParseLine(line, &ms, &direction, &bytes, &empty, &why)) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      steps_.clear();
      return false;
    }
    if (empty) continue;
    if (direction == '>') {
      Step step;
      step.line = number;
      step.ms = ms;
      step.frame = std::move(bytes);
      steps_.push_back(std::move(step));
    } else if (!steps_.empty()) {
      steps_.back().packets.push_back({ms, std::move(bytes)});
    }
  }
  return true;
}

bool ReplayTrace::Load(const std::string& path, std::string* error) {
  steps_.clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  // Kept before fclose, which may set errno itself.
  const int read_errno = errno;
  std::fclose(f);
  if (failed) {
    if (error) *error = path + ": " + std::strerror(read_errno);
    return false;
  }
  // A string of its own, since `error` may be null. The substr(5) below counts on Parse starting
  // its message with "line ".
  std::string why;
  if (!Parse(text, &why)) {
    // "line N: why" becomes "PATH:N: why", as compilers name a place in a file.
    if (error) *error = path + ":" + why.substr(5);
    return false;
  }
  return true;
}

}  // namespace k720::sim
