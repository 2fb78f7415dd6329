#pragma once
// The register's report books: what closed receipts and cash moves add up to, per tax group (the
// daily report), department, goods code, cashier and hour, each kept until the report or the
// clearing that zeroes it. Builds the report files of "70" and the records a Z report leaves.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/goods_base.h"

namespace k720::sim {

class ReportBooks {
 public:
  static constexpr int kGroups = 6;  // tax indexes 0..5
  static constexpr int kDepartments = 64;
  static constexpr int kCashiers = 32;
  static constexpr int kReportCashiers = 8;  // the cashier report holds the first eight
  static constexpr int kHours = 24;
  static constexpr int kPaymentTypes = 8;

  static constexpr size_t kX1Size = 339;
  static constexpr size_t kX2Size = 1536;
  static constexpr size_t kX5Size = 2112;
  static constexpr size_t kX6Size = 288;
  static constexpr size_t kX3FixedSize = 64;
  static constexpr size_t kClosingRecordSize = 500;

  // One line of a closed receipt: its sum and its share of the receipt's surcharges (positive)
  // and discounts (negative).
  struct SoldLine {
    int32_t code = 0;
    int department = 0;  // 0..63
    int group = 0;       // tax index 0..5
    int32_t quantity = 0;
    int32_t price = 0;
    int64_t sum = 0;
    int64_t share = 0;
  };
  struct ClosedReceipt {
    bool is_return = false;
    int cashier = 0;  // 1..32
    int hour = 0;     // 0..23, when it closed
    int32_t number = 0;
    std::vector<SoldLine> lines;
    std::array<int64_t, kPaymentTypes> paid{};  // by payment type, change taken off cash
  };

  // The daily totals that a Z1 report writes to fiscal memory and then zeroes.
  struct Daily {
    std::array<int64_t, kGroups> sales{};
    std::array<int64_t, kGroups> returns{};
    int32_t sales_receipts = 0;
    int32_t return_receipts = 0;
    int32_t cancelled_receipts = 0;
    int32_t cash_moves = 0;
    int64_t discounts = 0;  // sales and returns, positive amounts
    int64_t surcharges = 0;
    std::array<int64_t, kPaymentTypes> paid_sales{};
    std::array<int64_t, kPaymentTypes> paid_returns{};
    std::array<int64_t, kPaymentTypes> cash_in{};
    std::array<int64_t, kPaymentTypes> cash_out{};
    int32_t first_receipt = 0;  // 0: none closed yet
    int32_t last_receipt = 0;
  };

  // The tax record in force, as fiscal-memory table 2 holds it.
  struct Rates {
    int32_t record = 0;
    int day = 0, month = 0, year = 0;
    unsigned flags = 0;
    std::array<uint16_t, kGroups> vat{};
    std::array<uint16_t, kGroups> levy{};
    std::array<std::string, kGroups> names;
    static Rates FromRecord(std::string_view record, bool long_records);
  };
  // Tax and levy contained in a turnover at these rates (prices include both).
  struct Tax {
    int64_t vat = 0;
    int64_t levy = 0;
  };
  static Tax TaxOf(int64_t turnover, uint16_t vat, uint16_t levy);

  // What a Z1 report stamps on its records.
  struct DayClose {
    int32_t number = 0;  // the new daily record's number
    int day = 1, month = 1, year = 2000;
    uint16_t packed_date = 0, packed_time = 0;
    int cashier = 0;
    int shift = 0;
    uint16_t shift_date = 0, shift_time = 0;
    int32_t last_receipt = 0;
    uint32_t journal_records = 0;
    bool long_records = false;
  };

  void AddReceipt(const ClosedReceipt& receipt);
  void AddCancelled() { ++daily_.cancelled_receipts; }
  void AddCashMove(int cashier, int payment, bool out, int64_t amount);

  // The files of "70": 0 daily, 2 departments, 3 goods, 4 cashiers, 5 hours.
  std::string X1(const Rates& rates, int z_number) const;
  std::string X2() const;
  // The flag byte (bit 0 name, 1 barcode, 2 stock), then a record per goods code in the range
  // that has figures, in code order.
  std::string X3(unsigned flags, int32_t first, int32_t last, const GoodsBase& goods) const;
  std::string X5() const;
  std::string X6() const;
  static size_t X3RecordSize(unsigned flags);

  // Fiscal-memory daily record (264 or 312 bytes) and the journal's closing record (500 bytes).
  std::string DailyRecord(const Rates& rates, const DayClose& close) const;
  std::string ClosingRecord(const Rates& rates, const DayClose& close) const;

  void ZeroDaily() { daily_ = Daily{}; }
  void ZeroDepartments();
  void ZeroGoods(int32_t first, int32_t last);
  void ZeroCashier(int cashier);  // 1..32
  void ZeroCashiers();
  void ZeroHours();

  const Daily& daily() const { return daily_; }
  bool HasDaily() const;
  bool HasDepartments() const;
  bool HasGoods() const { return !goods_.empty(); }
  bool HasCashiers() const;
  bool HasHours() const;

  // Z reports handed to the tax service ("ZT"): by report number.
  struct Transfer {
    int flag = 0;
    int32_t session = 0;
    uint16_t date = 0, time = 0;
  };
  void MarkTransferred(int32_t report, const Transfer& t) { transfers_[report] = t; }
  // The mark of a report; a flag of 0 for one never marked.
  Transfer TransferOf(int32_t report) const;

  // "key=value" lines.
  std::string Serialize() const;
  // False on a malformed text; nothing changes then.
  bool Deserialize(std::string_view text);

 private:
  struct Department {
    int64_t sales = 0, returns = 0;
    int32_t sold = 0, returned = 0;
  };
  struct Goods {
    int32_t price = 0;
    int32_t sold = 0, returned = 0;
    int64_t sales_markup = 0, sales_discount = 0, sales = 0;
    int64_t returns_markup = 0, returns_discount = 0, returns = 0;
  };
  struct Cashier {
    // 0-7 paid on sales by payment type, 8-15 paid out on returns, 16-23 cash in, 24-31 cash out.
    std::array<int64_t, 32> totals{};
    int32_t sales_receipts = 0, return_receipts = 0;
  };
  struct Hour {
    int64_t sales = 0;
    int32_t receipts = 0;
  };

  Daily daily_;
  std::array<Department, kDepartments> departments_{};
  std::map<int32_t, Goods> goods_;
  std::array<Cashier, kCashiers> cashiers_{};
  std::array<Hour, kHours> hours_{};
  std::map<int32_t, Transfer> transfers_;
};

}  // namespace k720::sim
