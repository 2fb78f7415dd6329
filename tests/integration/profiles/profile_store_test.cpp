// The profile operations on real archives: saved, read back by Python's
// zipfile and unzip, loaded back; archives of strangers refused whole; a save
// killed at any moment leaves a whole archive.
#include "profiles/profile_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "profiles/profile_archive.h"
#include "support/archive_tools.h"
#include "support/profile_samples.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Turns page data of any of the four kinds into the bytes of its page file. The tests compare
// archive entries with these bytes, so both sides come from the same encoder.
template <class Data>
std::string ImageOf(const Data& d) {
  std::string image, error;
  EXPECT_TRUE(profiles::MakePageFile(d, image, error)) << error;
  return image;
}

// Gives each test a fresh folder with two parts: work, where the store keeps its archive and
// goods.cds, and other, for archives that come from elsewhere.
class ProfileStoreTest : public ::testing::Test {
 protected:
  ProfileStoreTest() {
    fs::create_directories(work);
    fs::create_directories(other);
  }
  // Must agree with the serial in id below, because the store names the archive after it.
  std::string Archive() const { return work + "/BRD080000001.ZIP"; }
  bool Save(profiles::ProfilePage page, const std::string& image) {
    // The empty third field makes the store use its own caption for the page in the log.
    return store.SavePages(id, {{page, image, {}}});
  }
  // The feedback holds messages in CP1251 while the literals in this file are UTF-8, so the log is
  // converted before it is compared.
  std::vector<std::string> Log() const {
    std::vector<std::string> out;
    for (const std::string& l : fb.log) out.push_back(base::Cp1251ToUtf8(l));
    return out;
  }

  TempDir dir;
  // The order of these members matters: work needs dir, and the store needs both fb and work, and
  // members are built in the order of their declaration.
  const std::string work = dir.File("work");
  const std::string other = dir.File("other");
  RecordingFeedback fb;
  profiles::ProfileStore store{fb, work};
  // The first value names the archive; the second appears in the log in front of the page file's
  // name, as in SN08/PgD.prf.
  profiles::ProfileIdentity id{"BRD080000001", "SN08"};
};

TEST_F(ProfileStoreTest, EveryPageSavedLoadsBackAndOutsideReadersSeeTheSameBytes) {
  // The length is spelled out because the text has a zero inside: 15 characters, the zero and 5
  // more make 21. Without it the string would end at the zero, and the test would miss a copy that
  // does the same.
  ASSERT_TRUE(
      base::WriteFileAtomic(work + "/goods.cds", std::string("SQLite format 3\0goods", 21)));
  const std::string a = ImageOf(SampleA()), c = ImageOf(SampleC()), d = ImageOf(SampleD()),
                    e = ImageOf(SampleE());
  // One page at a time, as the pages' buttons save them: each keeps the others.
  ASSERT_TRUE(Save(profiles::ProfilePage::kA, a));
  ASSERT_TRUE(Save(profiles::ProfilePage::kC, c));
  ASSERT_TRUE(store.SaveGoods(id, {}));
  ASSERT_TRUE(Save(profiles::ProfilePage::kD, d));
  ASSERT_TRUE(Save(profiles::ProfilePage::kE, e));

  EXPECT_TRUE(UnzipTests(Archive()));
  // The entries stand in the order they were first saved, not in the order of the page letters:
  // the goods were saved third and so come before page D.
  const Entries expected = {{"PgA.prf", a},
                            {"PgC.prf", c},
                            {"goods.cds", std::string("SQLite format 3\0goods", 21)},
                            {"PgD.prf", d},
                            {"PgE.prf", e}};
  EXPECT_EQ(PythonEntries(Archive()), expected);

  // The loads fill objects that start out with default values, so equality with the samples below
  // must come from the archive.
  settings::ECRinfo la;
  settings::infstatus lc;
  profiles::SettingsPageData ld;
  profiles::ReceiptPageData le;
  EXPECT_EQ(store.LoadPage(Archive(), la), profiles::LoadStatus::kLoaded);
  EXPECT_EQ(store.LoadPage(Archive(), lc), profiles::LoadStatus::kLoaded);
  EXPECT_EQ(store.LoadPage(Archive(), ld), profiles::LoadStatus::kLoaded);
  EXPECT_EQ(store.LoadPage(Archive(), le), profiles::LoadStatus::kLoaded);
  // Pages A and C are compared through the list of values that goes into the page file, pages D
  // and E directly as objects.
  EXPECT_EQ(profiles::PageValues(la), profiles::PageValues(SampleA()));
  EXPECT_EQ(profiles::PageValues(lc), profiles::PageValues(SampleC()));
  EXPECT_TRUE(ld == SampleD());
  EXPECT_TRUE(le == SampleE());
  EXPECT_EQ(Log().back(),
            "Профіль завантажений для сторінки 'Параметри друку та чека' (BRD080000001.ZIP)");
  // Nothing but the archive and the table: no working folder, no leftovers.
  EXPECT_EQ(Snapshot(work).size(), 2u);
}

TEST_F(ProfileStoreTest, SavingAPageKeepsEveryOtherEntryOfAForeignArchive) {
  PythonZip(Archive(), {{"PgA.prf", "old A"},
                        {"goods.cds", "table"},
                        {"notes.txt", "keep me"},
                        {"PgD.prf", "old D"}});
  const std::string d = ImageOf(SampleD());
  ASSERT_TRUE(Save(profiles::ProfilePage::kD, d));
  // The replaced page keeps its place in the archive, and the entries the store does not know come
  // through with their bytes unchanged, even an old page A that is no valid page file.
  const Entries expected = {
      {"PgA.prf", "old A"}, {"goods.cds", "table"}, {"notes.txt", "keep me"}, {"PgD.prf", d}};
  EXPECT_EQ(PythonEntries(Archive()), expected);
  EXPECT_TRUE(UnzipTests(Archive()));
  // An entry of another letter case is the same entry, and takes our name.
  PythonZip(Archive(), {{"pgd.PRF", "old D"}, {"PgA.prf", "old A"}});
  ASSERT_TRUE(Save(profiles::ProfilePage::kD, d));
  // pgd.PRF is replaced where it stood, in first place, and is not joined by a second entry that
  // differs just in letter case.
  EXPECT_EQ(PythonEntries(Archive()), (Entries{{"PgD.prf", d}, {"PgA.prf", "old A"}}));
}

TEST_F(ProfileStoreTest, SavingTheGoodsTwiceKeepsOneEntryTheLatest) {
  std::vector<std::string> hooks;
  // The first hook disconnects the goods table and the second connects it again; both write into
  // one list so that their order can be checked.
  profiles::GoodsHooks h{[&] { hooks.push_back("off"); }, [&] { hooks.push_back("on"); }};
  ASSERT_TRUE(base::WriteFileAtomic(work + "/goods.cds", "first"));
  ASSERT_TRUE(store.SaveGoods(id, h));
  ASSERT_TRUE(base::WriteFileAtomic(work + "/goods.cds", "second"));
  ASSERT_TRUE(store.SaveGoods(id, h));
  EXPECT_EQ(PythonEntries(Archive()), (Entries{{"goods.cds", "second"}}));
  // Each save calls the pair once, with the disconnect first, so the file is not in use while it
  // is copied.
  EXPECT_EQ(hooks, (std::vector<std::string>{"off", "on", "off", "on"}));
}

TEST_F(ProfileStoreTest, AnUnusableBoardSerialWritesNothing) {
  ASSERT_TRUE(base::WriteFileAtomic(work + "/goods.cds", "table"));
  const auto before = Snapshot(dir.path());
  // The list covers an empty and a blank serial, steps to a parent folder, both kinds of slash, a
  // drive letter and control characters. Each could lead out of the working folder or give an
  // unusable name.
  for (const char* serial :
       {"", "   ", "../x", "..", "sub/x", "/abs", "C:x", "a\\b", "a\x01", "\t"}) {
    fb.errors.clear();
    profiles::ProfileIdentity bad{serial, "SN"};
    EXPECT_FALSE(store.SavePages(bad, {{profiles::ProfilePage::kE, ImageOf(SampleE()), {}}}))
        << serial;
    // One flag serves both hooks, so it shows whether either was called. The serial must be
    // refused before the table is disconnected.
    bool hooked = false;
    EXPECT_FALSE(store.SaveGoods(bad, {[&] { hooked = true; }, [&] { hooked = true; }}));
    EXPECT_FALSE(hooked) << "the table was disconnected for nothing";
    // One message from SavePages and one from SaveGoods; the list was emptied at the top of the
    // loop.
    ASSERT_EQ(fb.errors.size(), 2u) << serial;
    EXPECT_EQ(base::Cp1251ToUtf8(fb.errors[0]).rfind("Серійний номер плати ", 0), 0u);
  }
  EXPECT_EQ(fb.errors.size(), 2u);
  EXPECT_EQ(base::Cp1251ToUtf8(fb.errors[0]).find("../x"), std::string::npos);
  fb.errors.clear();
  store.SavePages({"", "SN"}, {{profiles::ProfilePage::kA, ImageOf(SampleA()), {}}});
  EXPECT_EQ(fb.errors, std::vector<std::string>{Cp("Серійний номер плати порожній")});
  // The snapshot covers the whole test folder and not just work, so a file written to a
  // neighbouring folder would be noticed as well.
  EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST_F(ProfileStoreTest, LogsTheLinesOfEachPageAsItsButtonDoes) {
  // A row gives a page, whether the archive file is there beforehand, and the lines expected ahead
  // of the closing message. The closing message is the same for all of them and is added in the
  // loop.
  const struct {
    profiles::ProfilePage page;
    bool existed;
    std::vector<std::string> lines;  // {cur} is the archive's path
  } cases[] = {
      {profiles::ProfilePage::kA, false, {}},
      {profiles::ProfilePage::kA, true, {}},
      {profiles::ProfilePage::kC, false, {"Файл: {cur}"}},
      {profiles::ProfilePage::kC, true, {}},
      {profiles::ProfilePage::kD, false, {"Файл: {cur}", "SN08/PgD.prf"}},
      {profiles::ProfilePage::kD, true, {"{cur}/PgD.prf"}},
      {profiles::ProfilePage::kE, false, {"Файл: {cur}", "SN08/PgE.prf"}},
      {profiles::ProfilePage::kE, true, {"Файл існує: {cur}", "{cur}/PgE.prf"}},
  };
  // Indexed by the value of the page, so the goods page must keep its place here although no row
  // above uses it.
  const char* captions[] = {"Зв'язок та дані", "DataBase", "Звіти", "Налаштування",
                            "Параметри друку та чека"};
  for (const auto& c : cases) {
    fs::remove(Archive());
    // An unrelated entry is enough: the log depends on the archive file being there, not on the
    // page being in it.
    if (c.existed) PythonZip(Archive(), {{"notes.txt", "x"}});
    fb.log.clear();
    std::string image = c.page == profiles::ProfilePage::kA   ? ImageOf(SampleA())
                        : c.page == profiles::ProfilePage::kC ? ImageOf(SampleC())
                        : c.page == profiles::ProfilePage::kD ? ImageOf(SampleD())
                                                              : ImageOf(SampleE());
    ASSERT_TRUE(Save(c.page, image));
    std::vector<std::string> expected;
    for (std::string l : c.lines) {
      // The path is known only at run time, so the 5 characters of {cur} are replaced by it. A row
      // without them is used as it is, and none of the lines has them twice.
      size_t at = l.find("{cur}");
      if (at != std::string::npos) l.replace(at, 5, Archive());
      expected.push_back(l);
    }
    expected.push_back(std::string("Профіль збережений для сторінки '") +
                       captions[static_cast<int>(c.page)] + "' (BRD080000001.ZIP)");
    EXPECT_EQ(Log(), expected) << profiles::PageLetter(c.page) << (c.existed ? " existed" : " new");
  }
  // The window names the page it shows.
  fb.log.clear();
  // A caption given by the caller takes the place of the store's own name for the page.
  ASSERT_TRUE(
      store.SavePages(id, {{profiles::ProfilePage::kA, ImageOf(SampleA()), Cp("Зв'язок і дані")}}));
  EXPECT_EQ(Log().back(), "Профіль збережений для сторінки 'Зв'язок і дані' (BRD080000001.ZIP)");
}

TEST_F(ProfileStoreTest, GoodsProfileLogsAsTheGoodsPageDoes) {
  // Without a table in the working folder the save fails with one log line, and no archive is
  // created.
  EXPECT_FALSE(store.SaveGoods(id, {}));
  EXPECT_EQ(Log(), std::vector<std::string>{" goods.cds: Файл не знайдено"});
  EXPECT_FALSE(base::FileExists(Archive()));
  ASSERT_TRUE(base::WriteFileAtomic(work + "/goods.cds", "table"));
  fb.log.clear();
  ASSERT_TRUE(store.SaveGoods(id, {}));
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       Archive(), "Файл : " + Archive(),
                       "Профіль збережений для сторінки 'DataBase' (BRD080000001.ZIP)"}));
  fb.log.clear();
  ASSERT_TRUE(store.SaveGoods(id, {}));
  // The second save finds the archive already there and therefore logs the copy into it, where the
  // first one logged the file it was about to create.
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       Archive(), "Copy goods.cds to " + Archive() + "/", Archive() + "/goods.cds",
                       "Профіль збережений для сторінки 'DataBase' (BRD080000001.ZIP)"}));
}

TEST_F(ProfileStoreTest, LoadingTheGoodsKeepsThePreviousTableAsGoodsOld) {
  PythonZip(other + "/p.zip", {{"goods.cds", "NEW"}});
  ASSERT_TRUE(base::WriteFileAtomic(work + "/goods.cds", "OLD"));
  // A goods.old from an earlier load is in the way on purpose: the load must replace it, so OLDER
  // is gone afterwards and OLD has taken its name.
  ASSERT_TRUE(base::WriteFileAtomic(work + "/goods.old", "OLDER"));
  std::vector<std::string> hooks;
  profiles::GoodsHooks h{[&] { hooks.push_back("off"); }, [&] { hooks.push_back("on"); }};
  EXPECT_EQ(store.LoadGoods(other + "/p.zip", h), profiles::LoadStatus::kLoaded);
  std::string data;
  ASSERT_TRUE(base::ReadFile(work + "/goods.cds", data));
  EXPECT_EQ(data, "NEW");
  ASSERT_TRUE(base::ReadFile(work + "/goods.old", data));
  EXPECT_EQ(data, "OLD");
  EXPECT_EQ(hooks, (std::vector<std::string>{"off", "on"}));
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"Файл перейменований goods.cds goods.old",
                                      "Профіль завантажений для сторінки 'DataBase' (p.zip)"}));
  // Without a table before there is nothing to keep.
  fs::remove(work + "/goods.cds");
  // The goods.old of the first load is removed too; otherwise the check below would find that one
  // and not tell whether the second load made another.
  fs::remove(work + "/goods.old");
  EXPECT_EQ(store.LoadGoods(other + "/p.zip", h), profiles::LoadStatus::kLoaded);
  EXPECT_FALSE(base::FileExists(work + "/goods.old"));
}

TEST_F(ProfileStoreTest, AGoodsLoadThatCannotKeepTheOldTableLeavesItInPlace) {
  PythonZip(other + "/p.zip", {{"goods.cds", "NEW"}});
  ASSERT_TRUE(base::WriteFileAtomic(work + "/goods.cds", "OLD"));
  // A file cannot be renamed over a folder, so the step that puts the old table aside fails while
  // the archive itself is in order.
  fs::create_directory(work + "/goods.old");  // cannot become a file
  std::vector<std::string> hooks;
  profiles::GoodsHooks h{[&] { hooks.push_back("off"); }, [&] { hooks.push_back("on"); }};
  EXPECT_EQ(store.LoadGoods(other + "/p.zip", h), profiles::LoadStatus::kFailed);
  std::string data;
  ASSERT_TRUE(base::ReadFile(work + "/goods.cds", data));
  EXPECT_EQ(data, "OLD");
  EXPECT_EQ(Log().front(), "Error File  rename goods.cds goods.old");
  // The table is connected again although the load failed; without that the program would be left
  // with no table.
  EXPECT_EQ(hooks, (std::vector<std::string>{"off", "on"}));
  // An archive without the table, or none at all: connected again all the same.
  hooks.clear();
  PythonZip(other + "/q.zip", {{"PgA.prf", "a"}});
  // kMissing means that the archive was read and lacks the entry, kFailed that the work could not
  // be done, as for the absent none.zip below.
  EXPECT_EQ(store.LoadGoods(other + "/q.zip", h), profiles::LoadStatus::kMissing);
  EXPECT_EQ(Log().back(), "Немає збережених даних для сторінки 'DataBase' ");
  EXPECT_EQ(store.LoadGoods(other + "/none.zip", h), profiles::LoadStatus::kFailed);
  EXPECT_EQ(hooks, (std::vector<std::string>{"off", "on", "off", "on"}));
}

TEST_F(ProfileStoreTest, APageTheArchiveLacksChangesNothing) {
  PythonZip(other + "/p.zip", {{"PgD.prf", ImageOf(SampleD())}});
  // The object starts out filled, so a load that cleared it before finding the page missing would
  // be noticed.
  profiles::ReceiptPageData e = SampleE();
  EXPECT_EQ(store.LoadPage(other + "/p.zip", e), profiles::LoadStatus::kMissing);
  EXPECT_TRUE(e == SampleE());
  EXPECT_EQ(Log(), std::vector<std::string>{
                       "Немає збережених даних для сторінки 'Параметри друку та чека' "});
}

TEST_F(ProfileStoreTest, ABrokenPageFileChangesNothingAndNamesTheLine) {
  std::string d = ImageOf(SampleD());
  // Cut after line 100: the file ends before line 101.
  size_t at = 2;
  for (int line = 0; line <= 100; ++line) at = d.find(std::string("\r\0\n\0", 4), at) + 4;
  PythonZip(other + "/p.zip", {{"PgD.prf", d.substr(0, at)}});
  profiles::SettingsPageData mine;
  // One value differs from the default, so the comparison would also catch a load that resets the
  // object before it fails.
  mine.dattime = {"01.01.2000", "00:00:00", ""};
  const profiles::SettingsPageData before = mine;
  EXPECT_EQ(store.LoadPage(other + "/p.zip", mine), profiles::LoadStatus::kFailed);
  EXPECT_TRUE(mine == before);
  ASSERT_EQ(fb.errors.size(), 1u);
  EXPECT_NE(base::Cp1251ToUtf8(fb.errors[0]).find("PgD.prf: файл закінчується до рядка 101"),
            std::string::npos)
      << base::Cp1251ToUtf8(fb.errors[0]);
}

TEST_F(ProfileStoreTest, WhatIsNoZipArchiveIsLeftAsItIs) {
  // The text begins with the signature of a zip entry but has no directory at its end, so looking
  // at the first bytes alone would take it for an archive.
  const std::string junk = "PK\x03\x04 this is no archive";
  for (const std::string& content : {junk, ImageOf(SampleE()).substr(0, 10)}) {
    ASSERT_TRUE(base::WriteFileAtomic(Archive(), content));
    fb.errors.clear();
    EXPECT_FALSE(Save(profiles::ProfilePage::kE, ImageOf(SampleE())));
    std::string now;
    ASSERT_TRUE(base::ReadFile(Archive(), now));
    // The file may be something the user needs, so the save fails and leaves it byte for byte as
    // it was.
    EXPECT_EQ(now, content);
    ASSERT_EQ(fb.errors.size(), 1u);
    EXPECT_NE(base::Cp1251ToUtf8(fb.errors[0]).find("профіль не збережено"), std::string::npos);
  }
  // An empty file holds nothing to lose: it becomes the archive.
  ASSERT_TRUE(base::WriteFileAtomic(Archive(), ""));
  ASSERT_TRUE(Save(profiles::ProfilePage::kE, ImageOf(SampleE())));
  EXPECT_TRUE(UnzipTests(Archive()));
  // A damaged archive that once was ours: its last bytes lost.
  std::string whole;
  ASSERT_TRUE(base::ReadFile(Archive(), whole));
  // A zip archive is read from the record at its very end. With 5 bytes gone the directory cannot
  // be found, although the entries are still there, and both the save and the load must fail.
  ASSERT_TRUE(base::WriteFileAtomic(Archive(), whole.substr(0, whole.size() - 5)));
  EXPECT_FALSE(Save(profiles::ProfilePage::kD, ImageOf(SampleD())));
  profiles::ReceiptPageData e;
  EXPECT_EQ(store.LoadPage(Archive(), e), profiles::LoadStatus::kFailed);
}

// Entries no archive of ours holds, each refusing the whole archive.
const struct Hostile {
  const char* what;
  // The word placeholder stands for a real page E, put in by the test when it runs, so that
  // nothing but the bad entry can cause the refusal.
  std::vector<PyEntry> entries;
} kHostile[] = {
    {"parent folder", {{"../x", "evil"}}},
    {"absolute path", {{"/abs", "evil"}}},
    {"folder and back out", {{"sub/../../x", "evil"}}},
    {"a folder", {{"sub/PgE.prf", "evil"}}},
    {"a drive", {{"C:PgE.prf", "evil"}}},
    {"backslash", {{"sub\\PgE.prf", "evil"}}},
    {"link", {{"PgE.prf", "/etc/passwd", PyEntry::kLink}}},
    {"link to a folder", {{"goods.cds", "/tmp", PyEntry::kLink}}},
    {"folder entry", {{"PgE.prf/", "", PyEntry::kFolder}}},
    {"twice", {{"PgE.prf", "one"}, {"pge.prf", "two"}}},
    {"a Unicode path field", {{"PgE.prf", "placeholder", PyEntry::kFile, "../x"}}},
    {"all of them with good entries",
     {{"PgE.prf", "placeholder"},
      {"goods.cds", "NEW"},
      {"../x", "evil"},
      {"/abs", "evil"},
      {"sub/../../x", "evil"},
      {"link", "../../outside", PyEntry::kLink}}},
};

TEST_F(ProfileStoreTest, AnArchiveWithAHostileEntryIsRefusedWholeAndNothingIsWritten) {
  ASSERT_TRUE(base::WriteFileAtomic(work + "/goods.cds", "OLD"));
  for (const Hostile& h : kHostile) {
    // The rows are const, so the placeholder is replaced in a copy.
    std::vector<PyEntry> entries = h.entries;
    for (PyEntry& e : entries)
      if (e.data == "placeholder") e.data = ImageOf(SampleE());
    const std::string zip = other + "/sent.zip";
    fs::remove(zip);
    PythonZip(zip, entries);
    // The archive named after the register may be one too.
    fs::remove(Archive());
    // Saving reads the existing archive to keep its other entries. With the bad archive under the
    // register's own name, the two saves below meet it just as the loads do.
    fs::copy_file(zip, Archive());
    const auto before = Snapshot(dir.path());
    fb.errors.clear();

    profiles::ReceiptPageData e;
    EXPECT_EQ(store.LoadPage(zip, e), profiles::LoadStatus::kFailed) << h.what;
    EXPECT_TRUE(e == profiles::ReceiptPageData{}) << h.what;
    bool connected = false;
    // The first hook is left empty, which the store must accept; the second must still be called
    // after the refusal.
    EXPECT_EQ(store.LoadGoods(zip, {nullptr, [&] { connected = true; }}),
              profiles::LoadStatus::kFailed)
        << h.what;
    EXPECT_TRUE(connected);
    EXPECT_FALSE(Save(profiles::ProfilePage::kE, ImageOf(SampleE()))) << h.what;
    EXPECT_FALSE(store.SaveGoods(id, {})) << h.what;

    // Taken after two loads and two saves, so none of the four may have changed, added or removed
    // a file.
    EXPECT_EQ(Snapshot(dir.path()), before) << h.what;
    EXPECT_FALSE(fs::exists(dir.File("x")) || fs::exists("/abs")) << h.what;
    // Each of the four calls reports the refusal once and adds no message of its own.
    ASSERT_EQ(fb.errors.size(), 4u) << h.what;
    for (const std::string& m : fb.errors)
      EXPECT_EQ(
          base::Cp1251ToUtf8(m).rfind("Архів відхилено, з нього нічого не записано: запис «", 0),
          0u)
          << base::Cp1251ToUtf8(m);
  }
  // The message names the entry and why.
  EXPECT_NE(base::Cp1251ToUtf8(fb.errors[0]).find("«../x» містить \"..\""), std::string::npos)
      << base::Cp1251ToUtf8(fb.errors[0]);
}

TEST_F(ProfileStoreTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewArchiveWhole) {
  // Page E alternates between two versions of different lengths; page A stays.
  profiles::ReceiptPageData e1 = SampleE(), e2 = SampleE();
  // The second version is longer, so a file overwritten in place and cut short would be neither of
  // the two and would not pass for whole.
  e2.rcptother.defcomment = Cp("Інший коментар, довший за перший: ") + std::string(40, 'x');
  const std::string a = ImageOf(SampleA()), v1 = ImageOf(e1), v2 = ImageOf(e2);
  ASSERT_TRUE(Save(profiles::ProfilePage::kA, a));
  ASSERT_TRUE(Save(profiles::ProfilePage::kE, v1));
  // The kills fall anywhere in the next three saves or so, however fast this
  // machine writes and syncs.
  const auto start = std::chrono::steady_clock::now();
  // Five saves give an average time for this machine, and the delays are measured by it. At 2000
  // microseconds a save, the kills fall between 0 and 6100 microseconds after the start signal.
  for (int n = 0; n < 5; ++n) ASSERT_TRUE(Save(profiles::ProfilePage::kE, v1));
  const auto per_save = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count() /
                        5;
  // The fixed seed repeats the same random sequence in each run; the delays still differ, since
  // their range follows the measured time.
  std::mt19937 random(720);
  std::uniform_int_distribution<long> delay_us(0, 3 * per_save + 100);
  int changed = 0;
  for (int trial = 0; trial < 100; ++trial) {
    // Through this pipe the child reports that its first save is complete, so the delay does not
    // include the time to start the process.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      base::NullFeedback quiet;
      profiles::ProfileStore saver(quiet, work);
      // Even rounds write v2 and odd ones v1, without end, so the child leaves this loop by the
      // kill or by an error code. It never returns into the test code of the parent.
      for (long n = 0;; ++n) {
        if (!saver.SavePages(id, {{profiles::ProfilePage::kE, n % 2 ? v1 : v2, {}}})) _exit(3);
        if (n == 0 && write(ready[1], "r", 1) != 1) _exit(4);
      }
    }
    // The parent must close its copy of the writing end. If the child died before its signal, read
    // would otherwise wait forever and not return 0.
    close(ready[1]);
    char r;
    ASSERT_EQ(read(ready[0], &r, 1), 1) << "the saver did not start";
    close(ready[0]);
    usleep(static_cast<useconds_t>(delay_us(random)));
    // SIGKILL cannot be caught, so the child gets no chance to clean up or to finish a write.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit code would mean that a save failed (3) or the signal could not be written (4), and
    // the trial would have tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself: " << status;

    std::string error;
    // The archive must both open in the store's own reader and pass unzip, so a file that just one
    // of them tolerates is not enough.
    std::unique_ptr<profiles::ProfileArchive> now =
        profiles::ProfileArchive::Open(Archive(), error);
    ASSERT_TRUE(now) << "trial " << trial << ": " << base::Cp1251ToUtf8(error);
    ASSERT_TRUE(UnzipTests(Archive())) << "trial " << trial;
    std::string got_a, got_e;
    ASSERT_TRUE(now->Read(now->Find("PgA.prf"), 1 << 20, got_a, error));
    ASSERT_TRUE(now->Read(now->Find("PgE.prf"), 1 << 20, got_e, error));
    EXPECT_EQ(got_a, a) << "trial " << trial;
    // The page must equal one version completely; a mixture of the two or a shortened text fails
    // here.
    EXPECT_TRUE(got_e == v1 || got_e == v2) << "trial " << trial;
    changed += got_e == v2;
  }
  // The kills fell on both versions, so they fell in the middle of the saves.
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, 100);
  // Temporary files of killed saves go with the next save.
  ASSERT_TRUE(Save(profiles::ProfilePage::kE, v1));
  EXPECT_EQ(Snapshot(work).size(), 1u);
}

}  // namespace
}  // namespace k720::test
