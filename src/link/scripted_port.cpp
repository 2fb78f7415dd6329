/*
 * Plays a serial line from memory, with no device and no real waiting. Each read gets a budget of
 * milliseconds from the total time-out, and TakeArrival spends it while moving queued arrivals
 * into the buffer that both reads consume from the front. A write is recorded and handed to
 * on_write, which can queue the reply for the next read. Reads, writes and flushes fail unless
 * sio_open has succeeded; the port number is ignored.
 */
#include "link/scripted_port.h"

#include <algorithm>
#include <cstring>

namespace k720::link {

int ScriptedPort::sio_open(int) {
  ++opens;
  calls.push_back("open");
  if (fail_open) return -1;
  open_ = true;
  return 0;
}

int ScriptedPort::sio_close(int) {
  ++closes;
  calls.push_back("close");
  open_ = false;
  return 0;
}

int ScriptedPort::sio_ioctl(int, int baud, int mode) {
  calls.push_back("ioctl");
  last_baud = baud;
  last_mode = mode;
  return fail_ioctl;
}

int ScriptedPort::sio_flowctrl(int, int mode) {
  calls.push_back("flowctrl");
  last_flow = mode;
  return 0;
}

int ScriptedPort::sio_DTR(int, int on) {
  calls.push_back("DTR");
  last_dtr = on;
  return fail_modem;
}

int ScriptedPort::sio_RTS(int, int on) {
  calls.push_back("RTS");
  last_rts = on;
  return fail_modem;
}

int ScriptedPort::sio_SetReadTimeouts(int, int total_ms, int inter_ms) {
  total_ = total_ms;
  inter_ = inter_ms;
  timeout_history.emplace_back(total_ms, inter_ms);
  return 0;
}

int ScriptedPort::sio_GetReadTimeouts(int, int* total_ms, int* inter_ms) {
  if (total_ms) *total_ms = total_;
  if (inter_ms) *inter_ms = inter_;
  return 0;
}

int ScriptedPort::sio_write(int, const char* buf, int len) {
  if (!open_ || fail_write) return -1;
  std::string w(buf, len);
  // Recorded before the rule runs, so on_write already finds this write in the list; a failed
  // write is not recorded.
  writes.push_back(w);
  if (on_write) on_write(w, *this);
  return len;
}

bool ScriptedPort::TakeArrival(long long& budget_ms) {
  if (arrivals_.empty()) {
    waited_ms += budget_ms;
    budget_ms = 0;
    return false;
  }
  Arrival& a = arrivals_.front();
  // The time waited is taken off the arrival. With a time-out of 100, an arrival after 250 times
  // out two reads (150, then 50 left) and reaches the third.
  if (a.after_ms >= budget_ms) {
    a.after_ms -= static_cast<int>(budget_ms);
    waited_ms += budget_ms;
    budget_ms = 0;
    return false;
  }
  budget_ms -= a.after_ms;
  waited_ms += a.after_ms;
  buffer_ += a.bytes;
  arrivals_.pop_front();
  return true;
}

int ScriptedPort::sio_read(int, char* buf, int len) {
  if (!open_) return -1;
  // At least 1 ms, since with a budget of 0 even an arrival without delay would count as late.
  long long budget = std::max(total_, 1);
  while (static_cast<int>(buffer_.size()) < len && TakeArrival(budget)) {
  }
  int got = std::min<int>(len, static_cast<int>(buffer_.size()));
  std::memcpy(buf, buffer_.data(), got);
  buffer_.erase(0, got);
  if (got == 0) ++timeouts;
  return got;
}

int ScriptedPort::sio_read_upto(int, char* buf, int max) {
  if (!open_) return -1;
  long long budget = std::max(total_, 1);
  // Bytes already buffered are returned without waiting and without taking another arrival.
  if (buffer_.empty() && !TakeArrival(budget)) {
    ++timeouts;
    return 0;
  }
  int take = std::min<int>(max, static_cast<int>(buffer_.size()));
  std::memcpy(buf, buffer_.data(), take);
  buffer_.erase(0, take);
  return take;
}

int ScriptedPort::sio_flush(int) {
  if (!open_) return -1;
  ++flushes;
  int n = static_cast<int>(buffer_.size());
  flushed += buffer_.size();
  buffer_.clear();
  return n;
}

size_t ScriptedPort::pending() const {
  size_t n = buffer_.size();
  for (const auto& a : arrivals_) n += a.bytes.size();
  return n;
}

}  // namespace k720::link
