// Commands whose effect spans several lines or frames, or lands in a file:
// the remembered write position, goods and complex files, the character
// table pages, the empty receipt, and the PC clock for set_time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/platform.h"
#include "base/text.h"
#include "support/link_fixture.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

namespace fs = std::filesystem;

// Names are UTF-8 on every platform, as the link writes them.
std::string ReadFile(const std::string& path) {
  // The result of the base call is dropped, so a failed read shows up only through the contents
  // the calling test compares.
  std::string data;
  k720::base::ReadFile(path, data);
  return data;
}

// Runs the test inside its own folder: reply files land in the working directory.
class InTempDir : public ::testing::Test {
 protected:
  // The working directory belongs to the whole process, so the old one is kept here and put back
  // in TearDown for the tests that follow.
  void SetUp() override {
    old_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  // Runs before the members are destroyed, so the process has already left the folder when dir_
  // goes away.
  void TearDown() override { fs::current_path(old_); }
  TempDir dir_;
  fs::path old_;
};

const char kMilkLine[] = "write_PLU;0;15;0;2;19.99;0;Milk;1;";
const char kBreadLine[] = "write_PLU;0;16;0;2;9.99;0;Bread;1;";

// Bytes 0-1 of the data are the command "32", byte 2 is the mode, and the record's goods code
// follows in bytes 3-6, low byte first: code 15 reads "0F 00 00 00".
std::string RecordCode(const std::string& data) {
  return Hex(data.substr(3, 4));
}

// Mode 2 stores 100 and sends nothing. The next mode 0 record then costs two frames, the position
// and the record; the one after it costs one, because the position has been used up.
TEST(WritePlu, RemembersThePositionForTheNextRecordOnly) {
  LinkFixture f(10);
  EXPECT_EQ(f.Exec("write_PLU;2;100;"), "0;");
  EXPECT_TRUE(f.Sent().empty());

  // One answer for each expected frame, queued before Exec: position first, record second.
  f.AnswerNoData();
  f.AnswerNoData();
  EXPECT_EQ(f.Exec(kMilkLine), "0;");
  std::vector<std::string> sent = f.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[0]), Hex(std::string("32\x02", 3) + Bytes("64 00 00 00")));
  // The explicit length 3 keeps the zero mode byte; built from the bare literal, the string would
  // end before it.
  EXPECT_EQ(Hex(sent[1].substr(0, 3)), Hex(std::string("32\0", 3)));
  EXPECT_EQ(sent[1].size(), 3u + 70u);
  EXPECT_EQ(RecordCode(sent[1]), "0F 00 00 00");

  f.ClearSent();
  f.AnswerNoData();
  EXPECT_EQ(f.Exec(kBreadLine), "0;");
  sent = f.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0].substr(0, 3)), Hex(std::string("32\0", 3)));
  EXPECT_EQ(RecordCode(sent[0]), "10 00 00 00");
}

// Follows position 7 through two failures. The record with department 0 fails its own check before
// the position goes out, and the refused position frame stops the record. Only the third try, with
// both frames accepted, delivers it.
TEST(WritePlu, KeepsThePositionUntilTheRegisterTookIt) {
  LinkFixture f(10);
  f.Exec("write_PLU;2;7;");

  // A bad record sends nothing, not even the position.
  EXPECT_EQ(f.Exec("write_PLU;0;15;0;0;19.99;0;Milk;1;"), "302;");
  EXPECT_TRUE(f.Sent().empty());

  // The register refuses the position: the record is not written elsewhere.
  f.AnswerNak(21);
  EXPECT_EQ(f.Exec(kMilkLine), "21;");
  ASSERT_EQ(f.Sent().size(), 1u);
  EXPECT_EQ(Hex(f.Sent()[0]), Hex(std::string("32\x02", 3) + Bytes("07 00 00 00")));

  // The position frame must appear again with the same 7, which shows that the refusal above did
  // not use it up.
  f.ClearSent();
  f.AnswerNoData();
  f.AnswerNoData();
  EXPECT_EQ(f.Exec(kMilkLine), "0;");
  std::vector<std::string> sent = f.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[0]), Hex(std::string("32\x02", 3) + Bytes("07 00 00 00")));
  EXPECT_EQ(RecordCode(sent[1]), "0F 00 00 00");
}

using GetPlus = InTempDir;

// The two numbers travel as four bytes each, low byte first, so 50 becomes 32 00 00 00. The
// answer, two blocks of 70 bytes, must reach the file unchanged.
TEST_F(GetPlus, WritesTheAnswerToPluBinWhenNoNameIsGiven) {
  LinkFixture f(10);
  std::string goods = std::string(70, 'a') + std::string(70, 'b');
  f.AnswerAck(goods);
  EXPECT_EQ(f.Exec("get_plus;1;50;;"), "0;");
  ASSERT_EQ(f.Sent().size(), 1u);
  EXPECT_EQ(Hex(f.Sent()[0]), Hex("57" + Bytes("01 00 00 00 32 00 00 00")));
  EXPECT_EQ(ReadFile("plu.bin"), goods);
}

// The blank last number repeats the first, so 5 is sent twice. The three name bytes F2 EE E2
// become the six UTF-8 bytes D1 82 D0 BE D0 B2 on disk.
TEST_F(GetPlus, NamedFileTakesItsNameFromCp1251AndLastDefaultsToFirst) {
  LinkFixture f(10);
  f.AnswerAck(std::string(70, 'c'));
  // "тов.bin" in code page 1251.
  EXPECT_EQ(f.Exec("get_plus;5;;\xF2\xEE\xE2.bin;"), "0;");
  ASSERT_EQ(f.Sent().size(), 1u);
  EXPECT_EQ(Hex(f.Sent()[0]), Hex("57" + Bytes("05 00 00 00 05 00 00 00")));
  EXPECT_EQ(ReadFile("\xD1\x82\xD0\xBE\xD0\xB2.bin"), std::string(70, 'c'));
  EXPECT_FALSE(fs::exists("plu.bin"));
}

// Model 7 adds the file name and the byte count to the reply, where model 10 answers a bare "0;".
// Blank numbers are sent as zeros.
TEST_F(GetPlus, ReplyNamesTheFileOnTypesSevenAndEight) {
  LinkFixture f(7);
  f.AnswerAck(std::string(140, 'd'));
  EXPECT_EQ(f.Exec("get_plus;;;;"), "0;plu.bin;140;");
  EXPECT_EQ(Hex(f.Sent()[0]), Hex("57" + Bytes("00 00 00 00 00 00 00 00")));
  EXPECT_EQ(ReadFile("plu.bin").size(), 140u);
}

// The temporary stream closes at the end of its statement, so "old" is on disk before the command
// runs. An answer without data must not truncate it.
TEST_F(GetPlus, AnEmptyBaseLeavesTheOldFileAlone) {
  { std::ofstream("plu.bin", std::ios::binary) << "old"; }
  LinkFixture f(10);
  f.AnswerNoData();
  EXPECT_EQ(f.Exec("get_plus;1;50;;"), "0;");
  EXPECT_EQ(ReadFile("plu.bin"), "old");
}

using ComplexInfo = InTempDir;

TEST_F(ComplexInfo, AnswerGoesToItsFileAndNoDataIsNoted) {
  LinkFixture f(10);
  f.AnswerAck("complex");
  EXPECT_EQ(f.Exec("get_complex_info;"), "0;");
  EXPECT_EQ(Hex(f.Sent()[0]), Hex("42"));
  EXPECT_EQ(ReadFile("complex_info.bin"), "complex");

  // The second run has nothing to store, so the file must still hold the first answer.
  f.AnswerNoData();
  EXPECT_EQ(f.Exec("get_complex_info;"), "0;");
  EXPECT_EQ(f.interp.LastEvent, "No Data");
  EXPECT_EQ(ReadFile("complex_info.bin"), "complex");
}

// The event text is compared exactly, with its small "d" and trailing space; get_complex_info
// leaves "No Data" instead.
TEST(GetPluInfo, NoDataIsAnEmptySuccessNotedInTheLastEvent) {
  LinkFixture f(10);
  f.AnswerNoData();
  EXPECT_EQ(f.Exec("Get_PLU_info;16;"), "0;");
  EXPECT_EQ(f.last_code, 0);
  EXPECT_EQ(f.interp.LastEvent, "No data ");
}

// The text of the page a character-table frame carries, split into lines.
std::vector<std::string> PageLines(const std::string& data) {
  EXPECT_EQ(data.substr(0, 2), "O5");
  // Length, then the text.
  EXPECT_EQ(static_cast<size_t>(static_cast<unsigned char>(data[2])), data.size() - 3);
  std::vector<std::string> lines;
  std::string text = data.substr(3);
  size_t pos = 0;
  for (;;) {
    size_t next = text.find("\n\r", pos);
    // On the last line next is npos; next - pos is then still larger than the rest of the text,
    // and substr stops at its end.
    lines.push_back(text.substr(pos, next - pos));
    if (next == std::string::npos) break;
    pos = next + 2;
  }
  return lines;
}

// The first page covers codes 32 to 127 in six lines, the second 128 to 255 in eight. Each line of
// the first is checked as a five-byte label plus 16 characters.
TEST(PrinterCharTable, PrintsTwoPagesOfSixteenCharactersALine) {
  LinkFixture f(10);
  f.AnswerNoData();
  f.AnswerNoData();
  EXPECT_EQ(f.Exec("printer_char_table;"), "0;");
  std::vector<std::string> sent = f.Sent();
  ASSERT_EQ(sent.size(), 2u);

  std::vector<std::string> first = PageLines(sent[0]);
  ASSERT_EQ(first.size(), 6u);
  for (size_t i = 0; i < first.size(); ++i) {
    int start = 32 + 16 * static_cast<int>(i);
    ASSERT_EQ(first[i].size(), 5u + 16u);
    // Labels have three digits. The smallest start is 32, so one leading zero is enough: 96 gives
    // "096: ", 112 gives "112: ".
    EXPECT_EQ(first[i].substr(0, 5), (start < 100 ? "0" : "") + std::to_string(start) + ": ");
    for (int k = 0; k < 16; ++k) EXPECT_EQ(static_cast<unsigned char>(first[i][5 + k]), start + k);
  }
  EXPECT_EQ(first[0].substr(0, 5), "032: ");

  std::vector<std::string> second = PageLines(sent[1]);
  ASSERT_EQ(second.size(), 8u);
  EXPECT_EQ(second[0].substr(0, 5), "128: ");
  EXPECT_EQ(second[7].substr(0, 5), "240: ");
  EXPECT_EQ(static_cast<unsigned char>(second[7].back()), 255);
}

// A good answer is queued for a second page as well, so the single frame shows that the command
// stopped by itself.
TEST(PrinterCharTable, ARefusedFirstPageEndsTheCommand) {
  LinkFixture f(10);
  f.AnswerNak(1);
  f.AnswerNoData();
  EXPECT_EQ(f.Exec("printer_char_table;"), "1;");
  EXPECT_EQ(f.Sent().size(), 1u);
}

// Only the opening frame may go out, and its refusal code 11 becomes the reply.
TEST(PrintEmptyReceipt, NoPaymentWhenTheReceiptDidNotOpen) {
  LinkFixture f(1);
  f.AnswerNak(11);
  EXPECT_EQ(f.Exec("print_empty_receipt;"), "11;");
  ASSERT_EQ(f.Sent().size(), 1u);
  EXPECT_EQ(Hex(f.Sent()[0]), Hex(std::string("O8\0", 3)));
}

// Looks at the raw port writes, so that not a single byte may leave for model 0.
TEST(Pay, UnidentifiedModelGetsNoFrameAndNoSuccess) {
  LinkFixture f(0);
  EXPECT_EQ(f.Exec("pay;1;10;"), "315;");
  EXPECT_TRUE(f.port.writes.empty());
}

// The clock is read before and after the command, and the time sent must lie between the two
// readings.
TEST(SetTime, WithoutArgumentsSendsThePcClock) {
  LinkFixture f(10);
  f.AnswerNoData();
  base::LocalClock before = base::Now();
  EXPECT_EQ(f.Exec("set_time;"), "0;");
  base::LocalClock after = base::Now();
  std::vector<std::string> sent_frames = f.Sent();
  ASSERT_EQ(sent_frames.size(), 1u);
  const std::string& d = sent_frames[0];
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d.substr(0, 2), "90");
  // The frame carries seconds, minutes and hours in that order after "90". All three times are
  // turned into seconds of the day: 14:45:30 is 53130.
  int sent = static_cast<unsigned char>(d[4]) * 3600 + static_cast<unsigned char>(d[3]) * 60 +
             static_cast<unsigned char>(d[2]);
  int lo = before.hour * 3600 + before.minute * 60 + before.second;
  int hi = after.hour * 3600 + after.minute * 60 + after.second;
  if (hi >= lo) {  // midnight in between: no fixed order to check
    EXPECT_GE(sent, lo);
    EXPECT_LE(sent, hi);
  }
}

}  // namespace
}  // namespace k720::test
