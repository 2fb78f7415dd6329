/*
 * Decodes the binary X1, X2, X3, X5 and X6 files by byte offsets and lists them in the report
 * grid. A reader loads the file, clears the grid, takes numbers only from bytes the size is known
 * to cover, then writes rows from 1 down and auto-sizes the columns. A missing file is refused
 * before the clear, so the grid keeps its old content, while a wrong size leaves no data rows. X2
 * and X6 are decoded by separate functions that need no window. X3 alone has a record size that
 * depends on its first byte.
 */
#include "reports/x_reports.h"

#include <utility>
#include <vector>

#include "base/cp1251.h"
#include "base/text.h"
#include "link/args.h"
#include "link/model_traits.h"
#include "reports/report_texts.h"

namespace k720::reports {
namespace {

using namespace report_text;
using namespace reader_detail;
using link::args::GetI32;
using link::args::GetI64;
using link::args::GetU16;
using link::args::GetU8;

std::string Group(int n) {
  return " N" + std::to_string(n);
}

std::string MissingReport(const std::string& file) {
  return Cp(kReport) + " " + NameCp(file) + " - " + Cp(kFileNotFound);
}

}  // namespace

// 64 is the part present in any record: code 4, price 4 and two 28-byte groups for sales and
// returns. With flags 7 the size is 64 + 48 + 8 + 4 = 124; higher bits are ignored.
size_t X3RecordSize(unsigned flags) {
  return 64 + (flags & 1 ? 48 : 0) + (flags & 2 ? 8 : 0) + (flags & 4 ? 4 : 0);
}

std::optional<std::array<DepartmentTotal, 64>> DecodeX2(std::string_view d) {
  if (d.size() != kX2Size) return std::nullopt;
  std::array<DepartmentTotal, 64> out;
  for (size_t i = 0; i < out.size(); ++i) {
    // Department 3 (i = 2) starts at byte 48: sales at 48, returns at 56, sold at 64, returned at
    // 68.
    const size_t at = 24 * i;
    out[i] = {static_cast<int>(i) + 1, GetI64(d, at), GetI64(d, at + 8), GetI32(d, at + 16),
              GetI32(d, at + 20)};
  }
  return out;
}

std::optional<std::array<HourTotal, 24>> DecodeX6(std::string_view d) {
  if (d.size() != kX6Size) return std::nullopt;
  std::array<HourTotal, 24> out;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = {static_cast<int>(i) + 1, GetI64(d, 12 * i), GetI32(d, 12 * i + 8)};
  return out;
}

// Asks about the model before touching the file, so that refusal leaves the grid as it was. Bytes
// past the first 339 are accepted but not decoded.
ReadResult ReadX1Bin(ReaderContext& cx, const std::string& file) {
  if (!link::TraitsOf(cx.model_type).reads_report_files) {
    ReadResult r = Refuse(cx, ReadStatus::kNotSupported, Cp(kNotSupported));
    cx.feedback.DlgVM(base::Feedback::kInformation, cx.model_name + Cp(kViewReportX1) + r.message);
    return r;
  }
  std::string d;
  if (!Load(file, d))
    return Refuse(cx, ReadStatus::kNoFile, Cp(kFileNotFound) + ": " + NameCp(file));
  ReportGrid& g = cx.grid;
  g.Clear();
  // The layout is the first 339 bytes; the register's longest form has 513.
  if (d.size() < kX1Size || d.size() > kX1MaxSize)
    return Refuse(
        cx, ReadStatus::kBadSize,
        SizeMessage(file, d.size(), std::to_string(kX1Size) + ".." + std::to_string(kX1MaxSize)));
  g.SetColCount(3);
  Header(g, {kX1Number, kX1Parameter, kX1Value});

  std::vector<std::pair<std::string, std::string>> rows;
  rows.emplace_back(kX1TaxRecord, std::to_string(GetI32(d, 0)));
  rows.emplace_back(kX1RatesDate, link::args::FormatDate(GetU8(d, 4), GetU8(d, 5), GetU16(d, 6)));
  rows.emplace_back(kX1VatFlags, std::to_string(GetU8(d, 8)));
  for (int n = 1; n <= 4; ++n) {
    // Twenty bytes a group: VAT rate 2, levy rate 2, levy name 16. The fourth starts at 69 and
    // ends at 88, right before the Z number.
    const size_t at = 9 + 20 * (n - 1);
    // Only the first VAT rate has the comma before its group.
    rows.emplace_back(std::string(kX1VatRate) + (n == 1 ? ", N1" : Group(n)),
                      link::args::Rate(GetU16(d, at)));
    rows.emplace_back(kX1LevyRate + Group(n), link::args::Rate(GetU16(d, at + 2)));
    rows.emplace_back(kX1LevyName + Group(n), FieldText(std::string_view(d).substr(at + 4, 16)));
  }
  rows.emplace_back(kX1ZNumber, std::to_string(GetU16(d, 89)));
  const char* const blocks[] = {kX1SalesTurnover,   kX1SalesTax,   kX1SalesLevy,
                                kX1ReturnsTurnover, kX1ReturnsTax, kX1ReturnsLevy};
  // Six blocks of five 8-byte sums fill bytes 91 to 330. The second returns tax (b = 4, n = 2) is
  // at 91 + 160 + 8 = 259.
  for (int b = 0; b < 6; ++b)
    for (int n = 1; n <= 5; ++n)
      rows.emplace_back(blocks[b] + Group(n),
                        link::args::Money(GetI64(d, 91 + 40 * b + 8 * (n - 1))));
  rows.emplace_back(kX1SalesReceipts, std::to_string(GetI32(d, 331)));
  rows.emplace_back(kX1ReturnReceipts, std::to_string(GetI32(d, 335)));

  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    AddRow(g, r, {std::to_string(r), rows[i].first, rows[i].second});
  }
  AutoSize(cx);
  return {};
}

ReadResult ReadX2Bin(ReaderContext& cx, const std::string& file) {
  std::string d;
  if (!Load(file, d)) return Refuse(cx, ReadStatus::kNoFile, MissingReport(file));
  ReportGrid& g = cx.grid;
  g.Clear();
  auto departments = DecodeX2(d);
  if (!departments)
    return Refuse(cx, ReadStatus::kBadSize, SizeMessage(file, d.size(), std::to_string(kX2Size)));
  g.SetColCount(5);
  auto both = [](const char* what, const char* way) { return std::string(what) + "(" + way + ")"; };
  Header(g, {kDepartment, both(kSum, kSales), both(kSum, kReturns), both(kQuantity, kSales),
             both(kQuantity, kReturns)});
  ReadResult result;
  int row = 1;
  for (const DepartmentTotal& t : *departments) {
    // A department is left out only when all four figures are zero; one whose sales equal its
    // returns still shows. Rows close up, but the department keeps its own number.
    if (t.sales == 0 && t.returns == 0 && t.sold == 0 && t.returned == 0) continue;
    AddRow(g, row++,
           {std::to_string(t.department), link::args::Money(t.sales), link::args::Money(t.returns),
            link::args::Quantity(t.sold), link::args::Quantity(t.returned)});
    result.departments.push_back(t);
  }
  AutoSize(cx);
  return result;
}

ReadResult ReadX3Bin(ReaderContext& cx, const std::string& file) {
  std::string d;
  if (!Load(file, d)) return Refuse(cx, ReadStatus::kNoFile, MissingReport(file));
  if (d.empty()) return Refuse(cx, ReadStatus::kNoData, Cp(kNoData));
  // The flag byte stands once, before the first record, and fixes the layout of all of them.
  const unsigned flags = GetU8(d, 0);
  const bool name = flags & 1, barcode = flags & 2, stock = flags & 4;
  const size_t size = X3RecordSize(flags);

  ReportGrid& g = cx.grid;
  g.Clear();
  std::vector<std::string> captions = {kX1Number, kX3Code, kX3Price};
  if (name) captions.emplace_back(kX3Name);
  if (barcode) captions.emplace_back(kX3Barcode);
  if (stock) captions.emplace_back(kX3Stock);
  for (const char* c : {kX3SoldQty, kX3SalesMarkup, kX3SalesDiscount, kX3SalesTurnover,
                        kX3ReturnedQty, kX3ReturnsMarkup, kX3ReturnsDiscount, kX3ReturnsTurnover})
    captions.emplace_back(c);
  g.SetColCount(static_cast<int>(captions.size()));
  Header(g, captions);

  // Counts whole records only, so the reads below stay inside the data: 200 bytes with flags 7
  // give 199 / 124 = 1 record, with 75 bytes left over.
  const size_t records = (d.size() - 1) / size;
  for (size_t k = 0; k < records; ++k) {
    const std::string_view r = std::string_view(d).substr(1 + k * size, size);
    std::vector<std::string> cells = {std::to_string(k + 1), std::to_string(GetI32(r, 0)),
                                      link::args::Money(GetI32(r, 4))};
    // Starts past the code and price, then moves over an optional field only when its bit is set.
    // The tests must keep this order, which is that of both the record and the captions.
    size_t at = 8;
    if (name) {
      cells.push_back(FieldText(base::TrimRight(r.substr(at, 48))));
      at += 48;
    }
    if (barcode) {
      cells.push_back(std::to_string(GetI64(r, at)));
      at += 8;
    }
    if (stock) {
      cells.push_back(link::args::Quantity(GetI32(r, at)));
      at += 4;
    }
    // First pass sales, second returns: quantity 4 bytes, then markup, discount and turnover 8
    // each, 28 in all.
    for (int way = 0; way < 2; ++way) {
      cells.push_back(link::args::Quantity(GetI32(r, at)));
      cells.push_back(link::args::Money(GetI64(r, at + 4)));
      cells.push_back(link::args::Money(GetI64(r, at + 12)));
      cells.push_back(link::args::Money(GetI64(r, at + 20)));
      at += 28;
    }
    AddRow(g, static_cast<int>(k) + 1, cells);
  }
  AutoSize(cx);
  // Checked after the listing, so kCut comes back with the grid already filled.
  if ((d.size() - 1) % size != 0) {
    // A record the file does not hold whole is not shown.
    return Refuse(cx, ReadStatus::kCut,
                  SizeMessage(file, d.size(), "1 + n x " + std::to_string(size)));
  }
  return {};
}

ReadResult ReadX5Bin(ReaderContext& cx, const std::string& file) {
  std::string d;
  if (!Load(file, d)) return Refuse(cx, ReadStatus::kNoFile, MissingReport(file));
  ReportGrid& g = cx.grid;
  g.Clear();
  if (d.size() != kX5Size)
    return Refuse(cx, ReadStatus::kBadSize, SizeMessage(file, d.size(), std::to_string(kX5Size)));

  std::vector<std::pair<int, std::string>> kept;  // cashier, line
  for (int c = 1; c <= 8; ++c) {
    const std::string_view r = std::string_view(d).substr(264 * (c - 1), 264);
    std::string line = std::to_string(c) + ";";
    // Judged on the raw numbers, since a zero still adds text to the line.
    bool any = false;
    for (size_t k = 0; k < 32; ++k) {
      const int64_t v = GetI64(r, 8 * k);
      any = any || v != 0;
      line += link::args::Money(v) + ";";
    }
    for (size_t at : {256u, 260u}) {
      const int32_t v = GetI32(r, at);
      any = any || v != 0;
      line += std::to_string(v) + ";";
    }
    if (any) kept.emplace_back(c, std::move(line));
  }

  // Boxes from an earlier file are cleared first; a file of the wrong size has returned above and
  // leaves them alone.
  for (int c = 1; c <= 8; ++c) cx.feedback.SetCheck(CashierBoxName(c), false);
  // 36 is the row number, the cashier, 32 money fields and two integers.
  g.SetColCount(36);
  int row = 0;
  size_t fields = 0;
  for (const auto& [cashier, line] : kept) {
    cx.feedback.SetCheck(CashierBoxName(cashier), true);
    std::vector<std::string> cells = {std::to_string(++row)};
    for (const std::string& f : base::SplitFields(";", line)) cells.push_back(base::Trim(f));
    fields = cells.size() - 1;
    AddRow(g, row, cells);
  }
  g.StringToGrid_StatRow(0, 0, "  #");
  for (size_t j = 1; j <= fields; ++j)
    g.StringToGrid_StatRow(static_cast<int>(j), 0, " [" + std::to_string(j) + "]");
  // Must come before AutoSize, which reads all_columns.
  TickAllColumns(cx);
  AutoSize(cx);

  // A file without figures is logged here but still returns kListed with an empty message, unlike
  // an empty X3 file.
  if (kept.empty()) {
    cx.feedback.msg_put(Cp(kNoData) + " " + Cp(kByCashiers));
  } else {
    std::string text = Cp(kCashiers) + ":  ";
    for (const auto& k : kept) text += std::to_string(k.first) + ", ";
    cx.feedback.msg_put(text + " " + Cp(kHaveData));
  }
  return {};
}

ReadResult ReadX6Bin(ReaderContext& cx, const std::string& file) {
  std::string d;
  if (!Load(file, d)) return Refuse(cx, ReadStatus::kNoFile, MissingReport(file));
  ReportGrid& g = cx.grid;
  g.Clear();
  g.SetColCount(5);
  ReadResult result;
  const auto hours = DecodeX6(d);
  if (hours) {
    int row = 1;
    for (const HourTotal& h : *hours) {
      if (h.turnover == 0 && h.receipts == 0) continue;
      // Row numbers count the listed hours, not the hours of the day: if only hour 10 has figures,
      // row 1 shows the period from 9 to 10.
      AddRow(g, row,
             {std::to_string(row), link::args::Two(h.hour - 1) + " - " + link::args::Two(h.hour),
              link::args::Money(h.turnover), std::to_string(h.receipts)});
      ++row;
    }
    // All 24 hours go back, zero ones too, unlike X2, which returns just the listed departments.
    result.hours.assign(hours->begin(), hours->end());
    TickAllColumns(cx);
  }
  // The header stands whatever the file held.
  Header(g, {" #", kX6Period, kX6Turnover, kX6Receipts});
  AutoSize(cx);
  if (!hours)
    return Refuse(cx, ReadStatus::kBadSize, SizeMessage(file, d.size(), std::to_string(kX6Size)));
  return result;
}

}  // namespace k720::reports
