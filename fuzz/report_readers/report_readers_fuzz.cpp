// libFuzzer: any bytes as a report file. The first byte picks the reader and
// the model; no reader may crash or read past the bytes it was given.
#include <cstdint>
#include <string>

#include "base/feedback.h"
#include "base/file_util.h"
#include "reports/fiscal_reports.h"
#include "reports/journal.h"
#include "reports/report_grid.h"
#include "reports/x_reports.h"
#include "support/scratch_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  k720::fuzz::ScratchDir();
  const unsigned pick = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  k720::base::NullFeedback fb;
  k720::reports::ReportGrid grid;
  k720::reports::ReaderContext cx(grid, fb);
  cx.model_type = static_cast<int>(pick >> 4) % 12;  // 0 .. 11
  cx.test_mode = pick & 8;
  switch (pick % 8) {
    case 0:
      k720::reports::ListJournal(bytes, cx.test_mode);
      return 0;
    case 1: {
      std::vector<std::string> lines;
      k720::reports::DailyReportLines(bytes, cx.model_type, lines);
      return 0;
    }
    default:
      break;
  }
  static const char* const kNames[] = {"x1.bin", "x2.bin", "x3.bin",
                                       "x5.bin", "x6.bin", "FMTbl3_1.bin"};
  const char* name = kNames[pick % 8 - 2];
  if (!k720::base::WriteFileAtomic(name, bytes)) return 0;
  switch (pick % 8) {
    case 2:
      k720::reports::ReadX1Bin(cx, name);
      break;
    case 3:
      k720::reports::ReadX2Bin(cx, name);
      break;
    case 4:
      k720::reports::ReadX3Bin(cx, name);
      break;
    case 5:
      k720::reports::ReadX5Bin(cx, name);
      break;
    case 6:
      k720::reports::ReadX6Bin(cx, name);
      break;
    case 7:
      cx.save_files = false;
      k720::reports::OpenDailyReports(cx, name);
      break;
  }
  // The journal's grid as well, from the same bytes.
  if (k720::base::WriteFileAtomic("ej.bin", bytes)) k720::reports::OpenJournal(cx, "ej.bin");
  return 0;
}
