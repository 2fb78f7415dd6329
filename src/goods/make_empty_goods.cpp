// Build step: writes the empty goods tables that programs copy on first use.
#include <cstdio>

#include "goods/goods_table.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string error;
    if (!k720::goods::GoodsTable::CreateEmptyFile(argv[i], &error)) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
      return 1;
    }
  }
  return 0;
}
