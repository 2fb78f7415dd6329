// The file layer on Windows: UTF-8 names through the wide-character API,
// whole-file writes, Windows paths, and where k720.ini lies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/config_path.h"
#include "base/file_util.h"
#include "base/install_layout.h"
#include "base/win32_text.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

namespace fs = std::filesystem;

size_t Entries(const std::string& dir) {
  size_t n = 0;
  for (auto it = fs::directory_iterator(Utf8ToWide(dir)); it != fs::directory_iterator(); ++it) ++n;
  return n;
}

TEST(FileUtilWin32, WholeFileWritesUnderUkrainianNames) {
  test::TempDir dir;
  const std::string folder = JoinPath(dir.path(), "Звіти");
  ASSERT_TRUE(fs::create_directory(Utf8ToWide(folder)));
  const std::string file = JoinPath(folder, "тов.bin");
  const std::string data("A\0\xFF\r\n", 5);
  ASSERT_TRUE(WriteFileAtomic(file, data));
  ASSERT_TRUE(WriteFileAtomic(file, data + data));  // replaces, not appends
  std::string back;
  ASSERT_TRUE(ReadFile(file, back));
  EXPECT_EQ(back, data + data);
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(folder));
  EXPECT_EQ(Entries(folder), 1u) << "a temporary file was left behind";
  EXPECT_TRUE(RemoveFile(file));
  EXPECT_FALSE(FileExists(file));
}

TEST(FileUtilWin32, FailuresSayWhat) {
  test::TempDir dir;
  std::string data = "kept", error;
  EXPECT_FALSE(ReadFile(dir.File("missing.bin"), data, &error));
  EXPECT_TRUE(data.empty());
  EXPECT_EQ(error.rfind("Cannot open " + dir.File("missing.bin") + ": ", 0), 0u) << error;
  EXPECT_FALSE(WriteFileAtomic(JoinPath(dir.path(), "no\\such\\folder\\x.bin"), "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WriteFileAtomic(dir.path() + "\\", "x", &error));
  EXPECT_EQ(Entries(dir.path()), 0u);
}

TEST(FileUtilWin32, WindowsPaths) {
  struct Case {
    const char* dir;
    const char* name;
    const char* joined;
  } cases[] = {
      {"C:\\k720", "x.bin", "C:\\k720\\x.bin"},         {"C:\\k720\\", "x.bin", "C:\\k720\\x.bin"},
      {"C:\\k720", "D:\\y.bin", "D:\\y.bin"},           {"C:\\k720", "\\\\.\\COM3", "\\\\.\\COM3"},
      {"C:\\k720", "sub/x.bin", "C:\\k720\\sub/x.bin"}, {"", "x.bin", "x.bin"},
      {"C:/k720/", "x.bin", "C:/k720/x.bin"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JoinPath(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
}

TEST(FileUtilWin32, ProgramAndCurrentFolder) {
  const std::string exe = ProgramPath();
  EXPECT_EQ(exe.substr(exe.size() - 4), ".exe") << exe;
  EXPECT_EQ(JoinPath(ProgramDir(), "win32_port_test.exe"), exe);
  test::TempDir dir;
  const std::string folder = JoinPath(dir.path(), "Каталог");
  ASSERT_TRUE(fs::create_directory(Utf8ToWide(folder)));
  const std::string before = CurrentDir();
  ASSERT_TRUE(SetCurrentDir(folder));
  EXPECT_EQ(fs::path(Utf8ToWide(CurrentDir())), fs::path(Utf8ToWide(folder)));
  ASSERT_TRUE(WriteFileAtomic("here.txt", "1"));
  EXPECT_TRUE(FileExists(JoinPath(folder, "here.txt")));
  EXPECT_FALSE(SetCurrentDir(JoinPath(folder, "missing")));
  ASSERT_TRUE(SetCurrentDir(before));
}

// On Windows k720.ini lies beside the program (this test's folder is
// writable), unless --config or K720_CONFIG name another; the templates too.
TEST(FileUtilWin32, ConfigurationBesideTheProgram) {
  _wputenv(L"K720_CONFIG=");
  EXPECT_EQ(ResolveConfigPath(""), JoinPath(ProgramDir(), "k720.ini"));
  EXPECT_EQ(ResolveConfigPath("D:\\mine.ini"), "D:\\mine.ini");
  _wputenv(L"K720_CONFIG=C:\\Конфіг\\k720.ini");
  EXPECT_EQ(ResolveConfigPath(""), "C:\\Конфіг\\k720.ini");
  _wputenv(L"K720_CONFIG=");
  EXPECT_EQ(InstallPrefix(), "");
  EXPECT_EQ(TemplateDir(), JoinPath(ProgramDir(), "EmptyDB"));
}

}  // namespace
}  // namespace k720
