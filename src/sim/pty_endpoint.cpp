/*
 * Opens a pseudo-terminal pair, keeps both ends, and watches the slave device to count the other
 * openers. The descriptors use -1 for "not open", which lets Close() run after a partial Open() or
 * twice in a row. The owner polls the master and notify descriptors, then calls Read() and
 * HandleNotify().
 */
#include "sim/pty_endpoint.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace k720::sim {

PtyEndpoint::~PtyEndpoint() {
  Close();
}

bool PtyEndpoint::Open(std::string* error) {
  Close();
  // The message is built before Close(), whose own calls may change errno.
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    Close();
    return false;
  };
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master_ < 0) return fail("posix_openpt");
  if (grantpt(master_) != 0) return fail("grantpt");
  if (unlockpt(master_) != 0) return fail("unlockpt");
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) return fail("ptsname");
  slave_path_ = name;
  hold_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (hold_ < 0) return fail("open pty slave");
  // Raw from the start: whoever opens the line sees no echo and no line editing.
  termios t{};
  if (tcgetattr(hold_, &t) == 0) {
    cfmakeraw(&t);
    cfsetispeed(&t, B115200);
    cfsetospeed(&t, B115200);
    tcsetattr(hold_, TCSANOW, &t);
  }
  // Watching starts after hold_ is open, so our own open is not counted. Without a watch Open()
  // still succeeds, and HandleNotify() then always returns false.
  notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notify_ >= 0 && inotify_add_watch(notify_, name, IN_OPEN | IN_CLOSE) < 0) {
    close(notify_);
    notify_ = -1;
  }
  openers_ = 0;
  return true;
}

void PtyEndpoint::Close() {
  if (notify_ >= 0) close(notify_);
  if (hold_ >= 0) close(hold_);
  if (master_ >= 0) close(master_);
  notify_ = hold_ = master_ = -1;
  slave_path_.clear();
}

ssize_t PtyEndpoint::Read(char* buffer, size_t size) {
  ssize_t n = read(master_, buffer, size);
  if (n >= 0) return n;
  if (errno == EAGAIN || errno == EINTR) return 0;
  return -1;
}

bool PtyEndpoint::HandleNotify() {
  if (notify_ < 0) return false;
  alignas(inotify_event) char buf[4096];
  bool emptied = false;  // the last opener left, perhaps to open again at once
  for (;;) {
    ssize_t n = read(notify_, buf, sizeof buf);
    if (n <= 0) break;
    for (char* p = buf; p < buf + n;) {
      auto* e = reinterpret_cast<inotify_event*>(p);
      if (e->mask & IN_OPEN) ++openers_;
      if (e->mask & IN_CLOSE) {
        // A close and a reopen in one batch take the count 1, 0, 1: emptied stays true though
        // someone is there.
        if (--openers_ <= 0) emptied = true;
      }
      // Events vary in length: a header, then len bytes of name.
      p += sizeof(inotify_event) + e->len;
    }
  }
  if (openers_ <= 0) {
    // A close whose open was not seen would leave the count negative and hide later openers.
    openers_ = 0;
    ioctl(hold_, TIOCNXCL);
  }
  // Input of the slave side is what the master wrote, hence the unread replies.
  if (emptied) tcflush(hold_, TCIFLUSH);
  return emptied;
}

}  // namespace k720::sim
