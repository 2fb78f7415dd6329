#pragma once
// The serial-port operations the link relies on. Every call returns a code:
// 0 (or a byte count) on success, negative on failure.
#include <string>

namespace k720::link {

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual int sio_open(int port) = 0;
  virtual int sio_close(int port) = 0;
  // baud: the baud index 0..19; mode: parity code | data-bits code | stop-bits code.
  virtual int sio_ioctl(int port, int baud, int mode) = 0;
  // mode: 3 = RTS/CTS, 12 = XON/XOFF both ways, 15 = both, 0 = none.
  virtual int sio_flowctrl(int port, int mode) = 0;
  virtual int sio_DTR(int port, int on) = 0;
  virtual int sio_RTS(int port, int on) = 0;
  virtual int sio_SetReadTimeouts(int port, int total_ms, int inter_ms) = 0;
  virtual int sio_GetReadTimeouts(int port, int* total_ms, int* inter_ms) = 0;
  // Bytes written, negative on failure.
  virtual int sio_write(int port, const char* buf, int len) = 0;
  // Returns when len bytes have arrived or at the total time-out; the count
  // placed in buf (0 = nothing arrived), negative on failure.
  virtual int sio_read(int port, char* buf, int len) = 0;
  // Waits up to the total time-out for a first byte, then returns what has
  // arrived by then (at most max); with an inter-character time-out set it
  // goes on reading until a quiet gap of that length.
  virtual int sio_read_upto(int port, char* buf, int max) = 0;
  // Discards what waits in the receive buffer; the number of bytes dropped,
  // negative on failure.
  virtual int sio_flush(int port) = 0;
  // Text of the last failure, taken right after it on the same thread.
  virtual std::string LastErrorText() const { return {}; }
};

}  // namespace k720::link
