/*
 * Reads decimal texts and doubles into whole hundredths or thousandths, computes with prices in
 * those units and writes them back as text. A text is first split into sign, mantissa and scale,
 * then brought to the wanted decimals by ScaleExact, which refuses a value it would have to round.
 * A double takes the short way through ScaleDouble and goes through its decimal text where that
 * gives no answer. Text that does not read or fit comes back as nullopt, and rounding to a
 * hundredth is left to MultiplyPrice and DividePrice.
 */
#include "goods/goods_number.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/text.h"

namespace k720::goods {
namespace {

using U128 = unsigned __int128;
using I128 = __int128;

// Tested before a digit is appended: a mantissa below 2^120, times ten plus nine, stays under
// 2^124, which fits U128 and also I128, the type ToSigned negates in.
constexpr U128 kMantissaLimit = static_cast<U128>(1) << 120;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::optional<U128> Pow10(int n) {
  if (n < 0 || n > 38) return std::nullopt;
  U128 r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

// q = num / den rounded half to even (den > 0).
U128 DivRoundHalfEven(U128 num, U128 den) {
  U128 q = num / den;
  U128 r = num % den;
  U128 twice = r * 2;  // r < den <= 2^127, no overflow
  // 5 / 2 is a tie with q = 2, which is even and stays; 7 / 2 is a tie with q = 3, which goes up
  // to 4.
  if (twice > den || (twice == den && (q & 1) != 0)) ++q;
  return q;
}

std::optional<int64_t> ToSigned(bool negative, U128 magnitude) {
  if (negative) {
    if (magnitude > static_cast<U128>(std::numeric_limits<int64_t>::max()) + 1) return std::nullopt;
    return static_cast<int64_t>(-static_cast<I128>(magnitude));
  }
  if (magnitude > static_cast<U128>(std::numeric_limits<int64_t>::max())) return std::nullopt;
  return static_cast<int64_t>(magnitude);
}

}  // namespace

std::optional<DecimalNumber> ParseDecimalText(std::string_view text) {
  std::string t = base::Trim(text);
  DecimalNumber n;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    n.negative = t[i] == '-';
    ++i;
  }
  // Notes a digit before the mark, so "5." reads as 5 with scale 0 while ".5", "-" and an empty
  // text are refused.
  bool int_digits = false;
  bool seen_mark = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (IsDigit(c)) {
      if (!seen_mark) int_digits = true;
      if (n.mantissa >= kMantissaLimit) return std::nullopt;  // beyond any field's range
      n.mantissa = n.mantissa * 10 + static_cast<unsigned>(c - '0');
      // Trailing zeros count towards the scale too: "-12,50" gives negative, mantissa 1250, scale
      // 2.
      if (seen_mark) ++n.scale;
    } else if ((c == '.' || c == ',') && !seen_mark && int_digits) {
      seen_mark = true;
    } else {
      return std::nullopt;
    }
  }
  if (!int_digits) return std::nullopt;
  return n;
}

std::optional<int64_t> ScaleExact(const DecimalNumber& number, int digits, int64_t min,
                                  int64_t max) {
  U128 m = number.mantissa;
  // For two decimals, 19.9 (199, scale 1) has shift 1 and becomes 1990; 19.990 (19990, scale 3)
  // has shift -1 and loses its last zero to give 1999; 19.995 ends in 5 and is refused.
  int shift = digits - number.scale;
  if (shift >= 0) {
    for (int i = 0; i < shift; ++i) {
      if (m > (static_cast<U128>(1) << 100)) return std::nullopt;
      m *= 10;
    }
  } else {
    for (int i = 0; i < -shift; ++i) {
      if (m % 10 != 0) return std::nullopt;  // more decimals than the field keeps
      m /= 10;
    }
  }
  auto v = ToSigned(number.negative && m != 0, m);
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}

std::optional<int64_t> ParseWholeNumber(std::string_view text) {
  std::string t = base::Trim(text);
  // from_chars reads a minus itself but refuses a plus, so the plus is stepped over; the test
  // after it keeps "+-5" from reading as -5.
  size_t start = (!t.empty() && t[0] == '+') ? 1 : 0;
  if (start == 1 && t.size() > 1 && t[1] == '-') return std::nullopt;
  int64_t v = 0;
  const char* first = t.data() + start;
  const char* last = t.data() + t.size();
  if (first == last) return std::nullopt;
  auto [p, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || p != last) return std::nullopt;
  return v;
}

std::optional<double> ParseNumberText(std::string_view text) {
  // Checks the form; the value is read again below by from_chars, which alone would also take
  // "1e5" and "inf".
  auto n = ParseDecimalText(text);
  if (!n) return std::nullopt;
  std::string_view t = text;
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= 0x20) t.remove_suffix(1);
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= 0x20) t.remove_prefix(1);
  std::string comma;
  if (t.find(',') != std::string_view::npos) {
    comma.assign(t);
    for (char& c : comma) {
      if (c == ',') c = '.';
    }
    t = comma;
  }
  size_t start = (!t.empty() && t[0] == '+') ? 1 : 0;
  double v = 0;
  auto [p, ec] = std::from_chars(t.data() + start, t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int32_t> ParseCode(std::string_view text) {
  if (base::Trim(text).empty()) return 0;
  auto v = ParseWholeNumber(text);
  if (!v || *v < 0 || *v >= 1000000) return std::nullopt;
  return static_cast<int32_t>(*v);
}

std::optional<uint8_t> ParseDepartment(std::string_view text) {
  auto v = ParseWholeNumber(text);
  if (!v || *v < 1 || *v > 64) return std::nullopt;
  return static_cast<uint8_t>(*v - 1);
}

std::optional<uint8_t> ParseByte(std::string_view text) {
  auto v = ParseWholeNumber(text);
  if (!v || *v < 0 || *v > 255) return std::nullopt;
  return static_cast<uint8_t>(*v);
}

std::optional<int64_t> ParseBarcode(std::string_view text) {
  if (base::Trim(text).empty()) return 0;
  return ParseWholeNumber(text);
}

namespace {

// Both ranges lie within int32_t, which makes the narrowing casts in ParseScaled lossless.
constexpr int64_t kPriceMin = std::numeric_limits<int32_t>::min(), kPriceMax = 99999999;
constexpr int64_t kQtyMin = std::numeric_limits<int32_t>::min(),
                  kQtyMax = std::numeric_limits<int32_t>::max();

std::optional<int32_t> ParseScaled(std::string_view text, int digits, int64_t min, int64_t max) {
  auto n = ParseDecimalText(text);
  if (!n) return std::nullopt;
  auto v = ScaleExact(*n, digits, min, max);
  if (!v) return std::nullopt;
  return static_cast<int32_t>(*v);
}

// kMoreDecimals is a final refusal, so the text is made for kUnknown alone, that is for magnitudes
// from 10^7 up and for values that are not numbers.
std::optional<int32_t> ParseScaled(double value, int digits, int64_t min, int64_t max) {
  int64_t n = 0;
  switch (ScaleDouble(value, digits, n)) {
    case ScaledDouble::kWhole:
      if (n < min || n > max) return std::nullopt;
      return static_cast<int32_t>(n);
    case ScaledDouble::kMoreDecimals:
      return std::nullopt;
    case ScaledDouble::kUnknown:
      break;
  }
  char buf[kPlainDecimalSize];
  return ParseScaled(PlainDecimalIn(value, buf), digits, min, max);
}

}  // namespace

std::optional<int32_t> ParsePrice(std::string_view text) {
  return ParseScaled(text, 2, kPriceMin, kPriceMax);
}

std::optional<int32_t> ParseQuantity(std::string_view text) {
  return ParseScaled(text, 3, kQtyMin, kQtyMax);
}

std::optional<int32_t> ParsePrice(double value) {
  return ParseScaled(value, 2, kPriceMin, kPriceMax);
}

std::optional<int32_t> ParseQuantity(double value) {
  return ParseScaled(value, 3, kQtyMin, kQtyMax);
}

std::optional<int64_t> ParsePriceDivisor(std::string_view text) {
  auto n = ParseDecimalText(text);
  if (!n) return std::nullopt;
  // A zero passes this range; DividePrice is where it is refused.
  return ScaleExact(*n, 2, -1099511627775LL, 1099511627775LL);
}

ScaledDouble ScaleDouble(double value, int digits, int64_t& out) {
  static constexpr double kPow[] = {1, 10, 100, 1000};
  // Written as a negated less-than so that NaN, for which the comparison is false, also ends as
  // kUnknown.
  if (digits < 0 || digits > 3 || !(std::fabs(value) < 1e7)) return ScaledDouble::kUnknown;
  const double p = kPow[digits];
  // The only candidate: the decimal n / p whose nearest double is value. The
  // division is exact to the last bit (n and p are whole numbers below 2^53),
  // so the test is the one a reader of the decimal text would make.
  const int64_t n = std::llround(value * p);
  // 19.99 with two digits rounds to n = 1999, and 1999 / 100 is the same double again; 12.345 has
  // no such n. out stays untouched on this path.
  if (static_cast<double>(n) / p != value) return ScaledDouble::kMoreDecimals;
  out = n;
  return ScaledDouble::kWhole;
}

std::string PlainDecimal(double value) {
  char buf[kPlainDecimalSize];
  return std::string(PlainDecimalIn(value, buf));
}

// The result is either a view into buf or the literal "0", so a caller must read the view and not
// buf, and keep buf alive as long as the view.
std::string_view PlainDecimalIn(double value, char* buf) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";  // also -0
  auto [p, ec] = std::to_chars(buf, buf + kPlainDecimalSize, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string_view(buf, static_cast<size_t>(p - buf));
}

std::optional<int64_t> MultiplyPrice(int64_t factor_hundredths, const DecimalNumber& price) {
  bool neg_f = factor_hundredths < 0;
  U128 f = neg_f ? static_cast<U128>(-static_cast<I128>(factor_hundredths))
                 : static_cast<U128>(factor_hundredths);
  U128 m = price.mantissa;
  if (m != 0 && f > (~static_cast<U128>(0) >> 1) / m) return std::nullopt;
  U128 product = f * m;
  U128 q;
  if (auto den = Pow10(price.scale)) {
    // 250 times 19.99 is 250 * 1999 / 10^2 = 4997.5 hundredths, a tie; 4997 is odd, so the result
    // is 4998.
    q = DivRoundHalfEven(product, *den);
  } else {
    q = 0;  // scale beyond 38 digits: the product is far below half a hundredth
  }
  return ToSigned((neg_f != price.negative) && q != 0, q);
}

std::optional<int64_t> DividePrice(const DecimalNumber& price, int64_t divisor_hundredths) {
  if (divisor_hundredths == 0) return std::nullopt;
  bool neg_d = divisor_hundredths < 0;
  U128 d = neg_d ? static_cast<U128>(-static_cast<I128>(divisor_hundredths))
                 : static_cast<U128>(divisor_hundredths);
  // hundredths = mantissa * 10^4 / (d * 10^scale)
  auto p = Pow10(price.scale);
  if (!p || d > (~static_cast<U128>(0) >> 1) / *p) return 0;
  U128 den = d * *p;
  if (price.mantissa > (~static_cast<U128>(0) >> 1) / 10000) return std::nullopt;
  // A price of 10 by 300 hundredths is 10 * 10000 / 300, rounded to 333, that is 3.33. One factor
  // of 100 undoes the divisor's hundredths, the other makes the result hundredths.
  U128 q = DivRoundHalfEven(price.mantissa * 10000, den);
  return ToSigned((neg_d != price.negative) && q != 0, q);
}

}  // namespace k720::goods

namespace k720::goods {
std::string FormatFixed(int64_t scaled, int decimals) {
  bool negative = scaled < 0;
  // Unsigned wraparound gives the magnitude of the smallest int64_t too, where a signed minus
  // would overflow.
  unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(scaled)
                                    : static_cast<unsigned long long>(scaled);
  // The loop below pads until one digit stands before the mark: (5, 2) becomes "005" and then
  // "0.05".
  std::string digits = std::to_string(mag);
  while (static_cast<int>(digits.size()) <= decimals) digits.insert(digits.begin(), '0');
  std::string out = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
  if (decimals > 0) out += "." + digits.substr(digits.size() - static_cast<size_t>(decimals));
  return negative ? "-" + out : out;
}
}  // namespace k720::goods
