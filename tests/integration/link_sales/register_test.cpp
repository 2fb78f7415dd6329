// Receipts, goods, tax rates and device commands against the virtual register
// over a real pseudo-terminal, in both frame families.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "sim/virtual_register.h"
#include "support/recording_feedback.h"
#include "support/sim_register.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

// Reads in binary so that sizes count exact bytes. A file that cannot be opened gives an empty
// string, so a missing download shows up as a failed size check.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A connected register of one type, run inside a folder of its own.
class Register : public SimRegister<> {
 public:
  using SimRegister::SimRegister;
  std::string Exec(const std::string& line) { return Run(line); }
};

class OnRegister : public ::testing::TestWithParam<int> {};

// The values are model types. Both frame families are among them, so a test that depends on the
// family branches on link::IsLongFamily or on the type itself.
INSTANTIATE_TEST_SUITE_P(Types, OnRegister, ::testing::Values(1, 2, 7, 9, 10),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "type" + std::to_string(i.param);
                         });

// The fields run code, flags, department, price, barcode, name, quantity. Bread differs from Milk
// in each of them, with non-zero flags, no barcode and a fractional quantity, so a swapped field
// would show.
const char kMilk[] = "add_plu;15;0;2;19.99;4820000000017;Milk;10;";
const char kBread[] = "add_plu;16;8;3;9.50;0;Bread;2.5;";

TEST_P(OnRegister, GoodsRoundTrip) {
  const int type = GetParam();
  Register r(type);
  ASSERT_TRUE(r.opened);
  ASSERT_EQ(r.Exec(kMilk), "0;");
  ASSERT_EQ(r.Exec(kBread), "0;");
  // Quantities come back with three decimals whatever was typed: 10 reads as 10.000 and 2.5 as
  // 2.500.
  EXPECT_EQ(r.Exec("Get_PLU_info;15;"), "0;15;0;2;19.99;4820000000017;Milk;10.000;");
  EXPECT_EQ(r.Exec("Get_PLU_info;16;"), "0;16;8;3;9.50;0;Bread;2.500;");

  // The whole range lands in plu.bin, record after record in code order.
  std::string reply = r.Exec("get_plus;1;50;;");
  // Two records of 70 bytes make 140. Only some types name the file and its size in the reply, so
  // the file itself is checked for all of them below.
  EXPECT_EQ(reply, type == 7 || type == 8 ? "0;plu.bin;140;" : "0;");
  std::string file = ReadFile("plu.bin");
  ASSERT_EQ(file.size(), 140u);
  // The name takes 48 bytes from offset 18 of a record. The second record starts at 70, so its
  // name is at 88.
  EXPECT_EQ(link::args::TextField(file, 18, 48), "Milk");
  EXPECT_EQ(link::args::TextField(file, 70 + 18, 48), "Bread");

  // The quantity travels as a change to the stock.
  EXPECT_EQ(r.Exec("change_qty;5;15;"), "0;");
  // 10 in stock plus 5 gives 15.000. The command takes the amount first and the code second.
  EXPECT_EQ(r.Exec("Get_PLU_info;15;"), "0;15;0;2;19.99;4820000000017;Milk;15.000;");

  EXPECT_EQ(r.Exec("del_plu;0;15;"), "0;");
  // Missing goods are not an error here: the code stays 0, the fields are absent, and LastEvent
  // alone says that there was no data.
  EXPECT_EQ(r.Exec("Get_PLU_info;15;"), "0;");
  EXPECT_EQ(r.interp.LastEvent, "No data ");
  EXPECT_EQ(r.Exec("get_plus;1;50;left.bin;"), type == 7 || type == 8 ? "0;left.bin;70;" : "0;");
  EXPECT_EQ(ReadFile("left.bin").size(), 70u);

  // Unknown goods: the register's own code comes back, no fields.
  EXPECT_EQ(r.Exec("del_plu;0;15;"), "27;");

  // Bread is still stored at this point, so its empty reply on the next line proves that "all"
  // removed it.
  EXPECT_EQ(r.Exec("del_plu;all;"), "0;");
  EXPECT_EQ(r.Exec("Get_PLU_info;16;"), "0;");
}

// The two-argument write_PLU only sets where writing starts. The records that follow carry no
// position, so they rely on the one remembered by the earlier command.
TEST_P(OnRegister, WritePluFromARememberedPosition) {
  Register r(GetParam());
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.Exec("write_PLU;2;0;"), "0;");
  EXPECT_EQ(r.Exec("write_PLU;0;21;0;1;1.00;0;First;1;"), "0;");
  EXPECT_EQ(r.Exec("write_PLU;0;22;0;1;2.00;0;Second;1;"), "0;");
  EXPECT_EQ(r.Exec("Get_PLU_info;21;"), "0;21;0;1;1.00;0;First;1.000;");
  EXPECT_EQ(r.Exec("Get_PLU_info;22;"), "0;22;0;1;2.00;0;Second;1.000;");

  // The position went out once, ahead of the first record only.
  int positions = 0;
  // The third byte is compared with the number 2, not the digit '2', because the payload is binary
  // after its two-character command. The size check keeps d[2] in range.
  for (const std::string& d : r.Received())
    if (d.size() >= 3 && d.compare(0, 2, "32") == 0 && d[2] == 2) ++positions;
  EXPECT_EQ(positions, 1);
}

TEST_P(OnRegister, ReceiptOpenedSoldPaidAndClosed) {
  Register r(GetParam());
  ASSERT_TRUE(r.opened);
  ASSERT_EQ(r.Exec(kMilk), "0;");
  ASSERT_EQ(r.Exec("Cashier_registration;1;0;"), "0;");

  // No receipt, no payment: the register refuses.
  EXPECT_EQ(r.Exec("pay;0;1;"), "14;");

  EXPECT_EQ(r.Exec("open_receipt;0;"), "0;");
  // Two pieces at 19.99 make 39.98. The field before the amount counts the sales in the receipt, 1
  // here and 2 for the next one, which finds the same goods by barcode.
  EXPECT_EQ(r.Exec("Sale_PLU;0;2;15;"), "0;1;39.98;");
  EXPECT_EQ(r.Exec("Sale_PLU;2;1;4820000000017;"), "0;2;19.99;");
  EXPECT_EQ(r.Exec("Sale_PLU;0;1;99;"), "27;");
  // 39.98 + 19.99 = 59.97. The refused sale of unknown code 99 left neither an amount nor a line
  // behind.
  EXPECT_EQ(r.Exec("show_subtotal;"), "0;59.97;");
  EXPECT_EQ(r.Exec("discount_surcharge;1;0.97;"), "0;");
  EXPECT_EQ(r.Exec("show_subtotal;"), "0;59.00;");
  // 100 paid against 59.00 leaves -41.00: a negative remainder is change to hand back. Covering
  // the total also closes the receipt, with no separate command.
  EXPECT_EQ(r.Exec("pay;0;100;"), "0;-41.00;");

  // Closed: the next payment is refused again, the drawer holds the sale.
  EXPECT_EQ(r.Exec("pay;0;1;"), "14;");
  std::string sums = r.Exec("Get_cashbox_sum;");
  // The prefix comparison looks at the first sum only. It must be the 59.00 sold, not the 100
  // handed over.
  ASSERT_EQ(sums.rfind("0;59.00;", 0), 0u) << sums;
  EXPECT_EQ(r.Exec("get_last_receipt_number;"), GetParam() == 1 ? "0;1;1;" : "0;0;1;");
  // 10 - 2 - 1 = 7: sales by code and by barcode draw on the same stock.
  EXPECT_EQ(r.Exec("Get_PLU_info;15;"), "0;15;0;2;19.99;4820000000017;Milk;7.000;");
}

TEST_P(OnRegister, CancelledReceiptGivesTheGoodsBack) {
  Register r(GetParam());
  ASSERT_TRUE(r.opened);
  ASSERT_EQ(r.Exec(kMilk), "0;");
  ASSERT_EQ(r.Exec("Cashier_registration;1;0;"), "0;");
  // No open_receipt comes first: the sale opens the receipt itself. 4 x 19.99 = 79.96.
  EXPECT_EQ(r.Exec("Sale_PLU;0;4;15;"), "0;1;79.96;");
  EXPECT_EQ(r.Exec("cancel_receipt;"), "0;");
  // The first cancel left no receipt, so the second gets the same code 14 as a payment without
  // one.
  EXPECT_EQ(r.Exec("cancel_receipt;"), "14;");
  EXPECT_EQ(r.Exec("Get_PLU_info;15;"), "0;15;0;2;19.99;4820000000017;Milk;10.000;");
}

TEST_P(OnRegister, SetTaxesThenGetTaxesAgree) {
  const int type = GetParam();
  Register r(type);
  ASSERT_TRUE(r.opened);
  const bool wide = link::IsLongFamily(type);
  // The wide line lists four rates together and then five number and name pairs, so group 5 has no
  // rate of its own and reads back as 0.00. The other line repeats rate, number, name for four
  // groups, and its "0,5" shows that a decimal comma is accepted.
  std::string line = wide ? "set_taxes;1;0;1;20;7;0;0;1;A;2;B;3;\xCF\xC4\xC2;4;D;5;E;"
                          : "set_taxes;1;0;1;20;1;A;7;2;B;0;3;\xCF\xC4\xC2;0,5;4;D;";
  ASSERT_EQ(r.Exec(line), "0;");
  std::string reply = r.Exec("get_taxes;");
  ASSERT_EQ(r.code, 0) << reply;
  std::vector<std::string> f = base::SplitFields(";", reply);
  // Six leading fields, three per tax group and four trailing ones: 6 + 5 x 3 + 4 = 25, or 6 + 4 x
  // 3 + 4 = 22.
  ASSERT_EQ(f.size(), wide ? 25u : 22u) << reply;
  EXPECT_EQ(f[3], "1");
  EXPECT_EQ(f[4], "0");
  EXPECT_EQ(f[5], "1");
  std::vector<std::string> rates(f.begin() + 6, f.begin() + (wide ? 21 : 18));
  if (wide) {
    EXPECT_EQ(rates,
              (std::vector<std::string>{"20.00", "1.00", "A", "7.00", "2.00", "B", "0.00", "3.00",
                                        "\xCF\xC4\xC2", "0.00", "4.00", "D", "0.00", "5.00", "E"}));
  } else {
    EXPECT_EQ(rates, (std::vector<std::string>{"20.00", "1.00", "A", "7.00", "2.00", "B", "0.00",
                                               "3.00", "\xCF\xC4\xC2", "0.50", "4.00", "D"}));
  }
  // A second record follows the first.
  int first_number = std::stoi(f[1]);
  // Identical rates still make a new record, whose number is one higher.
  ASSERT_EQ(r.Exec(line), "0;");
  EXPECT_EQ(base::SplitFields(";", r.Exec("get_taxes;"))[1], std::to_string(first_number + 1));
}

TEST_P(OnRegister, ClockPrinterAndIdentification) {
  const int type = GetParam();
  Register r(type);
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.Exec("set_date;1;6;2025;"), "0;");
  EXPECT_EQ(r.Exec("set_time;12;30;0;"), "0;");
  std::string clock = r.Exec("Get_date_time;");
  // The last digit of the seconds is left out because the clock keeps running: the check holds for
  // up to nine seconds after set_time.
  EXPECT_EQ(clock.rfind("0;01.06.2025;12:30:0", 0), 0u) << clock;

  EXPECT_EQ(r.Exec("printer_char_table;"), "0;");
  EXPECT_EQ(r.Exec("printer_char_table;64;"), "0;");
  std::string comment = type == 1 ? "comment;0;0;0;0;0;Hello;" : "comment;0;0;0;0;0;0;Hello;";
  EXPECT_EQ(r.Exec(comment), "0;");
  EXPECT_EQ(r.Exec("paper_feed;2;"), "0;");
  EXPECT_EQ(r.Exec("indicate;12.50;"), "0;");
  EXPECT_EQ(r.Exec("print_qrcode;https://example.org;"), "0;");

  // The type is padded to two digits, so type 2 gives SN02000000000001 and type 10 gives
  // SN10000000000001.
  std::string serial =
      "SN" + std::string(type < 10 ? "0" : "") + std::to_string(type) + "000000000001";
  EXPECT_EQ(r.Exec("get_dev_id;1;"), "0;1;" + serial + ";");
  EXPECT_EQ(r.Exec("get_dev_id;3;"), "0;3;" + serial + ";2 7 0 " + std::to_string(type) + " ;");
  std::string version = r.Exec("get_soft_version;");
  EXPECT_EQ(version, "0;" + std::string(link::ModelTableName(type)));
}

}  // namespace
}  // namespace k720::test
