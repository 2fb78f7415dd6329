#pragma once
// The goods table as an HTML page: UTF-16 little-endian with a byte-order
// mark, lines ended by CR LF; a title row, a row of field names, then one row
// per active record (its ordnum first, then the other visible columns).
#include <string>
#include <vector>

#include "base/feedback.h"
#include "goods/goods_columns.h"

namespace k720::goods {

class GoodsTable;

// The page's lines (UTF-8). `stamp` is the date and time of the title
// ("dd.mm.yyyy hh:mm:ss"); each record line is also logged when log is set.
std::vector<std::string> GoodsHtmlLines(GoodsTable& table, const std::vector<GoodsColumn>& columns,
                                        const std::string& stamp, base::Feedback* log = nullptr);
// The file's bytes.
std::string GoodsHtmlBytes(const std::vector<std::string>& lines);

}  // namespace k720::goods
