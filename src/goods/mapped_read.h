#pragma once

namespace k720::goods {

// While one lives on a thread, a read there through a memory-mapped goods
// file whose pages another program cut off (the file truncated under the
// read, e.g. by a copy over it in place) does not end the program: each such
// page then reads as zeros, SQLite finds it damaged and fails the statement,
// and cut_short() says why. Elsewhere the signal goes on as before. Windows
// refuses to truncate a mapped file, so there it is nothing.
class MappedReadGuard {
 public:
  MappedReadGuard();
  ~MappedReadGuard();
  MappedReadGuard(const MappedReadGuard&) = delete;
  MappedReadGuard& operator=(const MappedReadGuard&) = delete;
  // A page of a mapped file was missing since this guard began.
  [[nodiscard]] bool cut_short() const;

 private:
  unsigned long hits_at_start_ = 0;
};

}  // namespace k720::goods
