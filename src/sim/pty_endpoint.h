#pragma once
// The register's end of a pseudo-terminal. The PC opens the slave device by its path; the
// register reads and writes the master. A slave descriptor of our own stays open, so that the
// PC closing its end does not turn every master read into EIO.
#include <sys/types.h>

#include <string>

namespace k720::sim {

class PtyEndpoint {
 public:
  PtyEndpoint() = default;
  ~PtyEndpoint();
  PtyEndpoint(const PtyEndpoint&) = delete;
  PtyEndpoint& operator=(const PtyEndpoint&) = delete;

  bool Open(std::string* error);
  void Close();

  int master_fd() const { return master_; }
  // Readable when someone opened or closed the slave device; -1 when not watched.
  int notify_fd() const { return notify_; }
  const std::string& slave_path() const { return slave_path_; }

  // What has arrived, without waiting: the count, 0 for nothing, -1 on failure.
  ssize_t Read(char* buffer, size_t size);
  // After the last opener closed the device: its exclusive-use flag and the replies it left
  // unread are cleared, so that the next opener (not root perhaps) gets in and starts clean.
  // True when the last opener left, even if another one came at once.
  bool HandleNotify();

 private:
  int master_ = -1;
  int hold_ = -1;
  int notify_ = -1;
  int openers_ = 0;
  std::string slave_path_;
};

}  // namespace k720::sim
