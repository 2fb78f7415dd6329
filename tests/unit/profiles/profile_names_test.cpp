// Names that come from outside: the board serial that names an archive, the
// entry names of an archive someone sent; and which lines a send writes.
#include <gtest/gtest.h>

#include "profiles/profile_archive.h"
#include "profiles/profile_store.h"
#include "profiles/register_pages.h"
#include "support/profile_samples.h"

namespace k720::test {
namespace {

TEST(ArchiveFileName, IsTheTrimmedSerialWithZip) {
  const struct {
    // The result is UTF-8 although the serial is cp1251. Blanks and zero bytes go at the ends
    // only, so "  SN 7 " keeps its inner blank.
    std::string serial;
    const char* file;
  } cases[] = {
      {"BRD080000001", "BRD080000001.ZIP"},
      {std::string("BRD1\0\0\0\0\0\0\0\0", 12), "BRD1.ZIP"},
      {"  SN 7 ", "SN 7.ZIP"},
      {Cp("ПН1"), "ПН1.ZIP"},
      {"a.b", "a.b.ZIP"},
  };
  for (const auto& c : cases) {
    std::string file, message;
    EXPECT_TRUE(profiles::ArchiveFileName(c.serial, file, message)) << c.serial;
    EXPECT_EQ(file, c.file);
  }
}

TEST(ArchiveFileName, RefusesSerialsThatAreNoFileName) {
  const struct {
    // The two zero-filled serials need std::string to hold their zeros. "ab\x01" is split from "c"
    // because "c" is a hex digit and would become part of the escape.
    std::string serial;
    // A fragment the message must contain. Control bytes appear as \x and two hex digits, so a tab
    // reads \x09; it is not trimmed like a blank, but refused.
    const char* message;  // UTF-8
  } cases[] = {
      {"", "Серійний номер плати порожній"},
      {"   ", "Серійний номер плати порожній"},
      {std::string(12, '\0'), "Серійний номер плати порожній"},
      {"../x", "../x"},
      {"..", ".."},
      {"a..b", "a..b"},
      {"a/b", "a/b"},
      {"/abs", "/abs"},
      {"a\\b", "a\\b"},
      {"C:x", "C:x"},
      {"ab\x01"
       "c",
       "ab\\x01c"},
      {std::string("ab\0c", 4), "ab\\x00c"},
      {"ab\x7F", "ab\\x7F"},
      {"ab\x01", "ab\\x01"},
      {"\tab", "\\x09ab"},
  };
  for (const auto& c : cases) {
    // The name must stay as it was, so a caller that ignored the result would not pick up a
    // refused one.
    std::string file = "none", message;
    EXPECT_FALSE(profiles::ArchiveFileName(c.serial, file, message)) << c.serial;
    EXPECT_EQ(file, "none");
    EXPECT_NE(base::Cp1251ToUtf8(message).find(c.message), std::string::npos)
        << base::Cp1251ToUtf8(message);
  }
}

TEST(ArchiveEntryNames, OnlyPlainNamesAtTheRootMayBeRead) {
  // An empty answer means the name may be read; otherwise the answer is the reason for refusing
  // it.
  for (const char* ok : {"PgA.prf", "goods.cds", "notes.txt", "a b", "Звіт.txt"})
    EXPECT_EQ(profiles::RefusedEntryName(ok), "") << ok;
  const char* refused[] = {"../x",  "/abs", "sub/../../x", "sub/x", "x/", "C:x", "x:y",
                           "\\abs", "x\\y", "..",          "a..b",  "",   "  ",  "a\nb"};
  // The rule is stricter than staying inside the folder: "sub/x" is refused for its separator, and
  // "a..b" for its two dots although it leads nowhere else.
  for (const char* name : refused) EXPECT_NE(profiles::RefusedEntryName(name), "") << name;
}

TEST(SentLines, FollowTheModelAndTheOptions) {
  using L = std::vector<size_t>;
  auto has = [](const L& l, size_t n) { return std::find(l.begin(), l.end(), n) != l.end(); };
  // The second argument is the register's type: 10 has eight cashiers and 8 has thirty-two. The
  // empty braces leave both options off, the first being passwords and the second VAT rates.
  const L eight = profiles::SentLines(profiles::ProfilePage::kD, 10, {});
  const L thirty_two = profiles::SentLines(profiles::ProfilePage::kD, 8, {});
  // Cashier names of the model's rows only; their passwords only on request.
  EXPECT_TRUE(has(eight, 67 + 2 * 7) && !has(eight, 67 + 2 * 8));
  EXPECT_TRUE(has(thirty_two, 129) && !has(thirty_two, 130));
  EXPECT_TRUE(has(profiles::SentLines(profiles::ProfilePage::kD, 8, {true, false}), 130));
  // Never the clock, the service date, payment rows 1-3, the record's number
  // and date; the passwords and rates only on request.
  for (size_t n : {1, 2, 3, 4, 5, 6, 26, 196, 214, 217, 218}) EXPECT_FALSE(has(eight, n)) << n;
  for (size_t n : {27, 61, 62, 63, 66, 131, 132, 195}) EXPECT_TRUE(has(eight, n)) << n;
  const L vat_short = profiles::SentLines(profiles::ProfilePage::kD, 2, {false, true});
  const L vat_long = profiles::SentLines(profiles::ProfilePage::kD, 8, {false, true});
  // Types 1-6: rate, levy and name of rows 1-4; types 7-11: rates 1-4, levies 1-5.
  EXPECT_TRUE(has(vat_short, 205) && has(vat_short, 207) && !has(vat_short, 208));
  // On the longer kind row 5 sends its levy (209) and name (210) but not its rate (208), and row 6
  // starts at 211.
  EXPECT_TRUE(has(vat_long, 205) && !has(vat_long, 208) && has(vat_long, 209) &&
              has(vat_long, 210) && !has(vat_long, 211));
  EXPECT_TRUE(has(vat_long, 214) && !has(vat_long, 217));
  // Page E has 73 lines, and all but the header are sent.
  EXPECT_EQ(profiles::SentLines(profiles::ProfilePage::kE, 8, {}).size(), 72u);
}

TEST(AsSent, ComparesValuesAsTheRegisterHoldsThemAfterASend) {
  // Both records start equal and then get pairs of values that differ as text but not after a
  // send. AsSent has to bring each pair to one form.
  profiles::SettingsPageData profile = SampleD(), reg = SampleD();
  profile.departm_rec.dept[3] = "";
  reg.departm_rec.dept[3] = " ";
  // Department names are cut to 24 characters.
  profile.departm_rec.dept[4] = std::string(30, 'x');
  reg.departm_rec.dept[4] = std::string(24, 'x');
  // The count of cashiers is capped by the type: 40 becomes 32 on type 8 and 8 on type 10.
  profile.cashiersN.CashrsNumEnbl = "40";
  reg.cashiersN.CashrsNumEnbl = "32";
  // A password that is no number counts as "0".
  profile.cashiersN.cashier[0].pwd1 = "abc";
  reg.cashiersN.cashier[0].pwd1 = "0";
  profile.discsurch.Surch = " 1250 ";
  // A decimal point and a decimal comma are the same rate.
  profile.vat.rate[0].vat = "20.00";
  reg.vat.rate[0].vat = "20,00";
  EXPECT_EQ(profiles::PageValues(profiles::AsSent(profile, 8)),
            profiles::PageValues(profiles::AsSent(reg, 8)));
  // Eight cashiers at most on a type 10 register.
  EXPECT_EQ(profiles::AsSent(profile, 10).cashiersN.CashrsNumEnbl, "8");

  profiles::ReceiptPageData e = SampleE(), r = SampleE();
  // With the middle field empty the third has no effect, so "7" and "0" must compare equal.
  e.rcptbottom.msg[0] = {"Word", "", "7"};
  r.rcptbottom.msg[0] = {"Word", "", "0"};
  e.rcpthead.line[6].HdMsg = "";
  r.rcpthead.line[6].HdMsg = " ";
  EXPECT_EQ(profiles::PageValues(profiles::AsSent(e)), profiles::PageValues(profiles::AsSent(r)));
  // The counter-check: a real difference in the text must still be seen, or the equalities above
  // would prove nothing.
  r.rcptbottom.msg[0].EndmsgB = "x";
  EXPECT_NE(profiles::PageValues(profiles::AsSent(e)), profiles::PageValues(profiles::AsSent(r)));
}

}  // namespace
}  // namespace k720::test
