// The VAT block: the tax record read with decimal commas, and the test mode's
// write with set_taxes as each family takes it.
#include "settings/vat_block.h"

#include <gtest/gtest.h>

#include "link/result_codes.h"
#include "settings/settings_texts.h"
#include "support/settings_fixture.h"

namespace k720::test {
namespace {

using Strings = std::vector<std::string>;

// Builds the answer to a tax read in the two layouts the cases use. Narrow is 12 bytes of head, 5
// rows of 2 + 2 + 16 and 4 closing bytes, 116 in all; wide has 6 rows of 2 + 2 + 20 and comes to
// 160.
std::string TaxRecord(bool wide) {
  const int rates = wide ? 6 : 5;
  const size_t name = wide ? 20 : 16;
  // The explicit length 4 keeps the zero flag bytes, which would otherwise end the literal at the
  // first one.
  std::string p = Le(7, 4) + "\x0C\x05" + Le(2024, 2) + std::string("\x01\x00\x01\x00", 4);
  // Rates travel as hundredths in two bytes, a different value in each row so that a shifted field
  // shows up: row 4 carries 2000 and 100, which Read must show as 20,00 and 1,00.
  for (int k = 1; k <= rates; ++k)
    p += Le(k * 500, 2) + Le(k * 25, 2) + Pad(Cp("Збір ") + std::to_string(k), name);
  return p + Le(0, 4);
}

TEST(VatBlock, ReadShowsDecimalCommasAndTheSixthRowByFamily) {
  const struct {
    int type;
    bool wide;
  } cases[] = {{1, false}, {6, false}, {7, true}, {10, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ScriptedRig r(c.type);
    settings::VatBlock b(r.io);
    r.AnswerAck(TaxRecord(c.wide));
    EXPECT_EQ(b.Read(), link::kOk);
    // A single request goes out, with row index -1 sent as four FF bytes.
    EXPECT_EQ(r.Sent(), Strings{"04" + Le(2, 4) + Le(-1, 4)});
    EXPECT_EQ(b.vat.vatrecnum, "7");
    EXPECT_EQ(b.vat.daterecvat, "12.05.2024");
    EXPECT_EQ(b.vat.cbvatincl, "1");
    EXPECT_EQ(b.vat.cbaddtax, "0");
    EXPECT_EQ(b.vat.cbalgaddtax, "1");
    EXPECT_EQ(b.vat.rate[3].vat, "20,00");
    EXPECT_EQ(b.vat.rate[3].tax, "1,00");
    EXPECT_EQ(b.vat.rate[4].addtaxname, Cp("Збір 5"));
    EXPECT_EQ(b.vat.row6, c.wide);
    // The sixth row holds 6 * 500 = 3000 when the record has one; for the narrow layout its text
    // must stay empty.
    EXPECT_EQ(b.vat.rate[5].vat, c.wide ? "30,00" : "");
  }
}

TEST(VatBlock, AReadFailureShowsInTheStatusLineAndDisconnectsOn301) {
  ScriptedRig r(9);
  settings::VatBlock b(r.io);
  r.AnswerAck(TaxRecord(false));  // a 116-byte record from a type 9 register
  // Type 9 expects the wide record, so the narrow one ends in the port error. That drops the
  // connection once and leaves a line in the log, not an entry in the error list.
  EXPECT_EQ(b.Read(), link::kPortError);
  EXPECT_EQ(r.fb.disconnects, 1);
  EXPECT_TRUE(r.fb.errors.empty());
  EXPECT_EQ(r.fb.log, Strings{settings::SettingsString(settings::SettingsText::kError) + " 301"});
}

// Input shared by the write tests. VAT rates use a decimal comma and levy rates a point, so both
// separators are exercised; all six rows are filled although a write carries fewer.
settings::VatRecord Edited() {
  settings::VatRecord v;
  v.cbvatincl = "1";
  v.cbaddtax = "1";
  v.cbalgaddtax = "0";
  for (int k = 0; k < 6; ++k) {
    v.rate[k].vat = std::to_string(10 + k) + ",5";
    v.rate[k].tax = "0." + std::to_string(k + 1);
    v.rate[k].addtaxname = "N" + std::to_string(k + 1);
  }
  // The semicolon in this name must reach the register unchanged and not split the argument list.
  v.rate[1].addtaxname = Cp("Акциз; пиво");
  // An empty name is expected on the wire as a single space followed by the padding.
  v.rate[2].addtaxname = "";
  return v;
}

TEST(VatBlock, WriteTakesTheFamilysArguments) {
  // Types 1-6: flags, then VAT, levy and name of rows 1-4 (15 arguments).
  {
    ScriptedRig r(2);
    settings::VatBlock b(r.io);
    b.vat = Edited();
    // Write sends only with this switch set, so each test that expects a frame or a refusal turns
    // it on.
    b.cb_VATput = true;
    r.AnswerNoData();
    EXPECT_EQ(b.Write(), link::kOk);
    // The flags 1, 1, 0 are packed into one byte, 1 + 2 = 3.
    std::string want = "10\x03";
    // The texts become hundredths again: for k = 0, "10,5" gives 1050 and "0.1" gives 10. Names
    // are padded with zero bytes to 16 here and to 20 for the later types.
    for (int k = 0; k < 4; ++k)
      want += Le((10 + k) * 100 + 50, 2) + Le((k + 1) * 10, 2) +
              Pad(k == 1   ? Cp("Акциз; пиво")
                  : k == 2 ? " "
                           : "N" + std::to_string(k + 1),
                  16);
    EXPECT_EQ(r.Sent(), Strings{want});
  }
  // Types 7-11: flags, VAT of rows 1-4, then levy and name of rows 1-5 (17 arguments).
  {
    ScriptedRig r(8);
    settings::VatBlock b(r.io);
    b.vat = Edited();
    b.cb_VATput = true;
    r.AnswerNoData();
    EXPECT_EQ(b.Write(), link::kOk);
    std::string want = "10\x03";
    for (int k = 0; k < 4; ++k) want += Le((10 + k) * 100 + 50, 2);
    for (int k = 0; k < 5; ++k)
      want += Le((k + 1) * 10, 2) + Pad(k == 1   ? Cp("Акциз; пиво")
                                        : k == 2 ? " "
                                                 : "N" + std::to_string(k + 1),
                                        20);
    EXPECT_EQ(r.Sent(), Strings{want});
  }
}

// No answer is queued, since Write has to stop at the bad field. Each case spoils one field of an
// otherwise valid record, and the single error must name the rate's kind, its row counted from 1
// and the text as typed.
TEST(VatBlock, ARateThatIsNoPercentageIsRefusedBeforeSending) {
  // Refused are text, an empty field, a sign, a semicolon, a third decimal and 100 itself. Row 5
  // appears only as a levy of type 8, the one rate of that row that gets sent.
  const struct {
    int type, row;
    bool levy;
    std::string value;
  } cases[] = {
      {2, 1, false, "abc"}, {2, 4, true, "100"}, {2, 2, false, "1,234"},
      {8, 3, false, ""},    {8, 5, true, "-1"},  {8, 1, true, "5;6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ScriptedRig r(c.type);
    settings::VatBlock b(r.io);
    b.vat = Edited();
    b.cb_VATput = true;
    (c.levy ? b.vat.rate[c.row - 1].tax : b.vat.rate[c.row - 1].vat) = c.value;
    EXPECT_EQ(b.Write(), link::kBadParams);
    EXPECT_TRUE(r.Sent().empty());
    ASSERT_EQ(r.fb.errors.size(), 1u);
    EXPECT_EQ(r.fb.errors[0],
              settings::SettingsString(c.levy ? settings::SettingsText::kWhatLevyRate
                                              : settings::SettingsText::kWhatVatRate) +
                  std::to_string(c.row) +
                  settings::SettingsString(settings::SettingsText::kBadPercent) + "\"" + c.value +
                  "\"");
  }
}

TEST(VatBlock, RatesTheWriteDoesNotCarryAreNotChecked) {
  ScriptedRig r(2);
  settings::VatBlock b(r.io);
  b.vat = Edited();
  b.vat.rate[4].vat = "junk";  // row 5 is not sent by types 1-6
  b.cb_VATput = true;
  r.AnswerNoData();
  EXPECT_EQ(b.Write(), link::kOk);
  EXPECT_EQ(r.Sent().size(), 1u);
}

TEST(VatBlock, WithoutPermissionNothingGoesOut) {
  ScriptedRig r(2);
  settings::VatBlock b(r.io);
  b.vat = Edited();
  // The result is still kOk: a write that is not permitted counts as done, not as failed.
  EXPECT_EQ(b.Write(), link::kOk);
  EXPECT_TRUE(r.Sent().empty());
}

TEST(VatBlock, ARefusedWriteIsLogged) {
  ScriptedRig r(2);
  settings::VatBlock b(r.io);
  b.vat = Edited();
  b.cb_VATput = true;
  r.AnswerNak(11);
  // The register's NAK code comes back as the result itself. Unlike a rate refused before sending,
  // it goes to the log and leaves the error list empty.
  EXPECT_EQ(b.Write(), 11);
  EXPECT_TRUE(r.fb.errors.empty());
  EXPECT_EQ(r.fb.log, Strings{settings::SettingsString(settings::SettingsText::kError) + " 11"});
}

}  // namespace
}  // namespace k720::test
