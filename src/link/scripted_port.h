#pragma once
// An in-memory port for byte-exact tests: arrivals are queued by the test (or
// by a reply rule run on every write), writes are recorded. A read that finds
// too little returns at once with what there is, as a time-out would.
//
// Time is make-believe: an arrival may come some milliseconds after the read
// starts waiting for it; a pause of the total time-out or more makes the read
// time out (and is that much shorter for the next read). An arrival is in
// flight until a read takes it into the receive buffer; sio_flush drops what
// is in the buffer, never what is still in flight.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "link/serial_port.h"

namespace k720::link {

class ScriptedPort : public SerialPort {
 public:
  // One arrival: read_upto returns at most one arrival per call (a quiet gap
  // follows each); fixed-count reads run across arrivals.
  void Arrive(std::string bytes, int after_ms = 0) {
    arrivals_.push_back({std::move(bytes), after_ms});
  }
  // Bytes already waiting in the receive buffer (left from an earlier reply).
  void Waiting(const std::string& bytes) { buffer_ += bytes; }
  // Forgets what is waiting and what is in flight.
  void DropAll() {
    arrivals_.clear();
    buffer_.clear();
  }
  // Called after every write with what was written.
  std::function<void(const std::string&, ScriptedPort&)> on_write;

  std::vector<std::string> writes;  // every sio_write, in order
  int opens = 0;
  int closes = 0;
  int timeouts = 0;  // reads that found nothing
  int flushes = 0;
  size_t flushed = 0;       // bytes dropped by sio_flush
  long long waited_ms = 0;  // make-believe time the reads waited
  bool fail_open = false;
  bool fail_write = false;
  int fail_ioctl = 0;                                // non-zero: sio_ioctl returns it
  int fail_modem = 0;                                // non-zero: sio_DTR / sio_RTS return it
  std::vector<std::pair<int, int>> timeout_history;  // every SetReadTimeouts
  std::vector<std::string> calls;                    // names of the configuring calls, in order
  int last_baud = -1, last_mode = -1, last_flow = -1, last_dtr = -1, last_rts = -1;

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

  bool is_open() const { return open_; }
  int total_timeout() const { return total_; }
  int inter_timeout() const { return inter_; }
  size_t pending() const;

 private:
  struct Arrival {
    std::string bytes;
    int after_ms;
  };
  // Moves the next arrival into the buffer unless it comes later than
  // `budget_ms`; false (and the budget spent) when it does.
  bool TakeArrival(long long& budget_ms);

  std::deque<Arrival> arrivals_;
  std::string buffer_;  // arrived, not read yet
  bool open_ = false;
  int total_ = 0;
  int inter_ = 0;
};

}  // namespace k720::link
