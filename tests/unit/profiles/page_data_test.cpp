// Page files made of the records and read back into them: what every line
// holds, the loading rules of the check boxes, and files a load refuses.
#include <gtest/gtest.h>

#include <concepts>

#include "profiles/page_file.h"
#include "support/profile_samples.h"

namespace k720::test {
namespace {

using Lines = std::vector<std::string>;

// A failed decode is reported but does not stop the caller, which still gets whatever lines there
// are. Callers that index the result therefore check its size first.
Lines Decoded(const std::string& image) {
  Lines lines;
  EXPECT_TRUE(profiles::DecodePageText(image, lines));
  return lines;
}

// A page file from lines given in UTF-8, written as UTF-16LE the way another
// program may have written it (characters outside cp1251 included).
std::string FileOf(const Lines& utf8) {
  // The mark announces the low byte first, the order in which the lambda below writes each unit.
  std::string image = "\xFF\xFE";
  // Takes one 16-bit unit: U+4E2D goes out as 2D 4E. Bits above the sixteenth would be lost, so
  // surrogate pairs are not supported.
  auto unit = [&image](char32_t u) {
    image.push_back(static_cast<char>(u & 0xFF));
    image.push_back(static_cast<char>(u >> 8));
  };
  for (const std::string& l : utf8) {
    for (size_t i = 0; i < l.size();) {
      const auto b = static_cast<unsigned char>(l[i]);
      // The count of continuation bytes comes from the lead byte: none below 0x80, one below 0xE0,
      // otherwise two. A four-byte character would be misread as a three-byte one.
      const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : 2;  // the tests use the BMP only
      char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : (b & 0x0F);
      // Each continuation byte adds six bits. "Ї" is D0 87: D0 & 1F gives 0x10, shifted by six
      // 0x400, and with 07 from the second byte 0x407.
      for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(l[i + k]) & 0x3F);
      unit(c);
      i += static_cast<size_t>(extra) + 1;
    }
    // The last line gets its break too, so an empty last line still counts as a line when the file
    // is read.
    unit('\r');
    unit('\n');
  }
  return image;
}

template <class Data>
Lines LinesOf(const Data& d) {
  // The type of the record picks the page. The lines come back through the real encoder and
  // decoder, as UTF-8, so they compare directly with the literals in the tests.
  std::string image, error;
  EXPECT_TRUE(profiles::MakePageFile(d, image, error)) << error;
  return Decoded(image);
}

TEST(PageFiles, HaveTheirLineCountsAndHeaders) {
  const struct {
    Lines lines;
    size_t count;
    const char* header;
  } cases[] = {
      {LinesOf(SampleA()), 17, "Page A; Info about ECR;"},
      {LinesOf(SampleC()), 20, "Page C; Status info"},
      {LinesOf(SampleD()), 219, "Page D; Setting;"},
      {LinesOf(SampleE()), 73, "Page E;Receipt parameters;"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.lines.size(), c.count) << c.header;
    EXPECT_EQ(c.lines[0], c.header);
  }
}

TEST(PageFiles, PutEachValueOnItsLine) {
  const Lines d = LinesOf(SampleD());
  const Lines e = LinesOf(SampleE());
  const Lines a = LinesOf(SampleA());
  const Lines c = LinesOf(SampleC());
  const struct {
    // A reference to one of the four lists above, which must outlive the table. The header has
    // index 0, so n is both the index and the line number.
    const Lines& lines;
    size_t n;
    const char* value;
  } cases[] = {
      {a, 5, "BRD080000001"},
      {a, 16, "Поле;15"},
      {c, 9, "1"},
      {c, 10, "0"},
      {c, 19, "Стан;18"},
      {d, 1, " 1234 "},
      {d, 2, "99;9"},
      {d, 3, "29.02.2024"},
      {d, 4, "23:59:58"},
      {d, 5, "31.12.2030"},
      {d, 6, "Оплата;0"},
      {d, 7, "1"},
      {d, 11, "2"},
      {d, 12, "10"},
      {d, 61, "17"},
      {d, 55, "Оплата;7"},
      {d, 59, "1"},
      {d, 62, "1"},
      {d, 63, "1250"},
      {d, 64, "9999"},
      {d, 65, "0"},
      {d, 66, "1"},
      {d, 67, "Касир;Ї 1"},
      {d, 68, "1000"},
      {d, 129, "Касир;Ї 32"},
      {d, 130, "1031"},
      {d, 131, "17"},
      {d, 132, "Відділ;є 1"},
      {d, 195, "Відділ;є 64"},
      {d, 196, "0,50"},
      {d, 197, "0,05"},
      {d, 198, "Збір;0"},
      {d, 213, "Збір;5"},
      {d, 214, "1"},
      {d, 215, "0"},
      {d, 216, "1"},
      {d, 217, "20.03.2024"},
      {d, 218, "7"},
      {e, 1, "Заголовок;ґ 1"},
      {e, 2, "0"},
      {e, 3, "0"},
      {e, 36, "1"},
      {e, 37, "Дякуємо;0"},
      {e, 38, "Рядок Б 0"},
      {e, 56, "Рядок Б 9"},
      {e, 57, "3"},
      {e, 66, "2"},
      {e, 67, "10"},
      {e, 68, "12"},
      {e, 69, "99999.99"},
      {e, 70, "1"},
      {e, 71, "0"},
      {e, 72, "Коментар; за замовчуванням"},
  };
  for (const auto& k : cases) {
    // Guards the index below: a page that came out too short ends the test here instead of reading
    // past its lines.
    ASSERT_LT(k.n, k.lines.size());
    EXPECT_EQ(k.lines[k.n], k.value) << "line " << k.n;
  }
}

template <class Data>
void ExpectRoundTrip(const Data& source, Data target) {
  std::string image, error;
  ASSERT_TRUE(profiles::MakePageFile(source, image, error)) << error;
  ASSERT_TRUE(profiles::ReadPageFile(image, target, error)) << error;
  EXPECT_EQ(profiles::PageValues(target), profiles::PageValues(source));
  // Records without an operator== would not compile in the comparison, so for them the branch is
  // dropped and PageValues alone decides.
  if constexpr (std::equality_comparable<Data>) {
    EXPECT_TRUE(target == source);
  }
}

TEST(PageFiles, LoadBackEveryValue) {
  ExpectRoundTrip(SampleD(), profiles::SettingsPageData{});
  ExpectRoundTrip(SampleE(), profiles::ReceiptPageData{});
  // The other way round: what the samples hold replaced by the defaults.
  profiles::SettingsPageData blank;
  // The date and time must have the form the pickers accept, or reading the file back would be
  // refused before anything was compared.
  blank.dattime = {"01.01.2000", "00:00:00", ""};
  ExpectRoundTrip(blank, SampleD());
  ExpectRoundTrip(profiles::ReceiptPageData{}, SampleE());
  settings::ECRinfo a;
  // An ASSERT inside the helper leaves only the helper. The macro makes such a failure end this
  // test as well.
  ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(SampleA(), a));
  settings::infstatus c;
  ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(SampleC(), c));
  ExpectRoundTrip(settings::infstatus{}, SampleC());
}

TEST(PageFiles, KeepWhatNoLineHolds) {
  profiles::SettingsPageData d;
  // This field has no line on page D, so it is set in the target beforehand: the load must write
  // only the fields its lines stand for and leave the others alone.
  d.vat.row6 = true;
  profiles::ReceiptPageData e;
  e.rcptother.enblcominout = "1";
  std::string image, error;
  ASSERT_TRUE(profiles::MakePageFile(SampleD(), image, error));
  ASSERT_TRUE(profiles::ReadPageFile(image, d, error));
  EXPECT_TRUE(d.vat.row6);
  ASSERT_TRUE(profiles::MakePageFile(SampleE(), image, error));
  ASSERT_TRUE(profiles::ReadPageFile(image, e, error));
  EXPECT_EQ(e.rcptother.enblcominout, "1");
}

// A valid page file with line n replaced.
template <class Data>
std::string WithLine(const Data& d, size_t n, const std::string& utf8) {
  Lines lines = LinesOf(d);
  // at() throws on a line number beyond the page, so a wrong row in a table cannot write outside
  // the list.
  lines.at(n) = utf8;
  // FileOf is used in place of MakePageFile because the latter refuses bad values, and the load is
  // to be tested with exactly those.
  return FileOf(lines);
}

TEST(PageFiles, CheckBoxesFollowTheirPagesRules) {
  // Page C and lines 6-62 of page D: ticked only by "1"; lines 65, 66 and
  // 214-216 of page D and every box of page E: ticked unless "0".
  const struct {
    char page;
    size_t line;
    const char* text;
    // The text is compared whole, without trimming: "01" on page C is not "1" and leaves the box
    // clear, while " 0" on page E is not "0" and ticks it.
    const char* ticked;
  } cases[] = {
      {'C', 9, "1", "1"},   {'C', 9, "x", "0"},   {'C', 14, "", "0"},  {'C', 13, "01", "0"},
      {'D', 7, "1", "1"},   {'D', 7, "2", "0"},   {'D', 31, "", "0"},  {'D', 62, "true", "0"},
      {'D', 65, "2", "1"},  {'D', 65, "", "1"},   {'D', 66, "0", "0"}, {'D', 214, "x", "1"},
      {'D', 216, "0", "0"}, {'E', 3, "", "1"},    {'E', 36, "0", "0"}, {'E', 70, "yes", "1"},
      {'E', 71, "0", "0"},  {'E', 71, " 0", "1"},
  };
  for (const auto& k : cases) {
    std::string error, got;
    bool ok = false;
    if (k.page == 'C') {
      settings::infstatus d = SampleC();
      ok = profiles::ReadPageFile(WithLine(SampleC(), k.line, k.text), d, error);
      got = d.Field(static_cast<int>(k.line) - 1);
    } else if (k.page == 'D') {
      profiles::SettingsPageData d = SampleD();
      ok = profiles::ReadPageFile(WithLine(SampleD(), k.line, k.text), d, error);
      got = profiles::PageValues(d)[k.line - 1];
    } else {
      profiles::ReceiptPageData d = SampleE();
      ok = profiles::ReadPageFile(WithLine(SampleE(), k.line, k.text), d, error);
      got = profiles::PageValues(d)[k.line - 1];
    }
    ASSERT_TRUE(ok) << k.page << k.line << ": " << error;
    EXPECT_EQ(got, k.ticked) << k.page << " line " << k.line << " \"" << k.text << "\"";
  }
}

TEST(PageFiles, ValuesOfTheirOwnFormLoadInOurs) {
  // Blanks around numbers, a date and a time as the pickers take them.
  profiles::SettingsPageData d;
  std::string error;
  Lines lines = LinesOf(SampleD());
  lines[3] = " 01.02.2025 ";
  lines[4] = "7:05:09";
  lines[63] = " 15";
  ASSERT_FALSE(profiles::ReadPageFile(FileOf(lines), d, error));  // "7:05:09" is no hh:mm:ss
  EXPECT_NE(error.find("DateTimePicker3"), std::string::npos) << error;
  lines[4] = "07:05:09";
  ASSERT_TRUE(profiles::ReadPageFile(FileOf(lines), d, error)) << error;
  EXPECT_EQ(d.dattime.datestr, "01.02.2025");
  EXPECT_EQ(d.dattime.timestr, "07:05:09");
  // The number is stored without its blank, as the date above is.
  EXPECT_EQ(d.discsurch.Surch, "15");
}

TEST(PageFiles, AFileWithABadLineChangesNothingAndNamesTheLine) {
  const struct {
    char page;
    size_t line;
    const char* text;
    const char* named;  // in the message, after "рядок N ("
  } cases[] = {
      {'D', 63, "12x", "FixSurch"},
      {'D', 64, "10000", "FixDiscnt"},
      {'D', 64, "-1", "FixDiscnt"},
      {'D', 131, "0", "SpinEdit8"},
      {'D', 131, "33", "SpinEdit8"},
      {'D', 3, "2024-01-05", "DateTimePicker1"},
      {'D', 3, "32.01.2024", "DateTimePicker1"},
      {'D', 4, "25:00:00", "DateTimePicker3"},
      {'D', 201, "中", "addtaxname2"},
      {'E', 2, "4", "ComboBoxhd1"},
      {'E', 5, "-2", "ComboBoxHd2"},
      {'E', 57, "abc", "cb_fnt1"},
      {'E', 67, "11", "ComboBox4"},
      {'E', 72, "日本", "defcomment"},
      {'A', 5, "中", "Mbsernum"},
  };
  for (const auto& k : cases) {
    std::string error;
    // Both flags start at the failing value, so a branch that forgot to set them could not pass.
    bool ok = true, same = false;
    if (k.page == 'D') {
      profiles::SettingsPageData d;
      ok = profiles::ReadPageFile(WithLine(SampleD(), k.line, k.text), d, error);
      // The lines before the bad one are valid and differ from a new record. Equality with a new
      // record therefore means that the whole file is checked before the first value is stored.
      same = d == profiles::SettingsPageData{};
    } else if (k.page == 'E') {
      profiles::ReceiptPageData d;
      ok = profiles::ReadPageFile(WithLine(SampleE(), k.line, k.text), d, error);
      same = d == profiles::ReceiptPageData{};
    } else {
      settings::ECRinfo d;
      ok = profiles::ReadPageFile(WithLine(SampleA(), k.line, k.text), d, error);
      // Three fields that a partial load would have filled stand in for a comparison of the whole
      // record.
      same = d.Mbsernum.empty() && d.Model.empty() && d.srvDate1.empty();
    }
    EXPECT_FALSE(ok) << k.page << k.line;
    EXPECT_TRUE(same) << k.page << k.line << ": a control changed";
    const std::string named = Cp(", рядок " + std::to_string(k.line) + " (") + k.named + ")";
    EXPECT_NE(error.find(named), std::string::npos) << base::Cp1251ToUtf8(error);
  }
}

TEST(PageFiles, AShortFileChangesNothingAndNamesTheFirstMissingLine) {
  const struct {
    size_t keep;  // lines of the file, line 0 included
    const char* named;
  } cases[] = {{218, "218 (vatrecnum)"},
               {100, "100 (StringGrid3[17,2])"},
               {1, "1 (srvpwd)"},
               {0, "1 (srvpwd)"}};
  for (const auto& k : cases) {
    Lines lines = LinesOf(SampleD());
    lines.resize(k.keep);
    profiles::SettingsPageData d;
    std::string error;
    EXPECT_FALSE(profiles::ReadPageFile(FileOf(lines), d, error)) << k.keep;
    EXPECT_TRUE(d == profiles::SettingsPageData{});
    EXPECT_NE(error.find(k.named), std::string::npos) << base::Cp1251ToUtf8(error);
  }
  // Lines after the page's last one are no fault.
  Lines lines = LinesOf(SampleE());
  lines.push_back("more");
  profiles::ReceiptPageData e;
  std::string error;
  EXPECT_TRUE(profiles::ReadPageFile(FileOf(lines), e, error)) << error;
  // The surplus line must leave no trace in the record.
  EXPECT_TRUE(e == SampleE());
}

TEST(PageFiles, AFileWithoutMarkIsReadAsCp1251) {
  Lines lines = LinesOf(SampleE());
  std::string image;
  // The decoded lines are UTF-8, and Cp turns each into single bytes. This works because the
  // sample's texts stay within cp1251.
  for (const std::string& l : lines) image += Cp(l) + "\r\n";
  profiles::ReceiptPageData e;
  std::string error;
  ASSERT_TRUE(profiles::ReadPageFile(image, e, error)) << error;
  EXPECT_TRUE(e == SampleE());
}

TEST(PageFiles, ATextThatCannotBeLoadedBackIsNotSaved) {
  profiles::ReceiptPageData e = SampleE();
  e.rcpthead.line[1].HdMsg = "two\nlines";
  std::string image = "kept", error;
  EXPECT_FALSE(profiles::MakePageFile(e, image, error));
  EXPECT_NE(error.find(Cp(", рядок 4 (HdMsg2)")), std::string::npos) << base::Cp1251ToUtf8(error);
  // The output is assigned only on success, so a caller's earlier image survives a refused save.
  EXPECT_EQ(image, "kept");

  profiles::SettingsPageData d = SampleD();
  // One above the highest discount a load takes. Saving applies the same limit, so no file is made
  // that could not be read back.
  d.discsurch.Discnt = "10000";
  EXPECT_FALSE(profiles::MakePageFile(d, image, error));
  EXPECT_NE(error.find("FixDiscnt"), std::string::npos);
}

TEST(PageFiles, TheByteWithoutUnicodeTwinComesBack) {
  settings::ECRinfo a = SampleA();
  // Byte 0x98 has no character in cp1251, yet it must survive the way through UTF-16. The escape
  // ends at "z" because that is not a hex digit.
  a.Model = "a\x98z";
  settings::ECRinfo back;
  ExpectRoundTrip(a, back);
}

}  // namespace
}  // namespace k720::test
