#pragma once
// Departments block: the 64 department names.
#include "settings/block_io.h"
#include "settings/settings_records.h"

namespace k720::settings {

class DepartmentsBlock {
 public:
  explicit DepartmentsBlock(BlockIo& io);

  DepartmentsRecord departm_rec;
  static constexpr int kCount = 64;
  static constexpr size_t kNameSize = 24;
  // Read time-outs while the names go out (ms).
  static constexpr int kWriteTimeout = 300;

  int Read();
  // Short read time-outs for the 64 rows; the saved ones come back however the
  // write ends.
  int Write();

  void Clear();  // "C": every name a single blank
  void Fill();   // "F": row k gets row 1's name + k

 private:
  BlockIo& io_;
};

}  // namespace k720::settings
