// Imports: every export read back into the table, the Excel sheet's rules
// (sheet and header names in any case, conversion errors collected), and
// imports that fail half-way leaving goods.cds byte for byte as it was.
#include "goods/goods_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats_fixture.h"
#include "goods/goods_csv.h"
#include "goods/goods_export.h"
#include "goods/sheet_writer.h"

namespace k720::test {
namespace {

using Cells = std::vector<goods::SheetCell>;
// These short builders let a test lay out its rows like a sheet, with the kind of each cell
// visible.
goods::SheetCell T(const std::string& s) {
  return goods::SheetCell::Text(s);
}
goods::SheetCell N(double v) {
  return goods::SheetCell::Number(v);
}
goods::SheetCell B(bool v) {
  return goods::SheetCell::Bool(v);
}
// A default cell marks a gap in a row; WriteSheet writes nothing for it, while the cells after it
// keep their columns.
const goods::SheetCell E{};

// Writes rows to a workbook by their position in the vector: rows[0] is sheet row 1, so rows[1] is
// reported as "Рядок : 2". An empty row writes no cell but still takes up its number. A failed
// ASSERT here returns from this helper only, and the calling test runs on.
void WriteSheet(goods::SheetFormat format, const std::string& path, const std::string& sheet,
                const std::vector<Cells>& rows) {
  std::string error;
  auto w = goods::MakeSheetWriter(format, path, sheet, &error);
  ASSERT_TRUE(w) << error;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const goods::SheetCell& cell = rows[r][c];
      const auto row = static_cast<uint32_t>(r);
      const auto col = static_cast<uint16_t>(c);
      switch (cell.kind) {
        case goods::SheetCell::Kind::kText:
          ASSERT_TRUE(w->Text(row, col, cell.text));
          break;
        case goods::SheetCell::Kind::kNumber:
          ASSERT_TRUE(w->Number(row, col, cell.number));
          break;
        case goods::SheetCell::Kind::kBool:
          // A Bool cell keeps its value in number, where anything but 0 is true.
          ASSERT_TRUE(w->Boolean(row, col, cell.number != 0));
          break;
        case goods::SheetCell::Kind::kEmpty:
          break;
      }
    }
  }
  ASSERT_TRUE(w->Commit(&error)) << error;
}

class GoodsImportTest : public FormatsFixture {
 protected:
  // goods.cds as it is on disk now.
  std::string TableBytes() const { return Bytes("goods.cds"); }
  // A journal still beside goods.cds after an import would mean that its transaction was neither
  // committed nor rolled back to the end.
  bool JournalLeft() const { return base::FileExists(dir.File("goods.cds-journal")); }
};

// --- round trips -----------------------------------------------------------

enum class Kind { kCsv, kXml, kExcelXls, kExcelXlsx, kExcelCXls, kExcelCXlsx };

struct TripCase {
  // Becomes the last part of the test's name, so it has to be unique in the suite and made of
  // letters and digits.
  const char* name;
  Kind kind;
  const char* file;
};

class RoundTripTest : public GoodsImportTest, public ::testing::WithParamInterface<TripCase> {};

// Exports the samples, spoils the table with one more record, imports the file and compares the
// records by position. That works because Rows returns both lists in the same order.
TEST_P(RoundTripTest, KeepsEveryFieldOfEveryRecordButTheMark) {
  const TripCase& c = GetParam();
  auto samples = TrickySamples();
  if (c.kind != Kind::kCsv) {
    // Beyond code page 1251: only the CSV is limited to it.
    samples.push_back({77, "Ωmega ✓ 😀 ł", 5.5, 3, 3, 2, true, 12, true, true, true, 0.125, true});
  }
  ConnectWith(samples);
  // Read back from the table and not taken from samples, so the comparison is between two states
  // of the table, before the export and after the import.
  const std::vector<goods::GoodsRow> before = Rows();
  ASSERT_EQ(before.size(), samples.size());

  const auto columns = goods::GoodsGridColumns(true);
  bool exported = false;
  switch (c.kind) {
    case Kind::kCsv:
      exported = goods::ExportGoodsCsv(db.table(), fb, dir.File(c.file));
      break;
    case Kind::kXml:
      exported = goods::ExportGoodsXml(db, c.file);
      break;
    case Kind::kExcelXls:
    case Kind::kExcelXlsx:
      exported = goods::ExportGoodsExcel(db, c.file, columns);
      break;
    case Kind::kExcelCXls:
    case Kind::kExcelCXlsx:
      exported = goods::ExportGoodsExcelC(db, c.file, columns);
      break;
  }
  ASSERT_TRUE(exported);

  // A record that the replacing imports must drop.
  goods::GoodsRow extra;
  // Inserted after the export, so Code 4444 is not in the file. An import that added instead of
  // replacing would leave it behind and make after longer than before.
  extra.SetInt(goods::GoodsField::Code, 4444);
  ASSERT_TRUE(db.table().Insert(extra));
  if (c.kind == Kind::kCsv) {
    // Clear depends on the answer to a confirmation here, so the answer is set first. Clearing
    // also removes record 4444, which the adding CSV import would otherwise keep.
    fb.confirm = true;
    ASSERT_TRUE(db.Clear());  // a CSV import adds rows
    goods::CsvImportResult r = goods::ImportGoodsCsv(db.table(), fb, dir.File(c.file));
    ASSERT_TRUE(r.ok) << r.error;
    // The CSV import is given the table and not db, so the test reconnects by itself to read the
    // records through a new connection.
    db.Disconnect();
    ASSERT_TRUE(db.Connect());
  } else {
    goods::GoodsImportResult r = c.kind == Kind::kXml ? goods::ImportGoodsXml(db, c.file)
                                                      : goods::ImportGoodsSheet(db, c.file);
    // Messages are in code page 1251 and are converted so that a failure prints readable text.
    ASSERT_TRUE(r.ok) << base::Cp1251ToUtf8(r.error);
    EXPECT_TRUE(r.conversion_errors.empty());
    // The formats that reach this line have six samples: the five common ones and the one with
    // characters outside code page 1251.
    EXPECT_EQ(r.added, static_cast<int64_t>(samples.size()));
  }
  const std::vector<goods::GoodsRow> after = Rows();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    ExpectSameButX(before[i], after[i], std::string(c.name) + " record " + std::to_string(i + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTripTest,
                         ::testing::Values(TripCase{"Csv", Kind::kCsv, "trip.csv"},
                                           TripCase{"Xml", Kind::kXml, "trip.xml"},
                                           TripCase{"ExcelXls", Kind::kExcelXls, "trip.xls"},
                                           TripCase{"ExcelXlsx", Kind::kExcelXlsx, "trip.xlsx"},
                                           TripCase{"ExcelCXls", Kind::kExcelCXls, "tripc.xls"},
                                           TripCase{"ExcelCXlsx", Kind::kExcelCXlsx, "tripc.xlsx"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the sheet's rules -------------------------------------------------------

struct SheetRulesCase {
  const char* name;
  goods::SheetFormat format;
  // The name under which the sheet is written. It varies in letter case between the instances,
  // while the importer is never told which spelling to expect.
  const char* sheet;
};

class SheetRulesTest : public GoodsImportTest,
                       public ::testing::WithParamInterface<SheetRulesCase> {
 protected:
  // The extension follows the format of the instance, so the same test body covers both workbook
  // readers.
  std::string File() const {
    return GetParam().format == goods::SheetFormat::kXls ? "in.xls" : "in.xlsx";
  }
  // An empty sheet name falls back to the one of the instance; a test passes its own name when the
  // sheet must not be found.
  void Write(const std::vector<Cells>& rows, const std::string& sheet = "") {
    WriteSheet(GetParam().format, dir.File(File()), sheet.empty() ? GetParam().sheet : sheet, rows);
  }
};

// The Part's own case: a header of "CODE" and "NAME" fills Code and Name and
// leaves every other field empty; the old records are gone.
TEST_P(SheetRulesTest, HeaderNamesMatchFieldsInAnyCase) {
  ConnectWith(TrickySamples());
  // The first code is a number cell and the second is text, "6"; both must arrive as integers.
  Write({{T("CODE"), T("NAME")}, {N(5), T("Хліб")}, {T("6"), T("Сіль")}});
  goods::GoodsImportResult r = goods::ImportGoodsSheet(db, File());
  ASSERT_TRUE(r.ok) << base::Cp1251ToUtf8(r.error);
  EXPECT_EQ(r.added, 2);
  EXPECT_TRUE(Logged("Зв'язатися з " + File()));
  EXPECT_EQ(db.current_file(), File());
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(rows[i].Int(goods::GoodsField::Code), i == 0 ? 5 : 6);
    EXPECT_EQ(rows[i].Name(), i == 0 ? "Хліб" : "Сіль");
    // Goes through the whole field list, so a field without a column must be null and not 0, false
    // or an empty text.
    for (const auto& f : goods::GoodsFields()) {
      if (f.field != goods::GoodsField::Code && f.field != goods::GoodsField::Name) {
        EXPECT_TRUE(rows[i].IsNull(f.field)) << f.name;
      }
    }
  }
}

// Field names in odd case, the grid's titles, columns of no field, a second
// column of one field, cells of every kind; blank rows and rows with values
// only outside the goods columns add nothing.
TEST_P(SheetRulesTest, ColumnsAndCellsOfEveryKind) {
  // The expected values below follow from the header. " pRiCe " is trimmed and matched without
  // regard to case, "Код товару" is a grid title that also means Code, and "Примітка" belongs to
  // no field. Blank cells must stay null even where other rows have values in the same column.
  ASSERT_TRUE(db.Connect());
  Write({
      {T(" pRiCe "), T("Примітка"), T("Код товару"), T("name"), T("CODE"), T("div"), T("x"),
       T("Barcode"), T("ChQty")},
      {T("12,5"), T("a note"), N(42), N(123), N(1), N(1), B(true), T("4820000000001"), N(-0.5)},
      {},
      {E, T("only a note")},
      {N(0.30000000000000004), E, T(" 43 "), T("  Кава  "), E, B(false), T("false"), N(7), E},
  });
  goods::GoodsImportResult r = goods::ImportGoodsSheet(db, File());
  ASSERT_TRUE(r.ok) << base::Cp1251ToUtf8(r.error);
  EXPECT_TRUE(r.conversion_errors.empty());
  EXPECT_EQ(r.added, 2);
  // Of the four rows under the header, two become records, one is counted as skipped, and the
  // blank one appears in neither number.
  EXPECT_EQ(r.skipped, 1);  // the row of a note only; the blank row is no row at all
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Int(goods::GoodsField::Code),
            42);  // "Код товару" came first; "CODE" is ignored
  // A number in a text column turns into its digits without a decimal part. In the other
  // direction, the text "12,5" becomes 12.5, with the comma taken as the decimal sign.
  EXPECT_EQ(rows[0].Name(), "123");
  EXPECT_EQ(rows[0].Real(goods::GoodsField::Price), 12.5);
  EXPECT_TRUE(rows[0].Bool(goods::GoodsField::Div));
  EXPECT_TRUE(rows[0].Bool(goods::GoodsField::X));
  // The barcode came as text and is larger than a 32-bit integer can hold, so this fails if the
  // value is narrowed on the way.
  EXPECT_EQ(rows[0].Int(goods::GoodsField::Barcode), 4820000000001);
  EXPECT_EQ(rows[0].Real(goods::GoodsField::ChQty), -0.5);
  EXPECT_EQ(rows[1].Int(goods::GoodsField::Code), 43);
  // Spaces around a name are data and stay, whereas " 43 " in the Code column is trimmed before it
  // is converted.
  EXPECT_EQ(rows[1].Name(), "  Кава  ");
  // This is the double next to 0.3. Passing it through text of 15 digits would give 0.3 and fail
  // here.
  EXPECT_EQ(rows[1].Real(goods::GoodsField::Price), 0.30000000000000004);
  // A false cell is a value. Checking for null first tells a stored false from a field that was
  // left empty.
  EXPECT_FALSE(rows[1].IsNull(goods::GoodsField::Div));
  EXPECT_FALSE(rows[1].Bool(goods::GoodsField::Div));
  EXPECT_FALSE(rows[1].Bool(goods::GoodsField::X));
  EXPECT_EQ(rows[1].Int(goods::GoodsField::Barcode), 7);
  EXPECT_TRUE(rows[1].IsNull(goods::GoodsField::ChQty));
  // Qty has no column in this sheet, while ChQty above has a column with a blank cell; both end as
  // null.
  EXPECT_TRUE(rows[1].IsNull(goods::GoodsField::Qty));
}

// A value its field cannot take leaves that field empty, is collected with
// its sheet row, and the import goes on; the lines are logged and one box
// points to the log.
TEST_P(SheetRulesTest, ConversionErrorsAreCollectedAndTheImportGoesOn) {
  ASSERT_TRUE(db.Connect());
  // Each data row has at least one bad value and at least one good one. A fraction is not rounded
  // to fit Code, and "1;5" is no number although "1,5" is. The row numbers in the messages start
  // at 2 because the header is sheet row 1.
  Write({
      {T("Code"), T("Name"), T("Price"), T("Dep"), T("Tax"), T("Div"), T("Qty")},
      {N(1), T("a"), T("abc"), N(300), N(2), T("maybe"), N(1)},
      {N(1.5), T("b"), N(2), N(3), T("-1"), B(true), T("1;5")},
      {T("x9"), T("c"), N(3), N(4), N(5), N(0), T("1,5")},
  });
  goods::GoodsImportResult r = goods::ImportGoodsSheet(db, File());
  ASSERT_TRUE(r.ok) << base::Cp1251ToUtf8(r.error);
  EXPECT_EQ(r.added, 3);
  std::vector<std::string> want;
  for (const char* l : {"ConversionError, Рядок : 2 Неправильне значення Price: 'abc' ",
                        "ConversionError, Рядок : 2 Неправильне значення Dep: '300' ",
                        "ConversionError, Рядок : 2 Неправильне значення Div: 'maybe' ",
                        "ConversionError, Рядок : 3 Неправильне значення Code: '1.5' ",
                        "ConversionError, Рядок : 3 Неправильне значення Tax: '-1' ",
                        "ConversionError, Рядок : 3 Неправильне значення Qty: '1;5' ",
                        "ConversionError, Рядок : 4 Неправильне значення Code: 'x9' "}) {
    want.push_back(base::Utf8ToCp1251(l));
    EXPECT_TRUE(Logged(l)) << l;
  }
  // Comparing the whole vector also fixes the order, by row and then by column, and rules out
  // extra messages: three for row 2, three for row 3 and one for row 4.
  EXPECT_EQ(r.conversion_errors, want);
  EXPECT_TRUE(Shown(base::Feedback::kError, "Помилка перетворення\n\r\"Повідомлення програми\""));
  auto rows = Rows();  // ordered by Code: the two empty codes first
  ASSERT_EQ(rows.size(), 3u);
  // The codes 1.5 and "x9" were refused, so "b" and "c" have a null Code and come before "a",
  // which kept Code 1.
  EXPECT_EQ(rows[0].Name(), "b");
  EXPECT_TRUE(rows[0].IsNull(goods::GoodsField::Code));
  EXPECT_TRUE(rows[0].IsNull(goods::GoodsField::Tax));
  EXPECT_EQ(rows[0].Int(goods::GoodsField::Dep), 3);
  EXPECT_EQ(rows[1].Name(), "c");
  EXPECT_EQ(rows[1].Real(goods::GoodsField::Qty), 1.5);
  EXPECT_EQ(rows[2].Name(), "a");
  EXPECT_TRUE(rows[2].IsNull(goods::GoodsField::Price));
  EXPECT_TRUE(rows[2].IsNull(goods::GoodsField::Dep));
  EXPECT_TRUE(rows[2].IsNull(goods::GoodsField::Div));
  EXPECT_EQ(rows[2].Int(goods::GoodsField::Tax), 2);
}

// Refusals come before the table is touched: goods.cds stays byte for byte.
TEST_P(SheetRulesTest, RefusedSheetsLeaveTheTableAsItWas) {
  ConnectWith(TrickySamples());
  // Taken after the samples are in, so an import that emptied the table before refusing the sheet
  // would show as a difference.
  const std::string before = TableBytes();
  const struct {
    const char* what;
    std::vector<Cells> rows;
    // A null pointer here means the sheet name of the instance, so those cases fail because of
    // their contents and not because of a missing sheet.
    const char* sheet;
    const char* box;  // the start of the error box
  } cases[] = {
      {"no sheet Goods",
       {{T("Code")}, {N(1)}},
       "Товари",
       "Не могу выполнить Sql запрос SELECT * FROM [Goods$]!"},
      {"no goods column",
       {{T("Артикул"), T("Назва")}, {N(1), T("a")}},
       nullptr,
       "Неправильний файл "},
      {"an empty sheet", {}, nullptr, "Неправильний файл "},
  };
  for (const auto& c : cases) {
    Write(c.rows, c.sheet ? c.sheet : "");
    // Boxes pile up in fb, so they are cleared to make sure that the last one belongs to this
    // case.
    fb.dialogs.clear();
    goods::GoodsImportResult r = goods::ImportGoodsSheet(db, File());
    EXPECT_FALSE(r.ok) << c.what;
    ASSERT_FALSE(fb.dialogs.empty()) << c.what;
    EXPECT_EQ(fb.dialogs.back().first, base::Feedback::kError) << c.what;
    // rfind with position 0 can match at the start only, so this is a prefix test; the rest of the
    // box may carry details that differ by format.
    EXPECT_EQ(fb.dialogs.back().second.rfind(base::Utf8ToCp1251(c.box), 0), 0u)
        << c.what << ": " << base::Cp1251ToUtf8(fb.dialogs.back().second);
    EXPECT_EQ(TableBytes(), before) << c.what;
    // The bytes show the file on disk, and the count shows that the open table still works and
    // sees its five records.
    EXPECT_EQ(db.table().TotalCount(), 5) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, SheetRulesTest,
    ::testing::Values(SheetRulesCase{"Xls", goods::SheetFormat::kXls, "Goods"},
                      SheetRulesCase{"XlsUpper", goods::SheetFormat::kXls, "GOODS"},
                      SheetRulesCase{"Xlsx", goods::SheetFormat::kXlsx, "goods"},
                      SheetRulesCase{"XlsxMixed", goods::SheetFormat::kXlsx, "gOoDs"}),
    [](const auto& info) { return std::string(info.param.name); });

// A workbook written by another program (openpyxl): shared strings, a sheet
// that is not the first, cells with their references.
TEST_F(GoodsImportTest, AnXlsxWrittenByAnotherProgramImports) {
  ASSERT_TRUE(db.Connect());
  // The goods sheet is made second, so a reader that takes the first sheet finds "Інше" and fails.
  // The empty append leaves row 3 blank, and B4 is set alone, so the reader must place it by its
  // reference in the Name column and not in the first one.
  const std::string script =
      "import openpyxl,sys\n"
      "b=openpyxl.Workbook(); b.active.title='Інше'; s=b.create_sheet('GOODS')\n"
      "s.append(['Code','Name','Price','Div'])\n"
      "s.append([7,'Олія; соняшникова',41.5,True])\n"
      "s.append([])\n"
      "s['B4']='Лише назва'\n"
      "b.save(sys.argv[1])\n";
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("make.py"), script));
  const std::string cmd =
      std::string(K720_PYTHON) + " '" + dir.File("make.py") + "' '" + dir.File("other.xlsx") + "'";
  // A non-zero status means that Python did not run or the script failed, for example without
  // openpyxl; the import would then have no file to read.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  goods::GoodsImportResult r = goods::ImportGoodsSheet(db, "other.xlsx");
  ASSERT_TRUE(r.ok) << base::Cp1251ToUtf8(r.error);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  // The record from B4 has no code and sorts before Code 7, although it stands lower in the sheet.
  EXPECT_EQ(rows[0].Name(), "Лише назва");
  EXPECT_EQ(rows[1].Int(goods::GoodsField::Code), 7);
  EXPECT_EQ(rows[1].Name(), "Олія; соняшникова");
  EXPECT_EQ(rows[1].Real(goods::GoodsField::Price), 41.5);
  EXPECT_TRUE(rows[1].Bool(goods::GoodsField::Div));
}

// Users rename files: the contents decide which reader opens a workbook.
TEST_F(GoodsImportTest, AWorkbookUnderTheOtherExtensionImports) {
  ConnectWith(TrickySamples());
  // Both workbooks are exported before either is imported, so both hold the five samples.
  ASSERT_TRUE(goods::ExportGoodsExcel(db, "real.xls", goods::GoodsGridColumns()));
  ASSERT_TRUE(goods::ExportGoodsExcel(db, "real.xlsx", goods::GoodsGridColumns()));
  // The two renames swap the extensions, so a reader chosen by extension would get the wrong
  // format in both cases.
  std::filesystem::rename(dir.File("real.xls"), dir.File("named.xlsx"));
  std::filesystem::rename(dir.File("real.xlsx"), dir.File("named.xls"));
  for (const char* file : {"named.xlsx", "named.xls"}) {
    goods::GoodsImportResult r = goods::ImportGoodsSheet(db, file);
    EXPECT_TRUE(r.ok) << file << ": " << base::Cp1251ToUtf8(r.error);
    // Stays at five for the second file too, as an import replaces the records of the one before.
    EXPECT_EQ(r.added, 5) << file;
  }
}

// --- failures half-way ---------------------------------------------------------

// Passes the rows of a real sheet on until it fails at row fail_at, as a
// damaged file or a lost disk would. It also notes whether goods.cds had
// been written to by then, so the test knows the rollback had work to do.
class FailingSheet : public goods::SheetReader {
 public:
  // Takes over the real reader. original holds the bytes of the table file before the import, to
  // be compared with the file at the moment of failure.
  FailingSheet(std::unique_ptr<goods::SheetReader> inner, uint32_t fail_at, std::string table,
               std::string original)
      : inner_(std::move(inner)),
        fail_at_(fail_at),
        table_(std::move(table)),
        original_(std::move(original)) {}
  // The real reader is asked first, so its end of sheet and its own errors pass through unchanged.
  // The failure replaces a row that was read successfully.
  Status NextRow(uint32_t& row, std::vector<goods::SheetCell>& cells, std::string* error) override {
    Status s = inner_->NextRow(row, cells, error);
    // Compares with >= and not ==, so the failure still happens if the reader skips the number
    // fail_at_ because that row is blank.
    if (s == Status::kRow && row >= fail_at_) {
      std::string now;
      base::ReadFile(table_, now);
      // Read from disk in the middle of the import, before the error is returned, since after the
      // rollback the file must look as it did at the start.
      table_changed = now != original_;
      if (error) *error = "read error";
      return Status::kError;
    }
    return s;
  }
  // Public because the test reads it after the import; the importer takes the sheet by reference,
  // so the object is still there.
  bool table_changed = false;

 private:
  std::unique_ptr<goods::SheetReader> inner_;
  uint32_t fail_at_;
  std::string table_;
  std::string original_;
};

TEST_F(GoodsImportTest, ASheetThatFailsHalfWayLeavesGoodsCdsByteIdentical) {
  ASSERT_TRUE(db.Connect());
  const auto samples = TrickySamples();
  // The 20000 inserts share one transaction, which spares a commit for each row and leaves the
  // finished table on disk before its bytes are taken.
  ASSERT_TRUE(db.table().Begin());
  // The samples are reused in turn, i % 5 giving 1, 2, 3, 4, 0, and each copy gets its own Code
  // from 1 to 20000.
  for (int i = 1; i <= 20000; ++i) {
    goods::GoodsRow row = RowOf(samples[i % 5]);
    row.SetInt(goods::GoodsField::Code, i);
    ASSERT_TRUE(db.table().Insert(row));
  }
  ASSERT_TRUE(db.table().Commit());
  // A small cache, so that the import spills into the file before it fails.
  ASSERT_TRUE(db.table().SetPageCacheKiB(256));
  std::vector<Cells> sheet = {{T("Code"), T("Name"), T("Price"), T("Qty")}};
  // The codes start at 100001 and cannot be confused with the old ones. With the header the sheet
  // has 30001 rows, which fits the 65536 rows of an .xls sheet.
  for (int i = 1; i <= 30000; ++i) {
    sheet.push_back({N(100000 + i), T("Новий товар з довгою назвою " + std::to_string(i)), N(i),
                     N(i / 1000.0)});
  }
  WriteSheet(goods::SheetFormat::kXls, dir.File("big.xls"), "Goods", sheet);
  const std::string before = TableBytes();

  goods::SheetOpen status;
  std::string error;
  auto inner = goods::OpenSheet(dir.File("big.xls"), "Goods", &status, &error);
  ASSERT_TRUE(inner) << error;
  // Row 25000 lies far behind the start and well before the end, so the import has already taken
  // many rows and still has some to come when it breaks off.
  FailingSheet failing(std::move(inner), 25000, dir.File("goods.cds"), before);
  goods::GoodsImportResult r = goods::ImportGoodsFromSheet(db, failing, "big.xls");
  EXPECT_FALSE(r.ok);
  // Without this check the test could pass for the wrong reason: if the changes were still in
  // memory when the sheet failed, identical bytes would say nothing about the rollback.
  EXPECT_TRUE(failing.table_changed) << "the import never reached the file; make it larger";
  EXPECT_EQ(TableBytes(), before);
  EXPECT_FALSE(JournalLeft());
  EXPECT_TRUE(Shown(base::Feedback::kError, "Неправильний файл big.xls\n\rread error"));
  ASSERT_TRUE(db.table().IsOpen());
  // The old records are back as well, so the rollback covers the removal of the 20000 rows and not
  // just the new inserts.
  EXPECT_EQ(db.table().TotalCount(), 20000);
  // The table goes on working.
  ASSERT_TRUE(db.table().Insert(RowOf(TrickySamples()[0])));
  EXPECT_EQ(db.table().TotalCount(), 20001);
}

// Damaged files of every import: refused, goods.cds untouched.
TEST_F(GoodsImportTest, DamagedFilesLeaveGoodsCdsByteIdentical) {
  ConnectWith(TrickySamples());
  const auto columns = goods::GoodsGridColumns();
  ASSERT_TRUE(goods::ExportGoodsXml(db, "good.xml"));
  ASSERT_TRUE(goods::ExportGoodsExcel(db, "good.xls", columns));
  ASSERT_TRUE(goods::ExportGoodsExcel(db, "good.xlsx", columns));
  const std::string xml = Bytes("good.xml");
  const std::string xls = Bytes("good.xls");
  const std::string xlsx = Bytes("good.xlsx");
  std::string bad_value = xml;
  // Searches from the end, so the last occurrence in the file is hit. It belongs to record 5, as
  // the expected message says, so four good records come before the bad value.
  const size_t at = bad_value.rfind("Code=\"999999\"");
  ASSERT_NE(at, std::string::npos);
  // 13 is the length of Code="999999" with its quotes. In XML a bad value refuses the whole file,
  // unlike in a sheet, where it leaves one field empty.
  bad_value.replace(at, 13, "Code=\"9x9\"");
  // A byte of the compressed sheet changed: its checksum fails.
  std::string flipped = xlsx;
  const size_t sheet_at = flipped.find("xl/worksheets/sheet1.xml");
  ASSERT_NE(sheet_at, std::string::npos);
  // The file name in the ZIP entry is 24 characters long, so this lands 60 bytes beyond its end.
  // XOR with a non-zero value is certain to change the byte.
  flipped[sheet_at + 24 + 60] ^= 0x55;

  // The damage is of several kinds: files cut short, a bad value, well-formed XML that is no goods
  // table, and plain text under a false extension. Cutting 100 bytes from the .xlsx removes the
  // end of the ZIP archive, where its directory is found.
  const struct {
    const char* file;
    std::string data;
    const char* box;
  } cases[] = {
      {"cut.xml", xml.substr(0, xml.size() / 2), "Неправильний файл cut.xml"},
      {"value.xml", bad_value,
       "Неправильний файл value.xml\n\rНеправильне значення, запис 5, поле Code: '9x9'"},
      {"other.xml", "<?xml version=\"1.0\"?><table><row Code=\"1\"/></table>",
       "Неправильний файл other.xml\n\rФайл не є таблицею товарів (no DATAPACKET with ROWDATA)"},
      {"text.xml", "Code;Name;\r\n", "Неправильний файл text.xml"},
      {"cut.xls", xls.substr(0, xls.size() / 2), "Неможливо з'єднатися з: cut.xls"},
      {"text.xls", "1;Хліб;\r\n", "Неможливо з'єднатися з: text.xls"},
      {"cut.xlsx", xlsx.substr(0, xlsx.size() - 100), "Неможливо з'єднатися з: cut.xlsx"},
      {"flipped.xlsx", flipped, ""},
      {"empty.xlsx", "", "Неможливо з'єднатися з: empty.xlsx"},
  };
  const std::string before = TableBytes();
  for (const auto& c : cases) {
    ASSERT_TRUE(base::WriteFileAtomic(dir.File(c.file), c.data));
    fb.dialogs.clear();
    // The importer is chosen from the case's file name, because the XML import is a separate
    // function from the one for workbooks.
    const bool xml_file = std::string(c.file).find(".xml") != std::string::npos;
    goods::GoodsImportResult r =
        xml_file ? goods::ImportGoodsXml(db, c.file) : goods::ImportGoodsSheet(db, c.file);
    EXPECT_FALSE(r.ok) << c.file;
    ASSERT_FALSE(fb.dialogs.empty()) << c.file;
    EXPECT_EQ(fb.dialogs.back().first, base::Feedback::kError) << c.file;
    EXPECT_EQ(fb.dialogs.back().second.rfind(base::Utf8ToCp1251(c.box), 0), 0u)
        << c.file << ": " << base::Cp1251ToUtf8(fb.dialogs.back().second);
    EXPECT_EQ(TableBytes(), before) << c.file;
    // Checked for each case, so a transaction left open by one damaged file is not blamed on the
    // next.
    EXPECT_FALSE(JournalLeft()) << c.file;
    EXPECT_EQ(db.table().TotalCount(), 5) << c.file;
  }
}

// --- XML of other writers ---------------------------------------------------------

TEST_F(GoodsImportTest, XmlAttributesMatchInAnyCaseAndUnknownOnesAreIgnored) {
  ConnectWith(TrickySamples());
  // The first row mixes the case of attribute names, has a RowState that is no goods field and
  // uses a decimal comma. The second has an empty Code, which must become null and not an error or
  // 0.
  ASSERT_TRUE(base::WriteFileAtomic(
      dir.File("hand.xml"),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<DATAPACKET Version=\"2.0\"><ROWDATA>\n"
      "<ROW RowState=\"4\" code=\"12\" NAME=\"Мука &amp; &quot;висівки&quot;&#10;2\" "
      "price=\"7,25\" div=\"true\"/>\n"
      "<ROW Code=\"\" Name=\"Без коду\" Sldsbl=\"False\"/>\n"
      "</ROWDATA></DATAPACKET>\n"));
  goods::GoodsImportResult r = goods::ImportGoodsXml(db, "hand.xml");
  ASSERT_TRUE(r.ok) << base::Cp1251ToUtf8(r.error);
  EXPECT_EQ(r.added, 2);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  // The row with the empty Code is second in the file but first here, as null codes sort before
  // 12.
  EXPECT_TRUE(rows[0].IsNull(goods::GoodsField::Code));
  EXPECT_EQ(rows[0].Name(), "Без коду");
  EXPECT_FALSE(rows[0].IsNull(goods::GoodsField::Sldsbl));
  EXPECT_EQ(rows[1].Int(goods::GoodsField::Code), 12);
  // The entities are decoded, and the character reference &#10; becomes a real line break inside
  // the name.
  EXPECT_EQ(rows[1].Name(), "Мука & \"висівки\"\n2");
  EXPECT_EQ(rows[1].Real(goods::GoodsField::Price), 7.25);
  EXPECT_TRUE(rows[1].Bool(goods::GoodsField::Div));
  EXPECT_TRUE(rows[1].IsNull(goods::GoodsField::X));
  EXPECT_TRUE(Logged("2 записів в базі"));  // reconnected
}

// --- the clipboard text ---------------------------------------------------------

TEST_F(GoodsImportTest, PastedClipboardTextAddsItsRows) {
  auto samples = TrickySamples();
  ConnectWith(samples);
  const std::vector<goods::GoodsRow> before = Rows();
  // The text is made before the paste, so it holds exactly the five records that are to be added a
  // second time.
  const std::string text = *goods::ExportGoodsClipboard(db, goods::GoodsGridColumns(true));
  goods::GoodsImportResult r = goods::PasteGoodsText(db, text);
  ASSERT_TRUE(r.ok) << base::Cp1251ToUtf8(r.error);
  EXPECT_EQ(r.added, 5);
  EXPECT_TRUE(r.conversion_errors.empty());
  db.table().SetOrder(std::nullopt, true);  // file order: the old rows, then the pasted ones
  const std::vector<goods::GoodsRow> all = Rows();
  ASSERT_EQ(all.size(), 10u);
  std::vector<goods::GoodsRow> old_rows(all.begin(), all.begin() + 5);
  std::vector<goods::GoodsRow> pasted(all.begin() + 5, all.end());
  // A null code counts as -1 so that the comparison always has a value. Both halves are sorted by
  // the same key, which puts each old record at the same index as its pasted copy.
  auto by_code = [](const goods::GoodsRow& a, const goods::GoodsRow& b) {
    return a.Int(goods::GoodsField::Code).value_or(-1) <
           b.Int(goods::GoodsField::Code).value_or(-1);
  };
  std::sort(old_rows.begin(), old_rows.end(), by_code);
  std::sort(pasted.begin(), pasted.end(), by_code);
  for (size_t i = 0; i < 5; ++i) {
    ExpectSameButX(old_rows[i], pasted[i], "pasted record " + std::to_string(i + 1));
  }
  // A bad value: the field stays empty, the rest of the line is taken.
  r = goods::PasteGoodsText(db, "Code\tPrice\tName\n8\tдорого\tЧай\n");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.conversion_errors.size(), 1u);
  EXPECT_EQ(base::Cp1251ToUtf8(r.conversion_errors[0]),
            "ConversionError, Рядок : 2 Неправильне значення Price: 'дорого' ");
  EXPECT_EQ(db.table().TotalCount(), 11);
  // Text without a goods column adds nothing.
  r = goods::PasteGoodsText(db, "just some text\nmore\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(db.table().TotalCount(), 11);
}

}  // namespace
}  // namespace k720::test
