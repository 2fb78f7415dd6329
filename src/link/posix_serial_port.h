#pragma once
// Serial ports and pseudo-terminals through termios.
#include <functional>
#include <string>

#include "link/serial_port.h"

namespace k720::link {

class PosixSerialPort : public SerialPort {
 public:
  // resolve: COM number -> device path.
  explicit PosixSerialPort(std::function<std::string(int)> resolve);
  ~PosixSerialPort() override;

  int sio_open(int port) override;
  int sio_close(int port) override;
  int sio_ioctl(int port, int baud, int mode) override;
  int sio_flowctrl(int port, int mode) override;
  int sio_DTR(int port, int on) override;
  int sio_RTS(int port, int on) override;
  int sio_SetReadTimeouts(int port, int total_ms, int inter_ms) override;
  int sio_GetReadTimeouts(int port, int* total_ms, int* inter_ms) override;
  int sio_write(int port, const char* buf, int len) override;
  int sio_read(int port, char* buf, int len) override;
  int sio_read_upto(int port, char* buf, int max) override;
  int sio_flush(int port) override;
  std::string LastErrorText() const override { return error_; }

 private:
  bool Check(int port);
  int ModemLine(int bit, int on);
  // Waits until fd is readable (or hung up): 1, 0 on time-out, -1 on failure.
  int WaitReadable(long long timeout_us);
  int ReadLoop(char* buf, int len, bool upto);

  // sio_flush reads at most this much before it flushes the rest at once.
  static constexpr long long kDrainMax = 1 << 16;

  std::function<std::string(int)> resolve_;
  int fd_ = -1;
  int port_ = 0;
  int total_ms_ = 0;
  int inter_ms_ = 0;
  // A frame went out since the last read: its answer cannot be in yet, so the
  // next read waits first instead of asking an empty buffer.
  bool wrote_ = false;
  std::string error_;
};

}  // namespace k720::link
