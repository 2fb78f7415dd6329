#pragma once
// "k720-cli report --type N FILE": a report file of the register decoded as
// the reports page shows it, the grid's CSV lines on `out` in UTF-8.
#include <ostream>
#include <string>
#include <vector>

#include "base/feedback.h"

namespace k720::cli {

// The kinds of report file, told by the name the register gives them.
enum class ReportFileKind { kUnknown, kX1, kX2, kX3, kX5, kX6, kJournal, kFiscalMemory };
ReportFileKind ReportFileKindOf(const std::string& path);

// args: the words after "report". Exit status: 0 the file was listed, 1 the
// reader refused it (its message went to the log), 2 bad usage or an unknown
// kind of file.
int RunReportCommand(const std::vector<std::string>& args, base::Feedback& feedback,
                     std::ostream& out, std::ostream& err);

}  // namespace k720::cli
