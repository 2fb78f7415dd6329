// Every export read back by a reader of its own kind: .xls by xlrd, .xlsx by
// openpyxl, the XML by xml.etree, the HTML decoded as UTF-16.
#include "goods/goods_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats_fixture.h"
#include "goods/goods_format_texts.h"
#include "goods/goods_texts.h"
#include "goods/sheet_reader.h"

namespace k720::test {
namespace {

// Records 1 and 3 of the tricky samples, both marked.
std::vector<Sample> TwoSamples() {
  auto all = TrickySamples();
  // Both picks have X set, but they differ where it matters. The first has ChQty 0 and a barcode
  // of 13 digits. The second has an empty ChQty and the barcode 9223372036854775807, which lies
  // past 2^53, so a double cannot hold it exactly.
  return {all[0], all[2]};
}

// Adds nothing to the fixture. It gives these tests their own suite name and is the common base of
// the two parameterized suites below.
class GoodsExportTest : public FormatsFixture {};

// One string per filled cell, as the reader prints it: row, column, kind, value, then the number
// format after the bar. This export writes every value as text under the field names, so even
// 19.99 and False are text cells with the General format. The sheet line is left out because each
// test adds its own.
const std::vector<std::string> kExcelLines = {
    "0 0 text X | General",
    "0 1 text Code | General",
    "0 2 text Name | General",
    "0 3 text Price | General",
    "0 4 text Dep | General",
    "0 5 text Tax | General",
    "0 6 text Qty | General",
    "0 7 text Div | General",
    "0 8 text Barcode | General",
    "0 9 text Recntdsbl | General",
    "0 10 text Sldsbl | General",
    "0 11 text Snglsl | General",
    "1 0 text True | General",
    "1 1 text 1 | General",
    "1 2 text Хліб; житній \"Дарниця\" | General",
    "1 3 text 19.99 | General",
    "1 4 text 1 | General",
    "1 5 text 1 | General",
    "1 6 text 8.2 | General",
    "1 7 text False | General",
    "1 8 text 4820000000001 | General",
    "1 9 text False | General",
    "1 10 text False | General",
    "1 11 text False | General",
    "2 0 text True | General",
    "2 1 text 3 | General",
    "2 2 text   Кава <мелена> & 'зернова'   | General",
    "2 3 text 123456789.12 | General",
    "2 4 text 64 | General",
    "2 5 text 6 | General",
    "2 6 text -3.5 | General",
    "2 7 text False | General",
    "2 8 text 9223372036854775807 | General",
    "2 9 text False | General",
    "2 10 text True | General",
    "2 11 text False | General",
};

// With ChQty shown: the layout of the clipboard text, numbers in number
// cells with the columns' formats (a barcode beyond a double's exact range
// stays text), flags as boolean cells, the X column without a title.
const std::vector<std::string> kExcelCLines = {
    "0 1 text Код товару | General",
    "0 2 text Найменування | General",
    "0 3 text Ціна | General",
    "0 4 text Відділ | General",
    "0 5 text ПДВ | General",
    "0 6 text Кількість | General",
    "0 7 text Ваговий | General",
    "0 8 text Штрих-код | General",
    "0 9 text Підрахунок забор. | General",
    "0 10 text Продаж забор. | General",
    "0 11 text Одиночна продаж | General",
    "0 12 text Зміна кількості | General",
    "1 0 bool True | General",
    "1 1 number 1 | ######",
    "1 2 text Хліб; житній \"Дарниця\" | General",
    "1 3 number 19.99 | ##########.##",
    "1 4 number 1 | General",
    "1 5 number 1 | General",
    "1 6 number 8.2 | ##########.###",
    "1 7 bool False | General",
    "1 8 number 4820000000001 | ###################",
    "1 9 bool False | General",
    "1 10 bool False | General",
    "1 11 bool False | General",
    "1 12 number 0 | ##########.###0",
    "2 0 bool True | General",
    "2 1 number 3 | ######",
    "2 2 text   Кава <мелена> & 'зернова'   | General",
    "2 3 number 123456789.12 | ##########.##",
    "2 4 number 64 | General",
    "2 5 number 6 | General",
    "2 6 number -3.5 | ##########.###",
    "2 7 bool False | General",
    "2 8 text 9223372036854775807 | General",
    "2 9 bool False | General",
    "2 10 bool True | General",
    "2 11 bool False | General",
};

// One run of the sheet test. The extension of the file decides which workbook format is written,
// so reader must name the same format, or ReadBack would open the file with the wrong library. The
// name becomes part of the test name, so it has to be unique and made of plain ASCII letters and
// digits.
struct SheetCase {
  const char* name;
  bool excelc;
  const char* file;
  const char* reader;
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second copy of the Test
// base beside the one that FormatsFixture already has.
class SheetExportTest : public GoodsExportTest, public ::testing::WithParamInterface<SheetCase> {};

// Runs one export from a table of two records and compares the whole workbook, as read by another
// library, with the expected list. Because the entire vector is compared, an extra cell fails the
// test as surely as a missing one: the second record has no ChQty, so its row must end at column
// 11.
TEST_P(SheetExportTest, ReadBackByAnotherReader) {
  const SheetCase& c = GetParam();
  ConnectWith(TwoSamples());
  // Passing true adds the ChQty column, so this layout reaches column 12 where the plain one stops
  // at column 11.
  const bool ok = c.excelc ? goods::ExportGoodsExcelC(db, c.file, goods::GoodsGridColumns(true))
                           : goods::ExportGoodsExcel(db, c.file, goods::GoodsGridColumns());
  ASSERT_TRUE(ok);
  // The name is kept as it was given, without the folder. The file itself is found in the work
  // folder, which the fixture sets to dir.
  EXPECT_EQ(db.current_file(), c.file);
  EXPECT_TRUE(Shown(base::Feedback::kInformation, std::string("Файл збережений: ") + c.file));
  // The two exports name their sheet differently, by the case of the first letter only, and the
  // comparison with the reader's line is exact.
  std::vector<std::string> want = {c.excelc ? "sheet Goods" : "sheet goods"};
  const auto& cells = c.excelc ? kExcelCLines : kExcelLines;
  want.insert(want.end(), cells.begin(), cells.end());
  EXPECT_EQ(ReadBack(c.reader, dir.File(c.file)), want);
}

// Each export runs once per workbook format. The last case also has Cyrillic letters in the file
// name and an extension in capitals, which must still give an .xlsx workbook. The lambda turns the
// case's name into the end of the test name.
INSTANTIATE_TEST_SUITE_P(Workbooks, SheetExportTest,
                         ::testing::Values(SheetCase{"ExcelXls", false, "goods.xls", "xls"},
                                           SheetCase{"ExcelXlsx", false, "goods.xlsx", "xlsx"},
                                           SheetCase{"ExcelCXls", true, "goods.xls", "xls"},
                                           SheetCase{"ExcelCXlsx", true, "Звіт.XLSX", "xlsx"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoodsExportTest, XmlCarriesTheStoredFieldsByName) {
  ConnectWith(TwoSamples());
  // The name has no extension, so the export adds one: the file and current_file both become
  // out.xml.
  ASSERT_TRUE(goods::ExportGoodsXml(db, "out"));
  EXPECT_EQ(db.current_file(), "out.xml");
  // The fields come in an order of their own, not in that of the grid: Dep stands before Price,
  // and ChQty is present although no columns were passed. Attribute values are shown after
  // parsing, so the markup characters of the second name must have survived escaping and come back
  // unchanged, blanks included.
  EXPECT_EQ(ReadBack("xml", dir.File("out.xml")),
            (std::vector<std::string>{
                "root DATAPACKET",
                "field X boolean",
                "field Code i8",
                "field Dep ui1",
                "field Price r8",
                "field Barcode i8",
                "field Name string",
                "field Qty r8",
                "field Tax ui1",
                "field Div boolean",
                "field Sldsbl boolean",
                "field Recntdsbl boolean",
                "field Snglsl boolean",
                "field ChQty r8",
                "row X=TRUE Code=1 Dep=1 Price=19.99 Barcode=4820000000001 Name=Хліб; житній "
                "\"Дарниця\" Qty=8.2 Tax=1 Div=FALSE Sldsbl=FALSE Recntdsbl=FALSE Snglsl=FALSE "
                "ChQty=0",
                // An empty field (ChQty) leaves its attribute out.
                "row X=TRUE Code=3 Dep=64 Price=123456789.12 Barcode=9223372036854775807 Name=  "
                "Кава <мелена> & 'зернова'   Qty=-3.5 Tax=6 Div=FALSE Sldsbl=TRUE "
                "Recntdsbl=FALSE Snglsl=FALSE",
            }));
}

// The 25 lines in front of the first title cell, with the stamp placed in the page title. The last
// of them opens the title row. The filter test below relies on the same number when it adds up the
// lines of its page.
std::vector<std::string> HtmlHead(const std::string& stamp) {
  return {"bom",
          "<html>",
          "<HEAD>",
          "<Title>Goods " + stamp + " </Title>",
          "<Style type=\"text/css\">",
          "BODY { background: #FFFFFF; color: #000000;",
          " font-family: Arial;  }",
          ".ThRows { background-color: #DCDCDC;",
          "color: #000000;",
          "font-weight: bold; text-align: center;",
          "font-family: Arial; }",
          ".TrEven { background-color: #E0FFFF;",
          "color: #000000;",
          "font-family: Arial; }",
          ".TrOdd { background-color: #F5F5F5;",
          "color: #000000;",
          "font-family: Arial; }",
          ".TrFirstCol { background-color: #DCDCDC;",
          "color: #000000;",
          "text-align: center;",
          "font-family: Arial; }",
          "</STYLE>",
          "</HEAD>",
          "<table border=1>",
          "<tr>"};
}

TEST_F(GoodsExportTest, HtmlIsUtf16WithTheLinesOfThePage) {
  auto samples = TrickySamples();
  ConnectWith({samples[0], samples[2], samples[3]});
  // The quantity layout: ordnum, X, Code, Name, ChQty.
  std::vector<goods::GoodsColumn> columns;
  // An empty optional stands for the ordinal number, which is no stored field. It is spelled with
  // its full type so that all the elements of the list have one type and the list can be deduced.
  for (auto f : {std::optional<goods::GoodsField>(), std::optional(goods::GoodsField::X),
                 std::optional(goods::GoodsField::Code), std::optional(goods::GoodsField::Name),
                 std::optional(goods::GoodsField::ChQty)}) {
    columns.push_back({f, goods::GoodsColumnTitle(f)});
  }
  // The stamp is passed in rather than taken from the clock, so the title line can be compared
  // exactly.
  ASSERT_TRUE(goods::ExportGoodsHtml(db, "page.html", columns, "21.12.2026 09:05:07"));
  EXPECT_EQ(db.current_file(), "page.html");
  std::vector<std::string> want = HtmlHead("21.12.2026 09:05:07");
  // Two rows of headings follow, each with one line per cell and a closing line: first the titles
  // shown to the user, then the field names. The X column has an empty title but still gets its
  // cell, which keeps the columns aligned.
  for (const char* l :
       {"<td  class=\"ThRows\" >№", "<td  class=\"ThRows\" >", "<td  class=\"ThRows\" >Код товару",
        "<td  class=\"ThRows\" >Найменування", "<td  class=\"ThRows\" >Зміна кількості", "</tr>",
        "<td  class=\"TrFirstCol\" >ordnum", "<td  class=\"TrFirstCol\" >X",
        "<td  class=\"TrFirstCol\" >Code", "<td  class=\"TrFirstCol\" >Name",
        "<td  class=\"TrFirstCol\" >ChQty", "</tr>"}) {
    want.push_back(l);
  }
  // Odd and even records take their own cell class; markup characters of a
  // name are escaped so that the name shows as written.
  want.push_back(
      "<tr><td class=\"TrFirstCol\">1<td  class=\"TrOdd\">True<td  class=\"TrOdd\">1<td  "
      "class=\"TrOdd\">Хліб; житній \"Дарниця\"<td  class=\"TrOdd\">0");
  want.push_back("</tr>");
  // ChQty of this record is empty, so the line ends with an opened cell that holds nothing;
  // leaving the cell out would shorten the row.
  want.push_back(
      "<tr><td class=\"TrFirstCol\">2<td  class=\"TrEven\">True<td  class=\"TrEven\">3<td  "
      "class=\"TrEven\">  Кава &lt;мелена&gt; &amp; 'зернова'  <td  class=\"TrEven\">");
  want.push_back("</tr>");
  want.push_back(
      "<tr><td class=\"TrFirstCol\">3<td  class=\"TrOdd\">False<td  class=\"TrOdd\">999999<td  "
      "class=\"TrOdd\">123<td  class=\"TrOdd\">-2.5");
  // Exactly three lines may follow the third record line, because the log check at the end finds
  // that line at want.size() - 4.
  want.push_back("</tr>");
  want.push_back("</table>");
  want.push_back("</html>");
  EXPECT_EQ(ReadBack("html", dir.File("page.html")), want);
  // Each record line is logged too.
  EXPECT_TRUE(Logged(want[want.size() - 4]));
}

TEST_F(GoodsExportTest, TheClipboardTextHoldsTitlesThenValuesEachFollowedByATab) {
  // The record without a code is inserted second but expected first, so the text follows the order
  // of the table and not that of insertion. SQLite sorts nulls before values.
  auto samples = TrickySamples();
  ConnectWith({samples[0], samples[4]});
  auto text = goods::ExportGoodsClipboard(db, goods::GoodsGridColumns());
  // The result is tested before it is dereferenced, as a failed export returns no text.
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "\tКод товару\tНайменування\tЦіна\tВідділ\tПДВ\tКількість\tВаговий\tШтрих-код\t"
            "Підрахунок забор.\tПродаж забор.\tОдиночна продаж\t\r\n"
            "False\t\tЛише назва\t\t\t\t\tFalse\t\tFalse\tFalse\tFalse\t\r\n"
            "True\t1\tХліб; житній \"Дарниця\"\t19.99\t1\t1\t8.2\tFalse\t4820000000001\tFalse\t"
            "False\tFalse\t\r\n");
  EXPECT_TRUE(Logged("2 Записів вибрано для збереження"));
  EXPECT_TRUE(Shown(base::Feedback::kInformation, "Активні дані збережені в буфері обміну."));
}

// With a filter on, every export holds only the filtered records.
TEST_F(GoodsExportTest, EveryExportHoldsOnlyTheFilteredRecords) {
  // All five samples go in and the filter leaves only the one with code 3, so a single foreign
  // name in a file shows that an export went past the filter.
  ConnectWith(TrickySamples());
  ASSERT_EQ(db.table().SetFilter("Code = 3"), goods::FilterExpr::Status::kOk);
  ASSERT_EQ(db.table().Count(), 1);
  const auto columns = goods::GoodsGridColumns();
  ASSERT_TRUE(goods::ExportGoodsXml(db, "f.xml"));
  ASSERT_TRUE(goods::ExportGoodsHtml(db, "f.htm", columns, "01.01.2027 00:00:00"));
  ASSERT_TRUE(goods::ExportGoodsExcel(db, "f1.xls", columns));
  ASSERT_TRUE(goods::ExportGoodsExcel(db, "f1.xlsx", columns));
  ASSERT_TRUE(goods::ExportGoodsExcelC(db, "f2.xls", columns));
  ASSERT_TRUE(goods::ExportGoodsExcelC(db, "f2.xlsx", columns));
  // The line counts add up from the parts. XML: the root, 13 fields and 1 row make 15. HTML: 25
  // head lines, two heading rows of 13 cells and a closing line each, 2 lines for the record and 2
  // at the end make 57. First export: the sheet line, 12 titles and 12 cells make 25. Second
  // export: 24, since X has no title there. A new grid column changes all but the XML count.
  const struct {
    const char* reader;
    const char* file;
    size_t lines;  // of the reader's output
  } files[] = {{"xml", "f.xml", 15},  {"html", "f.htm", 25 + 13 + 1 + 13 + 1 + 2 + 2},
               {"xls", "f1.xls", 25}, {"xlsx", "f1.xlsx", 25},
               {"xls", "f2.xls", 24}, {"xlsx", "f2.xlsx", 24}};
  for (const auto& f : files) {
    auto lines = ReadBack(f.reader, dir.File(f.file));
    EXPECT_EQ(lines.size(), f.lines) << f.file;
    // Counts the lines with the name of the filtered record. It must be exactly one, so a record
    // that is missing or written twice fails as well.
    int kava = 0;
    for (const auto& l : lines) {
      EXPECT_EQ(l.find("Хліб"), std::string::npos) << f.file << ": " << l;
      EXPECT_EQ(l.find("Лише назва"), std::string::npos) << f.file << ": " << l;
      kava += l.find("Кава") != std::string::npos;
    }
    EXPECT_EQ(kava, 1) << f.file;
  }
  const std::string clip = *goods::ExportGoodsClipboard(db, columns);
  // Every line ends with a line feed, so two of them mean the titles and one record.
  EXPECT_EQ(std::count(clip.begin(), clip.end(), '\n'), 2);
  EXPECT_NE(clip.find("Кава"), std::string::npos);
}

TEST(GoodsExportNames, DefaultsAndExtensions) {
  // Blank input, even if only spaces, gives the default name. An extension that suits the export
  // is kept as typed, whatever its case; another one is replaced, so a.csv becomes a.xml. Only the
  // part after the last slash counts: in dir.v2/b.HTML the dot of the folder is left alone.
  const struct {
    const char* chosen;
    const char* xml;
    const char* html;
    const char* sheet;
    goods::SheetFormat format;
  } cases[] = {
      {"", "Data.xml", "goods.htm", "goods.xls", goods::SheetFormat::kXls},
      {"  ", "Data.xml", "goods.htm", "goods.xls", goods::SheetFormat::kXls},
      {"a", "a.xml", "a.htm", "a.xls", goods::SheetFormat::kXls},
      {"a.csv", "a.xml", "a.htm", "a.xls", goods::SheetFormat::kXls},
      {"dir.v2/b.HTML", "dir.v2/b.xml", "dir.v2/b.HTML", "dir.v2/b.xls", goods::SheetFormat::kXls},
      {"c.htm", "c.xml", "c.htm", "c.xls", goods::SheetFormat::kXls},
      {"d.XLS", "d.xml", "d.htm", "d.XLS", goods::SheetFormat::kXls},
      {"e.xlsx", "e.xml", "e.htm", "e.xlsx", goods::SheetFormat::kXlsx},
      {"f.XlsX", "f.xml", "f.htm", "f.XlsX", goods::SheetFormat::kXlsx},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(goods::XmlExportName(c.chosen), c.xml) << c.chosen;
    EXPECT_EQ(goods::HtmlExportName(c.chosen), c.html) << c.chosen;
    // Starts at the value that the .xls cases do not expect, so those cases pass only if
    // SheetExportName really sets the format, the default name included.
    goods::SheetFormat f = goods::SheetFormat::kXlsx;
    EXPECT_EQ(goods::SheetExportName(c.chosen, &f), c.sheet) << c.chosen;
    EXPECT_EQ(f, c.format) << c.chosen;
  }
}

// One run of the replacement test: which export, onto which existing file, and what the user
// answers to the question.
struct ReplaceCase {
  const char* name;
  bool excelc;
  const char* file;
  bool answer;
};

class ExistingWorkbookTest : public GoodsExportTest,
                             public ::testing::WithParamInterface<ReplaceCase> {};

// Asked before an existing file is replaced; "Ні" leaves it untouched, "Так"
// replaces it by the new workbook (written beside it, then renamed over it).
TEST_P(ExistingWorkbookTest, TheQuestionComesFirst) {
  const ReplaceCase& c = GetParam();
  ConnectWith(TwoSamples());
  // The old content is deliberately no workbook. If OpenSheet succeeds later, the file must have
  // been replaced, not just left in place.
  ASSERT_TRUE(base::WriteFileAtomic(dir.File(c.file), "the user's own workbook"));
  // Queued before the export starts, because the question is asked and answered inside that call.
  fb.answers.push_back(c.answer);
  const bool ok = c.excelc ? goods::ExportGoodsExcelC(db, c.file, goods::GoodsGridColumns())
                           : goods::ExportGoodsExcel(db, c.file, goods::GoodsGridColumns());
  // A declined question counts as an export that did not happen, so the result equals the answer.
  EXPECT_EQ(ok, c.answer);
  EXPECT_TRUE(Shown(base::Feedback::kConfirmation, std::string(c.file) + " буде видалений"));
  if (!c.answer) {
    EXPECT_EQ(Bytes(c.file), "the user's own workbook");
    EXPECT_TRUE(Shown(4, "Операція скасована"));
    EXPECT_EQ(fb.Panel1().back(), base::Utf8ToCp1251("Операція скасована"));
  } else {
    // One local copy is searched, so begin and end belong to the same container. The notice of
    // replacement may stand anywhere in it, while the closing message has to be the last line.
    const auto panel = fb.Panel1();
    EXPECT_NE(std::find(panel.begin(), panel.end(),
                        base::Utf8ToCp1251(std::string(c.file) + " буде замінений")),
              panel.end());
    EXPECT_EQ(panel.back(), base::Utf8ToCp1251("Операція закінчена"));
    goods::SheetOpen status;
    std::string error;
    // The sheet is looked up as goods even for the export that names it Goods, so this check also
    // needs the lookup to ignore case.
    EXPECT_TRUE(goods::OpenSheet(dir.File(c.file), "goods", &status, &error)) << error;
  }
  // Nothing is left beside the file.
  int files = 0;
  // Only names with .tmp are counted, since the folder also holds the database of the connected
  // table. The check runs after both answers.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    files += e.path().filename().string().find(".tmp") != std::string::npos;
  }
  EXPECT_EQ(files, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExistingWorkbookTest,
                         ::testing::Values(ReplaceCase{"ExcelXlsNo", false, "goods.xls", false},
                                           ReplaceCase{"ExcelXlsYes", false, "goods.xls", true},
                                           ReplaceCase{"ExcelXlsxNo", false, "goods.xlsx", false},
                                           ReplaceCase{"ExcelXlsxYes", false, "goods.xlsx", true},
                                           ReplaceCase{"ExcelCXlsNo", true, "goods.xls", false},
                                           ReplaceCase{"ExcelCXlsxYes", true, "goods.xlsx", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An .xls sheet holds 65 536 rows, the header one of them: one record more
// is refused before anything is written, and the user's file stays.
TEST_F(GoodsExportTest, MoreRecordsThanAnXlsSheetHoldsAreRefused) {
  ASSERT_TRUE(db.Connect());
  // All the inserts share one transaction; SQLite would otherwise commit each of the 65536 rows
  // separately, which is far slower.
  ASSERT_TRUE(db.table().Begin());
  for (int i = 1; i <= 65536; ++i) {
    // Only Code is set, so every other field stays empty, X too. RowOf would not do here: it
    // stores the flags even when they are false, and the rows would be wider than the last check
    // expects.
    goods::GoodsRow row;
    row.SetInt(goods::GoodsField::Code, i);
    ASSERT_TRUE(db.table().Insert(row));
  }
  ASSERT_TRUE(db.table().Commit());
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("big.xls"), "old"));
  // Questions are answered with yes, so the failure below comes from the row limit and not from a
  // declined replacement. The second export needs it too, as big.xls still exists then.
  fb.confirm = true;
  EXPECT_FALSE(goods::ExportGoodsExcel(db, "big.xls", goods::GoodsGridColumns()));
  EXPECT_TRUE(
      Shown(base::Feedback::kError, "Занадто багато даних. Максимальна кількість записів = 65535"));
  EXPECT_EQ(Bytes("big.xls"), "old");

  // Leaves 65535 records, which with the header fill the 65536 rows exactly. The limit therefore
  // applies to the filtered records, not to all those in the table.
  ASSERT_EQ(db.table().SetFilter("Code < 65536"), goods::FilterExpr::Status::kOk);
  ASSERT_TRUE(goods::ExportGoodsExcel(db, "big.xls", goods::GoodsGridColumns()));
  goods::SheetOpen status;
  std::string error;
  auto sheet = goods::OpenSheet(dir.File("big.xls"), "goods", &status, &error);
  ASSERT_TRUE(sheet) << error;
  // The reader counts rows from 1, so the header is row 1 and the record with code n is row n + 1;
  // code 65535 ends up in row 65536.
  uint32_t row = 0, last = 0;
  std::vector<goods::SheetCell> cells, last_cells;
  // Each call refills cells, the one that ends the loop included, so the last row has to be copied
  // out. A read error ends the loop as well, and then the check of last fails because the number
  // is too small.
  while (sheet->NextRow(row, cells, &error) == goods::SheetReader::Status::kRow) {
    last = row;
    last_cells = cells;
  }
  EXPECT_EQ(last, 65536u);
  ASSERT_EQ(last_cells.size(), 2u);  // X is empty, Code is the last value of the row
  EXPECT_EQ(last_cells[1].text, "65535");
}

// None of the folders in the path exist, so each export must return false and show its own error
// dialog.
TEST_F(GoodsExportTest, AFileThatCannotBeWrittenIsReported) {
  ConnectWith(TwoSamples());
  const auto columns = goods::GoodsGridColumns();
  EXPECT_FALSE(goods::ExportGoodsXml(db, "no/such/folder/a.xml"));
  EXPECT_FALSE(goods::ExportGoodsHtml(db, "no/such/folder/a.htm", columns));
  EXPECT_FALSE(goods::ExportGoodsExcel(db, "no/such/folder/a.xls", columns));
  EXPECT_FALSE(goods::ExportGoodsExcelC(db, "no/such/folder/a.xlsx", columns));
  int errors = 0;
  // Searching backwards from position 0 can only match at the very start, so this tests whether
  // the message begins with the given text. The path is cut after the dot to fit all three
  // extensions.
  for (const auto& [kind, text] : fb.dialogs) {
    errors +=
        kind == base::Feedback::kError &&
        text.rfind(goods::FormatTextOf(goods::FormatText::kCannotSave) + ": no/such/folder/a.",
                   0) == 0;
  }
  EXPECT_EQ(errors, 4);
  // The reason is the goods layer's own text and the path; the system's words
  // stay in brackets, and the English "Cannot write" does not reach the user.
  for (const char* name : {"a.xml", "a.htm", "a.xls"}) {
    // The user typed a relative name, but the reason gives the full path under the work folder.
    // The open bracket at the end shows that the system's words follow.
    const std::string want = goods::GoodsTextOf(goods::GoodsText::kCannotWrite) + " " +
                             base::JoinPath(db.work_dir(), std::string("no/such/folder/") + name) +
                             " (";
    bool found = false;
    for (const auto& [kind, text] : fb.dialogs)
      found = found || text.find(want) != std::string::npos;
    EXPECT_TRUE(found) << name;
  }
  // The dialogs hold code page 1251 text, so it is turned back to UTF-8 for the failure message
  // only.
  for (const auto& [kind, text] : fb.dialogs) {
    EXPECT_EQ(text.find("Cannot write"), std::string::npos) << base::Cp1251ToUtf8(text);
  }
}

// The temporary workbook beside a target under a regular file cannot be looked
// at (ENOTDIR): the export fails with its reason instead of searching for a
// free name for ever.
TEST_F(GoodsExportTest, AFolderThatIsAFileIsReported) {
  ConnectWith(TwoSamples());
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("plain"), "kept"));
  const auto columns = goods::GoodsGridColumns();
  // Both workbook formats are tried, and .xlsx through each of the two exports. A search without
  // an end would show up here as a test that hangs.
  EXPECT_FALSE(goods::ExportGoodsExcel(db, "plain/a.xlsx", columns));
  EXPECT_FALSE(goods::ExportGoodsExcelC(db, "plain/b.xlsx", columns));
  EXPECT_FALSE(goods::ExportGoodsExcel(db, "plain/c.xls", columns));
  int errors = 0;
  for (const auto& [kind, text] : fb.dialogs) {
    errors += kind == base::Feedback::kError &&
              text.rfind(goods::FormatTextOf(goods::FormatText::kCannotSave) + ": plain/", 0) == 0;
  }
  EXPECT_EQ(errors, 3);
  // The regular file that stood in for a folder must still have its content.
  EXPECT_EQ(Bytes("plain"), "kept");
}

// The fixture only sets the folders and never connects by itself, so without ConnectWith the table
// is closed. Each of the five exports has to refuse on its own and show the same message once,
// which gives the count of 5.
TEST_F(GoodsExportTest, AClosedTableExportsNothing) {
  const auto columns = goods::GoodsGridColumns();
  EXPECT_FALSE(goods::ExportGoodsXml(db, "a.xml"));
  EXPECT_FALSE(goods::ExportGoodsHtml(db, "a.htm", columns));
  EXPECT_FALSE(goods::ExportGoodsExcel(db, "a.xls", columns));
  EXPECT_FALSE(goods::ExportGoodsExcelC(db, "a.xls", columns));
  EXPECT_FALSE(goods::ExportGoodsClipboard(db, columns));
  // The cast makes the first half of the pair a plain int; make_pair would otherwise take the type
  // of kError itself, and std::count compares whole pairs.
  EXPECT_EQ(std::count(fb.dialogs.begin(), fb.dialogs.end(),
                       std::make_pair(int(base::Feedback::kError),
                                      base::Utf8ToCp1251("База даних не підключена"))),
            5);
  // Nothing at all may be created, not even a database file, since Connect was never called.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace k720::test
