#pragma once
// Damages an SQLite file the way a failing disk does: one page of garbage.
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace k720::test {

// Overwrites page `page` (from 1) with garbage and bumps the file change
// counter, so that a connection holding the file open reads its pages again
// instead of trusting its cache. The number of pages, or -1 on failure.
inline int DamageSqlitePage(const std::string& path, int page) {
  int fd = ::open(path.c_str(), O_RDWR);
  if (fd < 0) return -1;
  unsigned char header[100];
  int pages = -1;
  if (::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header)) {
    const size_t page_size =
        header[16] == 0 && header[17] == 1 ? 65536 : header[16] * 256u + header[17];
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (page_size >= 512 && size > 0) {
      pages = static_cast<int>(size / static_cast<off_t>(page_size));
      if (page <= 0) page = pages / 2;  // a page in the middle: a leaf of the largest table
      const std::string junk(page_size, '\xA5');
      header[27] = static_cast<unsigned char>(header[27] + 1);
      if (page > pages ||
          ::pwrite(fd, junk.data(), junk.size(), static_cast<off_t>(page - 1) * page_size) !=
              static_cast<ssize_t>(junk.size()) ||
          ::pwrite(fd, header + 24, 4, 24) != 4) {
        pages = -1;
      }
    }
  }
  ::close(fd);
  return pages;
}

}  // namespace k720::test
