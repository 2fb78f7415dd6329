#pragma once
// Argument kinds of the command language and the binary and text forms of
// register values. Numbers convert exactly from their decimal text: "19.99" is
// 1999 hundredths, never a binary floating-point approximation.
#include <cstdint>
#include <string>
#include <string_view>

namespace k720::link::args {

// --- command-line text -> value (false: the argument is refused, 302) ---
bool ToByte(std::string_view s, uint8_t& v);
bool ToInt(std::string_view s, int32_t& v);
bool ToInt64(std::string_view s, int64_t& v);
bool ToCode(std::string_view s, int32_t& v);  // 0..999999
// A decimal with "." or "," and at most `decimals` significant decimals,
// scaled by 10^decimals. Trailing zero decimals beyond that are accepted.
bool ToScaled(std::string_view s, int decimals, int64_t& v);
bool ToQuantity(std::string_view s, int32_t& thousandths);  // |v| x 1000 <= 2147483647
bool ToPrice(std::string_view s, int32_t& hundredths);      // 0..99999999
bool ToPercent(std::string_view s, int16_t& hundredths);    // 0..9999
bool ToAmount(std::string_view s, int64_t& hundredths);     // 0..1099511627775
bool ToDepartment(std::string_view s, uint8_t& index);      // 1..64 -> 0..63
bool ToDate(std::string_view s, uint16_t& packed);          // dd.mm.yyyy
bool ToTime(std::string_view s, uint16_t& packed);          // hh:mm:ss
// Exactly n bytes: cut, or padded with zero bytes.
std::string Text(std::string_view s, size_t n);

// --- values -> little-endian bytes ---
void PutU8(std::string& out, unsigned v);
void PutI16(std::string& out, int v);
void PutI32(std::string& out, int64_t v);
void PutI64(std::string& out, int64_t v);
void PutAmount5(std::string& out, int64_t v);

// --- little-endian bytes -> values (0 beyond the end) ---
uint8_t GetU8(std::string_view b, size_t off);
uint16_t GetU16(std::string_view b, size_t off);
int16_t GetI16(std::string_view b, size_t off);
int32_t GetI32(std::string_view b, size_t off);
uint32_t GetU32(std::string_view b, size_t off);
int64_t GetI64(std::string_view b, size_t off);

// --- reply forms ---
std::string Money(int64_t hundredths);                     // 12.34
std::string Quantity(int64_t thousandths);                 // 1.500
std::string Rate(int v);                                   // whole "." two digits
std::string Two(int v);                                    // two digits
std::string FormatDate(int day, int month, int year);      // dd.mm.yyyy
std::string FormatTime(int hour, int minute, int second);  // hh:mm:ss
std::string PackedDateText(uint16_t v);
std::string PackedTimeText(uint16_t v);
uint16_t PackDate(int day, int month, int year);
uint16_t PackTime(int hour, int minute, int second);
// Bytes as characters, blanks trimmed at both ends.
std::string TextField(std::string_view b, size_t off, size_t n);
// Bytes as characters, untouched.
std::string RawField(std::string_view b, size_t off, size_t n);
// A register text inside a reply: a ";" in it would split the reply, so it is
// written "##", as the command language writes it.
std::string EscapeSemicolons(std::string_view s);

constexpr char kDateSep = '.';
constexpr char kTimeSep = ':';

}  // namespace k720::link::args
