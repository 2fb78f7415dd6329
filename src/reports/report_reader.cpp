/*
 * Gives the report readers their common steps: load a file, refuse it with one logged message, and
 * write captions and rows into the grid. Captions go to row 0 and data rows below it. Messages are
 * cp1251 for Feedback while cell text is UTF-8, so the two kinds of string must not be mixed.
 */
#include "reports/report_reader.h"

#include "base/cp1251.h"
#include "base/file_util.h"
#include "link/model_traits.h"
#include "reports/report_texts.h"

namespace k720::reports {

std::string CashierBoxName(int cashier) {
  return "cb_cshr" + std::to_string(cashier);
}

bool ModelReadsReport(ReaderContext& cx, const std::string& report) {
  using namespace report_text;
  if (link::TraitsOf(cx.model_type).reads_report_files) return true;
  cx.feedback.msg_put(Cp(kNotSupported));
  // Message boxes break lines with LF CR.
  cx.feedback.DlgVM(
      base::Feedback::kInformation,
      cx.model_name + "\n\r" + Cp(kReport) + " \"" + report + "\". \n\r" + Cp(kNotSupported) + ".");
  return false;
}

namespace reader_detail {

// A missing file and an unreadable one both give false, so callers cannot tell them apart.
bool Load(const std::string& file, std::string& data) {
  data.clear();
  return base::FileExists(file) && base::ReadFile(file, data);
}

std::string NameCp(const std::string& file) {
  return base::Utf8ToCp1251(file);
}

std::string SizeMessage(const std::string& file, size_t size, const std::string& want) {
  using namespace report_text;
  return NameCp(file) + ": " + Cp(kBadFileSize) + " " + std::to_string(size) + " " + Cp(kBytes) +
         ", " + Cp(kExpected) + " " + want;
}

ReadResult Refuse(ReaderContext& cx, ReadStatus status, std::string message_cp) {
  cx.feedback.msg_put(message_cp);
  ReadResult r;
  r.status = status;
  r.message = std::move(message_cp);
  return r;
}

void AutoSize(ReaderContext& cx) {
  cx.grid.AutoSize(cx.all_columns, cx.current_column, cx.measure);
}

void TickAllColumns(ReaderContext& cx) {
  cx.all_columns = true;
  cx.feedback.SetCheck(kAllColumnsBox, true);
}

std::string FieldText(std::string_view cp) {
  std::string bytes;
  // Zero bytes are dropped wherever they stand, not taken as an end: A, B, 0, C gives ABC.
  for (char c : cp)
    if (c != '\0') bytes += c;
  return base::Cp1251ToUtf8(bytes);
}

void AddRow(ReportGrid& g, int row, const std::vector<std::string>& cells) {
  for (size_t c = 0; c < cells.size(); ++c) {
    // The first cell must go first, because its call makes the row that the others fill; an empty
    // cell list adds nothing.
    if (c == 0)
      g.StringToGrid_incRow(0, row, cells[0]);
    else
      g.StringToGrid_StatRow(static_cast<int>(c), row, cells[c]);
  }
}

void Header(ReportGrid& g, const std::vector<std::string>& captions) {
  for (size_t c = 0; c < captions.size(); ++c)
    g.StringToGrid_StatRow(static_cast<int>(c), 0, captions[c]);
}

}  // namespace reader_detail
}  // namespace k720::reports
