#pragma once
// Serial ports through the Win32 communications API: CreateFile on \\.\COMn,
// a DCB for the line, COMMTIMEOUTS for the same read forms as the termios
// backend.
#include <functional>
#include <string>

#include "link/serial_port.h"

namespace k720::link {

class Win32SerialPort : public SerialPort {
 public:
  // resolve: COM number -> device name (\\.\COMn unless mapped otherwise).
  explicit Win32SerialPort(std::function<std::string(int)> resolve);
  ~Win32SerialPort() override;
  Win32SerialPort(const Win32SerialPort&) = delete;
  Win32SerialPort& operator=(const Win32SerialPort&) = delete;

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
  // Discards what waits in the input queue: the number of bytes dropped,
  // negative on failure.
  int sio_flush(int port) override;
  std::string LastErrorText() const override { return error_; }

 private:
  bool Check(int port);
  // Error text of the last Win32 call, taken at once.
  int Fail(const std::string& what);
  // Puts the remembered line states into the DCB and applies it.
  bool ApplyState(void* dcb);
  bool SetTimeouts(unsigned long interval, unsigned long multiplier, unsigned long constant);
  // One ReadFile: the count read, negative on failure.
  int ReadOnce(char* buf, int len);

  std::function<std::string(int)> resolve_;
  void* handle_;  // HANDLE; INVALID_HANDLE_VALUE when closed
  int port_ = 0;
  std::string device_;
  int total_ms_ = 0;
  int inter_ms_ = 0;
  int baud_ = 115200;
  int bits_per_char_ = 10;
  bool dtr_ = true;
  bool rts_ = true;
  bool rts_handshake_ = false;
  // The time-outs last set (three read values, the write constant), so that
  // reads of one form do not set them again.
  unsigned long timeouts_[4] = {0, 0, 0, 0};
  bool timeouts_set_ = false;
  std::string error_;
};

}  // namespace k720::link
