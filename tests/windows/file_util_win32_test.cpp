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

// Counts files and folders directly in dir, not below it. The name is widened first because a
// narrow path would be read in the system's code page, not as UTF-8.
size_t Entries(const std::string& dir) {
  size_t n = 0;
  for (auto it = fs::directory_iterator(base::Utf8ToWide(dir)); it != fs::directory_iterator();
       ++it)
    ++n;
  return n;
}

TEST(FileUtilWin32, WholeFileWritesUnderUkrainianNames) {
  test::TempDir dir;
  const std::string folder = base::JoinPath(dir.path(), "Звіти");
  ASSERT_TRUE(fs::create_directory(base::Utf8ToWide(folder)));
  const std::string file = base::JoinPath(folder, "тов.bin");
  // The zero byte, 0xFF and CR LF would show up a write that stops at a zero or translates line
  // ends; the size 5 keeps the zero in the string.
  const std::string data("A\0\xFF\r\n", 5);
  ASSERT_TRUE(base::WriteFileAtomic(file, data));
  ASSERT_TRUE(base::WriteFileAtomic(file, data + data));  // replaces, not appends
  std::string back;
  ASSERT_TRUE(base::ReadFile(file, back));
  EXPECT_EQ(back, data + data);
  EXPECT_TRUE(base::FileExists(file));
  EXPECT_FALSE(base::FileExists(folder));
  EXPECT_EQ(Entries(folder), 1u) << "a temporary file was left behind";
  EXPECT_TRUE(base::RemoveFile(file));
  EXPECT_FALSE(base::FileExists(file));
}

TEST(FileUtilWin32, FailuresSayWhat) {
  test::TempDir dir;
  // data starts non-empty so that the check below proves a failed read clears it.
  std::string data = "kept", error;
  EXPECT_FALSE(base::ReadFile(dir.File("missing.bin"), data, &error));
  EXPECT_TRUE(data.empty());
  // Only the start of the message is compared, as the reason after it comes from the system.
  EXPECT_EQ(error.rfind("Cannot open " + dir.File("missing.bin") + ": ", 0), 0u) << error;
  EXPECT_FALSE(
      base::WriteFileAtomic(base::JoinPath(dir.path(), "no\\such\\folder\\x.bin"), "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(base::WriteFileAtomic(dir.path() + "\\", "x", &error));
  // Neither failed write may leave anything behind, be it a temporary file or the folder "no" from
  // the missing path.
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
    EXPECT_EQ(base::JoinPath(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
}

TEST(FileUtilWin32, ProgramAndCurrentFolder) {
  const std::string exe = base::ProgramPath();
  EXPECT_EQ(exe.substr(exe.size() - 4), ".exe") << exe;
  // This ties the test to its program's file name: building it into another executable means
  // changing the name here.
  EXPECT_EQ(base::JoinPath(base::ProgramDir(), "win32_port_test.exe"), exe);
  test::TempDir dir;
  const std::string folder = base::JoinPath(dir.path(), "Каталог");
  ASSERT_TRUE(fs::create_directory(base::Utf8ToWide(folder)));
  // The current folder belongs to the whole process, so it is put back at the end for later tests,
  // and because Windows removes no folder that is some process's current one.
  const std::string before = base::CurrentDir();
  ASSERT_TRUE(base::SetCurrentDir(folder));
  EXPECT_EQ(fs::path(base::Utf8ToWide(base::CurrentDir())), fs::path(base::Utf8ToWide(folder)));
  ASSERT_TRUE(base::WriteFileAtomic("here.txt", "1"));
  EXPECT_TRUE(base::FileExists(base::JoinPath(folder, "here.txt")));
  EXPECT_FALSE(base::SetCurrentDir(base::JoinPath(folder, "missing")));
  ASSERT_TRUE(base::SetCurrentDir(before));
}

// On Windows k720.ini lies beside the program (this test's folder is
// writable), unless --config or K720_CONFIG name another; the templates too.
TEST(FileUtilWin32, ConfigurationBesideTheProgram) {
  // An empty value removes the variable, so a setting from outside cannot sway the default path.
  _wputenv(L"K720_CONFIG=");
  EXPECT_EQ(base::ResolveConfigPath(""), base::JoinPath(base::ProgramDir(), "k720.ini"));
  EXPECT_EQ(base::ResolveConfigPath("D:\\mine.ini"), "D:\\mine.ini");
  // Set through the wide call so that the Cyrillic letters survive any code page; the path comes
  // back as UTF-8.
  _wputenv(L"K720_CONFIG=C:\\Конфіг\\k720.ini");
  EXPECT_EQ(base::ResolveConfigPath(""), "C:\\Конфіг\\k720.ini");
  _wputenv(L"K720_CONFIG=");
  EXPECT_EQ(base::InstallPrefix(), "");
  EXPECT_EQ(base::TemplateDir(), base::JoinPath(base::ProgramDir(), "EmptyDB"));
}

}  // namespace
}  // namespace k720
