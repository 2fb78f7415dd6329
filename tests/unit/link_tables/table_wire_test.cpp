// Settings-table commands over the scripted port: the exact data of the frame sent
// and the reply formatted from a fixed payload, one table line per case.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/text.h"
#include "support/link_fixture.h"

namespace k720::test {
namespace {

using std::string_literals::operator""s;

// kNone queues no answer, for lines that must be refused before they reach the port. kNoData is a
// reply without data and kNak a refusal with a code.
enum class Ans { kNone, kAck, kNoData, kNak };

// The payload field has two uses: with kAck it is the data returned, with kNak its first byte is
// the refusal code. With the other two kinds it is ignored.
struct WireCase {
  const char* name;
  int model;
  std::string line;  // UTF-8
  Ans ans;
  std::string payload;  // ACK payload (bytes), or the NAK code in payload[0]
  std::string sent;     // data of the one frame sent; empty: nothing may go out
  std::string reply;    // UTF-8
  int code;
};

// GoogleTest picks this up by argument-dependent lookup, so a failure shows the case name and its
// command line.
void PrintTo(const WireCase& c, std::ostream* os) {
  *os << c.name << ": " << c.line;
}

class TableWire : public ::testing::TestWithParam<WireCase> {};

// One body serves four lists of cases. It queues the answer, runs the line, then checks the frame,
// the reply and the code, the latter both as the fixture saw it and as the link keeps it in
// LastError.
TEST_P(TableWire, SendsAndFormats) {
  const WireCase& c = GetParam();
  LinkFixture f(c.model);
  switch (c.ans) {
    case Ans::kNone:
      break;
    case Ans::kAck:
      AnswerChunked(f, c.payload);
      break;
    case Ans::kNoData:
      f.AnswerNoData();
      break;
    case Ans::kNak:
      // The cast keeps a code of 128 or more from turning negative where char is signed.
      f.AnswerNak(static_cast<unsigned char>(c.payload[0]));
      break;
  }
  std::string reply = f.Exec(Cp(c.line));
  std::vector<std::string> sent = f.Sent();
  if (c.sent.empty()) {
    EXPECT_TRUE(sent.empty()) << "sent " << Hex(sent.empty() ? "" : sent[0]);
  } else {
    // Must stop the test on a wrong count, because sent[0] is read next.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0]), Hex(c.sent));
  }
  // Comparing hex of the CP1251 bytes shows differences in blanks and zeros that printed text
  // would hide. The decoded reply is added for the reader.
  EXPECT_EQ(Hex(reply), Hex(Cp(c.reply))) << base::Cp1251ToUtf8(reply);
  EXPECT_EQ(f.last_code, c.code);
  EXPECT_EQ(f.link.LastError, c.code);
}

// In tables with a fixed number of rows the row goes out as row - 1, and the row after the last
// means all: 65 in table 1, 9 in tables 3 and 9 and 11 in table 12 of these models. Table 2 on
// model 7 has 32 rows, so there it is 33. Table 13 uses index -1 for all and takes it from rows 0
// and 10. Tables 6, 7, 36, 38 and 41 send the row unchanged.
std::vector<WireCase> ReadCases() {
  // The blanks inside the name must survive while the padding at its end is cut.
  const std::string model = Pad("ORBI-K53.01   5301-2", 32, ' ');
  // One header line is 34 bytes: 32 of text and two numbers. The semicolon in the text would split
  // the reply, so it must come back as "##".
  std::string header = Pad(Cp("ТОВ \"КАСА\"; Київ"), 32) + "\x02\x01";
  // Each payment form takes 28 bytes: a 16-byte name, four single bytes and two integers. The
  // explicit length 4 keeps the zero bytes, where a plain literal would end at the first one. The
  // -1 shows that the integers are signed.
  std::string payments = Pad(Cp("ГОТІВКА"), 16) + std::string("\1\1\0\1", 4) + Le(1, 4) +
                         Le(100, 4) + Pad(Cp("КАРТКА"), 16) + std::string("\1\0\0\0", 4) +
                         Le(-1, 4) + Le(7, 4);
  // Two 32-byte lines, the first blank. Table 10 must keep leading blanks, while table 1 cuts
  // them, as t1_semicolon shows.
  std::string message = std::string(32, ' ') + Pad(Cp("ДЯКУЄМО"), 32);
  // Two names of 19 bytes. This table turns zeros into blanks, inside the name as well as after
  // it, and trims nothing, so each field of the reply is 19 characters long.
  std::string cashier13 = std::string("AB\0C", 4) + std::string(15, '\0') + Pad("X", 19);
  std::string id16;
  // Multiples of 17 are 00, 11, 22 up to FF, so a swapped or lost digit in the hex reply is easy
  // to spot.
  for (int i = 0; i < 16; ++i) id16.push_back(static_cast<char>(i * 17));
  // 12 bytes: three unsigned 16-bit numbers, then six bytes of which 7, 8 and 9 are shown. The
  // filler bytes 0x55, 0x66 and 0x77 must not appear in the reply.
  std::string t22 = Le(65535, 2) + Le(2, 2) + Le(300, 2) + "\x07\x55\x08\x66\x77\x09";
  // A payload of the wrong length gives 304, with two exceptions: table 16 answers an empty "0;",
  // and table -1 answers "Empty". Table 4 is the one whose reply has no closing semicolon. A
  // refusal by the register is also reported as 304, whatever its code. An unlisted table such as
  // 99 is still asked for, and only its answer is turned into 307. Table 29 returns at most 40 of
  // its 56 bytes, so the final "e" is lost.
  return {
      {"t0_name", 10, "read_table;0;1;", Ans::kAck, model, D("01", 0, 0), "0;ORBI-K53.01   5301-2;",
       0},
      {"t0_short", 10, "read_table;0;1;", Ans::kAck, model.substr(0, 31), D("01", 0, 0), "304;",
       304},
      {"t0_row2", 10, "read_table;0;2;", Ans::kNone, "", "", "302;", 302},
      {"tminus1_empty", 1, "read_table;-1;1;", Ans::kAck, "ORBI", D("01", -1, 0), "0;Empty; ", 0},
      {"tminus1_name", 1, "read_table;-1;1;", Ans::kAck, model, D("01", -1, 0),
       "0;ORBI-K53.01   5301-2;", 0},
      {"t1_row5", 1, "read_table;1;5;", Ans::kAck, Pad(Cp("Хліб"), 24), D("01", 1, 4), "0;Хліб;",
       0},
      {"t1_semicolon", 1, "read_table;1;1;", Ans::kAck, Pad(Cp(" Мука;крупи "), 24), D("01", 1, 0),
       "0;Мука##крупи;", 0},
      {"t1_row66", 1, "read_table;1;66;", Ans::kNone, "", "", "302;", 302},
      {"t1_row0", 1, "read_table;1;0;", Ans::kNone, "", "", "302;", 302},
      {"t1_not_whole", 1, "read_table;1;65;", Ans::kAck, std::string(25, 'a'), D("01", 1, 64),
       "304;", 304},
      {"t1_no_data", 1, "read_table;1;1;", Ans::kNoData, "", D("01", 1, 0), "304;", 304},
      {"t2_two", 7, "read_table;2;33;", Ans::kAck, Le(1234, 4) + Le(-5, 4), D("01", 2, 32),
       "0;1234;-5;", 0},
      {"t2_ragged", 7, "read_table;2;1;", Ans::kAck, Le(1, 4) + "x", D("01", 2, 0), "304;", 304},
      {"t3_row9", 1, "read_table;3;9;", Ans::kAck, Pad(Cp("Касир 1"), 24) + Pad(Cp("Олена"), 24),
       D("01", 3, 8), "0;Касир 1;Олена;", 0},
      {"t4_no_trailing", 1, "read_table;4;1;", Ans::kAck, "\x05", D("01", 4, 0), "0;5", 0},
      {"t4_row2", 1, "read_table;4;2;", Ans::kNone, "", "", "302;", 302},
      {"t5", 1, "read_table;5;1;", Ans::kAck, Le(99999, 4), D("01", 5, 0), "0;99999;", 0},
      {"t6_all", 10, "read_table;6;-1;", Ans::kAck, Le(150, 4) + Le(200, 4), D("01", 6, -1),
       "0;150;200;", 0},
      {"t6_one", 10, "read_table;6;2;", Ans::kAck, Le(200, 4), D("01", 6, 2), "0;200;", 0},
      {"t6_six_bytes", 10, "read_table;6;-1;", Ans::kAck, std::string(6, '\1'), D("01", 6, -1),
       "304;", 304},
      {"t7_all", 10, "read_table;7;-1;", Ans::kAck, std::string("\1\0", 2), D("01", 7, -1),
       "0;1;0;", 0},
      {"t8_line", 1, "read_table;8;36;", Ans::kAck, header, D("01", 8, 35),
       "0;ТОВ \"КАСА\"## Київ;2;1;", 0},
      {"t8_short", 1, "read_table;8;1;", Ans::kAck, header.substr(0, 33), D("01", 8, 0), "304;",
       304},
      {"t8_row37", 1, "read_table;8;37;", Ans::kNone, "", "", "302;", 302},
      {"t9_all", 9, "read_table;9;9;", Ans::kAck, payments, D("01", 9, 8),
       "0;ГОТІВКА;1;1;0;1;1;100;КАРТКА;1;0;0;0;-1;7;", 0},
      {"t10_leading_blanks", 2, "read_table;10;11;", Ans::kAck, message, D("01", 10, 10),
       "0;" + std::string(32, ' ') + "ДЯКУЄМО;", 0},
      {"t11", 2, "read_table;11;1;", Ans::kAck, "\x0A", D("01", 11, 0), "0;10;", 0},
      {"t12_all", 2, "read_table;12;11;", Ans::kAck, std::string("\0\1\2\3\0\0\0\0\0\1", 10),
       D("01", 12, 10), "0;0;1;2;3;0;0;0;0;0;1;", 0},
      {"t12_three", 2, "read_table;12;11;", Ans::kAck, "\1\2\3", D("01", 12, 10), "304;", 304},
      {"t13_zero_all", 1, "read_table;13;0;", Ans::kAck, cashier13, D("01", 13, -1),
       "0;AB C" + std::string(15, ' ') + ";X" + std::string(18, ' ') + ";", 0},
      {"t13_ten_all", 1, "read_table;13;10;", Ans::kAck, cashier13.substr(0, 19), D("01", 13, -1),
       "0;AB C" + std::string(15, ' ') + ";", 0},
      {"t13_row3", 1, "read_table;13;3;", Ans::kAck, cashier13.substr(19), D("01", 13, 2),
       "0;X" + std::string(18, ' ') + ";", 0},
      {"t14", 1, "read_table;14;1;", Ans::kAck, "\x03", D("01", 14, 0), "0;3;", 0},
      {"t16_date", 1, "read_table;16;1;", Ans::kAck, Le(30 + 31 * 11 + 372 * 30, 2), D("01", 16, 0),
       "0;31.12.2030;", 0},
      {"t16_other_length", 1, "read_table;16;1;", Ans::kAck, "\1\2\3", D("01", 16, 0), "0;", 0},
      {"t17_hex", 1, "read_table;17;1;", Ans::kAck, id16, D("01", 17, 0),
       "0;00112233445566778899AABBCCDDEEFF;", 0},
      {"t18_long_row3", 10, "read_table;18;3;", Ans::kAck, "\x01", D("01", 18, 2), "0;1;", 0},
      {"t18_short_row2", 1, "read_table;18;2;", Ans::kNone, "", "", "302;", 302},
      {"t19", 4, "read_table;19;1;", Ans::kAck, "\x00"s, D("01", 19, 0), "0;0;", 0},
      {"t22", 1, "read_table;22;1;", Ans::kAck, t22, D("01", 22, 0), "0;65535;2;300;7;8;9;", 0},
      {"t22_long", 1, "read_table;22;1;", Ans::kAck, t22 + "x", D("01", 22, 0), "304;", 304},
      {"t26", 1, "read_table;26;1;", Ans::kAck, Le(100, 4) + Le(250, 4), D("01", 26, 0),
       "0;100;250;", 0},
      {"t29_forty", 1, "read_table;29;1;", Ans::kAck, Pad(std::string(39, 'c') + "de", 56),
       D("01", 29, 0), "0;" + std::string(39, 'c') + "d;", 0},
      {"t33", 1, "read_table;33;1;", Ans::kAck, Le(-7, 4), D("01", 33, 0), "0;-7;", 0},
      {"t35", 1, "read_table;35;1;", Ans::kAck, Pad("v2.07 15.03.2024", 34), D("01", 35, 0),
       "0;v2.07 15.03.2024;", 0},
      {"t36_any", 1, "read_table;36;5;", Ans::kAck, "\x09", D("01", 36, 5), "0;9;", 0},
      {"t38_any", 1, "read_table;38;1;", Ans::kAck, "\x01", D("01", 38, 1), "0;1;", 0},
      {"t40", 1, "read_table;40;1;", Ans::kAck, "\1\2\3\4\5", D("01", 40, 0), "0;1;2;3;4;5;", 0},
      {"t40_four", 1, "read_table;40;1;", Ans::kAck, "\1\2\3\4", D("01", 40, 0), "304;", 304},
      {"t41_two", 1, "read_table;41;-1;", Ans::kAck, "\1\1", D("01", 41, -1), "0;1;1;", 0},
      {"t44_money", 10, "read_table;44;1;", Ans::kAck, Le(123456, 8), D("01", 44, 0), "0;1234.56;",
       0},
      {"t44_negative", 10, "read_table;44;1;", Ans::kAck, Le(-5, 8), D("01", 44, 0), "0;-0.05;", 0},
      {"t46_row12", 10, "read_table;46;12;", Ans::kAck, Pad("PRN", 32), D("01", 46, 11), "0;PRN;",
       0},
      {"t47", 10, "read_table;47;1;", Ans::kAck, "\x02", D("01", 47, 0), "0;2;", 0},
      {"t99_sent_307", 1, "read_table;99;1;", Ans::kAck, "\1\2", D("01", 99, 0), "307;", 307},
      {"refused_is_304", 1, "read_table;1;1;", Ans::kNak, "\x15", D("01", 1, 0), "304;", 304},
      {"one_arg", 1, "read_table;1;", Ans::kNone, "", "", "303;", 303},
      {"three_args", 1, "read_table;1;1;1;", Ans::kNone, "", "", "303;", 303},
      {"bad_row", 1, "read_table;1;x;", Ans::kNone, "", "", "302;", 302},
      {"bad_table", 1, "read_table;1.5;1;", Ans::kNone, "", "", "302;", 302},
  };
}

// Writing has no "all" row in most tables: row 65 of table 1 and row 9 of table 9 are refused,
// though both can be read. Argument counts are checked per table and give 303, while a bad row or
// value gives 302. In all these cases nothing is sent.
std::vector<WireCase> WriteCases() {
  // The expected frame is the code, the table, the index after conversion and the packed values,
  // so each case states the index the row must turn into.
  auto w = [](int32_t t, int32_t i, const std::string& values) { return D("00", t, i) + values; };
  // Some rows select a form instead of an index. In tables 6, 7 and 41 row 3 takes two values,
  // rows below it one. Table 12 with one font sends the row unchanged, but with ten fonts it
  // accepts just 0 and 11 and sends index 10. Tables 4 and 44 send index 0 for any row tried here,
  // and tables 19 and 34 fall back to it for rows 7 and 5. Table 19 takes one byte on model 4 and
  // four on model 8. Both "\;" and "##" in the line stand for a semicolon in the text.
  return {
      {"w1_escaped", 1, "write_table;1;5;Мука\\;хліб;", Ans::kAck, "",
       w(1, 4, Pad(Cp("Мука;хліб"), 24)), "0;", 0},
      {"w1_hashes", 1, "write_table;1;5;a##b;", Ans::kAck, "", w(1, 4, Pad("a;b", 24)), "0;", 0},
      {"w1_cut", 1, "write_table;1;64;" + std::string(30, 'z') + ";", Ans::kAck, "",
       w(1, 63, std::string(24, 'z')), "0;", 0},
      {"w1_row65", 1, "write_table;1;65;x;", Ans::kNone, "", "", "302;", 302},
      {"w2", 1, "write_table;2;3;1234;", Ans::kAck, "", w(2, 2, Le(1234, 4)), "0;", 0},
      {"w2_four_args", 1, "write_table;2;3;1;2;", Ans::kNone, "", "", "303;", 303},
      {"w2_row33", 1, "write_table;2;33;1;", Ans::kNone, "", "", "302;", 302},
      {"w2_not_int", 1, "write_table;2;1;12a;", Ans::kNone, "", "", "302;", 302},
      {"w3", 7, "write_table;3;32;Касир;", Ans::kAck, "", w(3, 31, Pad(Cp("Касир"), 24)), "0;", 0},
      {"w4_index0", 1, "write_table;4;5;3;", Ans::kAck, "", w(4, 0, "\x03"), "0;", 0},
      {"w4_not_byte", 1, "write_table;4;1;256;", Ans::kNone, "", "", "302;", 302},
      {"w5", 1, "write_table;5;1;4321", Ans::kAck, "", w(5, 0, Le(4321, 4)), "0;", 0},
      {"w6_pair", 1, "write_table;6;3;150;200;", Ans::kAck, "", w(6, 2, Le(150, 4) + Le(200, 4)),
       "0;", 0},
      {"w6_row1", 1, "write_table;6;1;150;", Ans::kAck, "", w(6, 0, Le(150, 4)), "0;", 0},
      {"w6_row3_one_value", 1, "write_table;6;3;150;", Ans::kNone, "", "", "303;", 303},
      {"w6_row3_three_values", 1, "write_table;6;3;1;2;3;", Ans::kNone, "", "", "303;", 303},
      {"w6_row4", 1, "write_table;6;4;1;", Ans::kNone, "", "", "302;", 302},
      {"w7_pair", 1, "write_table;7;3;1;0;", Ans::kAck, "", w(7, 2, "\x01\x00"s), "0;", 0},
      {"w41_pair_bad", 1, "write_table;41;3;1;300;", Ans::kNone, "", "", "302;", 302},
      {"w8", 1, "write_table;8;2;Рядок;1;0;", Ans::kAck, "",
       w(8, 1, Pad(Cp("Рядок"), 32) + "\x01\x00"s), "0;", 0},
      {"w8_one_short", 1, "write_table;8;1;Text;", Ans::kNone, "", "", "303;", 303},
      {"w8_row37", 1, "write_table;8;37;Text;0;1;", Ans::kNone, "", "", "302;", 302},
      {"w9", 1, "write_table;9;1;ГОТІВКА;1;1;0;0;1;100;", Ans::kAck, "",
       w(9, 0, Pad(Cp("ГОТІВКА"), 16) + "\x01\x01\x00\x00"s + Le(1, 4) + Le(100, 4)), "0;", 0},
      {"w9_row9", 1, "write_table;9;9;a;1;1;0;0;1;1;", Ans::kNone, "", "", "302;", 302},
      {"w9_short", 1, "write_table;9;1;a;1;1;", Ans::kNone, "", "", "303;", 303},
      {"w10", 1, "write_table;10;10;Дякуємо;", Ans::kAck, "", w(10, 9, Pad(Cp("Дякуємо"), 64)),
       "0;", 0},
      {"w10_extra", 1, "write_table;10;1;a;b;", Ans::kNone, "", "", "303;", 303},
      {"w11", 1, "write_table;11;1;10;", Ans::kAck, "", w(11, 0, "\x0A"), "0;", 0},
      {"w11_minus", 1, "write_table;11;1;-1;", Ans::kNone, "", "", "302;", 302},
      {"w12_one_font", 1, "write_table;12;1;2;", Ans::kAck, "", w(12, 1, "\x02"), "0;", 0},
      {"w12_all", 1, "write_table;12;0;0;1;2;3;0;1;2;3;0;1;", Ans::kAck, "",
       w(12, 10, "\x00\x01\x02\x03\x00\x01\x02\x03\x00\x01"s), "0;", 0},
      {"w12_all_row11", 1, "write_table;12;11;0;1;2;3;0;1;2;3;0;1;", Ans::kAck, "",
       w(12, 10, "\x00\x01\x02\x03\x00\x01\x02\x03\x00\x01"s), "0;", 0},
      {"w12_all_row5", 1, "write_table;12;5;0;1;2;3;0;1;2;3;0;1;", Ans::kNone, "", "", "302;", 302},
      {"w12_four_args", 1, "write_table;12;1;1;2;", Ans::kNone, "", "", "303;", 303},
      {"w13", 1, "write_table;13;8;x;", Ans::kAck, "", w(13, 7, Pad("x", 19)), "0;", 0},
      {"w15_any", 1, "write_table;15;0;1;", Ans::kAck, "", w(15, 0, "\x01"), "0;", 0},
      {"w18_short", 1, "write_table;18;1;1;", Ans::kAck, "", w(18, 0, "\x01"), "0;", 0},
      {"w18_long", 10, "write_table;18;2;1;", Ans::kAck, "", w(18, 1, "\x01"), "0;", 0},
      {"w18_long_row4", 10, "write_table;18;4;1;", Ans::kNone, "", "", "302;", 302},
      {"w18_no_model", 0, "write_table;18;1;1;", Ans::kNone, "", "", "315;", 315},
      {"w19_short_row2", 4, "write_table;19;2;1;", Ans::kAck, "", w(19, 1, "\x01"), "0;", 0},
      {"w19_short_row7", 4, "write_table;19;7;1;", Ans::kAck, "", w(19, 0, "\x01"), "0;", 0},
      {"w19_long_int", 8, "write_table;19;1;1;", Ans::kAck, "", w(19, 0, Le(1, 4)), "0;", 0},
      {"w26", 1, "write_table;26;1;100;200;", Ans::kAck, "", w(26, 0, Le(100, 4) + Le(200, 4)),
       "0;", 0},
      {"w26_one", 1, "write_table;26;1;100;", Ans::kNone, "", "", "303;", 303},
      {"w29", 1, "write_table;29;1;Коментар;", Ans::kAck, "", w(29, 0, Pad(Cp("Коментар"), 56)),
       "0;", 0},
      {"w33", 1, "write_table;33;1;777;", Ans::kAck, "", w(33, 0, Le(777, 4)), "0;", 0},
      {"w34_row2", 1, "write_table;34;2;1;", Ans::kAck, "", w(34, 1, "\x01"), "0;", 0},
      {"w34_row5", 1, "write_table;34;5;1;", Ans::kAck, "", w(34, 0, "\x01"), "0;", 0},
      {"w36_row8", 1, "write_table;36;8;1;", Ans::kAck, "", w(36, 7, "\x01"), "0;", 0},
      {"w36_row9", 1, "write_table;36;9;1;", Ans::kNone, "", "", "302;", 302},
      {"w38", 1, "write_table;38;1;1;", Ans::kAck, "", w(38, 0, "\x01"), "0;", 0},
      {"w40", 1, "write_table;40;2;1;2;3;4;5;", Ans::kAck, "", w(40, 1, "\1\2\3\4\5"), "0;", 0},
      {"w40_four", 1, "write_table;40;1;1;2;3;4;", Ans::kNone, "", "", "303;", 303},
      {"w44", 1, "write_table;44;1;1234,56;", Ans::kAck, "", w(44, 0, Le(123456, 8)), "0;", 0},
      {"w44_three_decimals", 1, "write_table;44;1;1.234;", Ans::kNone, "", "", "302;", 302},
      {"w0_forbidden", 1, "write_table;0;1;x;", Ans::kNone, "", "", "310;", 310},
      {"w16_forbidden", 1, "write_table;16;1;x;", Ans::kNone, "", "", "310;", 310},
      {"w99_forbidden", 1, "write_table;99;1;1;", Ans::kNone, "", "", "310;", 310},
      {"w_two_args", 1, "write_table;1;1;", Ans::kNone, "", "", "303;", 303},
      {"w_bad_table", 1, "write_table;a;1;x;", Ans::kNone, "", "", "302;", 302},
      {"w_refused", 1, "write_table;4;1;9;", Ans::kNak, "\x15", w(4, 0, "\x09"), "21;", 21},
  };
}

// These commands are shortcuts to single tables: set_header writes table 8, set_cashiers_number
// writes table 4 at index 0, get_header reads table 8 and get_serial_num reads a fiscal-memory
// table with code 04.
std::vector<WireCase> NamedCases() {
  // 24 bytes in the short form. The long form keeps the first 20 and adds two integers, 28 in all.
  std::string serial = Le(77, 4) + "\x05\x03" + Le(2013, 2) + "AB12345678XY" + Le(9, 4);
  // The cashier limit follows the model: 8 on models 1 and 6 and also on the unknown model 0, 32
  // on models 7 and 11. The short serial reply shows ten characters and the long one all twelve,
  // followed by the integer at offset 20, which is unsigned: 4000000000 must not turn negative.
  // Unlike read_table, get_header passes the refusal code on, so 0x15 comes back as 21.
  return {
      {"set_header", 1, "set_header;1;Рядок\\;x;1;0;", Ans::kAck, "",
       D("00", 8, 0) + Pad(Cp("Рядок;x"), 32) + "\x01\x00"s, "0;", 0},
      {"set_header_row36", 1, "set_header;36;a;3;1;", Ans::kAck, "",
       D("00", 8, 35) + Pad("a", 32) + "\x03\x01", "0;", 0},
      {"set_header_row37", 1, "set_header;37;a;0;0;", Ans::kNone, "", "", "302;", 302},
      {"set_header_three", 1, "set_header;1;a;0;", Ans::kNone, "", "", "303;", 303},
      {"set_header_font", 1, "set_header;1;a;256;0;", Ans::kNone, "", "", "302;", 302},
      {"cashiers_8", 1, "set_cashiers_number;8;", Ans::kAck, "", D("00", 4, 0) + "\x08", "0;", 0},
      {"cashiers_9_short", 6, "set_cashiers_number;9;", Ans::kNone, "", "", "302;", 302},
      {"cashiers_9_unknown", 0, "set_cashiers_number;9;", Ans::kNone, "", "", "302;", 302},
      {"cashiers_32_long", 7, "set_cashiers_number;32;", Ans::kAck, "", D("00", 4, 0) + "\x20",
       "0;", 0},
      {"cashiers_33_long", 11, "set_cashiers_number;33;", Ans::kNone, "", "", "302;", 302},
      {"cashiers_none", 1, "set_cashiers_number;", Ans::kNone, "", "", "303;", 303},
      {"serial_short", 1, "get_serial_num;", Ans::kAck, serial.substr(0, 24), D("04", 0, 1),
       "0;77;05.03.2013;AB12345678;", 0},
      {"serial_long", 10, "get_serial_num;", Ans::kAck,
       serial.substr(0, 20) + Le(4000000000LL, 4) + Le(1, 4), D("04", 0, 1),
       "0;77;05.03.2013;AB12345678XY;4000000000;", 0},
      {"serial_wrong_length", 10, "get_serial_num;", Ans::kAck, serial.substr(0, 24), D("04", 0, 1),
       "304;", 304},
      {"serial_args", 10, "get_serial_num;1;", Ans::kNone, "", "", "303;", 303},
      {"header_args", 10, "get_header;1;", Ans::kNone, "", "", "303;", 303},
      {"header_short", 10, "get_header;", Ans::kAck, std::string(34 * 12, 'a'), D("01", 8, 36),
       "304;", 304},
      {"header_refused", 10, "get_header;", Ans::kNak, "\x15", D("01", 8, 36), "21;", 21},
  };
}

// Rows at the ends of the 32-bit range: row - 1 must never be computed where it
// does not fit, and a row that has no index is refused before anything goes out.
std::vector<WireCase> EdgeCases() {
  auto w = [](int32_t t, int32_t i, const std::string& values) { return D("00", t, i) + values; };
  // The two limits of int32_t as text. Subtracting 1 from the smaller one is signed overflow,
  // which is undefined in C++.
  const std::string min = "-2147483648", max = "2147483647";
  // What happens at the limits depends on how the table treats its row. Tables that send the row
  // unchanged accept both ends. Table 99 accepts the maximum, which goes out as INT32_MAX - 1, and
  // refuses the minimum, which has no row - 1. Tables with fixed rows refuse both. Values are not
  // rows, so the minimum is a valid value for table 2. The amount 92233720368547758.08 is 2^63
  // hundredths, one more than a signed 64-bit integer can hold.
  return {
      {"r1_min", 1, "read_table;1;" + min + ";", Ans::kNone, "", "", "302;", 302},
      {"r1_max", 1, "read_table;1;" + max + ";", Ans::kNone, "", "", "302;", 302},
      {"r1_beyond_int", 1, "read_table;1;2147483648;", Ans::kNone, "", "", "302;", 302},
      {"r1_below_int", 1, "read_table;1;-2147483649;", Ans::kNone, "", "", "302;", 302},
      {"r99_min_no_index", 1, "read_table;99;" + min + ";", Ans::kNone, "", "", "302;", 302},
      {"r99_max", 1, "read_table;99;" + max + ";", Ans::kAck, "\1", D("01", 99, INT32_MAX - 1),
       "307;", 307},
      {"r6_min_as_given", 10, "read_table;6;" + min + ";", Ans::kAck, Le(5, 4),
       D("01", 6, INT32_MIN), "0;5;", 0},
      {"r6_max_as_given", 10, "read_table;6;" + max + ";", Ans::kAck, Le(5, 4),
       D("01", 6, INT32_MAX), "0;5;", 0},
      {"r13_min_all", 1, "read_table;13;" + min + ";", Ans::kAck, Pad("A", 19), D("01", 13, -1),
       "0;A" + std::string(18, ' ') + ";", 0},
      {"r_table_min", 1, "read_table;" + min + ";1;", Ans::kAck, "\1", D("01", INT32_MIN, 0),
       "307;", 307},
      {"w4_min_index0", 1, "write_table;4;" + min + ";3;", Ans::kAck, "", w(4, 0, "\x03"), "0;", 0},
      {"w44_min_index0", 1, "write_table;44;" + min + ";1;", Ans::kAck, "", w(44, 0, Le(100, 8)),
       "0;", 0},
      {"w34_min_index0", 1, "write_table;34;" + min + ";1;", Ans::kAck, "", w(34, 0, "\x01"), "0;",
       0},
      {"w15_min_as_given", 1, "write_table;15;" + min + ";1;", Ans::kAck, "",
       w(15, INT32_MIN, "\x01"), "0;", 0},
      {"w12_min_one_font", 1, "write_table;12;" + min + ";2;", Ans::kAck, "",
       w(12, INT32_MIN, "\x02"), "0;", 0},
      {"w12_min_all_fonts", 1, "write_table;12;" + min + ";0;1;2;3;0;1;2;3;0;1;", Ans::kNone, "",
       "", "302;", 302},
      {"w1_min", 1, "write_table;1;" + min + ";x;", Ans::kNone, "", "", "302;", 302},
      {"w2_max", 1, "write_table;2;" + max + ";1;", Ans::kNone, "", "", "302;", 302},
      {"w6_min", 1, "write_table;6;" + min + ";1;", Ans::kNone, "", "", "302;", 302},
      {"w18_long_min", 10, "write_table;18;" + min + ";1;", Ans::kNone, "", "", "302;", 302},
      {"w2_value_min", 1, "write_table;2;1;" + min + ";", Ans::kAck, "", w(2, 0, Le(INT32_MIN, 4)),
       "0;", 0},
      {"w2_value_beyond", 1, "write_table;2;1;-2147483649;", Ans::kNone, "", "", "302;", 302},
      {"w44_amount_beyond", 1, "write_table;44;1;92233720368547758.08;", Ans::kNone, "", "", "302;",
       302},
      {"set_header_min", 1, "set_header;" + min + ";a;0;0;", Ans::kNone, "", "", "302;", 302},
      {"set_header_max", 1, "set_header;" + max + ";a;0;0;", Ans::kNone, "", "", "302;", 302},
  };
}

// Becomes the last part of the test name, so it must be unique within its list and made of
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<WireCase>& i) {
  return i.param.name;
}

// The first argument keeps the lists apart in the test names, so the same case name could occur in
// two lists without a clash.
INSTANTIATE_TEST_SUITE_P(Read, TableWire, ::testing::ValuesIn(ReadCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Write, TableWire, ::testing::ValuesIn(WriteCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Named, TableWire, ::testing::ValuesIn(NamedCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Edges, TableWire, ::testing::ValuesIn(EdgeCases()), CaseName);

// The expected bytes are written out by hand. The tables above build theirs with D and Le, so an
// error in those helpers would go unseen there.
TEST(TableWireBytes, IndexMinusOneGoesOutAsGiven) {
  LinkFixture f(10);
  AnswerChunked(f, Le(1, 4) + Le(2, 4));
  EXPECT_EQ(f.Exec("read_table;6;-1;"), "0;1;2;");
  ASSERT_EQ(f.Sent().size(), 1u);
  // "01" goes out as two ASCII digits, then table 6 and index -1 as four bytes each, low byte
  // first.
  EXPECT_EQ(Hex(f.Sent()[0]), "30 31 06 00 00 00 FF FF FF FF");
}

TEST(TableWireBytes, CashierCountWriteSendsIndexZero) {
  LinkFixture f(1);
  f.AnswerAck("");
  EXPECT_EQ(f.Exec("write_table;4;5;3;"), "0;");
  ASSERT_EQ(f.Sent().size(), 1u);
  // Row 5 is dropped in favour of index 0, and the value 3 takes a single byte at the end.
  EXPECT_EQ(Hex(f.Sent()[0]), "30 30 04 00 00 00 00 00 00 00 03");
}

TEST(TableRead, AllDepartmentsGiveSixtyFourFields) {
  LinkFixture f(1);
  std::string payload;
  // 64 names of 24 bytes are 1536 bytes, sent as seven packets of 200 and one of 136. As 200 is no
  // multiple of 24, names are split between packets.
  for (int k = 1; k <= 64; ++k) payload += Pad(Cp("Відділ ") + std::to_string(k), 24);
  AnswerChunked(f, payload);
  std::string reply = f.Exec("read_table;1;65;");
  std::vector<std::string> fields = base::SplitFields(";", reply);
  // One code and 64 names. The closing semicolon adds no empty field.
  ASSERT_EQ(fields.size(), 65u);
  EXPECT_EQ(fields[0], "0");
  EXPECT_EQ(fields[1], Cp("Відділ 1"));
  EXPECT_EQ(fields[64], Cp("Відділ 64"));
  // Row 65 is one past the last department and goes out as index 64.
  EXPECT_EQ(Hex(f.Sent()[0]), Hex(D("01", 1, 64)));
}

TEST(TableRead, HeaderGivesTwelveLinesOfThree) {
  LinkFixture f(8);
  std::string payload;
  for (int k = 1; k <= 36; ++k)
    payload += Pad(Cp("Рядок ") + std::to_string(k) + (k == 2 ? ";A" : ""), 32) +
               static_cast<char>(k % 4) + static_cast<char>(k % 2);
  AnswerChunked(f, payload);
  std::string reply = f.Exec("get_header;");
  std::vector<std::string> fields = base::SplitFields(";", reply);
  // One code and 12 * 3 fields.
  ASSERT_EQ(fields.size(), 37u);
  EXPECT_EQ(fields[1], Cp("Рядок 1"));
  EXPECT_EQ(fields[2], "1");
  EXPECT_EQ(fields[3], "1");
  EXPECT_EQ(fields[4], Cp("Рядок 2##A"));
  EXPECT_EQ(fields[34], Cp("Рядок 12"));
  EXPECT_EQ(fields[35], "0");
  EXPECT_EQ(fields[36], "0");
}

TEST(TableRead, ReplyPrefixOffLeavesTheFieldsAlone) {
  LinkFixture f(1);
  // Removes the leading "0;" only. Table 4 has no closing semicolon either, so the bare number is
  // left.
  f.interp.ReplyPrefix = false;
  AnswerChunked(f, "\x05");
  EXPECT_EQ(f.Exec("read_table;4;1;"), "5");
}

}  // namespace
}  // namespace k720::test
