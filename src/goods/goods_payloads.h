#pragma once
// The payloads of the goods operations: two ASCII digits of the operation,
// then little-endian binary arguments.
#include <cstdint>
#include <string>
#include <vector>

#include "goods/good_rec.h"

namespace k720::goods {

// The packets of a bulk send, one byte string each.
using PacketList = std::vector<std::string>;

namespace goods_payload {

std::string ReadRange(int32_t first, int32_t last);                       // "57" + 4 + 4
std::string AddUpdate(const GoodRec& rec);                                // "30" + 70
std::string OverwriteStart(int32_t offset);                               // "32" + 02 + 4
std::string OverwriteRecord(const GoodRec& rec);                          // "32" + 00 + 70
std::string ChangeQty(int32_t qty_thousandths, int32_t code);             // "33" + 4 + 4
std::string DeleteAll(bool short_answer);                                 // "31" + 02 / 130
std::string DeleteRange(int32_t first, int32_t last, bool short_answer);  // "31" + 03 / 131 + 4 + 4

// The prefixes the write worker puts before each packet.
std::string AddUpdatePrefix();  // "30"
std::string OverwritePrefix();  // "32" + 00
std::string ChangeQtyPrefix();  // "33"
// The packet of a quantity change without its prefix: quantity + code.
std::string QtyPacket(int32_t qty_thousandths, int32_t code);

}  // namespace goods_payload
}  // namespace k720::goods
