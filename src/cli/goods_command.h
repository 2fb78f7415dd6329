#pragma once
// "k720-cli goods ..." : batch work on goods.cds in the working directory.
#include <optional>
#include <string>
#include <vector>

#include "base/feedback.h"

namespace k720::goods {
class GoodsDatabase;
}  // namespace k720::goods

namespace k720::cli {

// args: the words after "goods" (for example {"import", "a.csv"}).
// Returns the process exit status: 0 success, 1 failure, 2 bad usage.
int RunGoodsCommand(const std::vector<std::string>& args, base::Feedback& feedback);

// --filter EXPR applied to the table (none: all records); false, logged with the parser's
// reason, for an expression the table refuses.
bool ApplyGoodsFilter(goods::GoodsDatabase& db, const std::optional<std::string>& filter);

}  // namespace k720::cli
