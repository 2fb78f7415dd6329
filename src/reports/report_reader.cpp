#include "reports/report_reader.h"

#include "base/cp1251.h"
#include "base/file_util.h"
#include "link/model_traits.h"
#include "reports/report_texts.h"

namespace k720 {

std::string CashierBoxName(int cashier) {
  return "cb_cshr" + std::to_string(cashier);
}

bool ModelReadsReport(ReaderContext& cx, const std::string& report) {
  using namespace report_text;
  if (TraitsOf(cx.model_type).reads_report_files) return true;
  cx.feedback.msg_put(Cp(kNotSupported));
  // Message boxes break lines with LF CR.
  cx.feedback.DlgVM(Feedback::kInformation, cx.model_name + "\n\r" + Cp(kReport) + " \"" + report +
                                                "\". \n\r" + Cp(kNotSupported) + ".");
  return false;
}

namespace reader_detail {

bool Load(const std::string& file, std::string& data) {
  data.clear();
  return FileExists(file) && ReadFile(file, data);
}

std::string NameCp(const std::string& file) {
  return Utf8ToCp1251(file);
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

}  // namespace reader_detail
}  // namespace k720
