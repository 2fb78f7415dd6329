// The line settings in a real configuration file: read, proposed where the
// file holds none, written by "Зберегти", and the saved working directory.
#include "settings/port_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace k720::test {
namespace {

// A file that cannot be opened gives an empty string, not a failure, so a test comparing with this
// result must have put text there first.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text is on disk before the next line reads it.
void Spill(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

// These values differ from the proposal in baud rate, byte size, Dtr and Rts, so a read that
// leaves those fields alone fails ExpectProposal.
link::PortSettings Zeroed() {
  link::PortSettings s;
  s.Port = 0;
  s.SetIndices(0, 0, 0, 0);
  s.Hw = s.Sw = s.Dtr = s.Rts = false;
  return s;
}

// The numbers are list positions, not line values: position 16 stands for 115200 and position 3
// for 8 bits.
void ExpectProposal(const link::PortSettings& s) {
  EXPECT_EQ(s.Port, 0);
  EXPECT_EQ(s.ibaudrate, 16);  // 115200
  EXPECT_EQ(s.iparity, 0);
  EXPECT_EQ(s.ibytesize, 3);  // 8 bits
  EXPECT_EQ(s.istopbits, 0);
  EXPECT_FALSE(s.Hw);
  EXPECT_FALSE(s.Sw);
  EXPECT_TRUE(s.Dtr);
  EXPECT_TRUE(s.Rts);
}

TEST(PortConfig, AFileWithoutPortKeysGetsTheProposalAndStaysAsItWas) {
  TempDir dir;
  const std::string path = dir.File("k720.ini");
  const std::string text = "[Ecr]\nModel=ORBI-K63.01   6301-2\n[Options]\nMsg=on\n";
  Spill(path, text);
  base::IniFile ini(path);
  EXPECT_FALSE(settings::HasPortSettings(ini));
  link::PortSettings s = Zeroed();
  settings::ReadPortSettings(ini, s);
  ExpectProposal(s);
  // The proposal is made in memory only; reading must not add the absent keys to the file.
  EXPECT_EQ(Slurp(path), text);
}

TEST(PortConfig, KeysThatAreNoNumberGiveZeroAndOnlyTIsAFlag) {
  TempDir dir;
  const std::string path = dir.File("k720.ini");
  Spill(path,
        "[Options]\nPort=3\nibaudrate= 12 \niparity=x\nibytesize=2.5\n"
        "Hw=t\nSw=true\nDtr=T\nRts=F\n");
  base::IniFile ini(path);
  ASSERT_TRUE(settings::HasPortSettings(ini));
  link::PortSettings s = Zeroed();
  // Starts set, so that "Sw=true" has to clear it; a reader that merely skipped the unknown word
  // would leave it true.
  s.Sw = true;
  settings::ReadPortSettings(ini, s);
  EXPECT_EQ(s.Port, 3);
  // The blanks around 12 are dropped before the number is read.
  EXPECT_EQ(s.ibaudrate, 12);
  EXPECT_EQ(s.iparity, 0);
  // 2.5 is rejected as a whole and gives 0; it is not cut to 2.
  EXPECT_EQ(s.ibytesize, 0);
  EXPECT_EQ(s.istopbits, 0);  // absent
  EXPECT_TRUE(s.Hw);
  EXPECT_FALSE(s.Sw);
  EXPECT_TRUE(s.Dtr);
  EXPECT_FALSE(s.Rts);
}

TEST(PortConfig, WrittenSettingsReadBackAndTheOtherLinesStay) {
  TempDir dir;
  const std::string path = dir.File("k720.ini");
  Spill(path, "; kept\n[Ecr]\nModel=ORBI-K53      5301-1\n[Ports]\nCOM3=/dev/ttyUSB0\n");
  base::IniFile ini(path);
  link::PortSettings s = Zeroed();
  s.Port = 7;
  // The order is baud rate, parity, byte size, stop bits, as the checks after the read show. Four
  // different values would expose two swapped keys.
  s.SetIndices(9, 2, 3, 1);
  s.Hw = true;
  s.Dtr = true;
  ASSERT_TRUE(settings::WritePortSettings(ini, s, "/srv/k720"));
  link::PortSettings back = Zeroed();
  // Set beforehand, so the stored "F" must clear it.
  back.Rts = true;
  settings::ReadPortSettings(ini, back);
  EXPECT_EQ(back.Port, 7);
  EXPECT_EQ(back.ibaudrate, 9);
  EXPECT_EQ(back.iparity, 2);
  EXPECT_EQ(back.ibytesize, 3);
  EXPECT_EQ(back.istopbits, 1);
  EXPECT_TRUE(back.Hw);
  EXPECT_FALSE(back.Sw);
  EXPECT_TRUE(back.Dtr);
  EXPECT_FALSE(back.Rts);
  EXPECT_EQ(ini.Read("Options", "Hw"), "T");
  EXPECT_EQ(ini.Read("Options", "Rts"), "F");
  // The path was passed without a separator: writing adds one and SavedDataPath takes it off
  // again.
  EXPECT_EQ(ini.Read("Options", "DataPath"), "/srv/k720/");
  EXPECT_EQ(settings::SavedDataPath(ini), "/srv/k720");
  const std::string text = Slurp(path);
  for (const char* kept : {"; kept", "Model=ORBI-K53      5301-1", "COM3=/dev/ttyUSB0"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

TEST(PortConfig, AFileThatCannotBeWrittenIsReported) {
  TempDir dir;
  // The folder is never created, so the file cannot be created either.
  base::IniFile ini(dir.File("no-such-folder/k720.ini"));
  EXPECT_FALSE(settings::WritePortSettings(ini, Zeroed(), "/srv/k720/"));
}

TEST(PortConfig, TheSavedWorkingDirectoryWithOrWithoutItsSeparator) {
  TempDir dir;
  const std::string path = dir.File("k720.ini");
  base::IniFile ini(path);
  EXPECT_EQ(settings::SavedDataPath(ini), "");  // no file
  const std::pair<const char*, const char*> cases[] = {
      {"/srv/k720/", "/srv/k720"},
      {"/srv/k720", "/srv/k720"},
      {"C:\\Data\\", "C:\\Data"},
      {"/", "/"},
      {"", ""},
  };
  // One IniFile serves all the cases while the file changes beneath it, so each call has to see
  // the current text. "/" keeps its separator, since without it nothing would be left of the path.
  for (const auto& [saved, want] : cases) {
    Spill(path, std::string("[Options]\nDataPath=") + saved + "\n");
    EXPECT_EQ(settings::SavedDataPath(ini), want) << saved;
  }
}

}  // namespace
}  // namespace k720::test
