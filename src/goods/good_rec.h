#pragma once
// The register's 70-byte goods record and its conversions.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace k720::goods {

struct GoodRec {
  static constexpr size_t kSize = 70;
  static constexpr size_t kNameSize = 48;

  int32_t Code = 0;
  uint8_t Addinf = 0;
  uint8_t Deptmnt = 0;
  int32_t Price = 0;  // hundredths
  int64_t Barcode = 0;
  std::array<char, kNameSize> Name{};  // cp1251, zero padded
  int32_t Qty = 0;                     // thousandths

  // Little-endian, no padding.
  std::string Encode() const;
  // The same 70 bytes appended to out.
  void AppendTo(std::string& out) const;
  // Reads the first 70 bytes; false when fewer are given.
  static bool Decode(std::string_view bytes, GoodRec& out);

  // The first 48 bytes of a cp1251 text, the rest zero.
  void SetName(std::string_view cp1251);
  // The name without trailing bytes <= 0x20 (zero padding and blanks).
  std::string NameText() const;

  int TaxIndex() const { return Addinf & 7; }
  bool Div() const { return (Addinf & 0x08) != 0; }
  bool Sldsbl() const { return (Addinf & 0x10) != 0; }
  bool Recntdsbl() const { return (Addinf & 0x20) != 0; }
  bool Snglsl() const { return (Addinf & 0x40) != 0; }
};

// Table Tax 1..6 -> index 0..5, Tax 0 -> 5; anything else nullopt.
std::optional<uint8_t> TaxToIndex(int64_t tax);
// Index 1..5 -> Tax 2..6; 0, 6 and 7 -> Tax 1.
int IndexToTax(int index);
uint8_t MakeAddinf(uint8_t tax_index, bool div, bool sldsbl, bool recntdsbl, bool snglsl);

}  // namespace k720::goods
