/*
 * Converts command arguments to range-checked integers, moves integers to and from little-endian
 * bytes, and writes register values as reply text. Whole numbers pass through ParseSigned and
 * decimals through ToScaled, and the narrower parsers add their own limits. A parser that returns
 * false leaves its output untouched. Dates and times share one packed 16-bit form between the
 * parsers, the Pack functions and the text functions. Nothing here keeps state, so calls need no
 * order.
 */
#include "link/args.h"

#include <charconv>
#include <cstdio>

#include "base/text.h"

namespace k720::link::args {

namespace {
// Both bounds are inclusive, and v is written only on success. Callers can therefore narrow the
// result with a plain cast.
bool ParseSigned(std::string_view raw, int64_t lo, int64_t hi, int64_t& v) {
  std::string s = base::Trim(raw);
  if (s.empty()) return false;
  std::string_view t = s;
  // std::from_chars takes a minus sign but no plus, so the plus is removed by hand.
  if (t.front() == '+') t.remove_prefix(1);
  // One sign at most: "+-5" and "++5" are no numbers.
  if (t.empty() || (s.front() == '+' && (t.front() == '+' || t.front() == '-'))) return false;
  int64_t x = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
  // Conversion stops at the first character that does not fit, so "12a" is caught by the end
  // pointer, while ec catches overflow and text without digits.
  if (ec != std::errc() || p != t.data() + t.size()) return false;
  if (x < lo || x > hi) return false;
  v = x;
  return true;
}
}  // namespace

bool ToByte(std::string_view s, uint8_t& v) {
  int64_t x;
  if (!ParseSigned(s, 0, 255, x)) return false;
  v = static_cast<uint8_t>(x);
  return true;
}

bool ToInt(std::string_view s, int32_t& v) {
  int64_t x;
  if (!ParseSigned(s, INT32_MIN, INT32_MAX, x)) return false;
  v = static_cast<int32_t>(x);
  return true;
}

bool ToInt64(std::string_view s, int64_t& v) {
  return ParseSigned(s, INT64_MIN, INT64_MAX, v);
}

bool ToCode(std::string_view s, int32_t& v) {
  int64_t x;
  if (!ParseSigned(s, 0, 999999, x)) return false;
  v = static_cast<int32_t>(x);
  return true;
}

// Builds the value from integers only. "19,9" with two decimals gives whole 19 and frac 9, padded
// to 90, so the result is 19 * 100 + 90 = 1990.
bool ToScaled(std::string_view raw, int decimals, int64_t& v) {
  // 10^decimals must fit the 64 bits the value is built in.
  if (decimals < 0 || decimals > 18) return false;
  std::string s = base::Trim(raw);
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  // Whole part, decimal mark, fraction; at least one digit somewhere.
  constexpr int64_t kLimit = INT64_MAX / 100;
  int64_t whole = 0;
  size_t digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
    whole = whole * 10 + (s[i] - '0');
    // Testing after each digit keeps whole small enough that the next multiplication by ten cannot
    // overflow.
    if (whole > kLimit) return false;
  }
  int64_t frac = 0;
  int used = 0;
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    ++i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
      if (used < decimals) {
        frac = frac * 10 + (s[i] - '0');
        // Once all decimals are used, only zeros may follow: with two decimals "1.500" gives 150,
        // but "1.505" is refused.
        ++used;
      } else if (s[i] != '0') {
        return false;  // more decimals than the kind allows
      }
    }
  }
  // Refuses trailing characters and text such as "-" or "." alone. Digits on one side of the mark
  // are enough, so ".5" and "5." pass.
  if (i != s.size() || digits == 0) return false;
  for (; used < decimals; ++used) frac *= 10;
  int64_t scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  // The bound is divided instead of multiplying first, so the check itself cannot overflow. The
  // magnitude stays within INT64_MAX, which makes the negation below valid.
  if (whole > (INT64_MAX - frac) / scale) return false;
  int64_t x = whole * scale + frac;
  v = neg ? -x : x;
  return true;
}

bool ToQuantity(std::string_view s, int32_t& v) {
  int64_t x;
  // The range is symmetric, so INT32_MIN itself is refused.
  if (!ToScaled(s, 3, x) || x > 2147483647LL || x < -2147483647LL) return false;
  v = static_cast<int32_t>(x);
  return true;
}

bool ToPrice(std::string_view s, int32_t& v) {
  int64_t x;
  if (!ToScaled(s, 2, x) || x < 0 || x > 99999999LL) return false;
  v = static_cast<int32_t>(x);
  return true;
}

bool ToPercent(std::string_view s, int16_t& v) {
  int64_t x;
  if (!ToScaled(s, 2, x) || x < 0 || x > 9999) return false;
  v = static_cast<int16_t>(x);
  return true;
}

bool ToAmount(std::string_view s, int64_t& v) {
  int64_t x;
  // The upper bound is 2^40 - 1, the largest value the five bytes of PutAmount5 can hold.
  if (!ToScaled(s, 2, x) || x < 0 || x > 1099511627775LL) return false;
  v = x;
  return true;
}

bool ToDepartment(std::string_view s, uint8_t& v) {
  int64_t x;
  if (!ParseSigned(s, 1, 64, x)) return false;
  // Departments count from 1 in commands and from 0 in the result.
  v = static_cast<uint8_t>(x - 1);
  return true;
}

namespace {
// Three numbers separated by one of the accepted separators.
bool Triple(std::string_view raw, std::string_view seps, int64_t out[3]) {
  std::string s = base::Trim(raw);
  size_t pos = 0;
  for (int k = 0; k < 3; ++k) {
    size_t end = pos;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    // Nine digits at most fit easily, so the conversion below needs no error check. An empty field
    // is refused here as well.
    if (end == pos || end - pos > 9) return false;
    std::from_chars(s.data() + pos, s.data() + end, out[k]);
    if (k < 2) {
      // The two separators are checked one by one and may differ, as in "1.2/2024".
      if (end >= s.size() || seps.find(s[end]) == std::string_view::npos) return false;
      pos = end + 1;
    } else if (end != s.size()) {
      return false;
    }
  }
  return true;
}
}  // namespace

bool ToDate(std::string_view s, uint16_t& v) {
  int64_t d[3];
  if (!Triple(s, "./-", d)) return false;
  int64_t day = d[0], month = d[1], year = d[2];
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 2000) return false;
  // A month takes 31 slots and a year 372, so later dates get larger numbers. 15.03.2024 gives (24
  // * 12 + 2) * 31 + 14 = 9004.
  int64_t packed = ((year - 2000) * 12 + (month - 1)) * 31 + (day - 1);
  // The year has no upper limit of its own; the 16 bits set it.
  if (packed > 65535) return false;
  v = static_cast<uint16_t>(packed);
  return true;
}

bool ToTime(std::string_view s, uint16_t& v) {
  int64_t t[3];
  if (!Triple(s, ":.", t)) return false;
  if (t[0] > 23 || t[1] > 59 || t[2] > 59) return false;
  // A day has 86400 seconds, too many for 16 bits, so the value counts two-second steps and an odd
  // second is rounded down. 12:30:45 is 45045 seconds and becomes 22522.
  v = static_cast<uint16_t>((t[0] * 3600 + t[1] * 60 + t[2]) / 2);
  return true;
}

std::string Text(std::string_view s, size_t n) {
  std::string out(s.substr(0, n));
  out.resize(n, '\0');
  return out;
}

void PutU8(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xFF));
}
// The low 16 bits go out without a range check. The unsigned cast gives negative values their
// two's complement bytes: -2 becomes FE FF.
void PutI16(std::string& out, int v) {
  for (int k = 0; k < 2; ++k)
    out.push_back(static_cast<char>((static_cast<unsigned>(v) >> (8 * k)) & 0xFF));
}
// Only the low 32 bits are written. The wide parameter lets callers pass unsigned 32-bit values as
// well as negative ones.
void PutI32(std::string& out, int64_t v) {
  for (int k = 0; k < 4; ++k)
    out.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * k)) & 0xFF));
}
void PutI64(std::string& out, int64_t v) {
  for (int k = 0; k < 8; ++k)
    out.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * k)) & 0xFF));
}
void PutAmount5(std::string& out, int64_t v) {
  for (int k = 0; k < 5; ++k)
    out.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * k)) & 0xFF));
}

namespace {
// Bytes past the end count as zero, so a field cut short yields its low bytes. The cast to
// unsigned char keeps bytes from 0x80 up from spreading their sign into the higher bits.
uint64_t GetLE(std::string_view b, size_t off, int width) {
  uint64_t v = 0;
  for (int k = 0; k < width; ++k)
    if (off + k < b.size())
      v |= static_cast<uint64_t>(static_cast<unsigned char>(b[off + k])) << (8 * k);
  return v;
}
}  // namespace

uint8_t GetU8(std::string_view b, size_t off) {
  return static_cast<uint8_t>(GetLE(b, off, 1));
}
uint16_t GetU16(std::string_view b, size_t off) {
  return static_cast<uint16_t>(GetLE(b, off, 2));
}
int16_t GetI16(std::string_view b, size_t off) {
  // The cast to the same width restores the sign: FE FF reads as 65534 and becomes -2.
  return static_cast<int16_t>(GetLE(b, off, 2));
}
int32_t GetI32(std::string_view b, size_t off) {
  return static_cast<int32_t>(GetLE(b, off, 4));
}
uint32_t GetU32(std::string_view b, size_t off) {
  return static_cast<uint32_t>(GetLE(b, off, 4));
}
int64_t GetI64(std::string_view b, size_t off) {
  return static_cast<int64_t>(GetLE(b, off, 8));
}

namespace {
// Written from the right in one buffer: reports hold a hundred thousand of
// these, and a string a part costs more than the digits.
std::string Scaled(int64_t v, int decimals) {
  bool neg = v < 0;
  // Negating in unsigned arithmetic also works for INT64_MIN, which has no positive counterpart.
  uint64_t u = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char buf[48];
  char* const end = buf + sizeof buf;
  char* p = end;
  for (int k = 0; k < decimals; ++k) {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  }
  *--p = '.';
  // Runs at least once, so a whole part of zero still gets its digit: 5 with two decimals is
  // "0.05", and -5 is "-0.05".
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (neg) *--p = '-';
  return std::string(p, end);
}
}  // namespace

std::string Money(int64_t hundredths) {
  return Scaled(hundredths, 2);
}
std::string Quantity(int64_t thousandths) {
  return Scaled(thousandths, 3);
}
std::string Rate(int v) {
  return Scaled(v, 2);
}

std::string Two(int v) {
  // Every clock and date field but the year; printf costs more than the exchange's own code.
  if (v >= 0 && v < 100) return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  char b[16];
  // Values outside 0..99 are not cut: 100 stays "100".
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

namespace {
// Two(v) appended: no string of its own for the usual values.
void AppendTwo(std::string& out, int v) {
  if (v >= 0 && v < 100) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
  } else {
    out += Two(v);
  }
}
}  // namespace

std::string FormatDate(int day, int month, int year) {
  std::string s;
  AppendTwo(s, day);
  s += kDateSep;
  AppendTwo(s, month);
  s += kDateSep;
  char digits[16];
  // The buffer is longer than an int of any value needs, so only the end pointer is used. The year
  // is not padded.
  s.append(digits, std::to_chars(digits, digits + sizeof digits, year).ptr);
  return s;
}

std::string FormatTime(int hour, int minute, int second) {
  std::string s;
  AppendTwo(s, hour);
  s += kTimeSep;
  AppendTwo(s, minute);
  s += kTimeSep;
  AppendTwo(s, second);
  return s;
}

std::string PackedDateText(uint16_t v) {
  int year_part = v / 372;
  int year = year_part >= 100 ? 2000 : 2000 + year_part;
  // Undoes the packing: for 9004, 9004 / 372 is year 24, 9004 / 31 = 290 leaves 2 modulo 12, so
  // month 3, and the remainder 14 is day 15.
  return FormatDate(v % 31 + 1, (v / 31) % 12 + 1, year);
}

std::string PackedTimeText(uint16_t v) {
  // Only even seconds come back: 22522 gives 45044 seconds, printed as 12:30:44.
  int s = 2 * static_cast<int>(v);
  return FormatTime(s / 3600, (s / 60) % 60, s % 60);
}

uint16_t PackDate(int day, int month, int year) {
  // The same formula as in ToDate with the products multiplied out, but with no checks: the caller
  // must pass a valid date from 2000 on that fits 16 bits.
  return static_cast<uint16_t>((day - 1) + 31 * (month - 1) + 372 * (year - 2000));
}

uint16_t PackTime(int hour, int minute, int second) {
  // Unchecked as well; hour, minute and second must already be in range.
  return static_cast<uint16_t>((hour * 3600 + minute * 60 + second) / 2);
}

std::string TextField(std::string_view b, size_t off, size_t n) {
  return base::Trim(RawField(b, off, n));
}

std::string EscapeSemicolons(std::string_view s) {
  return base::ReplaceAll(s, ";", "##");
}

std::string RawField(std::string_view b, size_t off, size_t n) {
  // substr throws when the offset lies past the end, so that case returns empty text first. A
  // field that runs over the end comes back shorter than n.
  if (off >= b.size()) return {};
  return std::string(b.substr(off, n));
}

}  // namespace k720::link::args
