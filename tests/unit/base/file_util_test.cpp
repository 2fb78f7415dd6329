#include "base/file_util.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace k720 {
namespace {

using std::string_literals::operator""s;

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class FileUtilTest : public testing::Test {
 protected:
  void SetUp() override {
    target_ = dir_.File("x.bin");
    ASSERT_TRUE(WriteFileAtomic(target_, old_));
  }
  // The old file is whole and nothing else was left in its folder.
  void ExpectUntouched() {
    std::string data;
    ASSERT_TRUE(ReadFile(target_, data));
    EXPECT_EQ(data, old_);
    EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"x.bin"});
  }

  test::TempDir dir_;
  std::string target_;
  const std::string old_ = "old\0contents\r\n"s;
};

TEST_F(FileUtilTest, WritesAndReplacesWholeBinaryFiles) {
  std::string data;
  ASSERT_TRUE(ReadFile(target_, data));
  EXPECT_EQ(data, old_);
  std::string big(300000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(WriteFileAtomic(target_, big));
  ASSERT_TRUE(ReadFile(target_, data));
  EXPECT_EQ(data, big);
  ASSERT_TRUE(WriteFileAtomic(target_, ""));
  ASSERT_TRUE(ReadFile(target_, data));
  EXPECT_EQ(data, "");
  EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"x.bin"});
}

TEST_F(FileUtilTest, ReplacedFileKeepsItsPermissions) {
  ASSERT_EQ(chmod(target_.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomic(target_, "new"));
  struct stat st;
  ASSERT_EQ(stat(target_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FileUtilTest, FailedWriteInTheMiddleLeavesOldFile) {
  // A file-size limit makes write() fail part way, even for root.
  struct sigaction ignore = {}, old_action = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old_action), 0);
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct rlimit small = old_limit;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  bool ok = WriteFileAtomic(target_, std::string(5000, 'n'), &error);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("x.bin"), std::string::npos) << error;
  ExpectUntouched();
}

TEST_F(FileUtilTest, MissingFolderFails) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(dir_.File("none/x.bin"), "new", &error));
  EXPECT_FALSE(error.empty());
  // A file where a folder should be.
  error.clear();
  EXPECT_FALSE(WriteFileAtomic(target_ + "/y.bin", "new", &error));
  EXPECT_FALSE(error.empty());
  ExpectUntouched();
}

TEST_F(FileUtilTest, TargetThatIsAFolderFails) {
  ASSERT_EQ(mkdir(dir_.File("sub").c_str(), 0755), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(dir_.File("sub"), "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Names(dir_.path()), (std::vector<std::string>{"sub", "x.bin"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir_.File("sub")));
}

TEST_F(FileUtilTest, ReadOnlyFolderFails) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
  std::string error;
  bool ok = WriteFileAtomic(target_, "new", &error);
  chmod(dir_.path().c_str(), 0755);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  ExpectUntouched();
}

TEST_F(FileUtilTest, ReadExistsRemove) {
  std::string data = "stale", error;
  EXPECT_FALSE(ReadFile(dir_.File("absent"), data, &error));
  EXPECT_TRUE(data.empty());
  EXPECT_NE(error.find("absent"), std::string::npos) << error;
  EXPECT_FALSE(ReadFile(dir_.path(), data));  // a folder is no file

  EXPECT_TRUE(FileExists(target_));
  EXPECT_FALSE(FileExists(dir_.path()));
  EXPECT_FALSE(FileExists(dir_.File("absent")));
  EXPECT_TRUE(RemoveFile(target_));
  EXPECT_FALSE(FileExists(target_));
  EXPECT_FALSE(RemoveFile(target_));
}

TEST(FileUtil, JoinPath) {
  struct Case {
    const char* dir;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {
      {"/w", "x1.bin", "/w/x1.bin"},
      {"/w/", "x1.bin", "/w/x1.bin"},
      {"/w", "sub/x.bin", "/w/sub/x.bin"},
      {"/w", "/abs/x.bin", "/abs/x.bin"},
      {"", "x1.bin", "x1.bin"},
      {"/", "x1.bin", "/x1.bin"},
      {"w", "x1.bin", "w/x1.bin"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JoinPath(c.dir, c.name), c.joined) << c.dir << " " << c.name;
}

TEST(FileUtil, CurrentDirIsTheProcessDirectory) {
  test::TempDir dir;
  const std::string before = CurrentDir();
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(SetCurrentDir(dir.path()));
  EXPECT_EQ(CurrentDir(), std::filesystem::canonical(dir.path()).string());
  // Relative names now land in the new folder.
  ASSERT_TRUE(WriteFileAtomic("rel.bin", "r"));
  EXPECT_TRUE(FileExists(dir.File("rel.bin")));
  EXPECT_FALSE(SetCurrentDir(dir.File("absent")));
  EXPECT_FALSE(SetCurrentDir(""));
  EXPECT_EQ(CurrentDir(), std::filesystem::canonical(dir.path()).string());
  ASSERT_TRUE(SetCurrentDir(before));
}

TEST(FileUtil, ProgramPathIsThisTestProgram) {
  const std::string path = ProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(std::filesystem::path(path).filename(), "k720_base_test");
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(JoinPath(ProgramDir(), "k720_base_test"), path);
}

}  // namespace
}  // namespace k720
