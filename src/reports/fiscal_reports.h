#pragma once
// The fiscal memory's daily (Z) reports: the table-3 file the register sends
// ("read_fm_table;3;N;;" into FMTbl3_N.bin), read in records of the model's
// size (264 bytes for types 1-6, 312 for types 7-11), and their listing.
//
// Types 1-6 list one report per row of a 35-column grid. For types 7-11, whose
// records the grid's columns do not describe, the lines go to abc.txt and the
// grid stays without rows ("Empty..."). A file that is not a whole number of
// records is refused at its short record; nothing of it is listed.
#include <string>
#include <string_view>
#include <vector>

#include "link/interpreter.h"
#include "reports/report_reader.h"

namespace k720::reports {

inline constexpr int kFmGridColumns = 35;
inline constexpr int kFmMaxReports = 2560;  // the spin field's range is 1 .. 2560
inline constexpr char kFmLinesFile[] = "abc.txt";

// The line of each record (cp1251, "number;dd.mm.yyyy;total;...;"). False at
// a short record (or for a model without daily records); `lines` then holds
// the records before it.
bool DailyReportLines(std::string_view data, int model_type, std::vector<std::string>& lines);

// The 35-column listing of lines under its header, then auto-size.
void ListDailyReports(ReaderContext& cx, const std::vector<std::string>& lines);

// The name of the .csv copy of a fetched file: FMTbl3_2560.bin -> FMTbl3_2560.csv.
std::string DailyReportsCsvName(const std::string& fetched);

// "Відкрити" after the file choice: logs the file, lists it by the model.
ReadResult OpenDailyReports(ReaderContext& cx, const std::string& file);

// "Отримати": fetches report n, or all of them when n is past the last,
// through the interpreter, lists the file and saves the lines as its .csv copy, which
// becomes result.current_file. A refusal of the register takes the error
// window (and the window's disconnect on a lost port).
ReadResult FetchDailyReports(ReaderContext& cx, link::Interpreter& interp, int n);

}  // namespace k720::reports
