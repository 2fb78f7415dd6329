/*
 * Turns a file of fixed-size daily records into text lines and shows them in the grid or saves
 * them, depending on the model. Opening a file and fetching one from the register both end in
 * ListFile, which has DailyReportLines cut the data and then chooses the output. The fetch first
 * runs the register's command and, after a good listing, also writes a .csv copy. Messages go out
 * through the context's feedback, while the returned ReadResult carries the status and the file
 * now current.
 */
#include "reports/fiscal_reports.h"

#include <filesystem>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/daily_record.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "reports/report_texts.h"

namespace k720::reports {
namespace {

using namespace report_text;
using namespace reader_detail;

std::string Caption(int column) {
  if (column == 1) return kFmRecordNumber;
  if (column == 2) return kFmDate;
  if (column == 33) return std::string(kFmReceipts) + ", " + kSales;
  if (column == 34) return std::string(kFmReceipts) + ", " + kReturns;
  static const char* const kLetters[] = {"А", "Б", "В", "Г", "Д"};
  // Columns 3 to 32 are two halves of 15, each made of three blocks of five letters. Column 20
  // gives k = 17: block 17 % 15 / 5 = 0 is turnover, letter 17 % 5 = 2 is the third, and k >= 15
  // means returns. Column 0 must not be passed, as k would be -3 and the letter index negative.
  const int k = column - 3;  // 0..29: sales 0..14, returns 15..29
  const int block = k % 15 / 5;
  const char* what = block == 0 ? kFmTurnover : block == 1 ? kFmVat : kFmLevy;
  return std::string(what) + " " + kLetters[k % 5] + ", " + (k < 15 ? kSales : kReturns);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// A file that is no whole number of records: the error window names it.
ReadResult ShortRecord(ReaderContext& cx, const std::string& file, size_t size) {
  const size_t record = link::DailyRecordSize(cx.model_type);
  std::string message = SizeMessage(file, size, "n x " + std::to_string(record));
  cx.feedback.ShowerrWind(message);
  ReadResult r;
  r.status = ReadStatus::kBadSize;
  r.message = std::move(message);
  return r;
}

// Lines of a file by the model: types 1-6 into the grid; types 7-11 into abc.txt.
ReadResult ListFile(ReaderContext& cx, const std::string& file, const std::string& data,
                    std::vector<std::string>& lines) {
  // On a short record the lines already cut are dropped, so a damaged file is not listed in part.
  if (!DailyReportLines(data, cx.model_type, lines)) {
    lines.clear();
    return ShortRecord(cx, file, data.size());
  }
  ReadResult r;
  if (link::TraitsOf(cx.model_type).daily_list_in_grid) {
    ListDailyReports(cx, lines);
    return r;
  }
  cx.feedback.DlgVM(base::Feedback::kInformation, Cp(kEmpty));
  // A failed write is only logged: the result keeps its status and still carries the lines.
  if (cx.save_files && !base::WriteFileAtomic(kFmLinesFile, Lines(lines)))
    cx.feedback.msg_put(Cp(kError) + ": " + kFmLinesFile);
  r.lines = lines;
  return r;
}

}  // namespace

bool DailyReportLines(std::string_view data, int model_type, std::vector<std::string>& lines) {
  lines.clear();
  const size_t size = link::DailyRecordSize(model_type);
  // A size of 0 would keep the loop below from ever advancing.
  if (size == 0) return false;
  for (size_t at = 0; at < data.size(); at += size) {
    // With 264-byte records, 600 bytes give two lines and then fail on the 72 left over. Empty
    // data succeeds with no lines.
    if (data.size() - at < size) return false;
    lines.push_back(link::DailyRecordLine(data.substr(at, size), model_type, false));
  }
  return true;
}

void ListDailyReports(ReaderContext& cx, const std::vector<std::string>& lines) {
  ReportGrid& g = cx.grid;
  g.SetColCount(kFmGridColumns);
  size_t fields = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const std::vector<std::string> f = base::SplitFields(";", lines[i]);
    g.StringToGrid_incRow(0, row, std::to_string(row));
    for (size_t j = 0; j < f.size(); ++j)
      g.StringToGrid_StatRow(static_cast<int>(j) + 1, row, base::Cp1251ToUtf8(base::Trim(f[j])));
    // Keeps the field count of the last line, which sets how many numbered headings are written
    // below.
    fields = f.size();
  }
  g.StringToGrid_StatRow(0, 0, "  #");
  for (size_t k = 1; k <= fields; ++k)
    g.StringToGrid_StatRow(static_cast<int>(k), 0, " [" + std::to_string(k) + "]");
  // Runs after the numbered headings, so the captions take over columns 1 to 34.
  for (int c = 1; c < kFmGridColumns; ++c) g.StringToGrid_StatRow(c, 0, Caption(c));
  AutoSize(cx);
}

std::string DailyReportsCsvName(const std::string& fetched) {
  // Only the file name is kept, so the copy of "dir/FMTbl3_7.bin" is "FMTbl3_7.csv" in the current
  // directory.
  return std::filesystem::path(fetched).filename().replace_extension(".csv").string();
}

ReadResult OpenDailyReports(ReaderContext& cx, const std::string& file) {
  ReportGrid& g = cx.grid;
  g.Clear();
  cx.feedback.msg_put(Cp(kFile) + ": " + NameCp(file));
  g.SetColCount(kFmGridColumns);
  std::string data;
  ReadResult r;
  if (!Load(file, data)) {
    r = Refuse(cx, ReadStatus::kNoFile, Cp(kFileNotFound) + ": " + NameCp(file));
    r.current_file = file;
    return r;
  }
  r.current_file = file;
  // Checked before ListFile, which would otherwise report a bad file size when it is the model
  // that has no daily records.
  if (link::DailyRecordSize(cx.model_type) == 0) {
    // No model, no record size: nothing is read.
    r.status = ReadStatus::kNotSupported;
    return r;
  }
  std::vector<std::string> lines;
  ReadResult listed = ListFile(cx, file, data, lines);
  listed.current_file = file;
  return listed;
}

ReadResult FetchDailyReports(ReaderContext& cx, link::Interpreter& interp, int n) {
  base::Feedback& fb = cx.feedback;
  link::Link& link = interp.link();
  fb.ClrStsAll();
  cx.grid.Clear();

  const bool prefix = interp.ReplyPrefix;
  interp.ReplyPrefix = true;
  // Compared with the port's state after the command, to notice a port that was lost while it ran.
  const bool was_open = link.PortOpen;
  std::string reply;
  link::ExchangeResult fetch;
  int code = interp.Run("read_fm_table;3;" + std::to_string(n) + ";;", reply, &fetch);
  interp.ReplyPrefix = prefix;
  const std::vector<std::string> fields = base::SplitFields(";", reply);
  ReadResult r;
  if (code != link::kOk) {
    // The link's own error, when there is one, takes precedence over the code returned by Run.
    if (link.LastError != link::kOk) code = link.LastError;
    if (code == link::kPortError || (was_open && !link.PortOpen)) fb.RequestDisconnect();
    r.status = ReadStatus::kFailed;
    r.message = link::ErrorText(code);
    fb.ShowerrWind(r.message);
    return r;
  }
  if (fields.size() <= 1 && fetch.payload.empty())
    return Refuse(cx, ReadStatus::kNoData, Cp(kNoFiscalReports));

  const std::string fetched = base::Cp1251ToUtf8(fetch.file_written);
  r.current_file = fetched;
  fb.msg_put(Cp(kSavedIn) + " " + NameCp(base::JoinPath(base::CurrentDir(), fetched)));
  // A payload came without further reply fields: the file is named in the result but not listed.
  if (fields.size() <= 1) return r;

  std::string data;
  if (!Load(fetched, data)) {
    ReadResult missing =
        Refuse(cx, ReadStatus::kNoFile, Cp(kFileNotFound) + ": " + NameCp(fetched));
    missing.current_file = fetched;
    return missing;
  }
  std::vector<std::string> lines;
  ReadResult listed = ListFile(cx, fetched, data, lines);
  listed.current_file = fetched;
  if (!listed.ok()) return listed;
  const std::string csv = DailyReportsCsvName(fetched);
  if (!cx.save_files) return listed;
  // The local lines are used because ListFile returns lines only for models that do not use the
  // grid. If the copy cannot be written, the fetched file stays the current one.
  if (base::WriteFileAtomic(csv, Lines(lines)))
    listed.current_file = csv;
  else
    fb.msg_put(Cp(kError) + ": " + NameCp(csv));
  return listed;
}

}  // namespace k720::reports
