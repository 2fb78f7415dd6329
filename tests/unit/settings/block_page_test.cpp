// The page frame: selection, the page buttons' order of blocks, the port checks and
// the final report.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/result_codes.h"
#include "settings/receipt_sheet.h"
#include "settings/settings_sheet.h"
#include "settings/settings_texts.h"
#include "support/settings_fixture.h"

namespace k720::test {
namespace {

using Strings = std::vector<std::string>;

TEST(BlockPage, ToggleTwiceLeavesEveryBlockDeselected) {
  ScriptedRig r;
  settings::SettingsSheet s(r.interp);
  std::vector<std::pair<size_t, bool>> seen;
  // Set before the first selection, because the count below includes the two single selections as
  // well.
  s.page.on_selection = [&](size_t i, bool on) { seen.emplace_back(i, on); };
  s.page.SetSelected(settings::SettingsSheet::kPayments, true);
  s.page.SetSelected(settings::SettingsSheet::kPwd, true);
  EXPECT_TRUE(s.page.ToggleAll());  // the first click selects all
  for (size_t i = 0; i < s.page.size(); ++i) EXPECT_TRUE(s.page.IsSelected(i));
  EXPECT_FALSE(s.page.ToggleAll());
  for (size_t i = 0; i < s.page.size(); ++i) EXPECT_FALSE(s.page.IsSelected(i));
  // Two single selections, then one report for each block from either toggle. Blocks that were
  // already selected are reported again by the first toggle.
  EXPECT_EQ(seen.size(), 2 + 2 * s.page.size());
  EXPECT_EQ(seen.back(), (std::pair<size_t, bool>{settings::SettingsSheet::kPwd, false}));
}

TEST(BlockPage, NothingSelectedSendsNothing) {
  ScriptedRig r;
  settings::SettingsSheet s(r.interp);
  settings::ReceiptSheet p(r.interp);
  EXPECT_EQ(s.page.Get(), link::kOk);
  EXPECT_EQ(s.page.Send(), link::kOk);
  EXPECT_EQ(p.page.Get(), link::kOk);
  EXPECT_EQ(p.page.Send(), link::kOk);
  EXPECT_TRUE(r.port.writes.empty());
  // One success report for each of the four calls, even though no block ran.
  EXPECT_EQ(r.fb.NoErrors(), 4);
}

TEST(BlockPage, AClosedPortIsReportedAndNothingSent) {
  ScriptedRig r;
  settings::SettingsSheet s(r.interp);
  s.page.ToggleAll();
  r.link.ClosePort();
  // Forgets what was written so far, so the check below sees only what Get and Send write.
  r.port.writes.clear();
  EXPECT_EQ(s.page.Get(), link::kPortNotOpen);
  EXPECT_EQ(s.page.Send(), link::kPortNotOpen);
  EXPECT_TRUE(r.port.writes.empty());
  EXPECT_EQ(r.fb.errors,
            (Strings{link::ErrorText(link::kPortNotOpen), link::ErrorText(link::kPortNotOpen)}));
}

TEST(BlockPage, AFailingPaymentBlockLeavesTheLaterBlocksUnsent) {
  ScriptedRig r(1);
  settings::SettingsSheet s(r.interp);
  s.page.ToggleAll();
  // Takes the date and time out of the send, so the scripted answers start with discount and
  // surcharge.
  s.dattim.cb_dateset = s.dattim.cb_timeset = false;
  r.AnswerWrites(2);  // discount and surcharge
  r.AnswerNak(14);    // payment row 4
  r.AnswerNoData();   // the combined permission still goes out
  // The page returns the code of the refused payment row, although the write after it succeeded.
  EXPECT_EQ(s.page.Send(), 14);
  Strings sent = r.Sent();
  // Two writes for discount and surcharge, the refused payment row and the permission. Rows count
  // from 0, so the 3 in the third line is payment row 4.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[2].substr(0, 10), D("00", 9, 3));
  EXPECT_EQ(sent[3].substr(0, 10), D("00", 38, 0));
  EXPECT_EQ(r.fb.errors, Strings{link::ErrorText(14)});
  EXPECT_EQ(r.fb.log.back(), link::ErrorText(14)) << "the page's final report";
  Strings panel = r.fb.Panel1();
  EXPECT_EQ(std::count(panel.begin(), panel.end(),
                       settings::SettingsString(settings::SettingsText::kCashiers)),
            0);
}

// Silence is treated unlike a refusal: it disconnects and stops the page, while a NAK, as in the
// next test, lets the later blocks run.
TEST(BlockPage, APortFailureEndsTheRead) {
  ScriptedRig r(1);
  settings::SettingsSheet s(r.interp);
  s.page.SetSelected(settings::SettingsSheet::kSurDisc, true);
  s.page.SetSelected(settings::SettingsSheet::kPwd, true);
  // No answer: the register is silent.
  EXPECT_EQ(s.page.Get(), link::kDataError);
  EXPECT_EQ(r.Sent().size(), 1u) << "the passwords are not asked for";
  EXPECT_EQ(r.fb.disconnects, 1);
}

TEST(BlockPage, AReadGoesOnAfterARegisterErrorAndReportsTheFirst) {
  ScriptedRig r(1);
  settings::SettingsSheet s(r.interp);
  s.page.SetSelected(settings::SettingsSheet::kPayments, true);
  s.page.SetSelected(settings::SettingsSheet::kPwd, true);
  r.AnswerNak(21);  // payment types
  r.AnswerAck(Le(5, 4));
  r.AnswerAck(Le(6, 4));
  // The register's 21 comes back from the page as a data error, and the passwords read afterwards
  // do not turn the result into a success.
  EXPECT_EQ(s.page.Get(), link::kDataError);
  EXPECT_EQ(s.pwd.pwd.srvpwd, "5");
  EXPECT_EQ(s.pwd.pwd.admpwd, "6");
  EXPECT_EQ(r.fb.log.back(), link::ErrorText(link::kDataError))
      << "a later success does not hide it";
  EXPECT_EQ(r.fb.NoErrors(), 0);
}

TEST(BlockPage, StatusTextsFollowTheBlocks) {
  ScriptedRig r(1);
  settings::SettingsSheet s(r.interp);
  s.page.SetSelected(settings::SettingsSheet::kCashrs, true);
  s.page.SetSelected(settings::SettingsSheet::kTax, true);
  r.AnswerAck("\x04");
  std::string names, pwds;
  // The comma makes both appends the body of the loop: eight names of 24 bytes and eight passwords
  // of 4 bytes. The names go out as a chunked answer, the passwords as a single one.
  for (int i = 0; i < 8; ++i) names += Pad("C", 24), pwds += Le(i, 4);
  r.AnswerChunked(names);
  r.AnswerAck(pwds);
  std::string tax = Le(1, 4) + std::string(8, '\0') + std::string(100, '\0') + Le(0, 4);
  r.AnswerAck(tax);
  EXPECT_EQ(s.page.Get(), link::kOk);
  Strings panel = r.fb.Panel1();
  // The panel is also cleared along the way. Dropping those entries leaves the block texts in the
  // order they were shown, with the final success text last.
  Strings texts;
  for (const std::string& t : panel)
    if (t != BlockFeedback::kCleared) texts.push_back(t);
  EXPECT_EQ(texts, (Strings{settings::SettingsString(settings::SettingsText::kCashiers),
                            settings::SettingsString(settings::SettingsText::kCashiersAllowed),
                            settings::SettingsString(settings::SettingsText::kVat),
                            BlockFeedback::kNoError}));
  EXPECT_EQ(s.cashiers.cashiersN.CashrsNumEnbl, "4");
}

TEST(BlockPage, TheSettingsPageNeverWritesTheVatBlock) {
  ScriptedRig r(1);
  settings::SettingsSheet s(r.interp);
  s.page.SetSelected(settings::SettingsSheet::kTax, true);
  // Even with its own write box ticked and its block selected, the tax block sends nothing, and
  // the page still reports success.
  s.tax.cb_VATput = true;
  EXPECT_EQ(s.page.Send(), link::kOk);
  EXPECT_TRUE(r.port.writes.empty());
}

TEST(BlockPage, TheReceiptPageRunsItsBlocksInOrder) {
  ScriptedRig r(8);
  settings::ReceiptSheet p(r.interp);
  p.page.SetSelected(settings::ReceiptSheet::kPrBottom, true);
  p.page.SetSelected(settings::ReceiptSheet::kComment, true);
  // An error left over from earlier must not be taken for a failure of this send: the result is
  // still kOk and all 23 writes go out.
  r.link.LastError = 99;
  r.AnswerWrites(23);
  EXPECT_EQ(p.page.Send(), link::kOk);
  Strings sent = r.Sent();
  ASSERT_EQ(sent.size(), 23u);
  EXPECT_EQ(sent[0].substr(0, 10), D("00", 10, 0));
  EXPECT_EQ(sent[20].substr(0, 10), D("00", 11, 0));
  EXPECT_EQ(sent[21].substr(0, 10), D("00", 29, 0));
  EXPECT_EQ(sent[22].substr(0, 10), D("00", 34, 0));
}

TEST(BlockPage, TheConsoleTurningThePrefixOffDoesNotConfuseTheBlocks) {
  ScriptedRig r(1);
  settings::SettingsSheet s(r.interp);
  // The blocks must read their replies correctly whatever this switch says, and leave it as they
  // found it, because the console shares the interpreter.
  r.interp.ReplyPrefix = false;
  s.page.SetSelected(settings::SettingsSheet::kPwd, true);
  r.AnswerAck(Le(5, 4));
  r.AnswerAck(Le(6, 4));
  EXPECT_EQ(s.page.Get(), link::kOk);
  EXPECT_EQ(s.pwd.pwd.srvpwd, "5");
  EXPECT_FALSE(r.interp.ReplyPrefix) << "the console's choice stays";
}

}  // namespace
}  // namespace k720::test
