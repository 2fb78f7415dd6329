#include "cli/report_command.h"

#include <cstdio>
#include <filesystem>

#include "base/cp1251.h"
#include "base/text.h"
#include "link/model_traits.h"
#include "reports/fiscal_reports.h"
#include "reports/journal.h"
#include "reports/report_grid.h"
#include "reports/x_reports.h"

namespace k720 {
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

bool ParseType(const std::string& s, int& v) {
  if (s.empty() || s.size() > 2) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return KnownModelType(v);
}

// One output line: bytes below 0x20 written as \xHH, so that a row is a line.
std::string Escaped(const std::string& utf8) {
  std::string out;
  for (char ch : utf8) {
    const unsigned c = static_cast<unsigned char>(ch);
    if (c < 0x20) {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      out += b;
    } else {
      out += ch;
    }
  }
  return out;
}

bool HasPrefix(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && EqualsNoCase(s.substr(0, p.size()), p);
}
bool HasSuffix(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && EqualsNoCase(s.substr(s.size() - p.size()), p);
}

}  // namespace

ReportFileKind ReportFileKindOf(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  static const std::pair<const char*, ReportFileKind> kFixed[] = {{"x1.bin", ReportFileKind::kX1},
                                                                  {"x2.bin", ReportFileKind::kX2},
                                                                  {"x3.bin", ReportFileKind::kX3},
                                                                  {"x5.bin", ReportFileKind::kX5},
                                                                  {"x6.bin", ReportFileKind::kX6}};
  for (const auto& [fixed, kind] : kFixed)
    if (EqualsNoCase(name, fixed)) return kind;
  if (!HasSuffix(name, ".bin")) return ReportFileKind::kUnknown;
  if (HasPrefix(name, "ej")) return ReportFileKind::kJournal;
  if (HasPrefix(name, "FMTbl")) return ReportFileKind::kFiscalMemory;
  return ReportFileKind::kUnknown;
}

int RunReportCommand(const std::vector<std::string>& args, Feedback& feedback, std::ostream& out,
                     std::ostream& err) {
  int type = 0;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out << kReportUsage;
      return 0;
    }
    if (a == "--type") {
      if (i + 1 >= args.size() || !ParseType(args[i + 1], type))
        return Usage(err, "--type needs a model type 1..11");
      ++i;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      return Usage(err, "unknown option " + a);
    } else {
      files.push_back(a);
    }
  }
  if (!KnownModelType(type)) return Usage(err, "--type is required");
  if (files.size() != 1) return Usage(err, "one report file is needed");
  const std::string& file = files[0];
  const ReportFileKind kind = ReportFileKindOf(file);
  if (kind == ReportFileKind::kUnknown) return Usage(err, "unknown kind of report file " + file);

  ReportGrid grid;
  ReaderContext cx(grid, feedback);
  cx.model_type = type;
  cx.model_name = ModelTableName(type);
  // A decoder only: no abc.txt or .csv copy beside the file.
  cx.save_files = false;

  ReadResult r;
  switch (kind) {
    case ReportFileKind::kX1:
      r = ReadX1Bin(cx, file);
      break;
    case ReportFileKind::kX2:
      r = ReadX2Bin(cx, file);
      break;
    case ReportFileKind::kX3:
      if (!ModelReadsReport(cx, "X3")) return 1;
      r = ReadX3Bin(cx, file);
      break;
    case ReportFileKind::kX5:
      r = ReadX5Bin(cx, file);
      break;
    case ReportFileKind::kX6:
      r = ReadX6Bin(cx, file);
      break;
    case ReportFileKind::kJournal:
      if (!ModelReadsReport(cx, "X10")) return 1;
      r = OpenJournal(cx, file);
      break;
    case ReportFileKind::kFiscalMemory:
      r = OpenDailyReports(cx, file);
      break;
    case ReportFileKind::kUnknown:
      break;
  }
  // A listing cut short is shown as far as it goes, and still fails.
  if (!r.ok() && r.status != ReadStatus::kCut) return 1;
  if (kind == ReportFileKind::kFiscalMemory && !TraitsOf(type).daily_list_in_grid) {
    for (const std::string& l : r.lines) out << Escaped(Cp1251ToUtf8(l)) << "\n";
  } else {
    for (const std::string& l : grid.CsvLines()) out << Escaped(l) << "\n";
  }
  out.flush();
  return r.ok() ? 0 : 1;
}

}  // namespace k720
