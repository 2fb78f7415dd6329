// The journal's records decoded into listing lines, from bytes made here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "reports/journal.h"
#include "support/bytes.h"

namespace k720 {
namespace {

using test::Le;
// Building the string from a count and a char keeps a zero byte, which a plain C string literal
// would end at; B(0) is one byte long, not empty.
std::string B(unsigned v) {
  return std::string(1, static_cast<char>(v));
}
// The status byte comes first in the data, yet the listing prints the kind first: Header(0x7F,
// 0xF9) is the bytes 7F F9 and lists as "F9;7F;".
std::string Header(unsigned status, unsigned kind) {
  return B(status) + B(kind);
}
const std::string kEmptyRecord = Header(0x00, 0xF4);  // lists as "F4;0;"

// Keeps only the text. Tests that need the cut flag, the count of unidentified headers or the
// message call ListJournal themselves.
std::vector<std::string> Lines(const std::string& data, bool test_mode = false) {
  return reports::ListJournal(data, test_mode).lines;
}

// The first byte of the data holds the flags and gets a line of its own, so the first record is at
// index 1 in the tests below. The hex has no leading zero, and empty data gives no line at all.
TEST(Journal, FlagsByteAloneIsOneLine) {
  EXPECT_EQ(Lines(B(0x60)), (std::vector<std::string>{"60; Flags(Hex)"}));
  EXPECT_EQ(Lines(B(0x00)), (std::vector<std::string>{"0; Flags(Hex)"}));
  EXPECT_TRUE(Lines("").empty());
}

// Every kind takes exactly its payload: a record followed by an empty record
// lists both, whatever the bytes of the payload, and nothing is left over.
struct LengthCase {
  unsigned kind;
  // The journal's first byte, not a part of the record. It matters here because the bits 0x20 and
  // 0x40 lengthen the records of some kinds.
  unsigned flags;
  // Payload bytes only; the two header bytes are not counted.
  size_t length;
};
class KindLength : public ::testing::TestWithParam<LengthCase> {};

// The trailing empty record shows a wrong length. For F9 the data is 00, 00 F9, 11 11, 00 F4: a
// reader that took one payload byte too few would see 11 00 as the next header, and the last line
// would no longer be "F4;0;".
TEST_P(KindLength, PayloadEndsWhereTheNextRecordStarts) {
  const LengthCase c = GetParam();
  // The length must not depend on the status. 7F is left out because the kind FC does not take it,
  // as the test of unidentified headers shows.
  for (unsigned status : {0x00u, 0x7Eu, 0xFEu, 0xFFu}) {
    // This pair is an unidentified header that takes only its two bytes, so the payload after it
    // would be read as more headers.
    if (c.kind == 0xFA && status == 0x7E) continue;  // not one of FA's
    SCOPED_TRACE(status);
    const std::string data =
        B(c.flags) + Header(status, c.kind) + std::string(c.length, '\x11') + kEmptyRecord;
    reports::JournalListing l = reports::ListJournal(data, false);
    // ASSERT rather than EXPECT, since lines[2] below would read past the end of a shorter
    // listing.
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_FALSE(l.cut);
    EXPECT_EQ(l.unidentified, 0);
    EXPECT_EQ(l.lines[2], "F4;0;");
    // One byte short of the payload: the record is cut, not read past the end.
    reports::JournalListing cut = reports::ListJournal(
        B(c.flags) + Header(status, c.kind) + std::string(c.length - 1, '\x11'), false);
    // A record that lacks its last byte still gets a line, so two remain: the flags and the record
    // marked with "-!- ".
    if (c.length > 0) {
      EXPECT_TRUE(cut.cut);
      ASSERT_EQ(cut.lines.size(), 2u);
      EXPECT_NE(cut.lines[1].find("-!- "), std::string::npos) << cut.lines[1];
    }
  }
}

// A barcode (0x20) adds 8 bytes. A name (0x40) adds 12 to F0 and 48 to FC, so F0 with both takes
// 16 + 8 + 12 = 36 and FC takes 16 + 8 + 48 = 72. F3 and F4 have no payload and are covered by
// other tests.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindLength,
    ::testing::Values(LengthCase{0xEC, 0, 54}, LengthCase{0xED, 0, 14}, LengthCase{0xEE, 0, 34},
                      LengthCase{0xEF, 0, 16}, LengthCase{0xF0, 0x00, 16},
                      LengthCase{0xF0, 0x20, 24}, LengthCase{0xF0, 0x40, 28},
                      LengthCase{0xF0, 0x60, 36}, LengthCase{0xF1, 0x40, 40},
                      LengthCase{0xF1, 0x60, 48}, LengthCase{0xF2, 0, 32}, LengthCase{0xF5, 0, 10},
                      LengthCase{0xF6, 0, 8}, LengthCase{0xF7, 0, 8}, LengthCase{0xF8, 0, 18},
                      LengthCase{0xF9, 0, 2}, LengthCase{0xFA, 0, 2}, LengthCase{0xFB, 0, 18},
                      LengthCase{0xFC, 0x00, 16}, LengthCase{0xFC, 0x20, 24},
                      LengthCase{0xFC, 0x60, 72}, LengthCase{0xFD, 0, 8}, LengthCase{0xFE, 0, 14},
                      LengthCase{0xFF, 0, 500}),
    [](const auto& i) {
      // Test names must be unique and made of letters, digits and underscores. F0 stands in the
      // table four times, so the flags are part of the name, as in kindF0_flags20.
      char b[32];
      std::snprintf(b, sizeof b, "kind%X_flags%X", i.param.kind, i.param.flags);
      return std::string(b);
    });

// Headers that are no record: listed, one beep each, and the next header read
// right after them.
TEST(Journal, UnidentifiedHeadersConsumeOnlyTheirTwoBytes) {
  struct Case {
    unsigned status, kind;
    std::string line;
  };
  // Status and kind are judged as a pair: FA is listed with status 0 or 7F but not with 7E, and F4
  // with 0 but not with 1. Both bytes are still shown, so the reader can look the header up in the
  // data.
  const Case cases[] = {
      {0x7E, 0xFA, "FA;7E;-?- Запис неможливо ідентифікувати;"},
      {0x7F, 0xFC, "FC;7F;-?- Запис неможливо ідентифікувати;"},  // 7F is not a sale's
      {0x01, 0xF4, "F4;1;-?- Запис неможливо ідентифікувати;"},
      {0x00, 0x12, "12;0;-?- Запис неможливо ідентифікувати;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    reports::JournalListing l =
        reports::ListJournal(B(0) + Header(c.status, c.kind) + kEmptyRecord, false);
    EXPECT_EQ(l.lines, (std::vector<std::string>{"0; Flags(Hex)", c.line, "F4;0;"}));
    // An unknown header is counted here and marked "-?-", apart from the "-!-" of a cut record,
    // after which the listing stops.
    EXPECT_EQ(l.unidentified, 1);
  }
}

// The fields are checked one kind at a time. Money is in hundredths, so 123456 prints as 1234.56,
// and times count two-second units, so 100 prints as 00:03:20.
TEST(Journal, FieldForms) {
  struct Case {
    const char* what;
    // Header and payload without the flags byte, which the loop puts in front.
    std::string record;
    // Some payload bytes are read over and do not show up here, such as the last byte of the
    // "close", "adjustment", "report" and "comment" records.
    std::string line;
  };
  // Day numbers count 31 days to a month and 372 to a year from 01.01.2000, so 4836 = 13 * 372 is
  // 01.01.2013. 65535 is 176 * 372 + 2 * 31 + 1, the second of March, 176 years on. As a time,
  // 65535 is 131070 seconds, or 36:24:30. Five FF bytes are unsigned, 2^40 - 1 hundredths, while
  // the four-byte -150 of the adjustment and the -1 of the receipt copy are signed. Service data
  // prints its bytes in decimal with nothing between them: 1 and 255 give "1255".
  const Case cases[] = {
      // Date 0 and a time of 1800 (two-second units); the date has its blank.
      {"cashier", Header(0, 0xFD) + Le(3, 2) + Le(1, 2) + Le(0, 2) + Le(1800, 2),
       "FD;0;3;1; 01.01.2000;01:00:00;"},
      // The year of a day number past 2099 is 2000; hours are not wrapped at 24.
      {"cancel", Header(0xFF, 0xF7) + Le(7, 2) + Le(2, 2) + Le(65535, 2) + Le(65535, 2),
       "F7;FF;7;2; 02.03.2000;36:24:30;"},
      {"payment money5", Header(0x7F, 0xF6) + Le(12, 2) + B(4) + std::string(5, '\xFF'),
       "F6;7F;12;4;10995116277.75;"},
      {"close",
       Header(0, 0xF8) + Le(5, 2) + Le(1, 2) + Le(4836, 2) + Le(100, 2) + Le(5, 4) + Le(123456, 5) +
           B(9),
       "F8;0;5;1; 01.01.2013;00:03:20;5;1234.56;"},
      {"adjustment",
       Header(0, 0xFB) + Le(5, 2) + B(1) + Le(1000, 5) + Le(-150, 4) + Le(9000, 5) + B(0),
       "FB;0;5;1;10.00;-1.50;90.00;"},
      {"report", Header(0, 0xF5) + Le(1, 2) + Le(2, 2) + Le(0, 2) + Le(0, 2) + B(9) + B(0xAA),
       "F5;0;1;2; 01.01.2000;00:00:00;9;"},
      {"cash move",
       Header(0, 0xFE) + Le(1, 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + B(3) + Le(50000, 5),
       "FE;0;1;0; 01.01.2000;00:00:00;3;500.00;"},
      {"confirmation flag",
       Header(0, 0xED) + Le(1, 2) + Le(2, 2) + Le(0, 2) + Le(0, 2) + Le(3, 2) + Le(4, 2) + B(0x80) +
           B(0x55),
       "ED;0;1;2; 01.01.2000;00:00:00;3;4;1;"},
      {"service data", Header(0, 0xEE) + Le(9, 2) + B(1) + B(255) + std::string(30, '\0'),
       "EE;0;9;1255" + std::string(30, '0') + ";"},
      {"receipt copy",
       Header(0, 0xEF) + Le(4, 2) + Le(1, 2) + Le(0, 2) + Le(0, 2) + Le(4, 4) + Le(uint32_t(-1), 4),
       "EF;0;4;1; 01.01.2000;00:00:00;4;-1;"},
      {"personalisation",
       Header(0, 0xEC) + Le(1, 2) + Le(2, 2) + Le(0, 2) + Le(0, 2) +
           std::string("  ID01\0\0\0\0", 10) + "\xCA\xE0\xF1\xE0 1" + std::string(26, ' ') +
           Le(0, 2) + Le(0, 2),
       "EC;0;1;2; 01.01.2000;00:00:00;ID01;Каса 1; 01.01.2000;00:00:00;"},
      // The comment is raw bytes with no code page, and ends the line without ";".
      {"comment",
       Header(0, 0xF2) + Le(4, 2) + B(0) + std::string(" Ab\xC0 ") + std::string(23, '\0') +
           B(0x33),
       "F2;0;4;0;Ab\xC3\x80"},
      {"archive mark", Header(0, 0xF3), "F3;0;"},
      {"expense open", Header(0, 0xF9) + Le(17, 2), "F9;0;17;"},
      {"deleted open", Header(0x7F, 0xFA) + Le(18, 2), "FA;7F;18;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reports::JournalListing l = reports::ListJournal(B(0) + c.record, false);
    // Two lines and no cut mean the widths in the table add up to the exact length of the kind: a
    // byte too few would cut the record, and a byte too many would start a third line.
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_FALSE(l.cut);
    EXPECT_EQ(l.lines[1], c.line);
  }
}

// With names and barcodes, a sale's barcode comes before its name.
TEST(Journal, SaleRecordsByFlags) {
  // These seven fields take 2 + 4 + 1 + 3 + 1 + 4 + 1 = 16 bytes, the length of a sale with no
  // flags. 1500 is in thousandths and prints as 1.500, 4000 is in hundredths and prints as 40.00,
  // and the three-byte 0x0A0B0C is 10 * 65536 + 11 * 256 + 12 = 658188.
  const std::string fixed =
      Le(2, 2) + Le(1500, 4) + B(3) + Le(0x0A0B0C, 3) + B(4) + Le(4000, 4) + B(2);
  const std::string barcode = Le(4820000000003, 8);
  // Six Windows-1251 letters padded with zeros to 12 bytes. The listing turns them into UTF-8 and
  // drops the padding.
  const std::string name12 = std::string("\xCF\xE0\xEB\xFC\xED\xE5", 6) + std::string(6, '\0');
  const std::string f0 = "F0;0;2;1.500;3;658188;4;40.00;2;";
  EXPECT_EQ(Lines(B(0x60) + Header(0, 0xF0) + fixed + barcode + name12)[1],
            f0 + "4820000000003;Пальне;");
  EXPECT_EQ(Lines(B(0x20) + Header(0, 0xF0) + fixed + barcode)[1], f0 + "4820000000003;");
  EXPECT_EQ(Lines(B(0x40) + Header(0, 0xF0) + fixed + name12)[1], f0 + "Пальне;");
  EXPECT_EQ(Lines(B(0x00) + Header(0, 0xF0) + fixed)[1], f0);
  // FC takes a 48-byte name.
  EXPECT_EQ(Lines(B(0x40) + Header(0xFE, 0xFC) + fixed + name12 + std::string(36, ' '))[1],
            "FC;FE;2;1.500;3;658188;4;40.00;2;Пальне;");
}

// Each of the seven counters of the closing record comes from its own offset.
TEST(Journal, ClosingRecordFields) {
  // The payload of kind FF without its header, so the offsets below count from the byte after the
  // kind. What is not set stays zero.
  std::string p(500, '\0');
  // Replaces as many bytes as it writes, which keeps the payload at 500 bytes and the later
  // offsets in place.
  auto put = [&p](size_t at, uint64_t v, int width) { p.replace(at, width, Le(v, width)); };
  put(0, 41, 4);
  put(4, 7, 2);
  // 26 totals of 8 bytes fill the offsets 6 to 213. Each has its own value, 100 to 125 hundredths,
  // so a skipped or repeated one would show as a wrong amount at the end, f[29].
  for (int k = 0; k < 26; ++k) put(6 + 8 * k, 100 + k, 8);
  // Four counters follow the totals directly; the other three lie apart, after the groups. The
  // distinct values 1001 to 1007 show when two offsets are swapped.
  const size_t counters[] = {214, 218, 222, 226, 474, 478, 494};
  for (int k = 0; k < 7; ++k) put(counters[k], 1001 + k, 4);
  for (int k = 0; k < 20; ++k) put(230 + 8 * k, 200 + k, 8);
  put(390, 3, 2);
  put(392, 4836, 2);
  // Four groups of 20 bytes fill the offsets 394 to 473: two amounts of 2 bytes and 16 bytes for a
  // name, of which "G1" uses two.
  for (int g = 0; g < 4; ++g) {
    put(394 + 20 * g, 2000 + g, 2);
    put(396 + 20 * g, 500 + g, 2);
    p.replace(398 + 20 * g, 2, "G" + std::to_string(g + 1));
  }
  put(482, 4837, 2);
  put(484, 1800, 2);
  put(486, 4838, 2);
  put(488, 1801, 2);
  put(490, 11, 2);
  put(492, 12, 2);
  put(498, 0xBEEF, 2);

  std::vector<std::string> lines = Lines(B(0) + Header(0, 0xFF) + p);
  ASSERT_EQ(lines.size(), 2u);
  std::vector<std::string> f = base::SplitFields(";", lines[1]);
  // kind, status, 2 numbers, 26 totals, 4 counters, 20 totals, #n#, date, 4 x 3, 2 counters,
  // 2 x (date, time), 2 numbers, counter, crc.
  ASSERT_EQ(f.size(), 2u + 2 + 26 + 4 + 20 + 2 + 12 + 2 + 4 + 2 + 1 + 1);
  // f[0] and f[1] are the kind and the status, so the payload starts at f[2].
  EXPECT_EQ(f[2], "41");
  EXPECT_EQ(f[3], "7");
  EXPECT_EQ(f[4], "1.00");
  EXPECT_EQ(f[29], "1.25");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(f[30 + k], std::to_string(1001 + k));
  EXPECT_EQ(f[34], "2.00");
  EXPECT_EQ(f[53], "2.19");
  EXPECT_EQ(f[54], "#3#");
  EXPECT_EQ(f[55], " 01.01.2013");
  EXPECT_EQ(f[56], "20.00");
  EXPECT_EQ(f[57], "5.00");
  EXPECT_EQ(f[58], "G1");
  // A group takes three fields from f[56] on, so the last one starts at 56 + 3 * 3 = 65.
  EXPECT_EQ(f[65], "20.03");
  EXPECT_EQ(f[67], "G4");
  EXPECT_EQ(f[68], "1005");
  EXPECT_EQ(f[69], "1006");
  EXPECT_EQ(f[70], " 02.01.2013");
  EXPECT_EQ(f[71], "01:00:00");
  EXPECT_EQ(f[72], " 03.01.2013");
  EXPECT_EQ(f[73], "01:00:02");
  EXPECT_EQ(f[74], "11");
  EXPECT_EQ(f[75], "12");
  EXPECT_EQ(f[76], "1007");
  EXPECT_EQ(f[77], "crc16=48879");
}

// Test mode puts a description above the line of an identified record. The data has five records,
// one of them (FA with 7E) unidentified, so four descriptions make ten lines out of the plain six.
TEST(Journal, TestModeDescribesEachIdentifiedRecord) {
  const std::string data = B(0) + Header(0x00, 0xF9) + Le(1, 2) + Header(0x7F, 0xF9) + Le(2, 2) +
                           Header(0x7F, 0xFA) + Le(3, 2) + Header(0x7E, 0xFA) + kEmptyRecord;
  EXPECT_EQ(Lines(data, true), (std::vector<std::string>{
                                   "0; Flags(Hex)",
                                   "Открытие расходного чека",
                                   "F9;0;1;",
                                   "Открытие расходного чека (Deleted)",
                                   "F9;7F;2;",
                                   "Открытие чека (deleted)",
                                   "FA;7F;3;",
                                   "FA;7E;-?- Запис неможливо ідентифікувати;",
                                   "Пустая запись",
                                   "F4;0;",
                               }));
  EXPECT_EQ(Lines(data, false).size(), 6u);
}

// A journal cut mid-record ends with a line that says so; what came before stays.
TEST(Journal, CutFilesEndTheListing) {
  // The flags byte is at offset 0 and this record takes 1 to 4, so the record that is cut starts
  // at 5, the offset in the expected texts.
  const std::string open = Header(0, 0xFA) + Le(1, 2);
  const std::string sale = Header(0, 0xFC) + std::string(16, '\x01');
  struct Case {
    const char* what;
    std::string data;
    size_t lines;
    const char* tail;
  };
  // The counts leave out the header: 12 bytes of the sale are 2 of header and 10 of the 16
  // expected. With names on, 16 + 48 = 64 bytes are expected and 16 are there. A lone header byte
  // gives no kind, so its line starts with the mark.
  const Case cases[] = {
      {"mid sale", B(0) + open + sale.substr(0, 12), 3,
       "FC;0;-!- запис обірваний кінцем файлу, зміщення 5: 10 байт, очікується 16;"},
      {"header byte alone", B(0) + open + B(0), 3,
       "-!- запис обірваний кінцем файлу, зміщення 5: 1 байт, очікується 2;"},
      {"names make the sale longer", B(0x40) + open + sale, 3,
       "FC;0;-!- запис обірваний кінцем файлу, зміщення 5: 16 байт, очікується 64;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reports::JournalListing l = reports::ListJournal(c.data, false);
    EXPECT_TRUE(l.cut);
    ASSERT_EQ(l.lines.size(), c.lines);
    EXPECT_EQ(l.lines[1], "FA;0;1;");
    EXPECT_EQ(l.lines.back(), c.tail);
    EXPECT_NE(l.message.find("зміщення 5"), std::string::npos);
  }
}

TEST(JournalParams, FlagsAndPacket) {
  reports::JournalParams p;
  EXPECT_EQ(p.Flags(), 0);
  EXPECT_EQ(p.Packet(), B(0)) << "the whole journal sends no numbers";
  p.mode = reports::JournalParams::kByReceipts;
  p.barcodes = p.names = p.receipts_only = true;
  p.first = 5;
  p.last = 2147483647;
  // 0x80 for receipts only, 0x40 for names, 0x20 for barcodes, and the mode, here 1, in the low
  // bits.
  EXPECT_EQ(p.Flags(), 0xE1);
  EXPECT_EQ(p.Packet(), B(0xE1) + Le(5, 4) + Le(0x7FFFFFFF, 4));
  p.mode = reports::JournalParams::kByRecords;
  p.barcodes = p.receipts_only = false;
  EXPECT_EQ(p.Packet(), B(0x42) + Le(5, 4) + Le(0x7FFFFFFF, 4));
}

TEST(JournalParams, FromTheDialogTexts) {
  struct Case {
    const char *flags, *first, *last;
    bool ok;
    const char* bad;  // the text named in the message
  };
  // The flags must fit a byte and end in a known mode: 226 is 0xE2, the three options with mode 2.
  // The numbers run from 0 to 2147483647, and both are needed unless the mode is 0.
  const Case cases[] = {
      {"0", "", "", true, ""},  // mode 0 takes no numbers
      {"97", "10", "20", true, ""},    {"226", "0", "2147483647", true, ""},
      {"256", "1", "2", false, "256"}, {"x", "1", "2", false, "x"},
      {"", "1", "2", false, ""},       {"3", "1", "2", false, "3"},  // no mode 3
      {"1", "-1", "2", false, "-1"},   {"2", "1", "2147483648", false, "2147483648"},
      {"1", "1", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flags) + "/" + c.first + "/" + c.last);
    reports::JournalParams p;
    // A start value no case expects, so a refusal that leaves the text unset fails even where the
    // expected text is empty.
    std::string bad = "unset";
    EXPECT_EQ(reports::JournalParams::FromTexts(c.flags, c.first, c.last, p, bad), c.ok);
    if (!c.ok) {
      EXPECT_EQ(bad, c.bad);
    }
  }
  reports::JournalParams p;
  std::string bad;
  // 97 is 0x61: names, barcodes and mode 1, without the receipts-only bit.
  ASSERT_TRUE(reports::JournalParams::FromTexts("97", "10", "20", p, bad));
  EXPECT_EQ(p.mode, reports::JournalParams::kByReceipts);
  EXPECT_TRUE(p.barcodes);
  EXPECT_TRUE(p.names);
  EXPECT_FALSE(p.receipts_only);
  EXPECT_EQ(p.first, 10);
  EXPECT_EQ(p.last, 20);
}

}  // namespace
}  // namespace k720
