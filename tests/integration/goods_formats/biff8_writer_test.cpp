// The ".xls" writer read back by xlrd (its workbook reader and its own
// compound-file reader) and by FreeXL, the reader of the imports.
#include "goods/biff8_writer.h"

#include <gtest/gtest.h>

#include "base/file_util.h"
#include "formats_fixture.h"
#include "goods/compound_file.h"
#include "goods/sheet_reader.h"

namespace k720::test {
namespace {

TEST(Biff8WriterTest, CellsOfEveryKindReadBackWithTheirFormats) {
  TempDir dir;
  goods::Biff8Writer w("Аркуш goods");
  const uint16_t money = w.NumberStyle("##########.##");
  const uint16_t whole = w.NumberStyle("######");
  EXPECT_EQ(w.NumberStyle("##########.##"), money);  // one style per format
  w.SetColumnWidth(1, 30);
  ASSERT_TRUE(w.Text(0, 0, "Code"));
  ASSERT_TRUE(w.Text(0, 1, "Найменування"));
  ASSERT_TRUE(w.Text(0, 3, "Div"));  // column 2 stays empty
  ASSERT_TRUE(w.Number(1, 0, 999999, whole));
  ASSERT_TRUE(w.Text(1, 1, "Хліб; \"житній\" ґ"));
  ASSERT_TRUE(w.Number(1, 2, 19.99, money));
  ASSERT_TRUE(w.Boolean(1, 3, true));
  ASSERT_TRUE(w.Number(3, 2, -0.30000000000000004));  // row 2 empty
  ASSERT_TRUE(w.Boolean(3, 3, false));
  ASSERT_TRUE(w.Text(3, 4, "Code"));  // a string used twice
  ASSERT_TRUE(base::WriteFileAtomic(dir.File("t.xls"), w.Finish()));

  EXPECT_EQ(ReadBack("xls", dir.File("t.xls")), (std::vector<std::string>{
                                                    "sheet Аркуш goods",
                                                    "0 0 text Code | General",
                                                    "0 1 text Найменування | General",
                                                    "0 3 text Div | General",
                                                    "1 0 number 999999 | ######",
                                                    "1 1 text Хліб; \"житній\" ґ | General",
                                                    "1 2 number 19.99 | ##########.##",
                                                    "1 3 bool True | General",
                                                    "3 2 number -0.30000000000000004 | General",
                                                    "3 3 bool False | General",
                                                    "3 4 text Code | General",
                                                }));
}

TEST(Biff8WriterTest, CellsOutsideTheSheetOrOutOfOrderAreRefused) {
  goods::Biff8Writer w("s");
  EXPECT_FALSE(w.Text(goods::Biff8Writer::kMaxRows, 0, "a"));
  EXPECT_FALSE(w.Text(0, goods::Biff8Writer::kMaxColumns, "a"));
  EXPECT_TRUE(w.Text(5, 3, "a"));
  EXPECT_FALSE(w.Text(5, 3, "a"));  // the same cell again
  EXPECT_FALSE(w.Number(5, 2, 1));  // left of the last one
  EXPECT_FALSE(w.Boolean(4, 9, true));
  EXPECT_TRUE(w.Number(5, 4, 1));
  EXPECT_TRUE(
      w.Text(goods::Biff8Writer::kMaxRows - 1, goods::Biff8Writer::kMaxColumns - 1, "last"));
}

// The shared strings pass the 8224 bytes of a record many times over, so
// strings are cut between records at every kind of place: one-byte and
// two-byte characters, a cut right after the length, a cut inside the text.
TEST(Biff8WriterTest, SharedStringsSplitAcrossRecordsReadBackWhole) {
  TempDir dir;
  goods::Biff8Writer w("goods");
  std::vector<std::string> texts;
  for (int i = 0; i < 700; ++i) {
    std::string t = std::to_string(i) + ":";
    const int len = 1 + (i * 37) % 260;
    for (int k = 0; k < len; ++k)
      t += (i % 3 == 0) ? "ї" : (i % 3 == 1 ? "a" : (k % 2 ? "ж" : "b"));
    texts.push_back(t);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    ASSERT_TRUE(w.Text(static_cast<uint32_t>(i), 0, texts[i]));
  }
  const std::string path = dir.File("long.xls");
  ASSERT_TRUE(base::WriteFileAtomic(path, w.Finish()));

  std::vector<std::string> want = {"sheet goods"};
  for (size_t i = 0; i < texts.size(); ++i) {
    want.push_back(std::to_string(i) + " 0 text " + texts[i] + " | General");
  }
  EXPECT_EQ(ReadBack("xls", path), want);

  goods::SheetOpen status;
  std::string error;
  auto sheet = goods::OpenXlsSheet(path, "GOODS", &status, &error);
  ASSERT_TRUE(sheet) << error;
  uint32_t row = 0;
  std::vector<goods::SheetCell> cells;
  for (size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(sheet->NextRow(row, cells, &error), goods::SheetReader::Status::kRow) << error;
    EXPECT_EQ(row, i + 1);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].text, texts[i]) << "row " << i;
  }
  EXPECT_EQ(sheet->NextRow(row, cells, &error), goods::SheetReader::Status::kEnd);
}

// A stream below 4096 bytes would belong in a mini stream; the writer pads
// it instead. A stream of more than 109 FAT sectors (about 7 MB) needs DIFAT
// sectors. Both come back byte for byte through xlrd's own reader.
TEST(CompoundFileTest, SmallAndLargeStreamsReadBackByteForByte) {
  TempDir dir;
  const struct {
    size_t size;
    size_t expected;
  } cases[] = {{100, 4096},
               {4096, 4096},
               {4097, 4097},
               {512 * 128 * 109 + 1, 512 * 128 * 109 + 1},
               {9000000, 9000000}};
  for (const auto& c : cases) {
    std::string stream(c.size, '\0');
    for (size_t i = 0; i < stream.size(); ++i)
      stream[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    std::string want = stream;
    want.resize(c.expected, '\0');
    const std::string file = goods::CompoundFileWithStream("Workbook", stream);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.size() % 512, 0u);
    ASSERT_TRUE(base::WriteFileAtomic(dir.File("c.bin"), file));
    ASSERT_TRUE(base::WriteFileAtomic(dir.File("want.bin"), want));
    EXPECT_EQ(ReadBack("cfb", dir.File("c.bin"), "Workbook"), ReadBack("sha", dir.File("want.bin")))
        << c.size << " bytes";
  }
  EXPECT_TRUE(goods::CompoundFileWithStream(std::string(32, 'a'), "x").empty());
}

}  // namespace
}  // namespace k720::test
