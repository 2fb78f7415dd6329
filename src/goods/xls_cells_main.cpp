// k720-xls-cells FILE SHEET: the cells of one sheet of an ".xls" workbook, read
// by FreeXL, on stdout in the form of goods/xls_cells.h. Run by the program
// for every .xls import, so that a damaged workbook ends this process only.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "goods/xls_cells.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: k720-xls-cells FILE SHEET\n", stderr);
    return 2;
  }
  // A workbook that sends the reader into a loop or a heap of memory is cut off.
  const rlimit cpu = {120, 120};
  const rlimit mem = {rlim_t{4} << 30, rlim_t{4} << 30};
  setrlimit(RLIMIT_CPU, &cpu);
  // ASan and TSan reserve terabytes of address space for their shadow memory:
  // a limit on it would make their every later mapping fail.
#ifndef K720_SANITIZED
  setrlimit(RLIMIT_AS, &mem);
#else
  (void)mem;
#endif
  std::string out, error;
  switch (k720::goods::DumpXlsSheet(argv[1], argv[2], out, &error)) {
    case k720::goods::SheetOpen::kOk:
      break;
    case k720::goods::SheetOpen::kNoSheet:
      out = "N" + error;
      break;
    case k720::goods::SheetOpen::kCannotOpen:
      out = "X" + error;
      break;
  }
  const char* p = out.data();
  size_t left = out.size();
  while (left > 0) {
    ssize_t n = ::write(1, p, left);
    if (n <= 0) return 1;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}
