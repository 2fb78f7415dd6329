/*
 * Checks the code that turns goods rows into 70-byte records and back, through files in a
 * temporary folder. On the way out BuildGoodsBin walks the active rows, packs the sound ones into
 * Goods.bin and logs the others. On the way back ImportGoodsFile decodes records into the table,
 * while LoadPreparedFile hands a ready file over as packets. Further readers turn records into CSV
 * or a grid, and deletion results into a log. Logs and dialogs are recorded in CP1251, so the
 * expected UTF-8 texts are converted before they are compared.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

#include "base/file_util.h"
#include "goods/good_rec.h"
#include "goods/goods_bin_builder.h"
#include "goods/goods_bin_readers.h"
#include "goods_fixture.h"
#include "reports/report_grid.h"

namespace k720::test {
namespace {

class GoodsFilesTest : public GoodsFixture {
 protected:
  // Output goes to the fixture's own folder, which is where Read looks for it.
  goods::TableBuildOptions Options(int max_goods = 5120) {
    goods::TableBuildOptions o;
    o.max_goods = max_goods;
    o.work_dir = dir.path();
    return o;
  }
  // A failed read is reported by name but does not end the test: gtest's ASSERT macros cannot be
  // used in a function that returns a value.
  std::string Read(const std::string& name) {
    std::string data;
    EXPECT_TRUE(base::ReadFile(dir.File(name), data)) << name;
    return data;
  }
};

TEST_F(GoodsFilesTest, BuilderWritesGoodRecordsAndLogsBadOnes) {
  // Row 7 fails on one field and row 8 on two: 12.345 is not a whole number of hundredths, and
  // department 65 is one above the highest, 64.
  goods::GoodsRow bad_tax = MakeRow(7, "tax", 1, 1, 7);
  goods::GoodsRow bad_two = MakeRow(8, "two", 12.345, 65, 1);
  ConnectWith({MakeRow(5, "ok", 19.99, 64, 0, 8.2), bad_tax, bad_two, MakeRow(9, "ok2", 1)});
  goods::PacketList packets;
  goods::TableBuildResult r = goods::BuildGoodsBin(db.table(), fb, Options(), packets);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.prepared, 2);
  EXPECT_EQ(r.failed, 2);
  ASSERT_EQ(packets.size(), 2u);
  std::string bin = Read("Goods.bin");
  // The records lie back to back with nothing between them. bstr.bin, read at the end, holds the
  // same packets with a line break after each.
  EXPECT_EQ(bin, packets[0] + packets[1]);
  goods::GoodRec rec;
  ASSERT_TRUE(goods::GoodRec::Decode(packets[0], rec));
  EXPECT_EQ(rec.Code, 5);
  // Fractions are stored as scaled whole numbers: 19.99 becomes 1999 hundredths and 8.2 becomes
  // 8200 thousandths. The department is stored less one, 64 as 63, and Tax 0 gets index 5.
  EXPECT_EQ(rec.Price, 1999);
  EXPECT_EQ(rec.Qty, 8200);
  EXPECT_EQ(rec.Deptmnt, 63);
  EXPECT_EQ(rec.TaxIndex(), 5);
  EXPECT_TRUE(Logged("Виявлено помилку, код товару: 7 Поле: Tax "));
  EXPECT_TRUE(Logged("Виявлено помилку, код товару: 8 Поле: Price Dep "));
  EXPECT_TRUE(Logged("Кількість підготовлених товарів для каси: 2"));
  EXPECT_TRUE(Logged("Файл - " + dir.File("Goods.bin")));
  EXPECT_EQ(fb.dialogs.back(),
            std::make_pair(
                2, base::Utf8ToCp1251("Кількість підготовлених товарів\n\rдля каси: 2\n\rФайл - " +
                                      dir.File("Goods.bin"))));
  EXPECT_EQ(Read("bstr.bin"), packets[0] + "\r\n" + packets[1] + "\r\n");
}

// A goods file of another program whose table does not enforce its types:
// texts in number fields are shown as they are and refused by the builder,
// never read as some number.
TEST_F(GoodsFilesTest, BuilderRefusesTextsInNumberFields) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dir.File("goods.cds").c_str(), &other), SQLITE_OK);
  // Without STRICT, SQLite keeps a text it cannot convert, such as 'abc' in an INTEGER column. The
  // first row is bad in Code, Price and Tax, the second in Dep, Barcode and Qty, the third in
  // none.
  ASSERT_EQ(
      sqlite3_exec(other,
                   "CREATE TABLE goods(\"X\" INTEGER, \"Code\" INTEGER, \"Dep\" INTEGER, "
                   "\"Price\" REAL, \"Barcode\" INTEGER, \"Name\" TEXT, \"Qty\" REAL, "
                   "\"Tax\" INTEGER, \"Div\" INTEGER, \"Sldsbl\" INTEGER, "
                   "\"Recntdsbl\" INTEGER, \"Snglsl\" INTEGER, \"ChQty\" REAL);"
                   "INSERT INTO goods VALUES(0, 'abc', 1, 'x1', 0, 'text', 1, 't', 0, 0, 0, 0, 0);"
                   "INSERT INTO goods VALUES(0, 6, 'd', 2.5, 'b', 'text', 'q', 1, 0, 0, 0, 0, 0);"
                   "INSERT INTO goods VALUES(0, 7, 1, 2.5, 0, 'sound', 1, 1, 0, 0, 0, 0, 0);",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(other);
  // The file already stands in the work folder, so Connect opens it with its rows.
  ASSERT_TRUE(db.Connect());
  goods::GoodsRow row;
  ASSERT_TRUE(db.table().RowAt(1, row));  // code order: 6, 7, then the text
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Code), "7");
  ASSERT_TRUE(db.table().RowAt(2, row));
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Code), "abc");
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Price), "x1");
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Tax), "t");
  goods::PacketList packets;
  goods::TableBuildResult r = goods::BuildGoodsBin(db.table(), fb, Options(), packets);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.prepared, 1);
  EXPECT_EQ(r.failed, 2);
  EXPECT_TRUE(Logged("Виявлено помилку, код товару: 6 Поле: Barcode Qty Dep "));
  // A code that is no number is logged as 0, and "code" joins the list of bad fields.
  EXPECT_TRUE(Logged("Виявлено помилку, код товару: 0 Поле: code Tax Price "));
  goods::GoodRec rec;
  ASSERT_EQ(packets.size(), 1u);
  ASSERT_TRUE(goods::GoodRec::Decode(packets[0], rec));
  EXPECT_EQ(rec.Code, 7);
}

TEST_F(GoodsFilesTest, BuilderStopsAtMaxGoods) {
  ASSERT_TRUE(db.Connect());
  // One transaction around the inserts, or SQLite would commit 6000 times.
  ASSERT_TRUE(db.table().Begin());
  for (int i = 1; i <= 6000; ++i) ASSERT_TRUE(db.table().Insert(MakeRow(i, "g", 1)));
  ASSERT_TRUE(db.table().Commit());
  goods::PacketList packets;
  goods::TableBuildResult r = goods::BuildGoodsBin(db.table(), fb, Options(5120), packets);
  EXPECT_TRUE(r.reached_max);
  EXPECT_EQ(r.prepared, 5120);
  // 5120 records of 70 bytes make 358400, so a partial or extra record would show in the size.
  EXPECT_EQ(Read("Goods.bin").size(), 358400u);
  EXPECT_EQ(packets.size(), 5120u);
  EXPECT_TRUE(
      Logged("Занадто багато даних. Максимальна кількість записів = 5120. "
             "Максимальне число записів підготовлено."));
  EXPECT_EQ(fb.dialogs.back().second,
            base::Utf8ToCp1251("Занадто багато даних.\n\rМаксимальна кількість записів = 5120.\n\r"
                               "Кількість підготовлених товарів для каси: 5120\n\rФайл - " +
                               dir.File("Goods.bin")));
  goods::GoodRec last;
  goods::GoodRec::Decode(packets.back(), last);
  // The rows are taken from the front, and the last 880 of the 6000 are left out.
  EXPECT_EQ(last.Code, 5120);
}

TEST_F(GoodsFilesTest, BuilderFollowsTheFilterAndOrderAndTransliterates) {
  // The filter drops code 3 and the descending order puts code 2 first, so the first packet must
  // be Цибуля and the second Щука.
  ConnectWith({MakeRow(1, "Щука", 1), MakeRow(2, "Цибуля", 2), MakeRow(3, "x", 3)});
  db.table().SetOrder(goods::GoodsField::Code, false);
  ASSERT_EQ(db.table().SetFilter("Code < 3"), goods::FilterExpr::Status::kOk);
  goods::TableBuildOptions o = Options();
  o.translit = true;
  goods::PacketList packets;
  goods::BuildGoodsBin(db.table(), fb, o, packets);
  ASSERT_EQ(packets.size(), 2u);
  goods::GoodRec a, b;
  goods::GoodRec::Decode(packets[0], a);
  goods::GoodRec::Decode(packets[1], b);
  EXPECT_EQ(a.NameText(), "Zibulya");
  EXPECT_EQ(b.NameText(), "Chuka");
  EXPECT_TRUE(Logged("Transliterate on"));
}

TEST_F(GoodsFilesTest, PreparedFileLoader) {
  goods::GoodRec rec;
  rec.Code = 1;
  // Two records make 140 bytes. One byte more gives 141, no multiple of 70, and that size is what
  // the refusals report after "fs=".
  std::string two = rec.Encode() + rec.Encode();
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("goods.bin"), two));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("goods141.bin"), two + "x"));
  goods::PacketList packets;
  EXPECT_TRUE(goods::LoadPreparedFile(dir.File("goods.bin"),
                                      goods::PreparedFileCaller::kSendFileButton, fb, packets));
  EXPECT_EQ(packets.size(), 2u);
  EXPECT_FALSE(goods::LoadPreparedFile(dir.File("goods141.bin"),
                                       goods::PreparedFileCaller::kSendFileButton, fb, packets));
  // The list still held two packets from the call before. A refused file must empty it, or they
  // could be taken for its content.
  EXPECT_TRUE(packets.empty());
  EXPECT_EQ(fb.dialogs.back(),
            std::make_pair(1, base::Utf8ToCp1251("Неправильний файл " + dir.File("goods141.bin") +
                                                 "; fs=141")));
  // The caller changes the wording: this message has no space between the text and the path.
  EXPECT_FALSE(goods::LoadPreparedFile(dir.File("goods141.bin"),
                                       goods::PreparedFileCaller::kSendPreparedMenu, fb, packets));
  EXPECT_EQ(fb.dialogs.back(),
            std::make_pair(1, base::Utf8ToCp1251("Неправильний файл" + dir.File("goods141.bin") +
                                                 "; fs=141")));
  EXPECT_FALSE(goods::LoadPreparedFile(dir.File("none.bin"),
                                       goods::PreparedFileCaller::kSendPreparedMenu, fb, packets));
  EXPECT_EQ(fb.dialogs.back(), std::make_pair(1, base::Utf8ToCp1251("Файл не знайдено")));
}

TEST_F(GoodsFilesTest, ImportIntoTheTableAsksAndMapsTheFields) {
  goods::GoodRec a;
  a.Code = 11;
  // Index 5 comes back as Tax 6, and the two flags set here as Div and Recntdsbl.
  a.Addinf = goods::MakeAddinf(5, true, false, true, false);
  a.Deptmnt = 63;
  a.Price = 1999;
  // Too large for 32 bits, so it shows that the barcode keeps its full width.
  a.Barcode = 4820000000001;
  a.SetName("ABC");
  a.Qty = 8200;
  goods::GoodRec b;
  b.Code = 12;
  b.Addinf = 0x00;  // index 0 -> Tax 1
  // The two trailing spaces must be gone from the row's name.
  b.SetName(base::Utf8ToCp1251("Хліб  "));
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("plu.bin"), a.Encode() + b.Encode()));
  ConnectWith({MakeRow(1, "kept", 1)});

  // Answers no to clearing the table first, so code 1 stays and the records are added to it.
  fb.answers = {false};
  goods::PacketList packets;
  ASSERT_TRUE(goods::ImportGoodsFile(db, dir.File("plu.bin"), packets));
  // Even a successful import leaves the packets empty: its result is the rows in the table.
  EXPECT_TRUE(packets.empty());
  EXPECT_TRUE(Logged("2 записів"));
  EXPECT_TRUE(Logged("Дані будуть додані до існуючих"));
  EXPECT_TRUE(Logged("Операція закінчена"));
  EXPECT_TRUE(db.table().IsOpen());
  EXPECT_EQ(Codes(), (std::vector<int64_t>{1, 11, 12}));
  goods::GoodsRow row;
  ASSERT_TRUE(db.table().RowAt(1, row));
  EXPECT_EQ(row.Name(), "ABC");
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Price), "19.99");
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Qty), "8.2");
  EXPECT_EQ(row.Int(goods::GoodsField::Dep), 64);
  EXPECT_EQ(row.Int(goods::GoodsField::Tax), 6);
  EXPECT_TRUE(row.Bool(goods::GoodsField::Div));
  EXPECT_TRUE(row.Bool(goods::GoodsField::Recntdsbl));
  EXPECT_FALSE(row.Bool(goods::GoodsField::Snglsl));
  EXPECT_EQ(row.Int(goods::GoodsField::Barcode), 4820000000001);
  ASSERT_TRUE(db.table().RowAt(2, row));
  EXPECT_EQ(row.Name(), "Хліб");
  EXPECT_EQ(row.Int(goods::GoodsField::Tax), 1);
  // The imported rows as CP1251 text, with a tab after each field, the last included. In the
  // second record the stored department 0 and tax index 0 both read as 1.
  EXPECT_EQ(Read("plu.txt"),
            "False\t11\tABC\t19.99\t64\t6\t8.2\tTrue\t4820000000001\tTrue\tFalse\tFalse\t0\t\r\n" +
                base::Utf8ToCp1251(
                    "False\t12\tХліб\t0\t1\t1\t0\tFalse\t0\tFalse\tFalse\tFalse\t0\t\r\n"));

  // A record built from a row of Tax 0 comes back as Tax 6.
  fb.answers = {true};
  // The same file with the answer yes: the table is emptied first, so code 1 goes and 11 and 12
  // are not doubled.
  ASSERT_TRUE(goods::ImportGoodsFile(db, dir.File("plu.bin"), packets));
  EXPECT_TRUE(Logged("База даних обнулена"));
  EXPECT_EQ(Codes(), (std::vector<int64_t>{11, 12}));

  // Cleared so that the message looked for next must come from this call.
  fb.log.clear();
  EXPECT_FALSE(goods::ImportGoodsFile(db, dir.File("missing.bin"), packets));
  EXPECT_TRUE(Logged("Немає даних"));
  EXPECT_EQ(Codes(), (std::vector<int64_t>{11, 12}));
}

TEST_F(GoodsFilesTest, ImportRefusesAFileThatHoldsNoGoodsRecords) {
  goods::GoodRec a;
  a.Code = 11;
  a.SetName("ABC");
  // The fixed seed gives the same bytes in each run. Their total size fits 42 records, so the
  // contents alone must give them away.
  std::mt19937 rng(3000);
  std::string noise(42 * goods::GoodRec::kSize, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  // The first two files are refused by size, as 74 and 69 are no multiples of 70. The noise passes
  // that check and then fails in 42 records out of 42.
  const struct {
    const char* file;
    std::string bytes;
    std::string said;
  } cases[] = {
      {"tail.bin", a.Encode() + "tail", "; fs=74"},
      {"short.bin", std::string(69, '\0'), "; fs=69"},
      {"noise.bin", noise, "Відхилено записів: 42 / 42"},
  };
  ConnectWith({MakeRow(1, "kept", 1)});
  for (const auto& c : cases) {
    ASSERT_TRUE(base::WriteFileAtomic(dir.File(c.file), c.bytes));
    fb.errors.clear();
    fb.dialogs.clear();
    fb.answers = {true};  // "clear the table" would be yes, were it asked
    goods::PacketList packets;
    EXPECT_FALSE(goods::ImportGoodsFile(db, dir.File(c.file), packets)) << c.file;
    ASSERT_FALSE(fb.errors.empty()) << c.file;
    EXPECT_NE(fb.errors.back().find(base::Utf8ToCp1251(c.said)), std::string::npos)
        << c.file << ": " << base::Cp1251ToUtf8(fb.errors.back());
    // The file is judged before the user is asked about clearing the table, so a worthless file
    // cannot cost the old rows.
    for (const auto& [kind, text] : fb.dialogs)
      EXPECT_NE(kind, base::Feedback::kConfirmation) << c.file;
    EXPECT_TRUE(db.table().IsOpen());
    EXPECT_EQ(Codes(), (std::vector<int64_t>{1})) << c.file;
  }
  EXPECT_FALSE(base::FileExists(dir.File("plu.txt")));
}

TEST_F(GoodsFilesTest, ImportRefusesRecordsOutOfTheirRangesAndCountsThem) {
  // A sound record at the upper edges: tax index 5 with four flags, department 63, price 99999999
  // and a name of 48 bytes. Each case spoils one field of it, and the log must name that field.
  auto good = [](int32_t code) {
    goods::GoodRec r;
    r.Code = code;
    r.Addinf = goods::MakeAddinf(5, true, true, true, true);
    r.Deptmnt = 63;
    r.Price = 99999999;
    r.SetName(std::string(48, 'z'));
    return r;
  };
  // Most values lie just past an edge, such as code 0 and 1000000, department 64, or price -1 and
  // 100000000. Addinf 0x80 has nothing but its top bit set and is still refused as Tax. The last
  // name is given its length, 3, or the string would end at the zero byte.
  const struct {
    void (*spoil)(goods::GoodRec&);
    const char* word;
  } cases[] = {
      {[](goods::GoodRec& r) { r.Code = 0; }, "code "},
      {[](goods::GoodRec& r) { r.Code = 1000000; }, "code "},
      {[](goods::GoodRec& r) { r.Code = -5; }, "code "},
      {[](goods::GoodRec& r) { r.Deptmnt = 64; }, "Dep "},
      {[](goods::GoodRec& r) { r.Addinf = 6; }, "Tax "},
      {[](goods::GoodRec& r) { r.Addinf = 7 | 0x08; }, "Tax "},
      {[](goods::GoodRec& r) { r.Addinf = 0x80; }, "Tax "},
      {[](goods::GoodRec& r) { r.Price = -1; }, "Price "},
      {[](goods::GoodRec& r) { r.Price = 100000000; }, "Price "},
      {[](goods::GoodRec& r) { r.SetName("two\nlines"); }, "Name "},
      {[](goods::GoodRec& r) { r.SetName(std::string("a\0b", 3)); }, "Name "},
  };
  // Sound records at both ends show that a refused one does not stop the import. This first one
  // makes the spoiled ones numbers 2 to 12 of 13.
  std::string file = good(100).Encode();
  for (size_t k = 0; k < std::size(cases); ++k) {
    goods::GoodRec r = good(static_cast<int32_t>(200 + k));
    cases[k].spoil(r);
    file += r.Encode();
  }
  file += good(101).Encode();
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("plu.bin"), file));
  ConnectWith({MakeRow(1, "kept", 1)});
  fb.answers = {false};
  goods::PacketList packets;
  // False here means that something was refused, not that nothing was added.
  EXPECT_FALSE(goods::ImportGoodsFile(db, dir.File("plu.bin"), packets));
  EXPECT_EQ(Codes(), (std::vector<int64_t>{1, 100, 101}));
  EXPECT_TRUE(Logged("Відхилено записів: 11 / 13"));
  for (size_t k = 0; k < std::size(cases); ++k) {
    // The record is spoiled again to learn which code the log shows: in the first three cases the
    // bad code itself, 0, 1000000 and -5. Records are counted from 1 and a sound one comes first,
    // hence k + 2.
    goods::GoodRec r = good(static_cast<int32_t>(200 + k));
    cases[k].spoil(r);
    EXPECT_TRUE(Logged("Виявлено помилку, Запис " + std::to_string(k + 2) +
                       ", код товару: " + std::to_string(r.Code) + " Поле: " + cases[k].word))
        << k;
  }
  // The records at the edges of their ranges are sound.
  goods::GoodsRow row;
  // Row 0 is the kept record, so row 1 is code 100.
  ASSERT_TRUE(db.table().RowAt(1, row));
  EXPECT_EQ(row.Int(goods::GoodsField::Dep), 64);
  EXPECT_EQ(goods::FieldText(row, goods::GoodsField::Price), "999999.99");
  EXPECT_EQ(row.Name(), std::string(48, 'z'));
}

TEST_F(GoodsFilesTest, TextReaderAndReportGridReaderAndBuilder) {
  goods::GoodRec a;
  a.Code = 11;
  a.Addinf = 0x49;
  a.Deptmnt = 2;
  a.Price = 1250;
  a.Barcode = 77;
  a.SetName(base::Utf8ToCp1251("Сир"));
  a.Qty = 1500;
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("GoodsECR.bin"), a.Encode()));
  ASSERT_TRUE(goods::WriteGoodsEcrCsv(dir.path(), fb));
  // Addinf 0x49 is written whole, as decimal 73, and the stored department 2 as 3. The quantity
  // keeps three decimals here, while the table's text for 8200 is 8.2.
  EXPECT_EQ(Read("GoodsECR.csv"), base::Utf8ToCp1251("11;73;3;12.50;77;Сир;1.500;\r\n"));

  reports::ReportGrid grid;
  grid.Clear();
  grid.SetColCount(9);
  ASSERT_EQ(goods::ReadGoodsFileToGrid(dir.File("GoodsECR.bin"), fb, grid), 1);
  EXPECT_TRUE(Logged("1 records"));
  EXPECT_EQ(grid.Cell(1, 0), " Code");
  // The heading, one record and an empty last row.
  EXPECT_EQ(grid.RowCount(), 3);
  const char* expected[] = {"1", "11", "73", "3", "12.50", "77", "Сир", "1.500"};
  // Column 0 is a running number; the rest follow the order of the CSV.
  for (int c = 0; c < 8; ++c) EXPECT_EQ(grid.Cell(c, 1), expected[c]) << c;

  // Back to packets: the Addinf byte is used as it is, the department less one;
  // the grid's last, empty row fails and is logged.
  grid.SetCell(5, 1, "");  // an empty barcode takes the code
  goods::PacketList packets;
  EXPECT_EQ(goods::BuildPacketsFromGrid(grid, fb, packets), 1);
  ASSERT_EQ(packets.size(), 1u);
  goods::GoodRec back;
  goods::GoodRec::Decode(packets[0], back);
  EXPECT_EQ(back.Addinf, 0x49);
  EXPECT_EQ(back.Deptmnt, 2);
  EXPECT_EQ(back.Barcode, 11);
  EXPECT_EQ(back.Price, 1250);
  EXPECT_EQ(back.NameText(), base::Utf8ToCp1251("Сир"));
  EXPECT_TRUE(Logged(" Виявлено помилку"));

  // Emptied so that the last status line must come from the failed call.
  fb.status.clear();
  ASSERT_TRUE(base::RemoveFile(dir.File("GoodsECR.bin")));
  EXPECT_FALSE(goods::WriteGoodsEcrCsv(dir.path(), fb));
  EXPECT_EQ(fb.beeps.back(), std::make_pair(200, 50));
  EXPECT_EQ(fb.Panel1().back(), base::Utf8ToCp1251("Файл не знайдено- GoodsECR.bin"));
}

TEST_F(GoodsFilesTest, DeleteResultReader) {
  auto err = [](int code) { return std::to_string(code) + "-text"; };
  // Two entries of five bytes: a four-byte code, lowest byte first, then a result byte, here 0 and
  // 0x2A = 42. The lengths are given because the data holds zero bytes.
  std::string full = std::string("\x05\0\0\0\x00", 5) + std::string("\x06\0\0\0\x2A", 5);
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("DltPLURange.bin"), full));
  ASSERT_TRUE(goods::ReadDeleteResult(dir.File("DltPLURange.bin"), false, dir.path(), fb, err));
  EXPECT_EQ(Read("DltPLURange.log"),
            base::Utf8ToCp1251("Видалення товарів.\r\n \r\nКод товару;Результат;\r\n 5; 0-text;\r\n"
                               " 6; 42-text;\r\n"));
  EXPECT_TRUE(Logged("   Збережено: DltPLURange.log"));

  // With the flag true the file is two four-byte counts instead: 5 records deleted and 2 not.
  ASSERT_TRUE(
      base::WriteFileAtomic(dir.File("DltPLUTotal.bin"), std::string("\x05\0\0\0\x02\0\0\0", 8)));
  ASSERT_TRUE(goods::ReadDeleteResult(dir.File("DltPLUTotal.bin"), true, dir.path(), fb, err));
  EXPECT_TRUE(Logged("   Число видалених записів про товари- 5"));
  EXPECT_TRUE(Logged("   Число не видалених записів про товари- 2"));

  // The log of the good run is removed, so that its absence below shows that the refused run wrote
  // none.
  ASSERT_TRUE(base::RemoveFile(dir.File("DltPLUTotal.log")));
  // Nine bytes fit neither form: the totals take 8, and the list needs a multiple of 5.
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("DltPLUTotal.bin"), std::string(9, '\0')));
  EXPECT_FALSE(goods::ReadDeleteResult(dir.File("DltPLUTotal.bin"), true, dir.path(), fb, err));
  EXPECT_EQ(fb.errors.back(), "304-text");
  EXPECT_FALSE(base::FileExists(dir.File("DltPLUTotal.log")));
  EXPECT_FALSE(
      goods::ReadDeleteResult(dir.File("DltPLUTotal.bin"), false, dir.path(), fb, err));  // 9 % 5
  EXPECT_FALSE(goods::ReadDeleteResult(dir.File("none.bin"), false, dir.path(), fb, err));
  EXPECT_TRUE(Logged("Немає даних"));
}

}  // namespace
}  // namespace k720::test
