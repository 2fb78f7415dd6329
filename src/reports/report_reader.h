#pragma once
// What the report readers need of the window and what they hand back. A reader
// decodes one file into the report grid, tells the window through Feedback
// (log lines, dialogs, check boxes by name), and returns how it went together
// with the figures a chart can draw.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/feedback.h"
#include "reports/report_grid.h"

namespace k720::reports {

struct ReaderContext {
  ReaderContext(ReportGrid& g, base::Feedback& f) : grid(g), feedback(f) {}

  ReportGrid& grid;
  base::Feedback& feedback;
  int model_type = 0;      // ModelType; 0 for none
  std::string model_name;  // cp1251; names the model in a refusal dialog
  bool test_mode = false;  // the journal precedes each record with its description
  // The grid's column tools: the "Всі" box (a reader may tick it), the current
  // column and the width of a text in the grid's font (characters x 7 when empty).
  bool all_columns = true;
  int current_column = 0;
  ReportGrid::TextWidth measure;
  // Fiscal memory: write abc.txt and the .csv copy. Off for a caller that only
  // wants the listing.
  bool save_files = true;
};

// Names of the window's check boxes that readers set.
inline constexpr char kAllColumnsBox[] = "CBoxSG1";
std::string CashierBoxName(int cashier);  // "cb_cshr1" ... "cb_cshr8"

enum class ReadStatus {
  kListed,        // the grid shows the file
  kNoFile,        // the file does not exist; the grid is as it was
  kBadSize,       // the file's size does not fit its layout; nothing is listed
  kNotSupported,  // the model does not read this kind; the caller sets LastError 307
  kNoData,        // nothing to list (an empty file, no fiscal reports)
  kCut,           // a journal that ends inside a record: listed up to there
  kFailed,        // the register refused the fetch
};

// One department of the X2 report (1..64), money in hundredths, quantities in thousandths.
struct DepartmentTotal {
  int department = 0;
  int64_t sales = 0;
  int64_t returns = 0;
  int32_t sold = 0;
  int32_t returned = 0;
};

// One hour of the X6 report: hour 1 covers 00 - 01.
struct HourTotal {
  int hour = 0;
  int64_t turnover = 0;  // hundredths
  int32_t receipts = 0;
};

struct ReadResult {
  ReadStatus status = ReadStatus::kListed;
  // cp1251: the line that was logged for anything but kListed.
  std::string message;
  // X2: the departments the grid lists, in order; X6: all 24 hours.
  std::vector<DepartmentTotal> departments;
  std::vector<HourTotal> hours;
  // Fiscal memory, types 7-11: the lines saved to abc.txt (cp1251, no line ends).
  std::vector<std::string> lines;
  // The fiscal-memory fetch: the file that becomes CurrentFile (the .csv copy).
  std::string current_file;

  bool ok() const { return status == ReadStatus::kListed; }
};

// The model check of the X1 and X3 fetches and of the journal: types 7-11 do
// not read these reports. False after logging "Не підтримується" and showing
// the information dialog that names the model and `report` (X1, X3, X10);
// the caller then sets LastError 307.
bool ModelReadsReport(ReaderContext& cx, const std::string& report);

namespace reader_detail {

// The whole file, or false when it does not exist or cannot be read.
bool Load(const std::string& file, std::string& data);
// cp1251 form of a file name for messages.
std::string NameCp(const std::string& file);
// "<file>: неправильний розмір файлу <size> байт, очікується <want>" (cp1251).
std::string SizeMessage(const std::string& file, size_t size, const std::string& want);
// Logs the message and returns a result of that status.
ReadResult Refuse(ReaderContext& cx, ReadStatus status, std::string message_cp);
void AutoSize(ReaderContext& cx);
void TickAllColumns(ReaderContext& cx);
// A cp1251 field as the grid shows it: zero bytes give no character.
std::string FieldText(std::string_view cp);
// One row added below the last: the first cell grows the grid, the rest only set.
void AddRow(ReportGrid& g, int row, const std::vector<std::string>& cells);
void Header(ReportGrid& g, const std::vector<std::string>& captions);

}  // namespace reader_detail

}  // namespace k720::reports
