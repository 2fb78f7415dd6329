/*
 * Converts a goods record to and from its fixed byte layout, and tax numbers and flags to and from
 * the Addinf byte. AppendTo and Decode must agree on the offsets: Code 0, Addinf 4, Deptmnt 5,
 * Price 6, Barcode 10, Name 18, Qty 66.
 */
#include "goods/good_rec.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace k720::goods {
namespace {

// Into the record's bytes at p; returns the byte after it.
template <typename T>
char* PutLe(char* p, T value) {
  // Unsigned, so that negative values shift without sign bits. 1000 (0x3E8) is written as E8 03 00
  // 00.
  auto u = static_cast<std::make_unsigned_t<T>>(value);
  for (size_t i = 0; i < sizeof(T); ++i) {
    *p++ = static_cast<char>(u & 0xFF);
    u = static_cast<decltype(u)>(u >> 8);
  }
  return p;
}

template <typename T>
T GetLe(std::string_view in, size_t at) {
  std::make_unsigned_t<T> u = 0;
  for (size_t i = 0; i < sizeof(T); ++i) {
    // Going through unsigned char keeps bytes from 0x80 up from spreading their sign over the
    // higher bytes.
    u |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  }
  return static_cast<T>(u);
}

}  // namespace

std::string GoodRec::Encode() const {
  std::string out;
  out.reserve(kSize);
  AppendTo(out);
  return out;
}

void GoodRec::AppendTo(std::string& out) const {
  // Made whole, then appended once: a build appends 16 384 of them.
  char bytes[kSize];
  char* p = PutLe<int32_t>(bytes, Code);
  *p++ = static_cast<char>(Addinf);
  *p++ = static_cast<char>(Deptmnt);
  p = PutLe<int32_t>(p, Price);
  p = PutLe<int64_t>(p, Barcode);
  std::memcpy(p, Name.data(), Name.size());
  p = PutLe<int32_t>(p + Name.size(), Qty);
  out.append(bytes, static_cast<size_t>(p - bytes));
}

bool GoodRec::Decode(std::string_view bytes, GoodRec& out) {
  if (bytes.size() < kSize) return false;
  out.Code = GetLe<int32_t>(bytes, 0);
  out.Addinf = static_cast<uint8_t>(bytes[4]);
  out.Deptmnt = static_cast<uint8_t>(bytes[5]);
  out.Price = GetLe<int32_t>(bytes, 6);
  out.Barcode = GetLe<int64_t>(bytes, 10);
  std::memcpy(out.Name.data(), bytes.data() + 18, kNameSize);
  out.Qty = GetLe<int32_t>(bytes, 66);
  return true;
}

void GoodRec::SetName(std::string_view cp1251) {
  // Clears what a longer earlier name would leave behind. In cp1251 a character is one byte, so
  // the cut cannot split one.
  Name.fill(0);
  std::memcpy(Name.data(), cp1251.data(), std::min(cp1251.size(), kNameSize));
}

std::string GoodRec::NameText() const {
  size_t n = kNameSize;
  while (n > 0 && static_cast<unsigned char>(Name[n - 1]) <= 0x20) --n;
  return std::string(Name.data(), n);
}

std::optional<uint8_t> TaxToIndex(int64_t tax) {
  if (tax == 0) return 5;
  if (tax >= 1 && tax <= 6) return static_cast<uint8_t>(tax - 1);
  return std::nullopt;
}

// Not a full inverse of TaxToIndex: Tax 0 becomes index 5, which comes back as Tax 6.
int IndexToTax(int index) {
  if (index >= 1 && index <= 5) return index + 1;
  return 1;
}

// Index 5 with div and snglsl gives 5 + 0x08 + 0x40 = 0x4D.
uint8_t MakeAddinf(uint8_t tax_index, bool div, bool sldsbl, bool recntdsbl, bool snglsl) {
  return static_cast<uint8_t>((tax_index & 7) | (div ? 0x08 : 0) | (sldsbl ? 0x10 : 0) |
                              (recntdsbl ? 0x20 : 0) | (snglsl ? 0x40 : 0));
}

}  // namespace k720::goods
