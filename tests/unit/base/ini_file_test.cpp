/*
 * Pins how an INI file is read and rewritten, using a real file in a temporary folder. The read
 * tests put known text on disk and query it through one object; the write tests compare the whole
 * file afterwards, so a change to a line that should have been left alone fails too. Names match
 * without regard to case, the first of two equal keys wins, and a missing key reads as a marker
 * text. The batch write is checked against the same writes done singly on a second file.
 */
#include "base/ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_util.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

class IniFileTest : public testing::Test {
 protected:
  // A fatal assertion leaves only this helper, not the test that called it, and needs a void
  // function. Contents() returns a value, so it has to use the non-fatal form.
  void Put(const std::string& text) { ASSERT_TRUE(base::WriteFileAtomic(ini_.path(), text)); }
  std::string Contents() {
    std::string data;
    EXPECT_TRUE(base::ReadFile(ini_.path(), data));
    return data;
  }

  // Must stay above ini_: members are built in the order declared, and the path of ini_ comes from
  // this folder.
  test::TempDir dir_;
  base::IniFile ini_{dir_.File("k720.ini")};
};

// Ends with a line break, which the write cases rely on when they expect added lines as kSample
// plus text. The indented "port=3" comes before "Port=9", so it is the one that reads find and
// writes change.
const char kSample[] =
    "; written by hand\n"
    "[Ecr]\n"
    "Model = ORBI-K 720   \n"
    "\n"
    "[Options]\n"
    "  port=3\n"
    "; Dtr=T\n"
    "DataPath=C:\\Work\\\n"
    "Empty=\n"
    "Port=9\n"
    "weird line without equals\n"
    "\n"
    "[Unknown]\n"
    "Msg=off\n";

TEST_F(IniFileTest, ReadsKeysWithoutRegardToCase) {
  Put(kSample);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"Ecr", "Model", "ORBI-K 720"},  // blanks around "=" and at the end go
      {"ECR", "model", "ORBI-K 720"},
      {"Options", "Port", "3"},               // the first of two wins
      {"Options", "DataPath", "C:\\Work\\"},  // backslashes stay as they are
      {"Options", "Empty", ""},
      {"Options", "Dtr", base::IniFile::kMissing},  // commented out
      {"Options", "Msg", base::IniFile::kMissing},  // only in another section
      {"Options", "weird line without equals", base::IniFile::kMissing},
      {"Unknown", "Msg", "off"},
      {"Absent", "Model", base::IniFile::kMissing},
      {"Ecr", "Port", base::IniFile::kMissing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini_.Read(c.section, c.key), c.value) << c.section << "/" << c.key;
    // Two pointers are compared here, not two texts. A row for a missing key must therefore name
    // kMissing itself; spelling out the same characters would make the test expect Has() to be
    // true.
    EXPECT_EQ(ini_.Has(c.section, c.key), c.value != base::IniFile::kMissing)
        << c.section << "/" << c.key;
  }
}

TEST_F(IniFileTest, ReadsASectionAsTheKeyReadsDo) {
  Put(kSample);
  using Keys = std::vector<std::pair<std::string, std::string>>;
  // Keys come back in file order and in the file's own spelling. The second Port, the commented
  // Dtr and the line without "=" are left out, just as Read() does not find them.
  EXPECT_EQ(ini_.ReadSection("options"),
            (Keys{{"port", "3"}, {"DataPath", "C:\\Work\\"}, {"Empty", ""}}));
  EXPECT_EQ(ini_.ReadSection("Unknown"), (Keys{{"Msg", "off"}}));
  EXPECT_TRUE(ini_.ReadSection("Absent").empty());
}

TEST_F(IniFileTest, AbsentFileReadsAsMissing) {
  // Spelled out instead of using kMissing, so a change of the marker text itself is noticed.
  EXPECT_EQ(ini_.Read("Ecr", "Model"), "Error (ini)");
  EXPECT_FALSE(ini_.Has("Ecr", "Model"));
  // Reading must not create the file as a side effect.
  EXPECT_FALSE(base::FileExists(ini_.path()));
}

// One object serves all three states of the file, so text cached from an earlier read would fail
// here.
TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow) {
  Put("[Ecr]\nModel=A\n");
  EXPECT_EQ(ini_.Read("Ecr", "Model"), "A");
  Put("[Ecr]\nModel=B\n");
  EXPECT_EQ(ini_.Read("Ecr", "Model"), "B");
  ASSERT_TRUE(base::RemoveFile(ini_.path()));
  EXPECT_EQ(ini_.Read("Ecr", "Model"), base::IniFile::kMissing);
}

struct WriteCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique in the list.
  const char* name;
  // Empty means that no file exists before the write, not that an empty one does.
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

// Found by GoogleTest through the argument's type; failures then show the short name instead of
// the whole file texts.
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one from IniFileTest.
class IniWriteTest : public IniFileTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyItsOwnLine) {
  const WriteCase& c = GetParam();
  if (!c.before.empty()) Put(c.before);
  ASSERT_TRUE(ini_.Write(c.section, c.key, c.value));
  EXPECT_EQ(Contents(), c.after);
  EXPECT_EQ(ini_.Read(c.section, c.key), c.value);
}

// Writing options/PORT=5 to kSample turns "  port=3" into "port=5": the file's spelling stays, the
// indent goes, and the later Port=9 is untouched. A new key goes after the section's last filled
// line, before the blank one. Added lines follow the CR LF of the file, and a missing final break
// is supplied first.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniWriteTest,
    testing::Values(
        WriteCase{"ExistingKey", kSample, "options", "PORT", "5",
                  "; written by hand\n[Ecr]\nModel = ORBI-K 720   \n\n[Options]\nport=5\n"
                  "; Dtr=T\nDataPath=C:\\Work\\\nEmpty=\nPort=9\nweird line without equals\n"
                  "\n[Unknown]\nMsg=off\n"},
        WriteCase{"NewKeyInSection", kSample, "Ecr", "Hw", "T",
                  "; written by hand\n[Ecr]\nModel = ORBI-K 720   \nHw=T\n\n[Options]\n  port=3\n"
                  "; Dtr=T\nDataPath=C:\\Work\\\nEmpty=\nPort=9\nweird line without equals\n"
                  "\n[Unknown]\nMsg=off\n"},
        WriteCase{"NewKeyInLastSection", kSample, "Unknown", "Msg2", "on",
                  std::string(kSample) + "Msg2=on\n"},
        WriteCase{"NewSection", kSample, "Ports", "COM3", "/dev/ttyUSB0",
                  std::string(kSample) + "[Ports]\nCOM3=/dev/ttyUSB0\n"},
        WriteCase{"NewFile", "", "Ecr", "Model", "X", "[Ecr]\nModel=X\n"},
        WriteCase{"EmptySection", "[Ecr]\n[Options]\nPort=1\n", "Ecr", "Model", "X",
                  "[Ecr]\nModel=X\n[Options]\nPort=1\n"},
        WriteCase{"NoFinalBreak", "[Ecr]\nModel=A", "Ecr", "Port", "2", "[Ecr]\nModel=A\nPort=2\n"},
        WriteCase{"NoFinalBreakNewSection", "[Ecr]\nModel=A", "Options", "Port", "2",
                  "[Ecr]\nModel=A\n[Options]\nPort=2\n"},
        WriteCase{"CrLfKept", "[Ecr]\r\nModel=A\r\n\r\n[Options]\r\nPort=1\r\n", "Ecr", "Model",
                  "B", "[Ecr]\r\nModel=B\r\n\r\n[Options]\r\nPort=1\r\n"},
        WriteCase{"CrLfNewKeyAndSection", "[Ecr]\r\nModel=A\r\n", "Options", "DataPath",
                  "C:\\K720\\", "[Ecr]\r\nModel=A\r\n[Options]\r\nDataPath=C:\\K720\\\r\n"},
        WriteCase{"EmptyValue", "[Ecr]\nModel=A\n", "Ecr", "Model", "", "[Ecr]\nModel=\n"},
        WriteCase{"ByteOrderMark", "\xEF\xBB\xBF[Ecr]\nModel=A\n", "Ecr", "Model", "B",
                  "\xEF\xBB\xBF[Ecr]\nModel=B\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

TEST_F(IniFileTest, RefusesTextsThatWouldSpoilTheFile) {
  Put(kSample);
  // Written as is, this value would start a second [Options] section with its own Port, so a line
  // break has to be refused rather than stored.
  EXPECT_FALSE(ini_.Write("Ecr", "Model", "A\r\n[Options]\r\nPort=7"));
  EXPECT_FALSE(ini_.Write("Ecr", "Model", "A\nB"));
  EXPECT_FALSE(ini_.Write("Ecr", "Mo=del", "A"));
  EXPECT_FALSE(ini_.Write("Ecr", "", "A"));
  EXPECT_FALSE(ini_.Write("E]cr", "Model", "A"));
  EXPECT_FALSE(ini_.Write("", "Model", "A"));
  EXPECT_EQ(Contents(), kSample);
}

TEST_F(IniFileTest, WriteFailsWhenTheFolderIsMissing) {
  // The folder "none" is never created, and the write must report that instead of making it.
  base::IniFile ini(dir_.File("none/k720.ini"));
  EXPECT_FALSE(ini.Write("Ecr", "Model", "A"));
  EXPECT_EQ(ini.Read("Ecr", "Model"), base::IniFile::kMissing);
}

TEST_F(IniFileTest, ManyWritesBuildTheConfiguration) {
  const char* keys[] = {"Port", "ibaudrate", "iparity", "ibytesize", "istopbits",
                        "Hw",   "Sw",        "Dtr",     "Rts",       "DataPath"};
  // Round 0 creates the lines and round 1 replaces them in place, so the second pass must neither
  // add nor reorder keys.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 10; ++i) {
      ASSERT_TRUE(ini_.Write("Options", keys[i], std::to_string(i * 10 + round)));
    }
    ASSERT_TRUE(ini_.Write("Ecr", "Model", "M" + std::to_string(round)));
  }
  std::string expected = "[Options]\n";
  // Only the values of round 1 remain: Port=1, ibaudrate=11, up to DataPath=91.
  for (int i = 0; i < 10; ++i)
    expected += std::string(keys[i]) + "=" + std::to_string(i * 10 + 1) + "\n";
  expected += "[Ecr]\nModel=M1\n";
  EXPECT_EQ(Contents(), expected);
}

// Several keys in one write end as the same writes one by one would leave the
// file; one refused entry leaves the file as it was.
TEST_F(IniFileTest, WriteManyIsTheWritesInOrderInOneAccess) {
  // Ports/COM1 appears twice, so order matters: /dev/pts/4 has to replace /dev/pts/3.
  const std::vector<base::IniFile::Entry> entries = {
      {"Ecr", "Model", "B"},           {"options", "PORT", "5"}, {"Options", "Rts", "T"},
      {"Ports", "COM1", "/dev/pts/3"}, {"Ecr", "Hw", "F"},       {"Ports", "COM1", "/dev/pts/4"}};
  for (const std::string& before :
       {std::string(kSample), std::string(), std::string("[Ecr]\r\nModel=A\r\n")}) {
    base::IniFile one_by_one(dir_.File("one.ini"));
    // Both files are reused in each pass, so what the last pass left must go first. The result is
    // ignored because there may be nothing to remove.
    base::RemoveFile(one_by_one.path());
    if (!before.empty()) {
      ASSERT_TRUE(base::WriteFileAtomic(one_by_one.path(), before));
    }
    for (const base::IniFile::Entry& e : entries)
      ASSERT_TRUE(one_by_one.Write(e.section, e.key, e.value));
    base::RemoveFile(ini_.path());
    if (!before.empty()) {
      Put(before);
    }
    ASSERT_TRUE(ini_.WriteMany(entries));
    std::string expected;
    ASSERT_TRUE(base::ReadFile(one_by_one.path(), expected));
    EXPECT_EQ(Contents(), expected);
  }
  Put(kSample);
  // The first entry is valid by itself; it must still not reach the file when the second is
  // refused.
  EXPECT_FALSE(ini_.WriteMany({{"Ecr", "Model", "C"}, {"Ecr", "Mo=del", "A"}}));
  EXPECT_EQ(Contents(), kSample);
}

}  // namespace
}  // namespace k720
