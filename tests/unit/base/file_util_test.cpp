/*
 * Exercises the file helpers on a real folder, chiefly WriteFileAtomic: a write either replaces
 * the whole target or leaves the old bytes and no stray file. The fixture puts a known x.bin into
 * a fresh folder before each test. Failed writes are then checked through ExpectUntouched, or by
 * comparing the folder's listing and what lstat says of a node. Some tests change state of the
 * whole process, such as a signal's handling, the file-size limit or the working directory, and
 * put it back before they end.
 */
#include "base/file_util.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace k720 {
namespace {

using std::string_literals::operator""s;

// Sorted, because a directory is listed in no particular order. Names starting with a dot are
// included, which is how a forgotten temporary file shows up.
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
    ASSERT_TRUE(base::WriteFileAtomic(target_, old_));
  }
  // The old file is whole and nothing else was left in its folder.
  void ExpectUntouched() {
    std::string data;
    ASSERT_TRUE(base::ReadFile(target_, data));
    EXPECT_EQ(data, old_);
    EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"x.bin"});
  }

  test::TempDir dir_;
  std::string target_;
  // The s suffix keeps the zero byte; a plain literal would end at "old". The zero and the "\r\n"
  // would expose string or text-mode handling.
  const std::string old_ = "old\0contents\r\n"s;
};

TEST_F(FileUtilTest, WritesAndReplacesWholeBinaryFiles) {
  std::string data;
  ASSERT_TRUE(base::ReadFile(target_, data));
  EXPECT_EQ(data, old_);
  std::string big(300000, '\0');
  // 7 is odd, so the low byte runs through all 256 values before it repeats, and a shifted or
  // missing block would usually show.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(base::WriteFileAtomic(target_, big));
  ASSERT_TRUE(base::ReadFile(target_, data));
  EXPECT_EQ(data, big);
  // Empty contents are a valid write that must leave an empty file, not a refusal.
  ASSERT_TRUE(base::WriteFileAtomic(target_, ""));
  ASSERT_TRUE(base::ReadFile(target_, data));
  EXPECT_EQ(data, "");
  EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"x.bin"});
}

TEST_F(FileUtilTest, ReplacedFileKeepsItsPermissions) {
  // A mode that a new file would not get under the common umask 022, so it must have been carried
  // over from the old one.
  ASSERT_EQ(chmod(target_.c_str(), 0640), 0);
  ASSERT_TRUE(base::WriteFileAtomic(target_, "new"));
  struct stat st;
  ASSERT_EQ(stat(target_.c_str(), &st), 0);
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FileUtilTest, FailedWriteInTheMiddleLeavesOldFile) {
  // A file-size limit makes write() fail part way, even for root.
  struct sigaction ignore = {}, old_action = {};
  // By default SIGXFSZ kills the process; ignored, it lets write() return an error.
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old_action), 0);
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct rlimit small = old_limit;
  // Only the soft limit is lowered: an unprivileged process may raise it again up to the hard one.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  // At most 100 of the 5000 bytes fit, so the failure comes after some data has been written.
  bool ok = base::WriteFileAtomic(target_, std::string(5000, 'n'), &error);
  // Limit and signal are restored before any check, since the limit would also hit files the test
  // program itself writes. The result waits in `ok`.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("x.bin"), std::string::npos) << error;
  ExpectUntouched();
}

TEST_F(FileUtilTest, MissingFolderFails) {
  std::string error;
  EXPECT_FALSE(base::WriteFileAtomic(dir_.File("none/x.bin"), "new", &error));
  EXPECT_FALSE(error.empty());
  // A file where a folder should be.
  error.clear();
  EXPECT_FALSE(base::WriteFileAtomic(target_ + "/y.bin", "new", &error));
  EXPECT_FALSE(error.empty());
  ExpectUntouched();
}

TEST_F(FileUtilTest, TargetThatIsAFolderFails) {
  ASSERT_EQ(mkdir(dir_.File("sub").c_str(), 0755), 0);
  std::string error;
  EXPECT_FALSE(base::WriteFileAtomic(dir_.File("sub"), "new", &error));
  EXPECT_FALSE(error.empty());
  // The old x.bin and the folder are all that may be there.
  EXPECT_EQ(Names(dir_.path()), (std::vector<std::string>{"sub", "x.bin"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir_.File("sub")));
}

// What lstat says a path is; 0 when there is nothing.
mode_t Kind(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link is reported as S_IFLNK and not as its target.
  return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// A socket bound to `path`; the descriptor, or -1.
int BindSocket(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof addr.sun_path) return -1;
  // The extra byte is the terminating zero; the length check above leaves room for it.
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

TEST_F(FileUtilTest, NothingButARegularFileIsReplaced) {
  struct Case {
    const char* name;
    mode_t kind;
  };
  const Case cases[] = {
      {"fifo", S_IFIFO}, {"socket", S_IFSOCK}, {"folder", S_IFDIR}, {"device", S_IFCHR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string node = dir_.File(c.name);
    // Stays -1 for the other kinds, so that only the socket case closes a descriptor.
    int sock = -1;
    if (c.kind == S_IFIFO) {
      ASSERT_EQ(mkfifo(node.c_str(), 0644), 0);
    } else if (c.kind == S_IFSOCK) {
      sock = BindSocket(node);
      ASSERT_GE(sock, 0);
    } else if (c.kind == S_IFDIR) {
      ASSERT_EQ(mkdir(node.c_str(), 0755), 0);
    } else if (mknod(node.c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0) {
      // Only a privileged user may make device nodes; the others stand in for it.
      std::printf("no device node without the right to make one: %s\n", std::strerror(errno));
      continue;
    }
    std::string error;
    EXPECT_FALSE(base::WriteFileAtomic(node, "new", &error));
    // The message must name the path as well as the reason.
    EXPECT_NE(error.find(node), std::string::npos) << error;
    EXPECT_NE(error.find(c.kind == S_IFDIR ? "folder" : "not a regular file"), std::string::npos)
        << error;
    // The node must still be of its own kind: a rename over it would have left a regular file.
    EXPECT_EQ(Kind(node), c.kind);
    // No temporary file was left beside it.
    std::vector<std::string> names = Names(dir_.path());
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(), [](const std::string& n) { return n[0] == '.'; }),
        0);
    if (sock >= 0) close(sock);
  }
}

TEST_F(FileUtilTest, LinkStaysAndItsFileIsReplaced) {
  test::TempDir other;
  const std::string file = other.File("real.bin");
  ASSERT_TRUE(base::WriteFileAtomic(file, "old"));
  // A mode unlike the usual default, checked again after the write.
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  // link -> chain -> real.bin, the first one relative.
  ASSERT_EQ(symlink(file.c_str(), other.File("chain").c_str()), 0);
  const std::string link = dir_.File("link.bin");
  // A relative link is resolved from the folder that holds it, not from the working directory.
  // Both test folders lie side by side in the temporary directory, so "../<name>/chain" leads from
  // one to the other.
  ASSERT_EQ(
      symlink(("../" + std::filesystem::path(other.path()).filename().string() + "/chain").c_str(),
              link.c_str()),
      0);
  ASSERT_TRUE(base::FileExists(link)) << "the relative link does not reach the file";

  std::string error;
  ASSERT_TRUE(base::WriteFileAtomic(link, "new contents", &error)) << error;
  // Both links must survive: renaming onto the link itself would put a regular file in its place
  // and leave real.bin old.
  EXPECT_EQ(Kind(link), S_IFLNK);
  EXPECT_EQ(Kind(other.File("chain")), S_IFLNK);
  EXPECT_EQ(Kind(file), S_IFREG);
  std::string data;
  ASSERT_TRUE(base::ReadFile(file, data));
  EXPECT_EQ(data, "new contents");
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // The temporary file went beside the file, and is gone.
  EXPECT_EQ(Names(other.path()), (std::vector<std::string>{"chain", "real.bin"}));
  EXPECT_EQ(Names(dir_.path()), (std::vector<std::string>{"link.bin", "x.bin"}));
}

TEST_F(FileUtilTest, LinkToNothingOrToNoFileIsRefused) {
  ASSERT_EQ(mkfifo(dir_.File("fifo").c_str(), 0644), 0);
  ASSERT_EQ(mkdir(dir_.File("sub").c_str(), 0755), 0);
  struct Case {
    const char* link;
    const char* to;
    const char* why;
  };
  const Case cases[] = {
      {"to_fifo", "fifo", "not a regular file"},
      {"to_folder", "sub", "folder"},
      {"dangling", "absent.bin", "does not exist"},
      {"loop_a", "loop_b", "symbolic links"},
  };
  // The table makes loop_a point to loop_b; this closes the circle, so following either never ends
  // at a file.
  ASSERT_EQ(symlink("loop_a", dir_.File("loop_b").c_str()), 0);
  for (const Case& c : cases) ASSERT_EQ(symlink(c.to, dir_.File(c.link).c_str()), 0);
  // Taken after all nodes are made, so the last comparison shows both leftovers and losses,
  // including a file created at the dangling link's target.
  const std::vector<std::string> before = Names(dir_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    std::string error;
    EXPECT_FALSE(base::WriteFileAtomic(dir_.File(c.link), "new", &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(Kind(dir_.File(c.link)), S_IFLNK);
  }
  EXPECT_EQ(Kind(dir_.File("fifo")), S_IFIFO);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.File("sub")));
  EXPECT_EQ(Names(dir_.path()), before);
}

TEST_F(FileUtilTest, BlankNamesAreRefused) {
  EXPECT_TRUE(base::BlankFileName("   "));
  // Spaces only, other white space only, nothing after the slash, and nothing at all.
  const std::string names[] = {dir_.File("   "), dir_.File("\t \r"), dir_.path() + "/", ""};
  for (const std::string& name : names) {
    SCOPED_TRACE("[" + name + "]");
    EXPECT_TRUE(base::BlankFileName(name));
    std::string error;
    EXPECT_FALSE(base::WriteFileAtomic(name, "new", &error));
    EXPECT_NE(error.find("blank"), std::string::npos) << error;
  }
  // Only the last part of the path counts, and one visible character in it is enough: " a " is a
  // name, and blanks in the folder part don't matter.
  EXPECT_FALSE(base::BlankFileName(dir_.File(" a ")));
  EXPECT_FALSE(base::BlankFileName("   /x.bin"));
  ExpectUntouched();
}

TEST_F(FileUtilTest, TemporaryFilesOfKilledWritesAreRemoved) {
  // A writer that died between creating its temporary file and the rename.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string temp = ".x.bin.tmp" + std::to_string(getpid()) + "_0_123456";
    FILE* f = std::fopen(dir_.File(temp).c_str(), "w");
    if (f) std::fputs("half a file", f);
    // _exit leaves without running the exit handlers or flushing the buffers copied from the
    // parent. The status tells the parent whether the file was really written.
    _exit(f && std::fclose(f) == 0 ? 0 : 1);
  }
  int status = 0;
  // Until it is waited for, a finished child still holds its process number and could pass for a
  // live writer.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string dead = std::to_string(child);
  const std::string self = std::to_string(getpid());
  // Left alone: writers that still live (this one, process 1), other files'
  // temporary files, names of another form, and what is not a regular file.
  const std::vector<std::string> kept = {
      ".x.bin.tmp" + self + "_3_99", ".x.bin.tmp1_0_1",
      ".x.bin2.tmp" + dead + "_0_1", ".y.x.bin.tmp" + dead + "_0_1",
      ".x.bin.tmp" + dead + "_0",    ".x.bin.tmp" + dead + "_0_1.b",
      ".x.bin.tmp" + dead + "x_0_1", ".x.bin.tmp_0_1"};
  // Most of these are near misses: "_0" lacks the last number, "x_0_1" has a letter after the
  // process number, and ".x.bin2" belongs to another target.
  for (const std::string& n : kept) ASSERT_TRUE(base::WriteFileAtomic(dir_.File(n), "keep"));
  // The name fits the pattern of a dead writer in full, so only its being a folder can spare it.
  const std::string dead_folder = ".x.bin.tmp" + dead + "_1_1";
  ASSERT_EQ(mkdir(dir_.File(dead_folder).c_str(), 0755), 0);

  ASSERT_TRUE(base::WriteFileAtomic(target_, "new"));
  // The child's file is not in this list, so the exact comparison proves that it was removed and
  // that nothing else was.
  std::vector<std::string> expected = kept;
  expected.push_back(dead_folder);
  expected.push_back("x.bin");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir_.path()), expected);
  std::string data;
  ASSERT_TRUE(base::ReadFile(target_, data));
  EXPECT_EQ(data, "new");
}

TEST_F(FileUtilTest, ReadOnlyFolderFails) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
  std::string error;
  bool ok = base::WriteFileAtomic(target_, "new", &error);
  // Restored before the checks, because the fixture can't delete files from a folder it may not
  // write to.
  chmod(dir_.path().c_str(), 0755);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  ExpectUntouched();
}

TEST_F(FileUtilTest, ReadExistsRemove) {
  // A failed read must empty the caller's string, so old contents can't be taken for the file's.
  std::string data = "stale", error;
  EXPECT_FALSE(base::ReadFile(dir_.File("absent"), data, &error));
  EXPECT_TRUE(data.empty());
  EXPECT_NE(error.find("absent"), std::string::npos) << error;
  EXPECT_FALSE(base::ReadFile(dir_.path(), data));  // a folder is no file

  EXPECT_TRUE(base::FileExists(target_));
  EXPECT_FALSE(base::FileExists(dir_.path()));
  EXPECT_FALSE(base::FileExists(dir_.File("absent")));
  EXPECT_TRUE(base::RemoveFile(target_));
  EXPECT_FALSE(base::FileExists(target_));
  // Removing what is already gone reports failure.
  EXPECT_FALSE(base::RemoveFile(target_));
}

TEST(FileUtil, JoinPath) {
  struct Case {
    const char* dir;
    const char* name;
    const char* joined;
  };
  // An absolute name wins over the folder, an empty folder adds no slash, and a folder that ends
  // in a slash gets no second one.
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
    EXPECT_EQ(base::JoinPath(c.dir, c.name), c.joined) << c.dir << " " << c.name;
}

TEST(FileUtil, CurrentDirIsTheProcessDirectory) {
  test::TempDir dir;
  // The working directory belongs to the whole process, so it is kept here and set back at the
  // end, before the temporary folder is deleted.
  const std::string before = base::CurrentDir();
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(base::SetCurrentDir(dir.path()));
  // The system reports the directory with links resolved, and the temporary path may run through
  // one, so the canonical form is compared.
  EXPECT_EQ(base::CurrentDir(), std::filesystem::canonical(dir.path()).string());
  // Relative names now land in the new folder.
  ASSERT_TRUE(base::WriteFileAtomic("rel.bin", "r"));
  EXPECT_TRUE(base::FileExists(dir.File("rel.bin")));
  EXPECT_FALSE(base::SetCurrentDir(dir.File("absent")));
  EXPECT_FALSE(base::SetCurrentDir(""));
  // Neither refused change may have moved the process.
  EXPECT_EQ(base::CurrentDir(), std::filesystem::canonical(dir.path()).string());
  ASSERT_TRUE(base::SetCurrentDir(before));
}

TEST(FileUtil, ProgramPathIsThisTestProgram) {
  const std::string path = base::ProgramPath();
  ASSERT_FALSE(path.empty());
  // Tied to the name of the test executable: renaming that target means changing it here and
  // below.
  EXPECT_EQ(std::filesystem::path(path).filename(), "k720_base_test");
  EXPECT_TRUE(base::FileExists(path));
  EXPECT_EQ(base::JoinPath(base::ProgramDir(), "k720_base_test"), path);
}

}  // namespace
}  // namespace k720
