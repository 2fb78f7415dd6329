// The .xls import's two guards: a compound-file reader of our own that takes
// the workbook stream out of a damaged container, and FreeXL running in the
// helper process k720-xls-cells, so that a workbook that crashes it (the
// broken_xls fixtures did) ends only the helper.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "formats_fixture.h"
#include "goods/compound_file.h"
#include "goods/goods_export.h"
#include "goods/goods_import.h"
#include "goods/sheet_reader.h"

namespace k720::test {
namespace {

// Stores the low byte first, as the compound file format does, over bytes already there. The
// string must hold at least at + 2 bytes, since nothing here makes it grow.
void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A compound file whose 200-byte "Workbook" lives in the mini stream, as
// small files of other writers have it. Sectors: 0 FAT, 1 directory,
// 2 mini FAT, 3 the mini stream.
std::string MiniStreamFile(const std::string& stream) {
  // The donor file supplies the header fields that are not overwritten below. Cut or grown to 2560
  // bytes, the file is a 512-byte header and four sectors, so sector n starts at 512 * (n + 1):
  // FAT at 512, directory at 1024, mini FAT at 1536, mini stream at 2048.
  std::string f = goods::CompoundFileWithStream("Workbook", std::string(4096, 'x'));
  f.resize(512 * 5, '\0');
  Put32(f, 44, 1);  // one FAT sector
  Put32(f, 48, 1);  // directory
  Put32(f, 60, 2);  // mini FAT
  Put32(f, 64, 1);
  Put32(f, 68, 0xFFFFFFFE);  // no DIFAT
  Put32(f, 72, 0);
  Put32(f, 76, 0);
  for (int i = 1; i < 109; ++i) Put32(f, 76 + 4 * i, 0xFFFFFFFF);
  std::string fat(512, '\xFF');
  // Entry n of the FAT describes sector n. Sector 0 marks itself as a FAT sector, and sectors 1 to
  // 3 are chains of one sector each, ended by 0xFFFFFFFE. The 0xFF fill leaves the other entries
  // free.
  Put32(fat, 0, 0xFFFFFFFD);
  Put32(fat, 4, 0xFFFFFFFE);
  Put32(fat, 8, 0xFFFFFFFE);
  Put32(fat, 12, 0xFFFFFFFE);
  f.replace(512, 512, fat);
  std::string dir(512, '\0');
  // Writes one 128-byte directory entry at the given offset. The name goes in as UTF-16 and its
  // length counts bytes with the closing zero, so "Workbook" gives (8 + 1) * 2 = 18. Only the root
  // (type 5) has a child, entry 1.
  auto entry = [&](size_t at, const std::string& name, uint8_t type, uint32_t start,
                   uint32_t size) {
    for (size_t i = 0; i < name.size(); ++i) Put16(dir, at + 2 * i, static_cast<uint8_t>(name[i]));
    Put16(dir, at + 64, static_cast<uint16_t>((name.size() + 1) * 2));
    dir[at + 66] = static_cast<char>(type);
    Put32(dir, at + 68, 0xFFFFFFFF);
    Put32(dir, at + 72, 0xFFFFFFFF);
    Put32(dir, at + 76, type == 5 ? 1 : 0xFFFFFFFF);
    Put32(dir, at + 116, start);
    Put32(dir, at + 120, size);
  };
  // The root entry's start and size describe the mini stream itself: sector 3, 256 bytes, which is
  // four mini sectors of 64. The workbook's own start, 0, is therefore a mini sector number and
  // not a sector of the file.
  entry(0, "Root Entry", 5, 3, 256);
  entry(128, "Workbook", 2, 0, static_cast<uint32_t>(stream.size()));
  for (size_t at = 256; at < 512; at += 128) {
    Put32(dir, at + 68, 0xFFFFFFFF);
    Put32(dir, at + 72, 0xFFFFFFFF);
    Put32(dir, at + 76, 0xFFFFFFFF);
  }
  f.replace(1024, 512, dir);
  std::string minifat(512, '\xFF');
  // The chain 0, 1, 2, 3, end covers 256 bytes, enough for a stream of 200. A longer stream than
  // 256 bytes would need more links here and a larger root size.
  Put32(minifat, 0, 1);
  Put32(minifat, 4, 2);
  Put32(minifat, 8, 3);
  Put32(minifat, 12, 0xFFFFFFFE);
  f.replace(1536, 512, minifat);
  std::string mini = stream;
  mini.resize(512, '\0');
  f.replace(2048, 512, mini);
  return f;
}

TEST(CompoundReaderTest, ReadsStreamsOfBothSizes) {
  std::string small(200, '\0');
  for (size_t i = 0; i < small.size(); ++i) small[i] = static_cast<char>(i * 7);
  std::string big(100000, '\0');
  // The i / 300 term keeps the sectors different. With i * 13 alone the bytes repeat after 256,
  // each 512-byte sector would look the same, and a reader that followed the chain in the wrong
  // order would still pass.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 13 + i / 300);
  std::string name, stream, error;
  ASSERT_TRUE(goods::ReadCompoundStream(MiniStreamFile(small), {"Workbook"}, name, stream, &error))
      << error;
  EXPECT_EQ(name, "Workbook");
  EXPECT_EQ(stream, small);
  // "BOOK" finds the stream stored as "Book", so names match without regard to case, and the name
  // handed back is the one in the file.
  ASSERT_TRUE(goods::ReadCompoundStream(goods::CompoundFileWithStream("Book", big),
                                        {"Workbook", "BOOK"}, name, stream, &error))
      << error;
  EXPECT_EQ(name, "Book");
  EXPECT_EQ(stream, big);
}

TEST(CompoundReaderTest, DamagedContainersAreRefused) {
  const std::string good = goods::CompoundFileWithStream("Workbook", std::string(9000, 'w'));
  const std::string mini = MiniStreamFile(std::string(200, 'm'));
  auto with = [](std::string f, size_t at, uint32_t v) {
    Put32(f, at, v);
    return f;
  };
  auto with16 = [](std::string f, size_t at, uint16_t v) {
    Put16(f, at, v);
    return f;
  };
  // good: 18 stream sectors, directory in sector 18, FAT in sector 19.
  const size_t fat = 512 + 19 * 512;
  // Sector n starts at 512 + 512 * n. The stream's directory entry is the second one, at dir +
  // 128, with its name length at + 64 and its size at + 120; fat + 4 * n is the link of sector n.
  const size_t dir = 512 + 18 * 512;
  // Each damaged copy has one thing wrong. For example, ending the chain at sector 10 leaves 11 *
  // 512 = 5632 of the 9000 bytes, and a root size of 64 leaves one mini sector for a stream of 200
  // bytes.
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"header only in part", good.substr(0, 300)},
      {"no signature", with(good, 0, 0)},
      {"sector size", with16(good, 30, 10)},
      {"more FAT sectors than the file has", with(good, 44, 1000)},
      {"FAT sector outside the file", with(good, 76, 5000)},
      {"directory outside the file", with(good, 48, 4000)},
      {"stream chain in a loop", with(good, fat + 4 * 5, 5)},
      {"stream chain leaves the file", with(good, fat + 4 * 5, 70000)},
      {"stream cut short", with(good, fat + 4 * 10, 0xFFFFFFFE)},
      {"name length 100", with16(good, dir + 128 + 64, 100)},
      {"stream larger than the file", with(good, dir + 128 + 120, 0x7FFFFFFF)},
      {"no workbook stream", goods::CompoundFileWithStream("Other", "x")},
      {"mini FAT in a loop", with(mini, 1536 + 4, 1)},
      {"mini sector past the mini stream", with(mini, 1536 + 4, 9)},
      {"mini stream cut short", with(mini, 1024 + 120, 64)},
  };
  for (const auto& c : cases) {
    // Fresh strings for each case, so that an error text left by the case before cannot satisfy
    // the check for a message.
    std::string name, stream, error;
    EXPECT_FALSE(goods::ReadCompoundStream(c.file, {"Workbook"}, name, stream, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

class XlsHelperTest : public FormatsFixture {
 protected:
  // The variable belongs to the whole process. Clearing it here gives the next test the real
  // helper even when an assertion ended this one early.
  ~XlsHelperTest() override { unsetenv("K720_XLS_CELLS"); }

  // A helper stand-in: a shell script with this body.
  void FakeHelper(const std::string& body) {
    const std::string path = dir.File("fake-helper");
    ASSERT_TRUE(base::WriteFileAtomic(path, "#!/bin/sh\n" + body + "\n"));
    ::chmod(path.c_str(), 0755);
    setenv("K720_XLS_CELLS", path.c_str(), 1);
  }

  void ExpectRefusedAndUnchanged(const std::string& file, const std::string& before) {
    // Old dialogs are dropped first, so the last one must come from this import. After a refusal
    // the file on disk, its journal and the open table are all checked, as a half-done import
    // could show in just one of them.
    fb.dialogs.clear();
    goods::GoodsImportResult r = goods::ImportGoodsSheet(db, file);
    EXPECT_FALSE(r.ok) << file;
    ASSERT_FALSE(fb.dialogs.empty()) << file;
    EXPECT_EQ(fb.dialogs.back().first, base::Feedback::kError) << file;
    EXPECT_EQ(Bytes("goods.cds"), before) << file;
    EXPECT_FALSE(base::FileExists(dir.File("goods.cds-journal"))) << file;
    EXPECT_EQ(db.table().TotalCount(), 5) << file;
  }
};

// Fuzzed workbooks that made FreeXL read past its buffers or crash.
TEST_F(XlsHelperTest, BrokenWorkbooksAreRefusedAndTheProgramGoesOn) {
  ConnectWith(TrickySamples());
  const std::string before = Bytes("goods.cds");
  int files = 0;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(K720_TEST_DATA_DIR) + "/goods/broken_xls")) {
    const std::string name = e.path().filename().string();
    std::filesystem::copy_file(e.path(), dir.File(name));
    ExpectRefusedAndUnchanged(name, before);
    ++files;
  }
  // Without this count an empty fixture directory would let the test pass with nothing imported.
  EXPECT_EQ(files, 4);
}

TEST_F(XlsHelperTest, AHelperThatFailsOrLiesChangesNothing) {
  ConnectWith(TrickySamples());
  ASSERT_TRUE(goods::ExportGoodsExcel(db, "good.xls", goods::GoodsGridColumns()));
  // The real helper's answer for the good file, cut short: rows, then nothing.
  const std::string dump_path = dir.File("dump.bin");
  const std::string cmd = std::string(K720_BIN_DIR) + "/k720-xls-cells '" + dir.File("good.xls") +
                          "' Goods > '" + dump_path + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string dump = Bytes("dump.bin");
  ASSERT_GT(dump.size(), 100u);
  ASSERT_EQ(dump[0], 'K');
  // The cut keeps the valid beginning, so the import has good rows in hand before the answer
  // breaks off.
  ASSERT_TRUE(base::WriteFileAtomic(dump_path, dump.substr(0, dump.size() * 3 / 4)));
  const std::string before = Bytes("goods.cds");

  // The last three bodies end with exit status 0, so the status alone cannot tell the import that
  // the answer is whole; the content has to be checked as well.
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"crashes", "kill -SEGV $$"},
      {"exits with 1", "exit 1"},
      {"says nothing", "exit 0"},
      {"answers nonsense", "printf 'hello'"},
      {"stops half-way", "cat '" + dump_path + "'"},
  };
  for (const auto& c : cases) {
    FakeHelper(c.body);
    ExpectRefusedAndUnchanged("good.xls", before);
  }
  setenv("K720_XLS_CELLS", dir.File("no-such-helper").c_str(), 1);
  ExpectRefusedAndUnchanged("good.xls", before);
  // With the real helper back the same file imports, which shows that the refusals above came from
  // the helper and not from the workbook.
  unsetenv("K720_XLS_CELLS");
  // The real helper reads the same file.
  goods::GoodsImportResult r = goods::ImportGoodsSheet(db, "good.xls");
  EXPECT_TRUE(r.ok) << base::Cp1251ToUtf8(r.error);
  EXPECT_EQ(r.added, 5);
}

}  // namespace
}  // namespace k720::test
