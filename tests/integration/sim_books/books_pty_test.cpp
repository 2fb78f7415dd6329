// The virtual register's books read through the link over a real pseudo-terminal: a day of trade
// fetched as report files and read here at the files' own offsets, the journal record by record,
// the daily record a Z report leaves in fiscal memory, the status word as the day goes on,
// zeroing reports, the tax-service hand-over, the books across a restart, and a full goods base
// up and back on a type 7 register.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "link/transfer.h"
#include "sim/virtual_register.h"
#include "support/bytes.h"
#include "support/goods_samples.h"
#include "support/recording_feedback.h"
#include "support/sim_register.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

using link::args::GetI32;
using link::args::GetI64;
using link::args::GetU16;
using link::args::GetU8;
using link::args::TextField;

// A connected register of one type, run inside a folder of its own.
class Register : public SimRegister<> {
 public:
  explicit Register(int type, std::string state_dir = {})
      : SimRegister(type, std::move(state_dir)) {}

  // The file a fetch wrote; types 7-8 also name it and its size in the reply.
  std::string Fetch(const std::string& line, const std::string& file) {
    std::vector<std::string> f = Ok(line);
    std::string data;
    EXPECT_TRUE(base::ReadFile(file, data)) << line;
    if (type == 7 || type == 8) {
      f.resize(std::max<size_t>(f.size(), 2));
      EXPECT_EQ(f[0], file) << line;
      EXPECT_EQ(f[1], std::to_string(data.size())) << line;
    }
    std::remove(file.c_str());
    return data;
  }
  std::vector<std::string> Status() { return Ok("get_status;"); }
};

// Goods of the day: tax index (the low bits of the additional information), department.
struct Good {
  int code;
  int info;
  int department;
  const char* price;
  const char* name;
};
const Good kGoods[] = {
    {1, 0, 1, "25", "Хліб"},        // group А, 20 %
    {2, 1, 2, "100", "Ліки"},       // group Б, 7 %
    {3, 3 | 8, 3, "40", "Пальне"},  // group Г, 20 % and a 5 % levy, weighed
    {4, 4, 2, "10", "Марка"},       // group Д, untaxed
};

void AddGoods(Register& r) {
  for (const Good& g : kGoods)
    r.Ok("add_plu;" + std::to_string(g.code) + ";" + std::to_string(g.info) + ";" +
         std::to_string(g.department) + ";" + g.price + ";" +
         std::to_string(4820000000000 + g.code) + ";" + Cp(g.name) + ";100;");
}

// VAT and levy contained in a turnover whose prices include both.
int64_t Part(int64_t turnover, int rate, int vat, int levy) {
  return std::llround(static_cast<double>(turnover) * rate / (10000.0 + vat + levy));
}
const int kVat[] = {2000, 700, 0, 2000, 0, 0};
const int kLevy[] = {0, 0, 0, 500, 0, 0};

// The day of trade (hundredths):
//  receipt 1, cash: 2 x 25.00 (А) + 1 x 100.00 (Б), discount 10.00 spread by the sums: the
//    bread takes 3.33, the medicine 6.67; paid 100.00 + 100.00, change 60.00;
//  receipt 2, credit (type 2): 1.5 kg x 40.00 (Г) + 3 x 10.00 (Д), surcharge 5 % = 4.50 spread
//    as 3.00 and 1.50; paid 94.50;
//  cash in 500.00, cash out 100.00;
//  receipt 3, a return: 1 x 25.00 (А), cash;
//  receipt 4 cancelled after one sale.
const int64_t kSales[] = {4667, 9333, 0, 6300, 3150, 0};
const int64_t kReturns[] = {2500, 0, 0, 0, 0, 0};

void TradeTheDay(Register& r) {
  r.Ok("Cashier_registration;1;0;");
  r.Ok("open_receipt;0;");
  std::vector<std::string> st = r.Status();
  EXPECT_EQ(st[1], "1") << "the first receipt opens the shift";
  EXPECT_EQ(st[2], "1") << "selling";
  EXPECT_NE(st[10], "") << "shift start date";
  EXPECT_EQ(r.Ok("Sale_PLU;0;2;1;"), (std::vector<std::string>{"1", "50.00"}));
  r.Ok("Sale_PLU;0;1;2;");
  r.Ok("discount_surcharge;1;10;");
  EXPECT_EQ(r.Ok("pay;0;100;"), (std::vector<std::string>{"40.00"}));
  EXPECT_EQ(r.Status()[2], "2") << "paying";
  EXPECT_EQ(r.Ok("pay;0;100;"), (std::vector<std::string>{"-60.00"}));
  EXPECT_EQ(r.Status()[2], "0");

  r.Ok("Sale_PLU;0;1.5;3;");
  r.Ok("Sale_PLU;0;3;4;");
  r.Ok("discount_surcharge;2;5;");
  EXPECT_EQ(r.Ok("show_subtotal;"), (std::vector<std::string>{"94.50"}));
  r.Ok("pay;2;94.50;");

  r.Ok("in_out;0;500;");
  r.Ok("in_out;1;100;");

  r.Ok("open_receipt;1;");
  r.Ok("Sale_PLU;0;1;1;");
  EXPECT_EQ(r.Status()[2], "3") << "a return receipt";
  r.Ok("pay;0;25;");

  r.Ok("Sale_PLU;0;1;2;");
  r.Ok("cancel_receipt;");
}

// ej.bin read record by record with the lengths of the journal's record kinds.
struct EjRecord {
  unsigned status, kind;
  std::string payload;
};
std::vector<EjRecord> ParseJournal(const std::string& ej) {
  std::vector<EjRecord> out;
  if (ej.empty()) return out;
  const unsigned flags = GetU8(ej, 0);
  const size_t sale_extra = (flags & 0x20 ? 8 : 0);
  auto length = [&](unsigned kind) -> int {
    switch (kind) {
      case 0xEC:
        return 54;
      case 0xED:
        return 14;
      case 0xEE:
        return 34;
      case 0xEF:
        return 16;
      case 0xF0:
        return 16 + sale_extra + (flags & 0x40 ? 12 : 0);
      case 0xF1:
        return 16 + sale_extra + (flags & 0x40 ? 24 : 0);
      case 0xF2:
        return 32;
      case 0xF3:
      case 0xF4:
        return 0;
      case 0xF5:
        return 10;
      case 0xF6:
      case 0xF7:
        return 8;
      case 0xF8:
        return 18;
      case 0xF9:
      case 0xFA:
        return 2;
      case 0xFB:
        return 18;
      case 0xFC:
        return 16 + sale_extra + (flags & 0x40 ? 48 : 0);
      case 0xFD:
        return 8;
      case 0xFE:
        return 14;
      case 0xFF:
        return 500;
      default:
        return -1;
    }
  };
  size_t at = 1;
  while (at + 2 <= ej.size()) {
    EjRecord r{GetU8(ej, at), GetU8(ej, at + 1), {}};
    const int n = length(r.kind);
    EXPECT_GE(n, 0) << "unknown kind " << r.kind << " at " << at;
    EXPECT_LE(at + 2 + n, ej.size()) << "record past the end at " << at;
    if (n < 0 || at + 2 + n > ej.size()) break;
    r.payload = ej.substr(at + 2, n);
    out.push_back(r);
    at += 2 + n;
  }
  EXPECT_EQ(at, ej.size()) << "bytes left after the last record";
  return out;
}
std::vector<unsigned> Kinds(const std::vector<EjRecord>& records) {
  std::vector<unsigned> kinds;
  for (const EjRecord& r : records) kinds.push_back(r.kind);
  return kinds;
}

// The journal of TradeTheDay and two X reports.
const std::vector<unsigned> kDayKinds = {
    0xFD,                                      // cashier 1 signs on
    0xFA, 0xFC, 0xFC, 0xFB, 0xF6, 0xF6, 0xF8,  // receipt 1
    0xFA, 0xFC, 0xFC, 0xFB, 0xF6, 0xF8,        // receipt 2
    0xFE, 0xFE,                                // cash in and out
    0xF9, 0xFC, 0xF6, 0xF8,                    // the return receipt
    0xFA, 0xFC, 0xF7,                          // the cancelled one
    0xF5, 0xF5,                                // X1 and X2
};

class DayOfTrade : public ::testing::TestWithParam<int> {};

TEST_P(DayOfTrade, ReportFilesAddUpToWhatWasSold) {
  Register r(GetParam());
  ASSERT_TRUE(r.opened);
  const bool long_records = link::IsLongFamily(r.type);
  const int groups = long_records ? 6 : 5;
  AddGoods(r);
  std::vector<std::string> st = r.Status();
  EXPECT_EQ(st[1], "0") << "shift closed";
  for (int i = 3; i <= 6; ++i) EXPECT_EQ(st[i], "0") << "no report data, flag " << i;
  TradeTheDay(r);
  EXPECT_EQ(r.Run("execute_report;x5;7;"), "21;") << "a wrong service password";
  r.Ok("Execute_X_report;0;");
  r.Ok("execute_report;x2;0;");

  st = r.Status();
  EXPECT_EQ(st[1], "1");
  EXPECT_EQ(st[2], "0");
  for (int i = 3; i <= 6; ++i) EXPECT_EQ(st[i], "1") << "report data, flag " << i;
  EXPECT_EQ(st[14], "3") << "last receipt";
  EXPECT_EQ(st[15], "0") << "last receipt before the shift";

  // X1: the daily report.
  std::string x1 = r.Fetch("get_report;0;", "x1.bin");
  ASSERT_EQ(x1.size(), 339u);
  EXPECT_EQ(GetI32(x1, 0), 1) << "tax record";
  EXPECT_EQ(GetU16(x1, 6), 2024);
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(GetU16(x1, 9 + 20 * g), kVat[g]) << g;
    EXPECT_EQ(GetU16(x1, 11 + 20 * g), kLevy[g]) << g;
  }
  EXPECT_EQ(GetU16(x1, 89), 1) << "current Z report";
  int64_t sold = 0;
  for (int g = 0; g < 5; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(GetI64(x1, 91 + 8 * g), kSales[g]);
    EXPECT_EQ(GetI64(x1, 131 + 8 * g), Part(kSales[g], kVat[g], kVat[g], kLevy[g]));
    EXPECT_EQ(GetI64(x1, 171 + 8 * g), Part(kSales[g], kLevy[g], kVat[g], kLevy[g]));
    EXPECT_EQ(GetI64(x1, 211 + 8 * g), kReturns[g]);
    EXPECT_EQ(GetI64(x1, 251 + 8 * g), Part(kReturns[g], kVat[g], kVat[g], kLevy[g]));
    sold += GetI64(x1, 91 + 8 * g);
  }
  EXPECT_EQ(sold, 14000 + 9450) << "the two sales receipts";
  EXPECT_EQ(GetI32(x1, 331), 2);
  EXPECT_EQ(GetI32(x1, 335), 1);

  // The cash sums of x1s.bin: cash 200.00 - 60.00 + 500.00 - 100.00 - 25.00, credit 94.50.
  std::string x1s = r.Fetch("get_report;1;", "x1s.bin");
  ASSERT_EQ(x1s.size(), 64u);
  EXPECT_EQ(GetI64(x1s, 0), 51500);
  EXPECT_EQ(GetI64(x1s, 16), 9450);

  // X2: by departments.
  std::string x2 = r.Fetch("get_report;2;", "x2.bin");
  ASSERT_EQ(x2.size(), 1536u);
  struct Dept {
    int index;
    int64_t sales, returns;
    int32_t sold, returned;
  };
  const Dept depts[] = {
      {0, 4667, 2500, 2000, 1000}, {1, 9333 + 3150, 0, 4000, 0}, {2, 6300, 0, 1500, 0}};
  int64_t dept_sales = 0;
  for (int d = 0; d < 64; ++d) dept_sales += GetI64(x2, 24 * d);
  EXPECT_EQ(dept_sales, sold);
  for (const Dept& d : depts) {
    SCOPED_TRACE(d.index);
    EXPECT_EQ(GetI64(x2, 24 * d.index), d.sales);
    EXPECT_EQ(GetI64(x2, 24 * d.index + 8), d.returns);
    EXPECT_EQ(GetI32(x2, 24 * d.index + 16), d.sold);
    EXPECT_EQ(GetI32(x2, 24 * d.index + 20), d.returned);
  }
  EXPECT_EQ(x2.substr(72), std::string(1536 - 72, '\0')) << "departments 4 to 64 sold nothing";

  // X3: by goods, with name, barcode and stock (flags 7: 124-byte records).
  std::string x3 = r.Fetch("get_report;3;7;1;999999;", "x3.bin");
  ASSERT_EQ(x3.size(), 1u + 4 * 124);
  EXPECT_EQ(GetU8(x3, 0), 7);
  struct GoodFigures {
    int32_t code, price, stock, sold;
    int64_t markup, discount, turnover;
    int32_t returned;
    int64_t returns;
  };
  const GoodFigures goods[] = {{1, 2500, 99000, 2000, 0, 333, 4667, 1000, 2500},
                               {2, 10000, 99000, 1000, 0, 667, 9333, 0, 0},
                               {3, 4000, 98500, 1500, 300, 0, 6300, 0, 0},
                               {4, 1000, 97000, 3000, 150, 0, 3150, 0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const std::string rec = x3.substr(1 + 124 * i, 124);
    const GoodFigures& e = goods[i];
    EXPECT_EQ(GetI32(rec, 0), e.code);
    EXPECT_EQ(GetI32(rec, 4), e.price);
    EXPECT_EQ(TextField(rec, 8, 48), Cp(kGoods[i].name));
    EXPECT_EQ(GetI64(rec, 56), 4820000000000 + e.code);
    EXPECT_EQ(GetI32(rec, 64), e.stock);
    EXPECT_EQ(GetI32(rec, 68), e.sold);
    EXPECT_EQ(GetI64(rec, 72), e.markup);
    EXPECT_EQ(GetI64(rec, 80), e.discount);
    EXPECT_EQ(GetI64(rec, 88), e.turnover);
    EXPECT_EQ(GetI32(rec, 96), e.returned);
    EXPECT_EQ(GetI64(rec, 116), e.returns);
  }
  // Flags 0 and a part of the range: the two 64-byte records of codes 2 and 3.
  std::string part = r.Fetch("get_report;3;0;2;3;", "x3.bin");
  ASSERT_EQ(part.size(), 1u + 2 * 64);
  EXPECT_EQ(GetI32(part, 1), 2);
  EXPECT_EQ(GetI32(part, 65), 3);
  EXPECT_EQ(GetI64(part, 65 + 28), 6300);

  // X5: cashier 1 took 140.00 cash and 94.50 credit, paid out 25.00, moved 500.00 in, 100.00 out.
  std::string x5 = r.Fetch("get_report;4;", "x5.bin");
  ASSERT_EQ(x5.size(), 2112u);
  EXPECT_EQ(GetI64(x5, 8 * 0), 14000);
  EXPECT_EQ(GetI64(x5, 8 * 2), 9450);
  EXPECT_EQ(GetI64(x5, 8 * 8), 2500);
  EXPECT_EQ(GetI64(x5, 8 * 16), 50000);
  EXPECT_EQ(GetI64(x5, 8 * 24), 10000);
  EXPECT_EQ(GetI32(x5, 256), 2);
  EXPECT_EQ(GetI32(x5, 260), 1);
  EXPECT_EQ(x5.substr(264), std::string(2112 - 264, '\0')) << "cashiers 2 to 8";

  // X6: the sales receipts by the hour they closed in.
  std::string x6 = r.Fetch("get_report;5;", "x6.bin");
  ASSERT_EQ(x6.size(), 288u);
  int64_t by_hours = 0;
  int receipts = 0, hours = 0;
  for (int h = 0; h < 24; ++h) {
    by_hours += GetI64(x6, 12 * h);
    receipts += GetI32(x6, 12 * h + 8);
    hours += GetI32(x6, 12 * h + 8) != 0;
  }
  EXPECT_EQ(by_hours, sold);
  EXPECT_EQ(receipts, 2);
  EXPECT_GE(hours, 1);

  // The journal holds every operation, in order.
  std::vector<EjRecord> ej = ParseJournal(r.Fetch("get_ej;", "ej.bin"));
  EXPECT_EQ(Kinds(ej), kDayKinds);
  for (size_t i = 0; i < ej.size(); ++i) {
    const bool cancelled_open = i == 20;
    EXPECT_EQ(ej[i].status, cancelled_open ? 0x7Fu : 0u) << i;
  }

  // Z report: two frames, a daily record in fiscal memory, the shift closed.
  const std::string fm_before = r.Ok("Get_FM_status;")[6];
  EXPECT_EQ(fm_before, "0");
  r.Ok("Execute_Z_report;0;");
  EXPECT_EQ(r.Ok("Get_FM_status;")[6], "1");
  std::vector<std::string> line = r.Ok("read_fm_table;3;0;");
  ASSERT_GE(line.size(), 2u);
  EXPECT_EQ(line[0], "1");
  std::string daily = r.Fetch("read_fm_table;3;2560;;", "FMTbl3_2560.bin");
  ASSERT_EQ(daily.size(), long_records ? 312u : 264u);
  EXPECT_EQ(GetI32(daily, 0), 1);
  EXPECT_GE(GetU16(daily, 6), 2024);
  for (int g = 0; g < groups; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(GetI64(daily, 8 + 8 * g), kSales[g]);
    EXPECT_EQ(GetI64(daily, 8 + 8 * (groups + g)), Part(kSales[g], kVat[g], kVat[g], kLevy[g]));
    EXPECT_EQ(GetI64(daily, 8 + 8 * (2 * groups + g)),
              Part(kSales[g], kLevy[g], kVat[g], kLevy[g]));
    EXPECT_EQ(GetI64(daily, 8 + 8 * (3 * groups + g)), kReturns[g]);
    EXPECT_EQ(GetI64(daily, 8 + 8 * (4 * groups + g)),
              Part(kReturns[g], kVat[g], kVat[g], kLevy[g]));
  }
  const size_t counts = 8 + 8 * 6 * groups;
  EXPECT_EQ(GetI32(daily, counts), 2);
  EXPECT_EQ(GetI32(daily, counts + 4), 1);

  st = r.Status();
  EXPECT_EQ(st[1], "0") << "the Z report closed the shift";
  EXPECT_EQ(st[10], "");
  EXPECT_EQ(st[12], "1") << "daily records";
  EXPECT_EQ(st[13], "1") << "shift number";
  EXPECT_EQ(st[3], "1") << "Z1 leaves the department report";
  EXPECT_EQ(st[7], "0") << "the day's figures are gone";

  x1 = r.Fetch("get_report;0;", "x1.bin");
  EXPECT_EQ(GetU16(x1, 89), 2);
  EXPECT_EQ(x1.substr(91), std::string(339 - 91, '\0'));
  EXPECT_EQ(r.Fetch("get_report;1;", "x1s.bin"), std::string(64, '\0')) << "the drawer emptied";
  EXPECT_EQ(r.Fetch("get_report;2;", "x2.bin"), x2);

  // The journal goes on: the archive mark and the reports of both frames, the closing record.
  ej = ParseJournal(r.Fetch("get_ej;", "ej.bin"));
  std::vector<unsigned> kinds = kDayKinds;
  for (unsigned k : {0xF3u, 0xF5u, 0xFFu, 0xF5u}) kinds.push_back(k);
  ASSERT_EQ(Kinds(ej), kinds);
  const std::string& closing = ej[ej.size() - 2].payload;
  EXPECT_EQ(GetI32(closing, 0), 3) << "last receipt";
  EXPECT_EQ(GetU16(closing, 4), 1) << "Z report";
  EXPECT_EQ(GetI32(closing, 214), 2);
  EXPECT_EQ(GetI32(closing, 218), 1);
  EXPECT_EQ(GetI32(closing, 222), 1) << "cancelled receipts";
  EXPECT_EQ(GetU8(ej.back().payload, 8), 1) << "the Z1 report's kind";

  r.Ok("clear_report;x2;");
  EXPECT_EQ(r.Fetch("get_report;2;", "x2.bin"), std::string(1536, '\0'));
  EXPECT_EQ(r.Status()[3], "0");
}

INSTANTIATE_TEST_SUITE_P(Types, DayOfTrade, ::testing::Values(2, 7, 10),
                         [](const auto& i) { return "type" + std::to_string(i.param); });

// get_ej by receipts and by record numbers, receipts only, and with goods names and barcodes.
TEST(Journal, ByModeAndRange) {
  Register r(10);
  ASSERT_TRUE(r.opened);
  AddGoods(r);
  TradeTheDay(r);
  std::vector<EjRecord> all = ParseJournal(r.Fetch("get_ej;0;0;0;all.bin;", "all.bin"));
  ASSERT_EQ(all.size(), kDayKinds.size() - 2);

  // Receipt 2 alone.
  EXPECT_EQ(Kinds(ParseJournal(r.Fetch("get_ej;1;2;2;r.bin;", "r.bin"))),
            (std::vector<unsigned>{0xFA, 0xFC, 0xFC, 0xFB, 0xF6, 0xF8}));
  // Receipts 2 and 3 take the cash moves between them along, unless only receipts are asked.
  std::vector<unsigned> r23 = {0xFA, 0xFC, 0xFC, 0xFB, 0xF6, 0xF8,
                               0xFE, 0xFE, 0xF9, 0xFC, 0xF6, 0xF8};
  EXPECT_EQ(Kinds(ParseJournal(r.Fetch("get_ej;1;2;3;r.bin;", "r.bin"))), r23);
  r23.erase(r23.begin() + 6, r23.begin() + 8);
  std::string only = r.Fetch("get_ej;129;2;3;r.bin;", "r.bin");
  EXPECT_EQ(GetU8(only, 0), 129);
  EXPECT_EQ(Kinds(ParseJournal(only)), r23);
  // Records 2 to 4 by number.
  EXPECT_EQ(Kinds(ParseJournal(r.Fetch("get_ej;2;2;4;n.bin;", "n.bin"))),
            (std::vector<unsigned>{0xFA, 0xFC, 0xFC}));
  EXPECT_EQ(ParseJournal(r.Fetch("get_ej;2;900;999;n.bin;", "n.bin")).size(), 0u);

  // Names and barcodes make the sale records 72 bytes; the fixed part is the same.
  std::vector<EjRecord> full = ParseJournal(r.Fetch("get_ej;96;0;0;f.bin;", "f.bin"));
  ASSERT_EQ(full.size(), all.size());
  const EjRecord& sale = full[2];
  ASSERT_EQ(sale.kind, 0xFCu);
  ASSERT_EQ(sale.payload.size(), 72u);
  EXPECT_EQ(sale.payload.substr(0, 16), all[2].payload);
  EXPECT_EQ(GetI32(sale.payload, 2), 2000) << "quantity";
  EXPECT_EQ(GetI32(sale.payload, 11), 2500) << "price";
  EXPECT_EQ(GetI64(sale.payload, 16), 4820000000001) << "barcode";
  EXPECT_EQ(TextField(sale.payload, 24, 48), Cp("Хліб"));

  // A comment inside a receipt belongs to it; a receipt copy is the register's own record.
  r.Ok("Sale_PLU;0;1;4;");
  r.Ok("comment;0;0;0;0;0;0;" + Cp("Дякуємо за покупку") + ";");
  r.Ok("pay;0;0;");
  r.Ok("print_receipt_copy;");
  std::vector<EjRecord> fifth = ParseJournal(r.Fetch("get_ej;1;4;4;r.bin;", "r.bin"));
  ASSERT_EQ(Kinds(fifth), (std::vector<unsigned>{0xFA, 0xFC, 0xF7, 0xFA, 0xFC, 0xF2, 0xF6, 0xF8}))
      << "the cancelled receipt 4 and the receipt that took its number";
  EXPECT_EQ(fifth[0].status, 0x7Fu);
  EXPECT_EQ(fifth[3].status, 0u);
  EXPECT_EQ(GetU16(fifth[5].payload, 0), 4) << "the comment's receipt";
  EXPECT_EQ(TextField(fifth[5].payload, 3, 28), Cp("Дякуємо за покупку"));
  std::vector<EjRecord> tail = ParseJournal(r.Fetch("get_ej;0;0;0;t.bin;", "t.bin"));
  ASSERT_FALSE(tail.empty());
  EXPECT_EQ(tail.back().kind, 0xEFu);
  EXPECT_EQ(GetI32(tail.back().payload, 8), 4) << "the copy is of receipt 4";

  EXPECT_EQ(r.Run("get_ej;3;0;0;x.bin;"), "21;") << "no mode 3";
  EXPECT_EQ(r.Run("get_ej;1;2;"), "302;");
}

std::string Hex(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%X", v);
  return b;
}

// Each Z report and clearing zeroes its own books and nothing else.
TEST(Reports, ZeroingTakesWhatItZeroes) {
  Register r(2);
  ASSERT_TRUE(r.opened);
  AddGoods(r);
  r.Ok("Cashier_registration;1;0;");
  r.Ok("Sale_PLU;0;1;1;");
  r.Ok("pay;0;0;");
  r.Ok("Cashier_registration;2;0;");
  r.Ok("Sale_PLU;0;1;2;");
  r.Ok("Sale_PLU;0;1;3;");
  r.Ok("pay;0;0;");

  std::string x5 = r.Fetch("get_report;4;", "x5.bin");
  EXPECT_EQ(GetI64(x5, 0), 2500);
  EXPECT_EQ(GetI64(x5, 264), 14000);
  // Z5 takes the registered cashier only.
  r.Ok("execute_report;z5;0;");
  x5 = r.Fetch("get_report;4;", "x5.bin");
  EXPECT_EQ(GetI64(x5, 0), 2500);
  EXPECT_EQ(x5.substr(264, 264), std::string(264, '\0'));

  EXPECT_EQ(r.Run("execute_report;z3;0;3;2;"), "302;");
  r.Ok("execute_report;z3;0;2;2;");
  std::string x3 = r.Fetch("get_report;3;0;1;999999;", "x3.bin");
  ASSERT_EQ(x3.size(), 1u + 2 * 64);
  EXPECT_EQ(GetI32(x3, 1), 1);
  EXPECT_EQ(GetI32(x3, 65), 3);
  r.Ok("clear_report;x3;1;1;");
  x3 = r.Fetch("get_report;3;0;1;999999;", "x3.bin");
  ASSERT_EQ(x3.size(), 65u);
  EXPECT_EQ(GetI32(x3, 1), 3);

  EXPECT_EQ(r.Status()[6], "1");
  r.Ok("execute_report;z6;0;");
  EXPECT_EQ(r.Fetch("get_report;5;", "x6.bin"), std::string(288, '\0'));
  EXPECT_EQ(r.Status()[6], "0") << "no hour data";

  r.Ok("clear_report;all;");
  EXPECT_EQ(r.Fetch("get_report;2;", "x2.bin"), std::string(1536, '\0'));
  EXPECT_EQ(r.Fetch("get_report;4;", "x5.bin"), std::string(2112, '\0'));
  EXPECT_EQ(r.Fetch("get_report;3;0;1;999999;", "x3.bin"), std::string(1, '\0'));
  std::vector<std::string> st = r.Status();
  for (int i = 3; i <= 6; ++i) EXPECT_EQ(st[i], "0") << i;
  EXPECT_EQ(st[7], "1") << "the day's figures wait for the Z report";
  std::string x1 = r.Fetch("get_report;0;", "x1.bin");
  EXPECT_EQ(GetI64(x1, 91), 2500);
  EXPECT_EQ(GetI64(x1, 91 + 8 * 1), 10000);
  EXPECT_EQ(GetI64(x1, 91 + 8 * 3), 4000);

  // No Z report while a receipt is open; nothing is written then.
  r.Ok("Sale_PLU;0;1;1;");
  EXPECT_EQ(r.Run("Execute_Z_report;0;"), "14;");
  EXPECT_EQ(r.Ok("Get_FM_status;")[6], "0");
  r.Ok("cancel_receipt;");
  r.Ok("Execute_Z_report;0;");
  // A day without receipts still gets its record, with nothing in it.
  r.Ok("Execute_Z_report;0;");
  std::string records = r.Fetch("read_fm_table;3;2560;;", "FMTbl3_2560.bin");
  ASSERT_EQ(records.size(), 2u * 264);
  EXPECT_EQ(GetI32(records, 0), 1);
  EXPECT_EQ(GetI64(records, 8), 2500);
  EXPECT_EQ(GetI32(records, 248), 2) << "sales receipts";
  EXPECT_EQ(GetI32(records, 264), 2);
  EXPECT_EQ(records.substr(264 + 8, 248), std::string(248, '\0'));
  EXPECT_EQ(r.Status()[13], "2") << "shift number";

  // The fiscal-memory reports print without touching anything.
  r.Ok("Execute_fiscal_memory_report;1;0;01.01.2024;31.12.2024;");
  r.Ok("Execute_fiscal_memory_report;2;0;1;2;");
  r.Ok("execute_report;702;58207;4836;4866;");
  r.Ok("execute_report;704;58207;1;2;");
  EXPECT_EQ(r.Run("execute_report;705;58207;2;1;"), "21;");
  std::vector<EjRecord> ej = ParseJournal(r.Fetch("get_ej;0;0;0;e.bin;", "e.bin"));
  ASSERT_GE(ej.size(), 4u);
  std::string tail;
  for (size_t i = ej.size() - 4; i < ej.size(); ++i)
    tail += Hex(ej[i].kind) + ":" + Hex(GetU8(ej[i].payload, 8)) + " ";
  EXPECT_EQ(tail, "F5:F F5:F F5:10 F5:12 ");
  EXPECT_EQ(r.Ok("Get_FM_status;")[6], "2");
}

std::string DaysAhead(int days) {
  std::time_t t = std::time(nullptr) + days * 86400;
  std::tm tm{};
  localtime_r(&t, &tm);
  return std::to_string(tm.tm_mday) + ";" + std::to_string(tm.tm_mon + 1) + ";" +
         std::to_string(tm.tm_year + 1900) + ";";
}

// A Z report waits for the tax service; after 72 hours the register shows itself blocked until
// the hand-over is put in.
TEST(Reports, TaxServiceHandOver) {
  Register r(10);
  ASSERT_TRUE(r.opened);
  AddGoods(r);
  r.Ok("Cashier_registration;1;0;");
  r.Ok("Sale_PLU;0;2;1;");
  r.Ok("pay;0;0;");
  r.Ok("Execute_Z_report;0;");
  EXPECT_EQ(r.Status()[20], "0") << "not yet overdue";
  std::vector<std::string> ks = r.Ok("get_KSEF_status;");
  ASSERT_EQ(ks.size(), 25u);
  EXPECT_EQ(ks[0], "1") << "Z reports";
  EXPECT_EQ(ks[3], "0") << "none sent";
  EXPECT_EQ(ks[6], "1") << "unsent";
  EXPECT_EQ(ks[7], "1") << "first unsent";

  r.Ok("set_date;" + DaysAhead(4));
  EXPECT_EQ(r.Status()[20], "1") << "72 hours passed";
  EXPECT_EQ(r.Ok("get_KSEF_status;")[10], "1");
  r.Ok("put_z1rep_info;1;555;1;");
  EXPECT_EQ(r.Status()[20], "0");
  ks = r.Ok("get_KSEF_status;");
  EXPECT_EQ(ks[3], "1") << "last sent";
  EXPECT_EQ(ks[6], "0");
  EXPECT_EQ(r.Run("put_z1rep_info;2;555;1;"), "21;") << "no such Z report";

  r.Ok("get_z1rep_info;1;5;");
  std::string zg;
  ASSERT_TRUE(base::ReadFile("ZG1_5.bin", zg));
  ASSERT_EQ(zg.size(), 13u);
  EXPECT_EQ(GetI32(zg, 0), 1);
  EXPECT_EQ(GetU8(zg, 4), 1);
  r.Ok("getext_z1rep_info;1;1;");
  std::string zr;
  ASSERT_TRUE(base::ReadFile("ZR1_1.bin", zr));
  ASSERT_EQ(zr.size(), 33u);
  EXPECT_EQ(GetI32(zr, 13), 555);
  EXPECT_EQ(GetI64(zr, 17), 5000) << "sales";
  EXPECT_EQ(GetI64(zr, 25), 0) << "returns";

  std::string xml = r.Fetch("get_KSEF;0;0;0;", "KSEF.xml");
  EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
  EXPECT_NE(xml.find("<ZREPORT NUMBER=\"1\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("SALES=\"50.00\" VAT=\"8.33\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("</ZREPORTS>"), std::string::npos);
  xml = r.Fetch("get_KSEF;0;2;9;", "KSEF.xml");
  EXPECT_EQ(xml.find("<ZREPORT "), std::string::npos) << "no reports 2 to 9";
}

// The flash the journal lives in reads back as the journal.
TEST(Reports, FlashHoldsTheJournal) {
  Register r(10);
  ASSERT_TRUE(r.opened);
  AddGoods(r);
  r.Ok("Cashier_registration;1;0;");
  r.Ok("Sale_PLU;0;1;2;");
  r.Ok("pay;0;0;");
  const std::string ej = r.Fetch("get_ej;96;0;0;j.bin;", "j.bin");
  r.Ok("get_flash;0;512;");
  r.link.WaitWorkers();
  std::string mem;
  ASSERT_TRUE(base::ReadFile("mem0_512.bin", mem));
  ASSERT_EQ(mem.size(), 512u);
  ASSERT_LT(ej.size(), 512u);
  EXPECT_EQ(mem.substr(0, ej.size()), ej);
  EXPECT_EQ(mem.substr(ej.size()), std::string(512 - ej.size(), '\xFF'));
  EXPECT_EQ(r.Run("get_flash;0;0;"), "0;") << "the worker starts";
  r.link.WaitWorkers();
  EXPECT_EQ(r.link.LastError, 21) << "nothing to read";
  EXPECT_FALSE(base::FileExists("mem0_0.bin"));
}

// The books, the journal and the receipt in progress are kept with the state.
TEST(Books, SurviveARestart) {
  TempDir state;
  std::string x2, ej;
  {
    Register r(10, state.path());
    ASSERT_TRUE(r.opened);
    AddGoods(r);
    TradeTheDay(r);
    r.Ok("open_receipt;0;");
    r.Ok("Sale_PLU;0;1;4;");
    x2 = r.Fetch("get_report;2;", "x2.bin");
    ej = r.Fetch("get_ej;96;0;0;j.bin;", "j.bin");
  }
  EXPECT_TRUE(base::FileExists(state.File("type10/books.txt")));
  EXPECT_TRUE(base::FileExists(state.File("type10/journal.bin")));
  {
    Register r(10, state.path());
    ASSERT_TRUE(r.opened);
    EXPECT_EQ(r.Fetch("get_report;2;", "x2.bin"), x2);
    EXPECT_EQ(r.Fetch("get_ej;96;0;0;j.bin;", "j.bin"), ej);
    // The receipt left open goes on where it stopped.
    r.Ok("pay;0;0;");
    r.Ok("Execute_Z_report;0;");
  }
  Register r(10, state.path());
  ASSERT_TRUE(r.opened);
  std::string daily = r.Fetch("read_fm_table;3;2560;;", "FMTbl3_2560.bin");
  ASSERT_EQ(daily.size(), 312u);
  EXPECT_EQ(GetI64(daily, 8 + 8 * 4), 3150 + 1000) << "group Д with the receipt finished later";
  EXPECT_EQ(GetI32(daily, 296), 3);
  const std::string x1 = r.Fetch("get_report;0;", "x1.bin");
  EXPECT_EQ(x1.substr(91), std::string(339 - 91, '\0'));
  EXPECT_EQ(GetU16(x1, 89), 2);
}

// Damaged books and journal files start those parts fresh; the register still answers.
TEST(Books, DamagedFilesStartFresh) {
  TempDir state;
  ASSERT_TRUE(std::filesystem::create_directories(state.File("type10")));
  ASSERT_TRUE(base::WriteFileAtomic(state.File("type10/books.txt"), "sales=1,2\n"));
  ASSERT_TRUE(
      base::WriteFileAtomic(state.File("type10/journal.bin"), std::string("K7EJ\1\0\0\0", 8)));
  Register r(10, state.path());
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.Fetch("get_report;2;", "x2.bin"), std::string(1536, '\0'));
  EXPECT_EQ(r.Fetch("get_ej;0;0;0;j.bin;", "j.bin"), std::string(1, '\0'));
  AddGoods(r);
  r.Ok("Cashier_registration;1;0;");
  r.Ok("Sale_PLU;0;1;1;");
  r.Ok("pay;0;0;");
  EXPECT_EQ(GetI64(r.Fetch("get_report;2;", "x2.bin"), 0), 2500);
}

// A full base of a type 7 register up through the packet-list send and read back whole with
// get_plus. The times go to the test output: type 7 answers at once, so they are the line's.
TEST(Upload, FullBaseOnType7) {
  Register r(7);
  ASSERT_TRUE(r.opened);
  const int n = link::MaxGoodsFor(7);
  ASSERT_EQ(n, 16384);
  link::Transfer t(r.link);
  t.CommandBuffer = "30";
  for (int code = 1; code <= n; ++code)
    t.PacketList.push_back(SampleGoodRec(code, static_cast<unsigned>(code % 6), 1000));
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  link::Transfer::ListResult sent = t.SendPacketList();
  const Clock::time_point uploaded = Clock::now();
  EXPECT_EQ(sent.sent, n);
  EXPECT_EQ(sent.refused, 0);
  EXPECT_EQ(r.fb.log.back(), Cp("пакетів відправлено: 16384"));

  std::vector<std::string> f = r.Ok("get_plus;1;999999;all.bin;");
  const Clock::time_point read = Clock::now();
  EXPECT_EQ(f, (std::vector<std::string>{"all.bin", std::to_string(70 * n)}));
  std::string all;
  ASSERT_TRUE(base::ReadFile("all.bin", all));
  ASSERT_EQ(all.size(), static_cast<size_t>(70) * n);
  for (int i = 0; i < n; ++i) ASSERT_EQ(GetI32(all, 70 * i), i + 1) << "record " << i;
  EXPECT_EQ(r.Status()[16], std::to_string(n));

  auto ms = [](Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  };
  std::cout << "upload of " << n << " goods: " << ms(uploaded - start) << " ms; read-back of "
            << all.size() << " bytes: " << ms(read - uploaded) << " ms\n";
  ::testing::Test::RecordProperty("upload_ms", static_cast<int>(ms(uploaded - start)));
  ::testing::Test::RecordProperty("readback_ms", static_cast<int>(ms(read - uploaded)));
}

}  // namespace
}  // namespace k720::test
