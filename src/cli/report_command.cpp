/*
 * Decodes one report file into escaped text lines on a stream and returns an exit status. The
 * arguments are checked first; then the file's name alone picks the reader, which works through a
 * shared context holding the grid, the model and the feedback. Grid rows, journal rows and plain
 * listing lines all pass through the same escaping step into one string. That string is written
 * only at the end, so a refused file puts nothing on the output.
 */
#include "cli/report_command.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "base/cp1251.h"
#include "base/text.h"
#include "link/model_traits.h"
#include "reports/fiscal_reports.h"
#include "reports/journal.h"
#include "reports/report_grid.h"
#include "reports/x_reports.h"

namespace k720::cli {
namespace {

const char kReportUsage[] =
    "usage: k720-cli [--workdir DIR] report --type N FILE\n"
    "Decodes a report file of a model type N register (1..11) and prints its grid, one row\n"
    "a line, each cell followed by \";\". FILE is told by its name: x1.bin, x2.bin, x3.bin,\n"
    "x5.bin, x6.bin, ej*.bin (journal) or FMTbl*.bin (fiscal-memory daily reports).\n";

int Usage(std::ostream& err, const std::string& why) {
  if (!why.empty()) err << "k720-cli report: " << why << "\n";
  err << kReportUsage;
  return 2;
}

// At most two digits are taken, so the sum cannot overflow; "07" reads as 7. The value may be
// overwritten even when the result is false, so use it only after true.
bool ParseType(const std::string& s, int& v) {
  if (s.empty() || s.size() > 2) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return link::KnownModelType(v);
}

// One output line appended: bytes below 0x20 written as \xHH, so that a row is
// a line.
void AppendEscaped(std::string& out, std::string_view utf8) {
  static const char kHex[] = "0123456789ABCDEF";
  size_t plain = 0;
  size_t i = 0;
  // Eight bytes at a time past those with no byte below 0x20 (the test of
  // "has a byte less than n" on a word); the rest one at a time.
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  // Subtracting 0x20 sets the top bit of a byte below 0x20: 0x0A gives 0xEA, while 'A' (0x41)
  // gives 0x21. Masking with ~w drops bytes whose top bit was already set, as in UTF-8 Cyrillic.
  // Only i moves here; plain stays 0, so the skipped bytes are still copied later.
  for (; i + 8 <= utf8.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, utf8.data() + i, 8);
    if (((w - kOnes * 0x20) & ~w & (kOnes * 0x80)) != 0) break;
  }
  // After a break, i stands at the start of the word that holds the control byte, not on the byte
  // itself.
  for (; i < utf8.size(); ++i) {
    const unsigned c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20) continue;
    // Copies the run of plain bytes since the last escape. For "a", tab, "b" this appends "a",
    // then \x09, and the append after the loop adds "b".
    out.append(utf8.data() + plain, i - plain);
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
    plain = i + 1;
  }
  out.append(utf8.data() + plain, utf8.size() - plain);
  out += '\n';
}

bool HasPrefix(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && base::EqualsNoCase(s.substr(0, p.size()), p);
}
bool HasSuffix(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && base::EqualsNoCase(s.substr(s.size() - p.size()), p);
}

}  // namespace

ReportFileKind ReportFileKindOf(const std::string& path) {
  // Only the last path component counts, so directory names cannot change the kind.
  const std::string name = std::filesystem::path(path).filename().string();
  static const std::pair<const char*, ReportFileKind> kFixed[] = {{"x1.bin", ReportFileKind::kX1},
                                                                  {"x2.bin", ReportFileKind::kX2},
                                                                  {"x3.bin", ReportFileKind::kX3},
                                                                  {"x5.bin", ReportFileKind::kX5},
                                                                  {"x6.bin", ReportFileKind::kX6}};
  for (const auto& [fixed, kind] : kFixed)
    if (base::EqualsNoCase(name, fixed)) return kind;
  // This test guards both prefix checks below: "ej1.bin" is a journal, "ej1.txt" is unknown.
  if (!HasSuffix(name, ".bin")) return ReportFileKind::kUnknown;
  if (HasPrefix(name, "ej")) return ReportFileKind::kJournal;
  if (HasPrefix(name, "FMTbl")) return ReportFileKind::kFiscalMemory;
  return ReportFileKind::kUnknown;
}

int RunReportCommand(const std::vector<std::string>& args, base::Feedback& feedback,
                     std::ostream& out, std::ostream& err) {
  // Zero lies outside the types 1..11, so it stands for a missing --type until the check after the
  // loop.
  int type = 0;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out << kReportUsage;
      return 0;
    }
    if (a == "--type") {
      // The bounds test must come first, because the second operand reads the next argument. When
      // --type is repeated, the last one wins.
      if (i + 1 >= args.size() || !ParseType(args[i + 1], type))
        return Usage(err, "--type needs a model type 1..11");
      ++i;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      return Usage(err, "unknown option " + a);
    } else {
      // Words such as "-x" and a bare "--" also land here and are then judged as file names.
      files.push_back(a);
    }
  }
  if (!link::KnownModelType(type)) return Usage(err, "--type is required");
  if (files.size() != 1) return Usage(err, "one report file is needed");
  const std::string& file = files[0];
  const ReportFileKind kind = ReportFileKindOf(file);
  if (kind == ReportFileKind::kUnknown) return Usage(err, "unknown kind of report file " + file);

  reports::ReportGrid grid;
  reports::ReaderContext cx(grid, feedback);
  cx.model_type = type;
  cx.model_name = link::ModelTableName(type);
  // A decoder only: no abc.txt or .csv copy beside the file.
  cx.save_files = false;
  // No widget, no column widths to fit (measuring every cell costs more than
  // printing it).
  cx.measure = [](const std::string&) { return 0; };

  reports::ReadResult r;
  switch (kind) {
    case ReportFileKind::kX1:
      r = reports::ReadX1Bin(cx, file);
      break;
    case ReportFileKind::kX2:
      r = reports::ReadX2Bin(cx, file);
      break;
    case ReportFileKind::kX3:
      if (!reports::ModelReadsReport(cx, "X3")) return 1;
      r = reports::ReadX3Bin(cx, file);
      break;
    case ReportFileKind::kX5:
      r = reports::ReadX5Bin(cx, file);
      break;
    case ReportFileKind::kX6:
      r = reports::ReadX6Bin(cx, file);
      break;
    case ReportFileKind::kJournal: {
      if (!reports::ModelReadsReport(cx, "X10")) return 1;
      // The grid's rows straight into the text: a journal of a hundred
      // thousand records needs no grid in between.
      std::string text;
      r = reports::JournalGridCsv(cx, file,
                                  [&text](std::string_view row) { AppendEscaped(text, row); });
      // A cut journal passes this test and is still printed, with status 1.
      if (!r.ok() && r.status != reports::ReadStatus::kCut) return 1;
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      out.flush();
      return r.ok() ? 0 : 1;
    }
    case ReportFileKind::kFiscalMemory:
      r = reports::OpenDailyReports(cx, file);
      break;
    // Only completes the switch; this kind has already returned with status 2.
    case ReportFileKind::kUnknown:
      break;
  }
  // A listing cut short is shown as far as it goes, and still fails.
  if (!r.ok() && r.status != reports::ReadStatus::kCut) return 1;
  // The whole listing in one piece: a journal has a hundred thousand lines.
  std::string text;
  // For these models the daily listing is taken from the result's lines, in code page 1251, and
  // not from the grid.
  if (kind == ReportFileKind::kFiscalMemory && !link::TraitsOf(type).daily_list_in_grid) {
    for (const std::string& l : r.lines) AppendEscaped(text, base::Cp1251ToUtf8(l));
  } else {
    // Counts one separator per cell and, in the reserve below, one newline per row: cells of 3 and
    // 5 bytes make 4 + 6 + 1 = 11. It is only an estimate, since escapes lengthen the text.
    size_t bytes = 0;
    for (int row = 0; row < grid.RowCount(); ++row)
      for (int c = 0; c < grid.ColCount(); ++c) bytes += grid.Cell(c, row).size() + 1;
    text.reserve(bytes + static_cast<size_t>(grid.RowCount()));
    // Kept outside the loop so that its buffer is reused from row to row.
    std::string line;
    for (int row = 0; row < grid.RowCount(); ++row) {
      line.clear();
      grid.AppendCsvLine(line, row);
      AppendEscaped(text, line);
    }
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  return r.ok() ? 0 : 1;
}

}  // namespace k720::cli
