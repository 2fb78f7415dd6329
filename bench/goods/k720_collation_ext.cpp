// The goods table's collation as an SQLite extension, so that the sqlite3
// shell (".load build/bench/goods/libk720_collation") sorts names as the
// table does.
#include <sqlite3ext.h>

#include <string_view>

#include "goods/goods_collation.h"

SQLITE_EXTENSION_INIT1

namespace {
int Compare(void*, int na, const void* a, int nb, const void* b) {
  return k720::goods::GoodsCollate(
      std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
      std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}
}  // namespace

extern "C" int sqlite3_extension_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  return sqlite3_create_collation(db, k720::goods::kGoodsCollationName, SQLITE_UTF8, nullptr,
                                  Compare);
}
