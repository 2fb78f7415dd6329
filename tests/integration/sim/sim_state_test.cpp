// The register's state at the protocol level: frames in, packets out.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/file_util.h"
#include "sim_fixture.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

// Sends raw command strings to a simulated register and checks the bytes or the refusal number
// that come back. A command is a two-character code followed by packed binary fields, so the tests
// state exact sizes and offsets. Tests on the SimTest fixture first start a register of one model
// type with StartSim. They then use Ok for an accepted command's answer, Refused for an error
// number, and Run or the line itself where the reply's form matters. The persistence tests at the
// end build the register themselves, to choose its state folder and start on it again.
std::string Text(const std::string& s, size_t width) {
  std::string t = s.substr(0, width);
  t.resize(width, '\0');
  return t;
}

// The index picks one row, or all rows when it is the row count or -1: for departments, 4 answers
// 24 bytes and 64 answers 64 * 24.
std::string Read(int32_t table, int32_t index) {
  return "01" + I32(table) + I32(index);
}
// The values carry no length of their own, so a record of the wrong size is refused: 5 when too
// short, 4 when too long.
std::string Write(int32_t table, int32_t index, const std::string& values) {
  return "00" + I32(table) + I32(index) + values;
}

// A goods record: code, addinf, department, price, barcode, name, quantity.
std::string Good(int32_t code, int addinf, int dept, int32_t price, int64_t barcode,
                 const std::string& name, int32_t qty) {
  // The fields add up to 70 bytes: code at 0, addinf at 4, department at 5, price at 6, barcode at
  // 10, name at 18 and quantity at 66. The goods tests rely on these offsets.
  return I32(code) + std::string(1, static_cast<char>(addinf)) +
         std::string(1, static_cast<char>(dept)) + I32(price) + I64(barcode) + Text(name, 48) +
         I32(qty);
}

struct TableCase {
  const char* what;
  int type;
  int32_t table;
  // Kept apart from read_index because one row is often written and the whole table read, and some
  // tables number rows differently in the two commands.
  int32_t write_index;
  std::string values;
  int32_t read_index;
  size_t read_size;   // the whole answer
  // Row times record size when the whole table is read: department row 63 shows at 63 * 24 = 1512.
  size_t at;          // where the written bytes show in it
  // May be less than what was written, as when eight passwords go in and only the third is looked
  // for.
  std::string shows;  // what shows there
};

class TableRoundTrip : public SimTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableRoundTrip, ReadsBackWhatWasWritten) {
  const TableCase& c = GetParam();
  StartSim(c.type);
  Ok(Write(c.table, c.write_index, c.values));
  std::string got = Ok(Read(c.table, c.read_index));
  // Must stop the test on a mismatch: substr throws when its start lies past the end of a short
  // answer.
  ASSERT_EQ(got.size(), c.read_size);
  EXPECT_EQ(got.substr(c.at, c.shows.size()), c.shows);
}

const std::string kDept = Text("Молоко", 24);
// 32 bytes of text and two more bytes make the 34-byte record; 36 of them give the 1224 bytes read
// below.
const std::string kHeader = Text("ТОВ Ромашка", 32) + std::string("\x02\x01", 2);
// 16 + 4 + 4 + 4 = 28 bytes. The explicit length keeps the zero bytes, at which a plain literal
// would end.
const std::string kPayment =
    Text("ВАУЧЕР", 16) + std::string("\x01\x00\x01\x00", 4) + I32(3) + I32(2);
const std::string kMessage = Text("Приходьте ще", 64);
const std::string kFonts("\x01\x02\x03\x00\x01\x02\x03\x00\x01\x02", 10);
// The marker sits at bytes 38 to 41, across the 40-byte limit of the answer, so a correct read
// ends in "AB" and a cut one byte off would show.
const std::string kComment = Text(std::string(56, 'c').replace(38, 4, "ABCD"), 56);

INSTANTIATE_TEST_SUITE_P(
    Tables, TableRoundTrip,
    ::testing::Values(
        TableCase{"department, one row", 10, 1, 4, kDept, 4, 24, 0, kDept},
        TableCase{"department, all 64 by index 64", 10, 1, 63, kDept, 64, 64 * 24, 63 * 24, kDept},
        TableCase{"department, all by -1", 2, 1, 0, kDept, -1, 64 * 24, 0, kDept},
        TableCase{"cashier password, all 8", 10, 2, 7, I32(4321), 8, 32, 28, I32(4321)},
        TableCase{"cashier passwords of 32 cashiers", 7, 2, 31, I32(99), 32, 128, 124, I32(99)},
        TableCase{"all passwords in one frame", 1, 2, 8,
                  I32(1) + I32(2) + I32(3) + I32(4) + I32(5) + I32(6) + I32(7) + I32(8), 8, 32, 8,
                  I32(3)},
        TableCase{"cashier name", 9, 3, 2, Text("Олена", 24), 8, 8 * 24, 48, Text("Олена", 24)},
        TableCase{"cashiers allowed", 10, 4, 0, "\x03", 0, 1, 0, "\x03"},
        TableCase{"report password", 10, 5, 0, I32(777), 0, 4, 0, I32(777)},
        TableCase{"surcharge and discount, row 3 then all", 10, 6, 2, I32(150) + I32(250), -1, 8, 0,
                  I32(150) + I32(250)},
        TableCase{"discount alone, read by its row", 10, 6, 1, I32(250), 2, 4, 0, I32(250)},
        TableCase{"discount allowed flags", 10, 7, 2, std::string("\x00\x01", 2), -1, 2, 0,
                  std::string("\x00\x01", 2)},
        TableCase{"header line, all 36 = 1224 bytes", 10, 8, 5, kHeader, 36, 1224, 5 * 34, kHeader},
        TableCase{"payment type, all 8", 10, 9, 3, kPayment, 8, 8 * 28, 3 * 28, kPayment},
        TableCase{"bottom message, all 10", 10, 10, 9, kMessage, 10, 640, 9 * 64, kMessage},
        TableCase{"message font by its number", 10, 12, 3, "\x02", 10, 10, 2, "\x02"},
        TableCase{"all ten fonts", 10, 12, 10, kFonts, 10, 10, 0, kFonts},
        TableCase{"table 13, all by -1", 10, 13, 7, Text("nineteen bytes text", 19), -1, 8 * 19,
                  7 * 19, Text("nineteen bytes text", 19)},
        TableCase{"receipt interval", 10, 14, 0, "\x05", 0, 1, 0, "\x05"},
        TableCase{"recount disabled", 10, 15, 0, "\x01", 0, 1, 0, "\x01"},
        TableCase{"table 18 row 2 (long family)", 10, 18, 1, "\x01", 1, 1, 0, "\x01"},
        TableCase{"table 18 (short family)", 4, 18, 0, "\x01", 0, 1, 0, "\x01"},
        TableCase{"table 19 row 2 (short family)", 2, 19, 1, "\x01", 1, 1, 0, "\x01"},
        TableCase{"table 19 int (long family)", 11, 19, 0, I32(1), 0, 1, 0, "\x01"},
        TableCase{"goods not sold from the keyboard", 10, 26, 0, I32(100) + I32(200), 0, 8, 0,
                  I32(100) + I32(200)},
        TableCase{"default comment: 56 kept, 40 answered", 10, 29, 0, kComment, 0, 40, 0,
                  kComment.substr(0, 40)},
        TableCase{"administrator password", 10, 33, 0, I32(12345), 0, 4, 0, I32(12345)},
        TableCase{"comment switch", 10, 34, 0, "\x01", 0, 1, 0, "\x01"},
        TableCase{"combined payment: written as row 1, read by row 1", 10, 38, 0, "\x01", 1, 1, 0,
                  "\x01"},
        TableCase{"receipt sum limit", 10, 44, 0, I64(1000000), 0, 8, 0, I64(1000000)}),
    [](const ::testing::TestParamInfo<TableCase>& info) {
      // The descriptions hold spaces and commas, which GoogleTest does not accept in test names,
      // so the names use the position instead.
      return "Case" + std::to_string(info.index);
    });

// A one-byte answer of 0x18 would look like the no-data marker of types 7-8.
TEST_F(SimTest, AByteOf24IsNotTakenForNoData) {
  for (int type : {7, 10}) {
    SCOPED_TRACE(type);
    StartSim(type);
    Ok(Write(14, 0, "\x18"));  // a receipt interval of 24
    // Run, not Ok, because the packet type has to be seen too: the byte must arrive as the payload
    // of an ordinary acknowledgement.
    PcLine::Reply r = Run(Read(14, 0));
    EXPECT_EQ(r.last_type, link::kAck);
    EXPECT_EQ(r.payload, "\x18");
    sim_.reset();
  }
}

TEST_F(SimTest, TableReadsAndWritesThatAreRefused) {
  StartSim(10);
  EXPECT_EQ(Refused(Read(99, 0)), 21) << "no such table";
  // Reading index 64 means all rows, so 65 is the first index out of range.
  EXPECT_EQ(Refused(Read(1, 65)), 21) << "past the all-rows index";
  EXPECT_EQ(Refused(Read(3, 9)), 21) << "8 cashiers on type 10";
  EXPECT_EQ(Refused(Write(16, 0, I16(100))), 14) << "service date is read-only";
  // The same 64 that reads all rows is refused for writing a single record, since rows are written
  // as 0 to 63.
  EXPECT_EQ(Refused(Write(1, 64, kDept)), 21) << "row 65";
  EXPECT_EQ(Refused(Write(1, 0, kDept.substr(0, 20))), 5) << "short record";
  EXPECT_EQ(Refused(Write(8, 0, kHeader + "x")), 4) << "long record";
  EXPECT_EQ(Refused(Write(4, 0, "\x09")), 21) << "more cashiers than the model has";
  // The index is left out, so four argument bytes arrive instead of eight.
  EXPECT_EQ(Refused("01" + I32(1)), 5);
  // Fixed answers of read-only tables.
  EXPECT_EQ(Ok(Read(0, 0)), std::string("ORBI-K53.01   5301-2") + std::string(12, ' '));
  EXPECT_EQ(Ok(Read(16, 0)).size(), 2u);
  EXPECT_EQ(Ok(Read(35, 0)).size(), 32u);
}

TEST_F(SimTest, FiscalMemoryRecordsHaveTheModelsSizes) {
  struct Case {
    int type;
    size_t board, tax;
    bool personalisation;
  };
  // Types 1 and 2 share their record sizes but differ in having a personalisation record, so that
  // flag cannot be derived from the sizes.
  for (Case c : {Case{1, 24, 116, false}, Case{2, 24, 116, true}, Case{6, 24, 116, true},
                 Case{8, 28, 160, false}, Case{10, 28, 160, false}}) {
    SCOPED_TRACE(c.type);
    StartSim(c.type);
    EXPECT_EQ(Ok("04" + I32(0) + I32(1)).size(), c.board);
    // Index -1 asks for the last record.
    EXPECT_EQ(Ok("04" + I32(0) + I32(-1)).size(), c.board);
    std::string reg = Ok("04" + I32(1) + I32(-1));
    EXPECT_EQ(reg.size(), 36u);
    EXPECT_EQ(Ok("04" + I32(2) + I32(-1)).size(), c.tax);
    // An empty table is reported as no data, which is different from the refusal that a model
    // without table 5 gives below.
    PcLine::Reply daily = Run("04" + I32(3) + I32(-1));
    EXPECT_TRUE(daily.no_data) << "no Z report yet";
    PcLine::Reply pers = Run("04" + I32(5) + I32(-1));
    if (c.personalisation) {
      EXPECT_EQ(pers.payload.size(), 28u);
    } else {
      EXPECT_EQ(pers.last_type, link::kNak);
    }
    sim_.reset();
  }
}

// "10" appends a tax-rate record; "04" 2 -1 then answers it as the rates in force.
TEST_F(SimTest, SetTaxesAppendsTheRecordThatIsReadLast) {
  StartSim(4);  // short family: four groups of rate, rate, 16-byte name
  // Bits 0, 1 and 2 of this 5 are 1, 0, 1, the values expected below in bytes 8 to 10 of the
  // record.
  std::string args(1, '\x05');
  const int rates[4][2] = {{2000, 0}, {1400, 0}, {700, 0}, {0, 500}};
  for (int i = 0; i < 4; ++i)
    args += I16(rates[i][0]) + I16(rates[i][1]) + Text("Група " + std::to_string(i), 16);
  Ok("10" + args);
  std::string rec = Ok("04" + I32(2) + I32(-1));
  ASSERT_EQ(rec.size(), 116u);
  // A new register already holds one tax record, so the appended one is number 2.
  EXPECT_EQ(LeAt(rec, 0, 4), 2) << "second record";
  EXPECT_EQ(rec[8], 1);
  EXPECT_EQ(rec[9], 0);
  EXPECT_EQ(rec[10], 1);
  for (int i = 0; i < 4; ++i) {
    // Groups are 20 bytes apart from offset 12: for group 3 the rates are at 72 and 74 and the
    // name at 76.
    EXPECT_EQ(LeAt(rec, 12 + 20 * i, 2), rates[i][0]);
    EXPECT_EQ(LeAt(rec, 14 + 20 * i, 2), rates[i][1]);
    EXPECT_EQ(rec.substr(16 + 20 * i, 16), Text("Група " + std::to_string(i), 16));
  }
  EXPECT_EQ(Ok("04" + I32(2) + I32(0)).substr(0, 4), I32(1)) << "the first stays";
  // Without the leading byte only 80 of the 81 argument bytes are left.
  EXPECT_EQ(Refused("10" + args.substr(1)), 5);

  // Long family: four rates, then five groups of rate and 20-byte name.
  sim_.reset();
  StartSim(9);
  // The long command sends the four rates first and the groups after them, while the record puts
  // each rate beside its group in 24-byte steps. The second rate, 700, is therefore expected at 12
  // + 24 = 36.
  std::string long_args = std::string(1, '\x01') + I16(2000) + I16(700) + I16(0) + I16(1000);
  for (int i = 0; i < 5; ++i) long_args += I16(100 * i) + Text("N" + std::to_string(i), 20);
  Ok("10" + long_args);
  rec = Ok("04" + I32(2) + I32(-1));
  ASSERT_EQ(rec.size(), 160u);
  EXPECT_EQ(LeAt(rec, 12 + 24 * 1, 2), 700);
  EXPECT_EQ(LeAt(rec, 14 + 24 * 3, 2), 300);
  EXPECT_EQ(rec.substr(16 + 24 * 4, 20), Text("N4", 20));
}

TEST_F(SimTest, GoodsBaseAddsReadsChangesAndDeletes) {
  StartSim(10);
  PcLine::Reply none = Run("57" + I32(1) + I32(999999));
  EXPECT_TRUE(none.no_data);
  // Added out of order, read in code order.
  for (int code : {30, 10, 20, 40, 50})
    Ok("30" +
       Good(code, 1, 2, 100 * code, 4820000000000LL + code, "Item " + std::to_string(code), 5000));
  // 999999 is the highest code accepted, so this range covers the whole base.
  std::string all = Ok("57" + I32(1) + I32(999999));
  ASSERT_EQ(all.size(), 5u * 70);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LeAt(all, 70 * i, 4), 10 * (i + 1));
  EXPECT_EQ(Ok("57" + I32(20) + I32(20)), Good(20, 1, 2, 2000, 4820000000020LL, "Item 20", 5000));
  // The same code again replaces the item.
  Ok("30" + Good(20, 0, 3, 999, 0, "Renamed", 0));
  EXPECT_EQ(Ok("57" + I32(20) + I32(20)).substr(18, 48), Text("Renamed", 48));
  // Quantities change by the amount sent.
  Ok("33" + I32(-1500) + I32(10));
  // The command takes the amount before the code; 5000 - 1500 leaves 3500.
  EXPECT_EQ(LeAt(Ok("57" + I32(10) + I32(10)), 66, 4), 3500);
  EXPECT_EQ(Refused("33" + I32(1) + I32(11)), 27);
  // Deletes: by code, by barcode, a range with the full answer.
  Ok("31" + std::string(1, '\0') + I32(10));
  // Deleting again proves the item is gone. An unknown code gives 27, an unknown barcode 24.
  EXPECT_EQ(Refused("31" + std::string(1, '\0') + I32(10)), 27);
  Ok("31" + std::string(1, '\1') + I64(4820000000030LL));
  EXPECT_EQ(Refused("31" + std::string(1, '\1') + I64(1)), 24);
  // Codes 10 and 30 are already deleted, so the range 1 to 45 finds just 20 and 40. Each is
  // answered as its code and a result byte.
  std::string result = Ok("31" + std::string(1, '\3') + I32(1) + I32(45));
  EXPECT_EQ(result, I32(20) + std::string(1, '\0') + I32(40) + std::string(1, '\0'));
  EXPECT_EQ(Ok("57" + I32(1) + I32(999999)).size(), 70u) << "only 50 is left";
  // This form takes no range; it removes the one item left and answers two numbers instead of a
  // result for each item.
  std::string counts = Ok("31" + std::string(1, '\x82'));
  EXPECT_EQ(counts, I32(1) + I32(0));
  EXPECT_TRUE(Run("57" + I32(1) + I32(999999)).no_data);
  // Records the register would not keep.
  EXPECT_EQ(Refused("30" + Good(0, 0, 0, 1, 0, "x", 0)), 27);
  EXPECT_EQ(Refused("30" + Good(1000000, 0, 0, 1, 0, "x", 0)), 27);
  // Departments count from zero, so 63 is the last of the 64.
  EXPECT_EQ(Refused("30" + Good(5, 0, 64, 1, 0, "x", 0)), 21);
  EXPECT_EQ(Refused("30" + Good(5, 0, 0, 100000000, 0, "x", 0)), 20);
  EXPECT_EQ(Refused("30" + Good(5, 0, 0, 1, 0, "x", 0).substr(0, 69)), 5);
}

TEST_F(SimTest, GoodsRangeReadComesInMorePacketsOfWholeRecords) {
  StartSim(9);
  for (int code = 1; code <= 20; ++code) Ok("30" + Good(code, 0, 0, 100, 0, "G", 1000));
  // Sent directly on the line so that the test sees each packet and asks for the next one itself.
  line_->SendCommand("57" + I32(1) + I32(20));
  std::string payload;
  for (;;) {
    PcLine::Packet p = line_->ReadPacket();
    ASSERT_TRUE(p.type == link::kMore || p.type == link::kAck);
    // A record must not be split between two packets.
    EXPECT_EQ(p.payload().size() % 70, 0u);
    payload += p.payload();
    // An acknowledgement marks the last packet; after any other packet the register is told to
    // continue.
    if (p.type == link::kAck) break;
    line_->SendContinue();
  }
  EXPECT_EQ(payload.size(), 20u * 70);
}

TEST_F(SimTest, OverwriteFromAPosition) {
  StartSim(10);
  Ok("30" + Good(7, 0, 0, 100, 0, "seven", 0));
  // Sets the write position to 0 without sending a record.
  Ok("32" + std::string(1, '\2') + I32(0));
  Ok("32" + std::string(1, '\0') + Good(1, 0, 0, 100, 0, "one", 0));  // replaces 7 at 0
  // The position moved on after the previous write, so this record lands at 1.
  Ok("32" + std::string(1, '\0') + Good(2, 0, 0, 100, 0, "two", 0));
  // Names position 1 itself and so replaces "two", leaving the records 1 and 3.
  Ok("32" + std::string(1, '\1') + I32(1) + Good(3, 0, 0, 100, 0, "three", 0));
  std::string all = Ok("57" + I32(1) + I32(999999));
  ASSERT_EQ(all.size(), 140u);
  EXPECT_EQ(LeAt(all, 0, 4), 1);
  EXPECT_EQ(LeAt(all, 70, 4), 3);
}

class ReceiptTest : public SimTest {
 protected:
  // Prices are in hundredths and quantities in thousandths. Item 2 may be sold in fractions and
  // item 3 may not be sold at all, which the tests below depend on. No cashier is registered here,
  // so a test can check what happens without one.
  void SetUp() override {
    StartSim(10);
    Ok("30" + Good(1, 0, 0, 1250, 4820000000001LL, "Хліб", 10000));
    Ok("30" + Good(2, 0x08, 1, 4000, 0, "Сир ваговий", 5000));
    Ok("30" + Good(3, 0x10, 1, 100, 0, "Заборонено", 1000));
  }
  // Registers cashier 1 with password 0, the one a new register accepts; sales are refused with 15
  // until this is done.
  void Cashier() { Ok("OB" + std::string(1, '\1') + I32(0)); }
  std::string Sale(int32_t code, int32_t qty) {
    return "O1" + std::string(1, '\0') + I32(qty) + I32(code);
  }
  // Type 0 is cash and 3 is card; an amount of 0 pays exactly what is due.
  std::string Pay(int type, int64_t amount) {
    return "O2" + std::string(1, static_cast<char>(type)) + Amount(amount);
  }
  int32_t Quantity(int32_t code) {
    return static_cast<int32_t>(LeAt(Ok("57" + I32(code) + I32(code)), 66, 4));
  }
};

TEST_F(ReceiptTest, OpenSellPayAndClose) {
  Cashier();
  // Off by default, and then cash after a card payment is refused with 35.
  Ok(Write(38, 0, "\x01"));  // card and cash in one receipt
  Ok("O8" + std::string(1, '\0'));
  std::string line = Ok(Sale(1, 2000));
  ASSERT_EQ(line.size(), 9u);
  EXPECT_EQ(line[0], 1);
  // 2000 / 1000 pieces at 1250 make 2500.
  EXPECT_EQ(LeAt(line, 1, 8), 2500);
  // By barcode, with a price of its own.
  line = Ok("O1" + std::string(1, '\2') + I32(1000) + I64(4820000000001LL) + I32(1000));
  // The price sent replaces the item's own 1250 for this sale.
  EXPECT_EQ(LeAt(line, 1, 8), 1000);
  line = Ok(Sale(2, 250));  // a quarter of a kilo
  EXPECT_EQ(LeAt(line, 1, 8), 1000);
  // 2500 + 1000 + 1000.
  EXPECT_EQ(LeAt(Ok("PS"), 0, 8), 4500);
  Ok("O3" + std::string(1, '\1') + Amount(500));  // discount 5.00
  EXPECT_EQ(LeAt(Ok("PS"), 0, 8), 4000);
  // The sales by code and by barcode draw on the same stock: 10000 - 2000 - 1000.
  EXPECT_EQ(Quantity(1), 7000) << "three loaves sold";

  std::string rest = Ok(Pay(3, 1000));  // card, part of it
  // A positive answer is what is still due: 4000 - 1000.
  EXPECT_EQ(LeAt(rest, 0, 8), 3000);
  std::string change = Ok(Pay(0, 5000));
  EXPECT_EQ(LeAt(change, 0, 8), -2000) << "minus the change";
  EXPECT_EQ(Refused(Pay(0, 100)), 14) << "the receipt closed";

  std::string sums = Ok("70" + std::string(1, '\1'));
  ASSERT_EQ(sums.size(), 64u);
  // The drawer keeps the cash less the change, 5000 - 2000. Sums are eight bytes for each payment
  // type, so card, type 3, is at 24.
  EXPECT_EQ(LeAt(sums, 0, 8), 3000);
  EXPECT_EQ(LeAt(sums, 24, 8), 1000);
  std::string status = Ok("GS");
  ASSERT_EQ(status.size(), 51u);
  // The cast avoids sign extension where char is signed; the mask keeps the four high bits.
  EXPECT_EQ(static_cast<unsigned char>(status[0]) & 0xF0, 0x80) << "shift open, no receipt";
  EXPECT_EQ(LeAt(status, 12, 4), 1) << "last receipt number";
}

TEST_F(ReceiptTest, MisuseGetsTheRegistersCodes) {
  EXPECT_EQ(Refused(Pay(0, 100)), 14) << "no receipt open";
  EXPECT_EQ(Refused(Sale(1, 1000)), 15) << "no cashier";
  EXPECT_EQ(Refused("O8" + std::string(1, '\0')), 15);
  EXPECT_EQ(Refused("OB" + std::string(1, '\1') + I32(5)), 21) << "wrong password";
  EXPECT_EQ(Refused("OB" + std::string(1, '\x09') + I32(0)), 36) << "cashier 9 of 8";
  Cashier();
  EXPECT_EQ(Refused(Sale(99, 1000)), 27);
  EXPECT_EQ(Refused("O1" + std::string(1, '\2') + I32(1000) + I64(123)), 24);
  // 1500 is one and a half pieces, and item 1 is sold in whole ones, in multiples of 1000.
  EXPECT_EQ(Refused(Sale(1, 1500)), 28) << "a loaf is not weighed";
  EXPECT_EQ(Refused(Sale(3, 1000)), 49);
  EXPECT_EQ(Refused(Sale(1, -1000)), 17);
  EXPECT_EQ(Refused("O1" + std::string(1, '\0') + I32(1000) + I32(1) + I32(0)), 20);
  EXPECT_EQ(Refused(Pay(8, 100)), 19);
  // Also shows that none of the refused sales above opened a receipt.
  EXPECT_EQ(Refused("PS"), 14);
  Ok(Sale(1, 1000));  // opens the receipt by itself
  EXPECT_EQ(Refused("30" + Good(1, 0, 0, 1, 0, "x", 0)), 22) << "item in the open receipt";
  EXPECT_EQ(Refused("31" + std::string(1, '\0') + I32(1)), 22);
  EXPECT_EQ(Refused("33" + I32(5) + I32(1)), 22);
  EXPECT_EQ(Refused("O8" + std::string(1, '\0')), 14) << "already open";
  EXPECT_EQ(Refused(Pay(3, 5000)), 21) << "a card pays no more than is due";
  // Leaves 1150 of 1250 due with a card payment begun, which is the state the next refusal needs.
  Ok(Pay(3, 100));
  EXPECT_EQ(Refused(Pay(0, 100)), 35) << "combined payment is off";
  // The shift is open as well, but the open receipt is answered first; once it is closed, the same
  // command gives 11.
  EXPECT_EQ(Refused("10" + std::string(81, '\0')), 14) << "tax rates with a receipt open";
  Ok("O4");
  EXPECT_EQ(Quantity(1), 10000) << "the cancelled sale gave the loaf back";
  EXPECT_EQ(Refused("O4"), 14);
  Ok(Sale(1, 1000));
  Ok(Pay(0, 0));  // exactly what is due
  EXPECT_EQ(Refused("10" + std::string(81, '\0')), 11) << "the shift is open";
}

TEST_F(ReceiptTest, CashInAndOut) {
  Cashier();
  Ok("O6" + std::string(1, '\0') + Amount(10000));
  EXPECT_EQ(Refused("O6" + std::string(1, '\1') + Amount(20000)), 34) << "more than there is";
  Ok("O6" + std::string(1, '\1') + Amount(2500));
  // 10000 in less 2500 out; the refused withdrawal changed nothing.
  EXPECT_EQ(LeAt(Ok("70" + std::string(1, '\1')), 0, 8), 7500);
  // With this flag the command must carry 56 bytes of text after the amount.
  Ok("O6" + std::string(1, '\x20') + Amount(100) + std::string(56, 'T'));
  EXPECT_EQ(Refused("O6" + std::string(1, '\x20') + Amount(100)), 5) << "its text is missing";
  // The two bytes are the text's length, low byte first, and must match what follows: 3 for "abc",
  // while 5 is refused below.
  Ok("O5" + std::string("\x03\x00", 2) + "abc");
  EXPECT_EQ(Refused("O5" + std::string("\x05\x00", 2) + "abc"), 5);
}

// Two registers on one state folder: the second one finds what the first was told.
TEST(SimPersistence, StateSurvivesARestart) {
  TempDir dir;
  sim::SimOptions o;
  o.model_type = 7;
  o.state_dir = dir.path();
  std::string dept = Text("Збережений", 24);
  {
    // The block ends this register before the next one starts on the same folder. The line is
    // declared after it and so is destroyed first.
    sim::VirtualRegister reg(o);
    ASSERT_TRUE(reg.Start());
    PcLine line(reg.DevicePath(), link::FrameFamily::kLong, 7);
    EXPECT_EQ(line.Exchange(Write(1, 9, dept)).last_type, link::kAck);
    EXPECT_EQ(line.Exchange("30" + Good(77, 0, 0, 555, 0, "Кава", 1000)).last_type, link::kAck);
    EXPECT_EQ(line.Exchange("92" + std::string("\x01\x02", 2) + I16(2033)).last_type, link::kAck);
  }
  EXPECT_TRUE(base::FileExists(dir.File("type7/settings.bin")));
  EXPECT_TRUE(base::FileExists(dir.File("type7/goods.bin")));
  {
    sim::VirtualRegister reg(o);
    ASSERT_TRUE(reg.Start());
    PcLine line(reg.DevicePath(), link::FrameFamily::kLong, 7);
    EXPECT_EQ(line.Exchange(Read(1, 9)).payload, dept);
    EXPECT_EQ(line.Exchange("57" + I32(77) + I32(77)).payload.substr(18, 48), Text("Кава", 48));
    // The year set through "92" is read back at offset 5 of this answer.
    EXPECT_EQ(LeAt(line.Exchange("91").payload, 5, 2), 2033);
  }
  // Another model in the same folder keeps its own state.
  sim::SimOptions other = o;
  // State is kept in a folder for each type, so type 10 does not see the department name stored
  // under type7.
  other.model_type = 10;
  sim::VirtualRegister reg(other);
  ASSERT_TRUE(reg.Start());
  PcLine line(reg.DevicePath(), link::FrameFamily::kLong, 10);
  EXPECT_NE(line.Exchange(Read(1, 9)).payload, dept);
}

TEST(SimPersistence, DamagedFilesStartFresh) {
  TempDir dir;
  sim::SimOptions o;
  o.model_type = 10;
  o.state_dir = dir.path();
  // No register has run here yet, so the folder has to be made before the files can be put in it.
  std::filesystem::create_directories(dir.File("type10"));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("type10/settings.bin"), "K7ST garbage"));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("type10/goods.bin"), std::string(71, 'x')));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("type10/fiscal.bin"), std::string(3, '\0')));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("type10/register.txt"), "shift_open=yes\n"));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("type10/receipt.txt"), "state=7\n"));
  sim::VirtualRegister reg(o);
  // Damaged files must not keep the register from starting.
  ASSERT_TRUE(reg.Start());
  PcLine line(reg.DevicePath(), link::FrameFamily::kLong, 10);
  // These four checks look for a new register's state: a full-size department record, no goods, a
  // tax record of the long family, and a closed shift although register.txt said it was open.
  EXPECT_EQ(line.Exchange(Read(1, 0)).payload.size(), 24u);
  EXPECT_TRUE(line.Exchange("57" + I32(1) + I32(999999)).no_data);
  EXPECT_EQ(line.Exchange("04" + I32(2) + I32(-1)).payload.size(), 160u);
  EXPECT_EQ(line.Exchange("GS").payload[0] & 0x80, 0);
}

}  // namespace
}  // namespace k720::test
