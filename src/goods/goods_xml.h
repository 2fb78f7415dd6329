#pragma once
// The goods table's XML data packet (UTF-8):
//   <DATAPACKET Version="2.0">
//     <METADATA><FIELDS><FIELD attrname="X" fieldtype="boolean"/>...</FIELDS></METADATA>
//     <ROWDATA><ROW X="FALSE" Code="1" .../>...</ROWDATA>
//   </DATAPACKET>
// One FIELD per stored field in the file's order; one ROW per record, an
// empty field leaving its attribute out. Decimals use ".".
#include <functional>
#include <string>

#include "goods/goods_row.h"

namespace k720::goods {

class GoodsTable;

// The data packet of the active records in their order.
std::string GoodsXmlText(GoodsTable& table);

// Reads a data packet: `row` gets every ROW in order (false from it stops
// the reading). Attribute names match the fields without regard to case;
// others are ignored. False, with a UTF-8 reason, when the text is no data
// packet or a value does not fit its field.
bool ReadGoodsXml(const std::string& data, const std::function<bool(const GoodsRow&)>& row,
                  std::string* error);

}  // namespace k720::goods
