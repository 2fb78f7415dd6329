/*
 * Builds the byte strings of the goods operations, with numbers laid down by Put32. AddUpdate,
 * OverwriteRecord and ChangeQty join a prefix and a packet, which a bulk send keeps apart to put
 * one prefix before many packets.
 */
#include "goods/goods_payloads.h"

namespace k720::goods::goods_payload {
namespace {

// 1000 becomes the bytes E8 03 00 00; a negative value is written as its two's complement.
void Put32(std::string& out, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

}  // namespace

std::string ReadRange(int32_t first, int32_t last) {
  std::string p = "57";
  Put32(p, first);
  Put32(p, last);
  return p;
}

std::string AddUpdate(const GoodRec& rec) {
  return AddUpdatePrefix() + rec.Encode();
}

std::string OverwriteStart(int32_t offset) {
  std::string p = "32";
  p.push_back('\x02');
  Put32(p, offset);
  return p;
}

std::string OverwriteRecord(const GoodRec& rec) {
  return OverwritePrefix() + rec.Encode();
}

std::string ChangeQty(int32_t qty_thousandths, int32_t code) {
  return ChangeQtyPrefix() + QtyPacket(qty_thousandths, code);
}

std::string DeleteAll(bool short_answer) {
  std::string p = "31";
  // The short answer is asked for by adding 128 to the mode byte: 2 becomes 130.
  p.push_back(static_cast<char>(short_answer ? 130 : 2));
  return p;
}

std::string DeleteRange(int32_t first, int32_t last, bool short_answer) {
  std::string p = "31";
  p.push_back(static_cast<char>(short_answer ? 131 : 3));
  Put32(p, first);
  Put32(p, last);
  return p;
}

std::string AddUpdatePrefix() {
  return "30";
}
std::string OverwritePrefix() {
  // Appended as a character because a C string would end at the zero and lose it.
  return std::string("32") + '\0';
}
std::string ChangeQtyPrefix() {
  return "33";
}

std::string QtyPacket(int32_t qty_thousandths, int32_t code) {
  std::string p;
  Put32(p, qty_thousandths);
  Put32(p, code);
  return p;
}

}  // namespace k720::goods::goods_payload
