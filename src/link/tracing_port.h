#pragma once
// Passes every call on to another port and tells a sink what went over the
// line: direction ('>' sent, '<' received) and the bytes, one call a frame
// and one a packet, however the bytes were split between reads. Received
// bytes that form no packet go out as they are, at the latest when a read
// brings nothing or the next frame is written.
//
// Every call carries the milliseconds since the port was made: when the frame
// went out, when the read that completed the packet returned (for bytes that
// form no packet, the read that brought the last of them), so that a replay
// can keep the pauses the register made.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "link/packet_scanner.h"
#include "link/serial_port.h"

namespace k720::link {

class TracingPort : public SerialPort {
 public:
  using Sink = std::function<void(char direction, std::string_view bytes)>;
  using TimedSink = std::function<void(long long ms, char direction, std::string_view bytes)>;
  TracingPort(SerialPort& inner, TimedSink sink);
  TracingPort(SerialPort& inner, Sink sink);

  int sio_open(int port) override { return inner_.sio_open(port); }
  int sio_close(int port) override;
  int sio_ioctl(int port, int baud, int mode) override {
    return inner_.sio_ioctl(port, baud, mode);
  }
  int sio_flowctrl(int port, int mode) override { return inner_.sio_flowctrl(port, mode); }
  int sio_DTR(int port, int on) override { return inner_.sio_DTR(port, on); }
  int sio_RTS(int port, int on) override { return inner_.sio_RTS(port, on); }
  int sio_SetReadTimeouts(int port, int t, int i) override {
    return inner_.sio_SetReadTimeouts(port, t, i);
  }
  int sio_GetReadTimeouts(int port, int* t, int* i) override {
    return inner_.sio_GetReadTimeouts(port, t, i);
  }
  int sio_write(int port, const char* buf, int len) override;
  int sio_read(int port, char* buf, int len) override;
  int sio_read_upto(int port, char* buf, int max) override;
  int sio_flush(int port) override;
  std::string LastErrorText() const override { return inner_.LastErrorText(); }

  // Milliseconds since the port was made.
  long long ElapsedMs() const;

  // "1234 > 1B 02 00 ..." for a trace line: the milliseconds, the direction,
  // each byte as two upper-case hex digits after a blank.
  static std::string Format(long long ms, char direction, std::string_view bytes);

 private:
  void Received(const char* buf, int r);
  // Traces what is gathered and not a whole packet yet.
  void Spill();
  void Put(long long ms, char direction, std::string_view bytes);

  SerialPort& inner_;
  TimedSink sink_;
  const std::chrono::steady_clock::time_point start_;
  PacketScanner packets_;       // family of the last frame written
  long long last_read_ms_ = 0;  // when the newest gathered bytes came in
};

}  // namespace k720::link
