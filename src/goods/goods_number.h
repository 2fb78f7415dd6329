#pragma once
// Value parsers of the goods files and the column commands. Decimal texts are
// read digit by digit and scaled exactly: 19.99 is 1999 hundredths, never
// 1998.9999... as a binary double would make it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace k720::goods {

// A decimal number as written: value = sign * mantissa / 10^scale.
struct DecimalNumber {
  bool negative = false;
  unsigned __int128 mantissa = 0;
  int scale = 0;
};

// Blanks around are ignored; "." or "," is the decimal mark (one at most, with a
// digit before it); an optional sign; no exponent, no group separators.
std::optional<DecimalNumber> ParseDecimalText(std::string_view text);

// A whole number with an optional sign; blanks around are ignored.
std::optional<int64_t> ParseWholeNumber(std::string_view text);
// A number read as the input boxes read it ("." or ","), as a double.
std::optional<double> ParseNumberText(std::string_view text);

// The goods file parsers. Empty texts: code and barcode count as "0".
std::optional<int32_t> ParseCode(std::string_view text);        // 0 .. 999 999
std::optional<uint8_t> ParseDepartment(std::string_view text);  // 1..64 -> 0..63
std::optional<uint8_t> ParseByte(std::string_view text);        // 0 .. 255
std::optional<int64_t> ParseBarcode(std::string_view text);     // 64-bit
std::optional<int32_t> ParsePrice(std::string_view text);       // hundredths, <= 99 999 999
std::optional<int32_t> ParseQuantity(std::string_view text);    // thousandths, <= 2^31-1
// The same of a double, as its plain decimal text (PlainDecimal) reads.
std::optional<int32_t> ParsePrice(double value);
std::optional<int32_t> ParseQuantity(double value);
// Like a price, up to 1 099 511 627 775 hundredths (the divisor of "Price").
std::optional<int64_t> ParsePriceDivisor(std::string_view text);

// The number scaled by 10^digits when that is a whole number within [min, max].
std::optional<int64_t> ScaleExact(const DecimalNumber& number, int digits, int64_t min,
                                  int64_t max);

// The plain decimal text of a double: the shortest digits that read back as
// the same value, never an exponent ("19.99", "0.01", "12.5", "100").
std::string PlainDecimal(double value);
// The same text made in buf (kPlainDecimalSize bytes), for a caller that
// only reads it.
inline constexpr size_t kPlainDecimalSize = 400;
std::string_view PlainDecimalIn(double value, char* buf);

// A double scaled by 10^digits (digits 0..3) without making its text: the
// same answer as scaling PlainDecimal(value) exactly, for |value| < 10^7
// (where a double tells apart every decimal of that many digits). kWhole
// puts the scaled value in out; kMoreDecimals is a value with more decimals
// than digits; kUnknown (outside that range) leaves it to the text.
enum class ScaledDouble { kWhole, kMoreDecimals, kUnknown };
ScaledDouble ScaleDouble(double value, int digits, int64_t& out);

// factor_hundredths * price, in hundredths, rounded half to even.
// nullopt when it does not fit in 64 bits.
std::optional<int64_t> MultiplyPrice(int64_t factor_hundredths, const DecimalNumber& price);
// price / (divisor_hundredths / 100), in hundredths, rounded half to even.
std::optional<int64_t> DividePrice(const DecimalNumber& price, int64_t divisor_hundredths);

}  // namespace k720::goods

namespace k720::goods {
// A scaled whole number with a fixed count of decimals: (1250, 2) -> "12.50".
std::string FormatFixed(int64_t scaled, int decimals);
}  // namespace k720::goods
