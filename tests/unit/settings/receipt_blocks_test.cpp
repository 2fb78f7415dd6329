// The receipt page's blocks over the scripted register.
#include <gtest/gtest.h>

#include "link/result_codes.h"
#include "settings/bottom_block.h"
#include "settings/comment_block.h"
#include "settings/header_block.h"
#include "settings/other_props_block.h"
#include "settings/settings_texts.h"
#include "support/settings_fixture.h"

namespace k720::test {
namespace {

using Strings = std::vector<std::string>;

// --- header ---

std::string HeaderPayload() {
  // Builds 36 records of 34 bytes: 32 of text, one font byte and one print flag. Record 1 gets
  // font 1 and flag 1; record 12 gets 12 % 4 = 0 and 12 % 2 = 0, which is what the read test
  // expects at index 11.
  std::string p;
  for (int i = 1; i <= 36; ++i)
    p += Pad(Cp("Рядок;") + std::to_string(i), 32) + static_cast<char>(i % 4) +
         static_cast<char>(i % 2);
  return p;
}

TEST(HeaderBlock, ReadShowsTheSemicolonsAgain) {
  ScriptedRig r;
  settings::HeaderBlock b(r.io);
  r.AnswerChunked(HeaderPayload());
  EXPECT_EQ(b.Read(), link::kOk);
  // One request asks for all 36 records, though the test looks only at the first twelve lines.
  EXPECT_EQ(r.Sent(), Strings{D("01", 8, 36)});
  EXPECT_EQ(b.rcpthead.line[0].HdMsg, Cp("Рядок;1"));
  EXPECT_EQ(b.rcpthead.line[0].HdIndFnt, "1");
  EXPECT_EQ(b.rcpthead.line[0].HdPrntEnbl, "1");
  EXPECT_EQ(b.rcpthead.line[11].HdMsg, Cp("Рядок;12"));
  EXPECT_EQ(b.rcpthead.line[11].HdIndFnt, "0");
  EXPECT_EQ(b.rcpthead.line[11].HdPrntEnbl, "0");
}

TEST(HeaderBlock, WriteSendsTwelveLines) {
  ScriptedRig r;
  settings::HeaderBlock b(r.io);
  for (int i = 0; i < 12; ++i) b.rcpthead.line[i] = {"L" + std::to_string(i + 1), "2", "1"};
  // An empty line is sent as one blank, see the frame at index 6 below.
  b.rcpthead.line[6].HdMsg = "";
  // The quotes and the semicolon must reach the register unchanged, although the semicolon
  // separates values in the command language.
  b.rcpthead.line[1] = {Cp("ТОВ \"Сонце; Місяць\""), "3", "0"};
  r.AnswerWrites(12);
  EXPECT_EQ(b.Write(), link::kOk);
  Strings sent = r.Sent();
  ASSERT_EQ(sent.size(), 12u);
  EXPECT_EQ(sent[0], D("00", 8, 0) + Pad("L1", 32) + "\x02\x01");
  EXPECT_EQ(sent[1],
            D("00", 8, 1) + Pad(Cp("ТОВ \"Сонце; Місяць\""), 32) + std::string("\x03\x00", 2));
  EXPECT_EQ(sent[6], D("00", 8, 6) + Pad(" ", 32) + "\x02\x01");
}

TEST(HeaderBlock, TheFirstFailureEndsTheWrite) {
  ScriptedRig r;
  settings::HeaderBlock b(r.io);
  r.AnswerWrites(2);
  // Two lines are accepted and the third is refused, so exactly three frames go out and the
  // refusal code is returned as it came.
  r.AnswerNak(21);
  EXPECT_EQ(b.Write(), 21);
  EXPECT_EQ(r.Sent().size(), 3u);
}

TEST(HeaderBlock, ALineTheLanguageCannotCarrySendsNothing) {
  ScriptedRig r;
  settings::HeaderBlock b(r.io);
  // The bad text, ending in a backslash, sits in the last line. That nothing is sent shows that
  // all twelve lines are checked before the first frame goes, so the register is never left with
  // half a header.
  b.rcpthead.line[11].HdMsg = "end\\";
  EXPECT_EQ(b.Write(), link::kBadParams);
  EXPECT_TRUE(r.Sent().empty());
  EXPECT_EQ(r.fb.errors.size(), 1u);
}

// --- closing messages ---

TEST(BottomBlock, JoinAndSplit) {
  // Each row is checked in both directions. The first part is filled to 32 characters only when a
  // second part follows, and two empty parts become one blank. Parts of 40 characters are cut to
  // 32 each.
  const struct {
    std::string a, b, sent;
  } cases[] = {
      {"Bye", "", "Bye"},  // the padding blanks go again
      {"", "Second", std::string(32, ' ') + "Second"},
      {"", "", " "},
      {"First", "Second", Pad("First", 32, ' ') + "Second"},
      {std::string(40, 'A'), std::string(40, 'B'), std::string(32, 'A') + std::string(32, 'B')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + "|" + c.b);
    EXPECT_EQ(settings::BottomBlock::JoinMessage(c.a, c.b), c.sent);
    std::string a, b;
    settings::BottomBlock::SplitMessage(c.sent, a, b);
    // Splitting gives back the original parts, except that anything beyond 32 characters is lost.
    EXPECT_EQ(a, c.a.substr(0, 32));
    EXPECT_EQ(b, c.b.substr(0, 32));
  }
  std::string a, b;
  settings::BottomBlock::SplitMessage(Pad("  centred", 32, ' ') + std::string("x\0y", 3), a, b);
  EXPECT_EQ(a, "  centred") << "leading blanks stay";
  EXPECT_EQ(b, "x") << "up to the first zero byte";
}

TEST(BottomBlock, ReadTakesTheActiveMessageFirst) {
  ScriptedRig r;
  settings::BottomBlock b(r.io);
  // The stored number is a plain byte, so 10 arrives as 0x0A and is shown as "10".
  r.AnswerAck(std::string("\x0A", 1));  // "-"
  std::string texts;
  // Each message is one 64-byte field: the first part filled with blanks to 32, then the second
  // part straight after it.
  for (int i = 1; i <= 10; ++i)
    texts += Pad(Pad(Cp("Дякуємо;") + std::to_string(i), 32, ' ') + "B" + std::to_string(i), 64);
  r.AnswerChunked(texts);
  // One font byte for each of the ten messages; index 3 holds 3.
  r.AnswerAck(std::string("\x00\x01\x02\x03\x00\x01\x02\x03\x00\x01", 10));
  EXPECT_EQ(b.Read(), link::kOk);
  EXPECT_EQ(r.Sent(), (Strings{D("01", 11, 0), D("01", 10, 10), D("01", 12, 10)}));
  EXPECT_EQ(b.rcptbottom.ActMsg, "10");
  EXPECT_EQ(b.rcptbottom.msg[0].EndmsgA, Cp("Дякуємо;1"));
  EXPECT_EQ(b.rcptbottom.msg[0].EndmsgB, "B1");
  EXPECT_EQ(b.rcptbottom.msg[9].EndmsgB, "B10");
  EXPECT_EQ(b.rcptbottom.msg[3].Endmsgfnt, "3");
}

TEST(BottomBlock, WriteSendsTheMessagesThenTheActiveOne) {
  ScriptedRig r;
  settings::BottomBlock b(r.io);
  for (int i = 0; i < 10; ++i) b.rcptbottom.msg[i] = {"A" + std::to_string(i + 1), "", "1"};
  b.rcptbottom.msg[1] = {"", Cp("Друга;"), "7"};  // font outside 0..3 goes as 0
  b.rcptbottom.ActMsg = "10";
  // Ten messages take a text frame and a font frame each, and the active number takes one more: 10
  // * 2 + 1 = 21.
  r.AnswerWrites(21);
  EXPECT_EQ(b.Write(), link::kOk);
  Strings sent = r.Sent();
  ASSERT_EQ(sent.size(), 21u);
  EXPECT_EQ(sent[0], D("00", 10, 0) + Pad("A1", 64));
  // The two tables count differently: message 0 has its text in row 0 of table 10 but its font in
  // row 1 of table 12.
  EXPECT_EQ(sent[1], D("00", 12, 1) + "\x01");
  // With an empty first part, 32 blanks hold its place, so the second part still begins at byte
  // 32.
  EXPECT_EQ(sent[2], D("00", 10, 1) + Pad(std::string(32, ' ') + Cp("Друга;"), 64));
  EXPECT_EQ(sent[3], D("00", 12, 2) + std::string(1, '\0'));
  EXPECT_EQ(sent[20], D("00", 11, 0) + "\x0A") << "\"-\" is row 10";
}

TEST(BottomBlock, ANonNumericActiveMessageEndsTheRead) {
  ScriptedRig r;
  settings::BottomBlock b(r.io);
  r.AnswerNoData();  // no value at all
  EXPECT_EQ(b.Read(), link::kDataError);
  // The texts and fonts are not asked for once the active number is unreadable.
  EXPECT_EQ(r.Sent().size(), 1u);
}

// --- other properties and comment ---

TEST(OtherPropsBlock, TheJournalFontFlagFollowsTheFamily) {
  // Types 4 and 1 keep this flag in table 19, row 0; types 8 and 10 keep it in table 18, row 1.
  // Using the wrong place would hit another setting, so both directions are checked for each type.
  const struct {
    int type;
    std::string read4, write4;
  } cases[] = {
      {4, D("01", 19, 0), D("00", 19, 0) + "\x01"},
      {1, D("01", 19, 0), D("00", 19, 0) + "\x01"},
      {8, D("01", 18, 1), D("00", 18, 1) + "\x01"},
      {10, D("01", 18, 1), D("00", 18, 1) + "\x01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ScriptedRig r(c.type);
    settings::OtherRecord rec;
    settings::OtherPropsBlock b(r.io, rec);
    // The limit travels as an 8-byte count of hundredths: 123456 is shown as "1234.56".
    r.AnswerAck(Le(123456, 8));
    r.AnswerAck("\x05");
    r.AnswerAck(std::string(1, '\0'));
    r.AnswerAck("\x02");
    EXPECT_EQ(b.Read(), link::kOk);
    EXPECT_EQ(r.Sent(), (Strings{D("01", 44, 0), D("01", 14, 0), D("01", 18, 0), c.read4}));
    EXPECT_EQ(rec.limitsumrcpt, "1234.56");
    EXPECT_EQ(rec.rcptinterval, "5");
    EXPECT_EQ(rec.dsblcopy, "0");
    // The register answered 2; every other value than zero is shown as "1".
    EXPECT_EQ(rec.ECTsmfnt, "1");

    // Drops the frames of the read, so that Sent() below holds only those of the write.
    r.port.writes.clear();
    rec.rcptinterval = " 7 ";
    // A decimal comma is accepted, and the missing second digit counts as zero: "99,5" becomes
    // 9950 hundredths.
    rec.limitsumrcpt = "99,5";
    rec.dsblcopy = "1";
    r.AnswerWrites(4);
    EXPECT_EQ(b.Write(), link::kOk);
    // The write order differs from the read order: the interval goes before the limit.
    EXPECT_EQ(r.Sent(), (Strings{D("00", 14, 0) + "\x07", D("00", 44, 0) + Le(9950, 8),
                                 D("00", 18, 0) + "\x01", c.write4}));
  }
}

TEST(CommentBlock, ReadAndWrite) {
  ScriptedRig r;
  settings::OtherRecord rec;
  settings::CommentBlock b(r.io, rec);
  r.AnswerAck(Pad(Cp("Знижка; 5%"), 40));
  r.AnswerAck("\x01");
  EXPECT_EQ(b.Read(), link::kOk);
  EXPECT_EQ(rec.defcomment, Cp("Знижка; 5%"));
  EXPECT_EQ(rec.enblcominout, "1");

  r.port.writes.clear();
  // The outer blanks are cut off before sending, while the blank and the semicolon inside stay.
  rec.defcomment = "  " + Cp("Решта; дякуємо") + "  ";
  rec.enblcominout = "0";
  r.AnswerWrites(2);
  EXPECT_EQ(b.Write(), link::kOk);
  EXPECT_EQ(r.Sent(), (Strings{D("00", 29, 0) + Pad(Cp("Решта; дякуємо"), 56),
                               D("00", 34, 0) + std::string(1, '\0')}));
  // The success text appears once over the read and the write together.
  EXPECT_EQ(r.fb.NoErrors(), 1);
}

}  // namespace
}  // namespace k720::test
