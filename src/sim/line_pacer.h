#pragma once
// Writes to the pty master, optionally at the pace of the line: a pty delivers at once whatever
// its baud rate, so with pacing each byte takes 10 bit times of the rate the PC configured.
// Every wait also watches the stop descriptor and gives up when it becomes readable.
#include <string_view>

namespace k720 {

class LinePacer {
 public:
  LinePacer(int fd, int stop_fd) : fd_(fd), stop_fd_(stop_fd) {}

  // The output rate set on the line (the master shares the slave's settings), 0 when unknown.
  long BaudRate() const;
  // False when stopped, or when the line takes nothing for two seconds.
  bool Write(std::string_view data, bool paced);
  // False when stopped during the pause.
  bool Pause(int ms);

 private:
  bool WriteSome(std::string_view data, size_t* written);
  bool WaitUntilNs(long long deadline_ns);

  int fd_;
  int stop_fd_;
};

}  // namespace k720
