// Receipt, device, tax and goods command lines: the exact data each one puts
// on the wire and the reply it makes of a fixed answer; and the bad lines that
// must not reach the wire at all.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "support/link_fixture.h"

namespace k720::test {
namespace {

// Command code followed by the bytes of a hex string.
std::string D(const std::string& code, const std::string& hex = "") {
  // With no hex the result is the bare command code. Writing the data as hex lets zero bytes
  // appear without an explicit length.
  return code + Bytes(hex);
}
// Uses the count constructor, since a literal of zero bytes would give an empty string. As an
// answer to pay, Z(8) is an eight-byte amount of 0.00.
std::string Z(size_t n) {
  return std::string(n, '\0');
}
// Text padded with zero bytes to n.
// No answer payload: the register acknowledges without data.
const std::optional<std::string> kNoData;

// One command line with everything it should cause. WireTest queues the answers, runs the line,
// then compares the frames, the reply and the code; the aggregate is filled by position, so the
// field order must match the rows in Cases.
struct WireCase {
  // Model type given to the fixture. It changes the layout as well as the permission: the same
  // get_taxes line expects 116 bytes on model 1 and 160 on model 9.
  int model;
  std::string line;
  // A value is acknowledged with that payload, and an empty optional without data. An empty list
  // stands for a refusal: the test then queues a NAK with code 19, as in the pay row that replies
  // "19;".
  std::vector<std::optional<std::string>> answers;  // one per frame, ACK payloads
  // The number of entries is checked too, so an extra or absent frame fails the row.
  std::vector<std::string> sent;                    // data of every frame
  // Compared as a whole, closing ";" included: get_soft_version answers "0;1.02" with none.
  std::string reply;
  // The numeric result kept beside the reply, checked separately from the text.
  int code;
};

// Goods record of code 15, dept 2, 19.99, barcode 4820000000017, "Milk", 10.5.
std::string MilkRecord() {
  // Layout of the 70 bytes: code (4), tax (1), department (1), price (4), barcode (8), name (48),
  // quantity (4), numbers low byte first. The department is stored one lower, so 2 becomes 01. The
  // price is in hundredths, 1999 = 07CF, and the quantity in thousandths, 10500 = 2904.
  return Bytes("0F 00 00 00 00 01 CF 07 00 00 11 48 63 3E 62 04 00 00") + Pad("Milk", 48) +
         Bytes("04 29 00 00");
}

// A tax-rate record of fiscal-memory table 2 (116 or 160 bytes).
std::string TaxRecord(bool wide) {
  // Only the name width and the number of groups differ between the two forms. Narrow: 12 + 5 * (4
  // + 16) + 4 = 116 bytes. Wide: 12 + 6 * (4 + 20) + 4 = 160.
  size_t name = wide ? 20 : 16;
  // Twelve bytes of header: the number 3, the date 15.06.2023 as day, month and two-byte year
  // (07E7), then 1, 0 and 2. The closing FF has no field in the expected reply.
  std::string r = Bytes("03 00 00 00 0F 06 E7 07 01 00 02 FF");
  // Each group holds two 16-bit rates in hundredths and a name. D0 07 is 2000, so the reply shows
  // 20.00, followed by 0.00 for the second rate.
  r += Bytes("D0 07 00 00") + Pad("A", name);
  // Both rates are non-zero here, 1000 and 100, giving 10.00 and 1.00, so swapped rates would
  // show. The name is one byte above 127, and the reply must return it unchanged.
  r += Bytes("E8 03 64 00") + Pad("\xC1", name);
  // An all-zero name must give an empty field, not a dropped one; otherwise the fields after it
  // would move up.
  r += Bytes("00 00 00 00") + Z(name);
  // The name tests the cleaning of text: the outer spaces go and the ";" becomes "##", so the
  // reply has "Levy##4". The rates are 9999 and 1, shown as 99.99 and 0.01.
  r += Bytes("0F 27 01 00") + Pad(" Levy;4 ", name);
  r += Bytes("00 00 00 00") + Pad("E", name);
  // The sixth group exists only in the wide form; 04B0 is 1200, shown as 12.00.
  if (wide) r += Bytes("B0 04 00 00") + Pad("F", name);
  // The last four bytes hold 42, which closes the reply. Reading them at the right place depends
  // on the name width and the group count both being right.
  return r + Bytes("2A 00 00 00");
}

// Each row reads: model, line, answers, frames, reply, code. Sums travel in hundredths and
// quantities in thousandths, low byte first: "1.5" of goods is 1500 = DC 05, "10,5" of money is
// 1050 = 1A 04, and the comma works as the point. Negative values are two's complement: change_qty
// with -2.5 sends -2500 = 3C F6 FF FF, and a pay answer of 9C FF ... FF is -100, shown as -1.00.
std::vector<WireCase> Cases() {
  // The same bytes serve as the data add_plu and write_PLU must send and as the answer
  // Get_PLU_info must read, so writing and reading are held to one layout. The row with
  // "Milk;fresh" replaces only the name, bytes 18 to 65, and keeps the rest of the record.
  const std::string milk = MilkRecord();
  // Answers one byte short mark the length limits: 63 bytes instead of 64 for the cashbox sums, 28
  // instead of 29 for the last receipt, 6 instead of 7 for the clock and 69 instead of 70 for
  // goods all end in 304. Packed bits are worth tracing: comment with 1;1;0;1;0;1 on model 10
  // sends 95 = 1 + 4 + 10 + 80 in hex. Model 1 has one flag fewer, yet its last flag still lands
  // on 80: 3;0;1;0;1 gives 8B. The four-field pay sets 80 on its type byte in the same way.
  return {
      // --- receipts and payments ---
      {10,
       "Sale_PLU;2;1.5;4820000000017;",
       {Bytes("01 CF 07 00 00 00 00 00 00")},
       {D("O1", "02 DC 05 00 00 11 48 63 3E 62 04 00 00")},
       "0;1;19.99;",
       0},
      {1,
       "Sale_PLU;0;2;15;",
       {Bytes("00 2C 01 00 00 00 00 00 00")},
       {D("O1", "00 D0 07 00 00 0F 00 00 00")},
       "0;0;3.00;",
       0},
      {10,
       "Sale_PLU;;;15;12,5;",
       {Bytes("00 E2 04 00 00 00 00 00 00")},
       {D("O1", "00 00 00 00 00 0F 00 00 00 E2 04 00 00")},
       "0;0;12.50;",
       0},
      {10, "Sale_PLU;0;1;15;", {kNoData}, {D("O1", "00 E8 03 00 00 0F 00 00 00")}, "304;", 304},
      {10, "pay;1;10,5;", {Z(8)}, {D("O2", "01 1A 04 00 00 00")}, "0;0.00;", 0},
      {10, "pay;3;10;", {Z(8)}, {D("O2", "03 E8 03 00 00 00")}, "0;0.00;", 0},
      {10,
       "pay;;5;",
       {Bytes("FA 00 00 00 00 00 00 00")},
       {D("O2", "00 F4 01 00 00 00")},
       "0;2.50;",
       0},
      {10,
       "pay;2;3;100;",
       {Bytes("9C FF FF FF FF FF FF FF")},
       {D("O2", "82 10 27 00 00 00 03 00 00 00 00 00 00 00")},
       "0;-1.00;",
       0},
      {7,
       "pay;7;-1;0.01;",
       {Z(8)},
       {D("O2", "87 01 00 00 00 00 FF FF FF FF 00 00 00 00")},
       "0;0.00;",
       0},
      {10, "discount_surcharge;1;2.50;", {kNoData}, {D("O3", "01 FA 00 00 00 00")}, "0;", 0},
      {10, "cancel_receipt;", {kNoData}, {D("O4")}, "0;", 0},
      {10, "open_receipt;1;", {kNoData}, {D("O8", "01")}, "0;", 0},
      {10, "comment;1;1;0;1;0;1;Hi;", {kNoData}, {D("O5", "02 95 48 69")}, "0;", 0},
      {2, "comment;2;0;0;0;1;0;Hi;", {kNoData}, {D("O5", "02 42 48 69")}, "0;", 0},
      {1, "comment;3;0;1;0;1;Text;", {kNoData}, {D("O5", "04 8B 54 65 78 74")}, "0;", 0},
      {10, "in_out;0;100;", {kNoData}, {D("O6", "00 10 27 00 00 00")}, "0;", 0},
      {10,
       "in_out;32;5;Cash;",
       {kNoData},
       {D("O6", "20 F4 01 00 00 00") + Pad("Cash", 56)},
       "0;",
       0},
      {10,
       "in_out;97;5;Out;",
       {kNoData},
       {D("O6", "61 F4 01 00 00 00") + Pad("Out", 224)},
       "0;",
       0},
      {10,
       "Get_cashbox_sum;",
       {Bytes("64 00 00 00 00 00 00 00 C8 00 00 00 00 00 00 00") + Z(32) +
        Bytes("39 30 00 00 00 00 00 00 01 00 00 00 00 00 00 00")},
       {D("70", "01")},
       "0;1.00;2.00;0.00;0.00;0.00;0.00;123.45;0.01;",
       0},
      {10, "Get_cashbox_sum;", {Z(63)}, {D("70", "01")}, "304;", 304},
      {10, "show_subtotal;", {Bytes("39 30 00 00 00 00 00 00")}, {D("PS")}, "0;123.45;", 0},
      {10, "print_receipt_copy;", {kNoData}, {D("OF")}, "0;", 0},
      {10, "print_empty_receipt;", {kNoData, kNoData}, {D("O8", "00"), D("O2") + Z(6)}, "0;", 0},
      // The register refuses the payment: its code, no fields.
      {10, "pay;1;10;", {}, {D("O2", "01 E8 03 00 00 00")}, "19;", 19},

      // --- printer and display ---
      {10, "paper_feed;3;", {kNoData}, {D("LF", "03")}, "0;", 0},
      {10, "paper_cut;", {kNoData}, {D("PT")}, "0;", 0},
      {10, "print_settings;", {kNoData}, {D("OG")}, "0;", 0},
      {10, "print_qrcode;http://x;", {kNoData}, {D("QR", "08 00") + "http://x"}, "0;", 0},
      {10, "print_qrcode;;", {kNoData}, {D("QR", "01 00 20")}, "0;", 0},
      {10, "indicate;", {kNoData}, {D("CI")}, "0;", 0},
      {10, "indicate;12.50;", {kNoData}, {D("CI", "05") + "12.50"}, "0;", 0},
      {10, "indicate;;", {kNoData}, {D("CI", "01 00")}, "0;", 0},
      {10, "printer_char_table;65;", {kNoData}, {D("O5", "05") + "65: A"}, "0;", 0},
      {10, "Open_cashbox;", {kNoData}, {D("DO")}, "0;", 0},
      {10, "Cancel_Command;", {kNoData}, {D("BC")}, "0;", 0},
      {10, "restart;", {kNoData}, {D("RS")}, "0;", 0},
      {10,
       "reset_ecr_error;1;",
       {Bytes("05") + "  Paper " + Z(2) + " out\r\n "},
       {D("OA", "01")},
       "0;5;Paper out;",
       0},

      // --- clock, cashier, identification ---
      {10, "set_time;13;5;;", {kNoData}, {D("90", "00 05 0D")}, "0;", 0},
      {10, "set_time;23;59;58;", {kNoData}, {D("90", "3A 3B 17")}, "0;", 0},
      {10, "set_date;29;2;2024;", {kNoData}, {D("92", "1D 02 E8 07")}, "0;", 0},
      {10,
       "Get_date_time;",
       {Bytes("1E 2D 0E 19 0C E8 07")},
       {D("91")},
       "0;25.12.2024;14:45:30;",
       0},
      {10,
       "get_date_time_Sep;",
       {Bytes("1E 2D 0E 19 0C E8 07")},
       {D("91")},
       "0;25;12;2024;14;45;30;",
       0},
      // Bytes after the year are not the clock's; a short answer is no clock.
      {10,
       "Get_date_time;",
       {Bytes("1E 2D 0E 19 0C E8 07 03")},
       {D("91")},
       "0;25.12.2024;14:45:30;",
       0},
      {10,
       "get_date_time_Sep;",
       {Bytes("1E 2D 0E 19 0C E8 07 03")},
       {D("91")},
       "0;25;12;2024;14;45;30;",
       0},
      {10, "Get_date_time;", {Bytes("1E 2D 0E 19 0C E8")}, {D("91")}, "304;", 304},
      {10, "get_date_time_Sep;", {Bytes("1E 2D 0E 19 0C E8")}, {D("91")}, "304;", 304},
      {10, "Cashier_registration;", {kNoData}, {D("OB", "00 00 00 00 00")}, "0;", 0},
      {7, "Cashier_registration;32;1234;", {kNoData}, {D("OB", "20 D2 04 00 00")}, "0;", 0},
      {1, "Cashier_registration;8;-1;", {kNoData}, {D("OB", "08 FF FF FF FF")}, "0;", 0},
      {10, "get_soft_version;", {std::string("  1.02 ")}, {D("V0")}, "0;1.02", 0},
      {10, "get_dev_id;0;", {Bytes("07")}, {D("ID", "00")}, "0;7;", 0},
      {10,
       "get_dev_id;1;",
       {Bytes("01") + "AB12345678      "},
       {D("ID", "01")},
       "0;1;AB12345678;",
       0},
      {10,
       "get_dev_id;2;",
       {Bytes("02 01 00 00 00 02 00 00 00 FD FF FF FF 04 00 00 00")},
       {D("ID", "02")},
       "0;2;1 2 -3 4 ;",
       0},
      {10,
       "get_dev_id;3;",
       {Bytes("03") + Pad("SN", 16) + Bytes("0A 00 00 00 14 00 00 00 1E 00 00 00 28 00 00 00")},
       {D("ID", "03")},
       "0;3;SN;10 20 30 40 ;",
       0},
      {10, "get_dev_id;1;", {Bytes("01 41 42")}, {D("ID", "01")}, "302;", 302},
      {10, "get_dev_id;1;", {kNoData}, {D("ID", "01")}, "304;", 304},
      {10, "get_sys_monitor;", {Bytes("07 00 00 00 01 02")}, {D("GM")}, "0;7;1;2;", 0},
      {10,
       "get_last_receipt_number;",
       {Bytes("35") + Z(11) + Bytes("E1 10 00 00") + Z(13)},
       {D("GS")},
       "0;5;4321;",
       0},
      {10, "get_last_receipt_number;", {Z(28)}, {D("GS")}, "304;", 304},

      // --- tax rates ---
      {1,
       "get_taxes;",
       {TaxRecord(false)},
       {D("04", "02 00 00 00 FF FF FF FF")},
       "0;3;15.06.2023;1;0;2;20.00;0.00;A;10.00;1.00;\xC1;0.00;0.00;;99.99;0.01;Levy##4;"
       "0.00;0.00;E;42;",
       0},
      {9,
       "get_taxes;",
       {TaxRecord(true)},
       {D("04", "02 00 00 00 FF FF FF FF")},
       "0;3;15.06.2023;1;0;2;20.00;0.00;A;10.00;1.00;\xC1;0.00;0.00;;99.99;0.01;Levy##4;"
       "0.00;0.00;E;12.00;0.00;F;42;",
       0},
      // A tax record of the other family: taken as a port failure.
      {9, "get_taxes;", {TaxRecord(false)}, {D("04", "02 00 00 00 FF FF FF FF")}, "301;", 301},
      {1, "get_taxes;", {TaxRecord(true)}, {D("04", "02 00 00 00 FF FF FF FF")}, "301;", 301},
      {1,
       "set_taxes;1;0;1;20;0;A;7;1.5;B;0;0;;0,5;0;D;",
       {kNoData},
       {D("10", "05 D0 07 00 00") + Pad("A", 16) + Bytes("BC 02 96 00") + Pad("B", 16) +
        Bytes("00 00 00 00") + Pad(" ", 16) + Bytes("32 00 00 00") + Pad("D", 16)},
       "0;",
       0},
      {10,
       "set_taxes;0;0;7;20;7;0;0;1;A;2;B;3;C;4;D;5;;",
       {kNoData},
       {D("10", "04 D0 07 BC 02 00 00 00 00 64 00") + Pad("A", 20) + Bytes("C8 00") + Pad("B", 20) +
        Bytes("2C 01") + Pad("C", 20) + Bytes("90 01") + Pad("D", 20) + Bytes("F4 01") +
        Pad(" ", 20)},
       "0;",
       0},

      // --- goods ---
      {10, "add_plu;15;0;2;19.99;4820000000017;Milk;10.5;", {kNoData}, {D("30") + milk}, "0;", 0},
      {10,
       "add_plu;7;;1;;;;;",
       {kNoData},
       {D("30", "07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00") + Pad("7", 48) + Z(4)},
       "0;",
       0},
      {10,
       "write_PLU;0;15;0;2;19.99;4820000000017;Milk;10.5;",
       {kNoData},
       {D("32", "00") + milk},
       "0;",
       0},
      {10,
       "write_PLU;1;5;15;0;2;19.99;4820000000017;Milk;10,500;",
       {kNoData},
       {D("32", "01 05 00 00 00") + milk},
       "0;",
       0},
      {10,
       "write_PLU;0;7;0;1;0;0;;0;",
       {kNoData},
       {D("32", "00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00") + Pad(" ", 48) + Z(4)},
       "0;",
       0},
      {10, "del_plu;0;15;", {kNoData}, {D("31", "00 0F 00 00 00")}, "0;", 0},
      {10, "del_plu;1;4820000000017;", {kNoData}, {D("31", "01 11 48 63 3E 62 04 00 00")}, "0;", 0},
      {10, "del_plu;2;", {kNoData}, {D("31", "02")}, "0;", 0},
      {10, "del_plu;ALL;", {kNoData}, {D("31", "02")}, "0;", 0},
      {10, "del_plu;3;10;20;", {kNoData}, {D("31", "03 0A 00 00 00 14 00 00 00")}, "0;", 0},
      {10, "del_plu;3;;5;", {kNoData}, {D("31", "03 00 00 00 00 05 00 00 00")}, "0;", 0},
      {10, "change_qty;-2.5;15;", {kNoData}, {D("33", "3C F6 FF FF 0F 00 00 00")}, "0;", 0},
      {10,
       "Get_PLU_info;15;",
       {milk},
       {D("57", "0F 00 00 00 0F 00 00 00")},
       "0;15;0;2;19.99;4820000000017;Milk;10.500;",
       0},
      // A ";" inside a name comes back as "##", so the fields stay in place.
      {10,
       "Get_PLU_info;15;",
       {milk.substr(0, 18) + Pad("Milk;fresh", 48) + milk.substr(66)},
       {D("57", "0F 00 00 00 0F 00 00 00")},
       "0;15;0;2;19.99;4820000000017;Milk##fresh;10.500;",
       0},
      {10,
       "Get_PLU_info;15;",
       {milk.substr(0, 69)},
       {D("57", "0F 00 00 00 0F 00 00 00")},
       "304;",
       304},
      {10,
       "add_renew_complex;",
       {kNoData},
       {D("40", "05 6E 2B 00 00 8D 5D 43 42 00 00 00 00") + Pad("Guten Abend", 48) +
        Bytes("BA F7 03 00 E8 03 00 00 AD 26  43 E6 02 00 B8 0B 00 00 AD 26"
              "64 34 03 00 E8 03 00 00 00 00  65 34 03 00 E8 03 00 00 AE 08"
              "DD 41 0F 00 E8 03 00 00 57 04")},
       "0;",
       0},
      {10, "del_complex;2;", {kNoData}, {D("41", "02")}, "0;", 0},
      {10, "del_complex;0;11118;", {kNoData}, {D("41", "00 6E 2B 00 00")}, "0;", 0},
      {10,
       "del_complex;1;1111711117;",
       {kNoData},
       {D("41", "01 8D 5D 43 42 00 00 00 00")},
       "0;",
       0},
  };
}

// Test names and failure messages show the line, not the bytes of the case.
void PrintTo(const WireCase& w, std::ostream* os) {
  *os << w.line;
}

// Adds no state of its own; each row gets a new LinkFixture inside the test body.
class WireTest : public ::testing::TestWithParam<WireCase> {};

// The answers must be queued before Exec, because the command sends and reads its reply within
// that one call.
TEST_P(WireTest, SendsExactDataAndFormatsTheAnswer) {
  const WireCase& w = GetParam();
  LinkFixture f(w.model);
  // A row without answers means refusal, so the loop below has nothing to queue and this NAK is
  // the only answer.
  if (w.answers.empty()) f.AnswerNak(19);
  // Queued in row order, which must be the order of the frames: print_empty_receipt takes the
  // first for its opening and the second for its payment.
  for (const auto& a : w.answers) {
    // Tests whether there is a payload, not whether it has bytes: an empty string that is present
    // would still go through AnswerAck.
    if (a)
      f.AnswerAck(*a);
    else
      f.AnswerNoData();
  }
  std::string reply = f.Exec(w.line);
  std::vector<std::string> sent = f.Sent();
  // Has to stop the test on a mismatch, since the loop below indexes both lists with one counter.
  ASSERT_EQ(sent.size(), w.sent.size()) << w.line;
  // Compared as hex so that a failure shows zero and control bytes in readable form.
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(Hex(sent[i]), Hex(w.sent[i])) << w.line;
  EXPECT_EQ(reply, w.reply) << w.line;
  EXPECT_EQ(f.last_code, w.code) << w.line;
}

// Builds the last part of a test name from the command word alone. GoogleTest wants such names
// unique and made of letters, digits and underscores, while several rows share a command; the
// index in front tells them apart. Row 0, "Sale_PLU;2;1.5;...", becomes "0_Sale_PLU" and row 1
// "1_Sale_PLU". Adding a row in the middle therefore renames all the later ones.
std::string CaseName(const std::string& line, size_t index) {
  std::string n = std::to_string(index) + "_";
  for (char ch : line) {
    if (ch == ';') break;
    // The cast matters for bytes above 127: a negative char passed to isalnum is undefined.
    n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  }
  return n;
}

// ValuesIn keeps its own copy of the rows, so the vector returned by Cases may be a temporary.
INSTANTIATE_TEST_SUITE_P(Commands, WireTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WireCase>& i) {
                           // The index counts from 0 within this suite, so a failing name leads
                           // back to its row in Cases.
                           return CaseName(i.param.line, i.index);
                         });

// --- bad lines: their code, and nothing on the wire ---

struct RefusedCase {
  // Matters even for refusals: the same comment line with six numbers is too long for model 1
  // (303) and has a wrong value for model 3 (302).
  int model;
  std::string line;
  // The whole expected reply is derived from this number, so a row needs no reply text: 302 means
  // "302;".
  int code;
};

// long_text has 241 bytes and is refused with 302 both as a comment and as the content of a QR
// code.
std::vector<RefusedCase> Refused() {
  const std::string long_text(241, 'x');
  // Many rows sit just past a limit: 256 for one-byte values, 32768 for the year, 60 for minutes
  // and seconds, 30 February in a leap year and 29 February in a common one. A wrong field count
  // mostly gives 303, but not everywhere: get_soft_version, paper_cut and "del_plu;0;1;2;" answer
  // 302, so the code has to be checked command by command. Set_taxes takes a different field list
  // per model, which is why a line accepted by model 1 gives 303 on model 10 and the other way
  // round.
  return {
      {10, "Sale_PLU;0;1;15;0;", 302},
      {10, "Sale_PLU;0;1;15;0.00;", 302},
      {10, "Sale_PLU;0;1;15;;", 302},
      {10, "Sale_PLU;0;1;", 303},
      {10, "Sale_PLU;0;1;15;1;1;", 303},
      {10, "Sale_PLU;0;1.0005;15;", 302},
      {10, "Sale_PLU;0;1;1000000;", 302},
      {10, "Sale_PLU;0;1;;", 302},
      {10, "Sale_PLU;2;1;12x;", 302},
      {10, "pay;8;10;", 302},
      // Model type 3 takes no payment: refused instead of skipped with success.
      {3, "pay;1;10;", 317},
      {10, "pay;1;10.005;", 302},
      {10, "pay;1;;", 302},
      {1, "pay;1;2;10;", 303},
      {10, "pay;1;x;10;", 302},
      {10, "pay;1;", 303},
      {1, "comment;1;0;0;0;0;0;Text;", 303},
      {10, "comment;1;0;0;0;0;Text;", 303},
      {1, "comment;1;0;0;0;0;;", 302},
      {3, "comment;1;0;0;0;0;0;Text;", 302},
      {0, "comment;1;0;0;0;0;0;Text;", 302},
      {10, "comment;1;0;0;0;0;0;" + long_text + ";", 302},
      {10, "comment;a;0;0;0;0;0;Text;", 302},
      {10, "in_out;32;5;", 302},
      {10, "in_out;32;5;;", 302},
      {10, "in_out;1;", 303},
      {10, "in_out;1;1,001;", 302},
      {10, "discount_surcharge;1;", 303},
      {10, "discount_surcharge;256;1;", 302},
      {10, "cancel_receipt;1;", 303},
      {10, "open_receipt;", 303},
      {10, "print_empty_receipt;1;", 303},
      {10, "Get_cashbox_sum;1;", 303},
      {10, "show_subtotal;1;", 303},
      {10, "set_time;25;0;0;", 302},
      // Hour 24 would set a clock that does not exist.
      {10, "set_time;24;0;0;", 302},
      {10, "set_time;12;60;0;", 302},
      {10, "set_time;12;0;60;", 302},
      {10, "set_time;;0;0;", 302},
      {10, "set_time;1;2;", 303},
      {10, "set_date;1;1;32768;", 302},
      {10, "set_date;1;13;2024;", 302},
      {10, "set_date;0;1;2024;", 302},
      {10, "set_date;30;2;2024;", 302},
      {10, "set_date;29;2;2023;", 302},
      {10, "set_date;1;1;", 303},
      {1, "Cashier_registration;9;1;", 302},
      {6, "Cashier_registration;9;1;", 302},
      {0, "Cashier_registration;9;1;", 302},
      {7, "Cashier_registration;33;1;", 302},
      {10, "Cashier_registration;1;", 303},
      {10, "Cashier_registration;1;x;", 302},
      {10, "get_dev_id;4;", 302},
      {10, "get_dev_id;", 303},
      {10, "get_soft_version;1;", 302},
      {10, "get_sys_monitor;1;", 302},
      {10, "get_last_receipt_number;1;", 303},
      {10, "paper_cut;1;", 302},
      {10, "restart;x;", 302},
      {10, "print_settings;1;", 303},
      {10, "Open_cashbox;1;", 303},
      {10, "Cancel_Command;1;", 303},
      {10, "paper_feed;", 303},
      {10, "paper_feed;256;", 302},
      {10, "indicate;a;b;", 302},
      {10, "indicate;12345678901;", 302},
      {10, "print_qrcode;" + long_text + ";", 302},
      {10, "print_qrcode;", 303},
      {10, "printer_char_table;31;", 302},
      // A code that is no number is refused, not reported as done.
      {10, "printer_char_table;x;", 302},
      {10, "printer_char_table;256;", 302},
      {10, "printer_char_table;65;66;", 303},
      {10, "reset_ecr_error;", 303},
      {0, "set_taxes;1;0;1;20;0;A;7;1.5;B;0;0;;0,5;0;D;", 315},
      {1, "set_taxes;0;0;0;20;7;0;0;1;A;2;B;3;C;4;D;5;;", 303},
      {10, "set_taxes;1;0;1;20;0;A;7;1.5;B;0;0;;0,5;0;D;", 303},
      {1, "set_taxes;1;0;1;100;0;A;7;1.5;B;0;0;;0,5;0;D;", 302},
      {1, "set_taxes;1;0;1;20;0;A;7;1.555;B;0;0;;0,5;0;D;", 302},
      {10, "set_taxes;x;0;0;20;7;0;0;1;A;2;B;3;C;4;D;5;;", 302},
      {10, "get_taxes;1;", 303},
      {10, "add_plu;15;0;0;1;0;x;1;", 302},
      {10, "add_plu;15;0;65;1;0;x;1;", 302},
      {10, "add_plu;15;0;;1;0;x;1;", 302},
      {10, "add_plu;1000000;0;1;1;0;x;1;", 302},
      {10, "add_plu;15;0;1;1000000.00;0;x;1;", 302},
      {10, "add_plu;15;0;1;1;0;x;", 303},
      {10, "write_PLU;3;1;", 302},
      {10, "write_PLU;;1;", 302},
      {10, "write_PLU;", 303},
      {10, "write_PLU;0;15;0;2;19.99;0;Milk;", 303},
      {10, "write_PLU;0;;0;2;19.99;0;Milk;1;", 302},
      {10, "write_PLU;1;x;15;0;2;19.99;0;Milk;1;", 302},
      {10, "write_PLU;2;", 303},
      {10, "write_PLU;2;x;", 302},
      {10, "del_plu;0;", 302},
      {10, "del_plu;0;abc;", 302},
      {10, "del_plu;0;1;2;", 302},
      {10, "del_plu;1;", 303},
      {10, "del_plu;1;x;", 302},
      {10, "del_plu;3;20;10;", 302},
      {10, "del_plu;3;1;", 303},
      {10, "del_plu;5;", 302},
      {10, "del_plu;", 303},
      {10, "change_qty;1;0;", 302},
      {10, "change_qty;1;;", 302},
      {10, "change_qty;;1;", 302},
      {10, "change_qty;1;", 303},
      {10, "Get_PLU_info;", 303},
      {10, "Get_PLU_info;x;", 302},
      {10, "get_plus;1;50;", 303},
      {10, "get_plus;x;50;;", 302},
      {10, "get_complex_info;1;", 303},
      {10, "del_complex;3;", 302},
      {10, "del_complex;0;", 303},
      {10, "del_complex;", 303},
  };
}

// Has to stay in the namespace of RefusedCase, since GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const RefusedCase& r, std::ostream* os) {
  *os << r.line;
}

// A separate class from WireTest because the parameter type differs; it holds no state either.
class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Checks three things about a bad line: the reply is the code alone, the stored code agrees with
// it, and no frame was sent. The last one matters most, since a right code could still come after
// a command had reached the register.
TEST_P(RefusedTest, AnswersItsCodeAndSendsNothing) {
  const RefusedCase& r = GetParam();
  LinkFixture f(r.model);
  // An answer waits although none should be needed. A line let through by mistake would then find
  // its reply, and the row would fail on the checks below.
  f.AnswerNoData();
  std::string reply = f.Exec(r.line);
  // No fields may follow the code, so the text is compared whole.
  EXPECT_EQ(reply, std::to_string(r.code) + ";") << r.line;
  EXPECT_EQ(f.last_code, r.code) << r.line;
  EXPECT_TRUE(f.Sent().empty()) << r.line;
}

// The prefix "Commands" is shared with the other suite; the class name between prefix and test
// keeps the full names distinct.
INSTANTIATE_TEST_SUITE_P(Commands, RefusedTest, ::testing::ValuesIn(Refused()),
                         [](const ::testing::TestParamInfo<RefusedCase>& i) {
                           // Shares CaseName with the other suite, so bad lines are named by the
                           // same rule; this index counts the rows of Refused.
                           return CaseName(i.param.line, i.index);
                         });

}  // namespace
}  // namespace k720::test
