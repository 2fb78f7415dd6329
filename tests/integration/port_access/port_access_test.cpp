// A port the user may not open, and a port another program holds: the user is
// told which, and what to do. Root may open anything, so the opening side runs
// in a child process that has given up root's rights (as nobody).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "base/cp1251.h"
#include "link/connect.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/posix_serial_port.h"
#include "support/pty_peer.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

constexpr uid_t kNobody = 65534;

using test::Pty;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string ReadAll(int fd) {
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  return out;
}

// Gives up root's rights in a child; false when that is not possible.
bool DropRoot() {
  if (geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
         geteuid() != 0;
}

// Runs fn in a child without root's rights and returns what it returned.
// `skipped` is set when the rights could not be dropped.
std::string AsUser(const std::function<std::string()>& fn, bool& skipped) {
  int p[2];
  if (::pipe(p) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(p[0]);
    std::string out = DropRoot() ? fn() : std::string("\x01");
    ssize_t w = ::write(p[1], out.data(), out.size());
    ::_exit(w == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  ::close(p[1]);
  std::string out = ReadAll(p[0]);
  ::close(p[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  skipped = out == "\x01";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return out;
}

// The port's words for opening COM1 on `path` (empty when it opened).
std::string OpenFailure(const std::string& path) {
  link::PosixSerialPort port([&](int) { return path; });
  if (port.sio_open(1) == 0) return {};
  return port.LastErrorText();
}

TEST(PortAccess, NoRightToTheDeviceNamesItsGroup) {
  Pty pty;
  struct Case {
    const char* group;  // owner group with rw; nullptr: mode 000 (no group to name)
    const char* named;
  } cases[] = {{nullptr, "dialout"}, {"dialout", "dialout"}, {"uucp", "uucp"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group ? c.group : "mode 000");
    if (c.group) {
      struct group* g = getgrnam(c.group);
      if (geteuid() != 0 || !g) continue;  // only root can hand the device to a group
      ASSERT_EQ(::chown(pty.path.c_str(), 0, g->gr_gid), 0);
      ASSERT_EQ(::chmod(pty.path.c_str(), 0660), 0);
    } else {
      ASSERT_EQ(::chmod(pty.path.c_str(), 0), 0);
    }
    bool skipped = false;
    std::string why = AsUser([&] { return OpenFailure(pty.path); }, skipped);
    if (skipped) GTEST_SKIP() << "cannot give up root's rights here";
    EXPECT_EQ(why.rfind(pty.path + ": немає права відкрити порт", 0), 0u) << why;
    EXPECT_TRUE(Has(why, std::string("sudo usermod -aG ") + c.named + " $USER")) << why;
  }
}

TEST(PortAccess, AHeldPortIsBusyUntilItsHolderLetsGo) {
  Pty pty;
  ASSERT_EQ(::chmod(pty.path.c_str(), 0666), 0);
  link::PosixSerialPort holder([&](int) { return pty.path; });
  ASSERT_EQ(holder.sio_open(1), 0) << holder.LastErrorText();
  bool skipped = false;
  std::string why = AsUser([&] { return OpenFailure(pty.path); }, skipped);
  if (skipped) GTEST_SKIP() << "cannot give up root's rights here";
  EXPECT_EQ(why, pty.path + ": порт зайнятий іншою програмою. Закрийте її і підключіться знову");
  holder.sio_close(1);
  EXPECT_EQ(AsUser([&] { return OpenFailure(pty.path); }, skipped), "");
}

// The window connects through ConnectRegister and shows `why` in its error box.
TEST(PortAccess, ConnectCarriesTheReasonAndAMissingDeviceSaysSo) {
  test::TempDir dir;
  const std::string missing = dir.File("ttyUSB9");
  test::RecordingFeedback fb;
  link::PosixSerialPort port([&](int) { return missing; });
  link::Link link(port, fb);
  link.settings.Port = 1;
  link.settings.SetIndices(16, 0, 3, 0);
  link::ConnectResult r = link::ConnectRegister(link);
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(link.LastError, 301);
  EXPECT_EQ(base::Cp1251ToUtf8(r.why).rfind(missing + ": пристрій не знайдено", 0), 0u)
      << base::Cp1251ToUtf8(r.why);

  // open_port keeps its reply (none) and code, and logs the reason.
  link::Interpreter interp(link, fb);
  std::string reply = "x";
  EXPECT_EQ(interp.Run("open_port;1;115200;", reply), 301);
  EXPECT_EQ(reply, "");
  ASSERT_FALSE(fb.log.empty());
  EXPECT_EQ(fb.log.back(), r.why);
}

// As the user meets it: k720-cli on a device without the right to it.
TEST(PortAccess, TheCliPrintsTheFixOnStderr) {
  Pty pty;
  ASSERT_EQ(::chmod(pty.path.c_str(), 0), 0);
  test::TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  int out[2], err[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(err), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    if (!DropRoot()) ::_exit(77);
    const std::string map = "1=" + pty.path;
    const std::string config = dir.File("k720.ini");
    ::execl(K720_CLI, K720_CLI, "--config", config.c_str(), "--workdir", dir.path().c_str(),
            "--map", map.c_str(), "open_port;1;115200;", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  std::string stdout_text = ReadAll(out[0]);
  std::string stderr_text = ReadAll(err[0]);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot give up root's rights here";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(stdout_text, "\n");
  EXPECT_TRUE(Has(stderr_text, pty.path + ": немає права відкрити порт. Додайте користувача до "
                                          "групи dialout (sudo usermod -aG dialout $USER)"))
      << stderr_text;
}

}  // namespace
}  // namespace k720
