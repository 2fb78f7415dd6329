#include "link/scripted_port.h"

#include <algorithm>
#include <cstring>

namespace k720 {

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
  writes.push_back(w);
  if (on_write) on_write(w, *this);
  return len;
}

int ScriptedPort::sio_read(int, char* buf, int len) {
  if (!open_) return -1;
  int got = 0;
  while (got < len && !arrivals_.empty()) {
    std::string& a = arrivals_.front();
    int take = std::min<int>(len - got, static_cast<int>(a.size()));
    std::memcpy(buf + got, a.data(), take);
    got += take;
    a.erase(0, take);
    if (a.empty()) arrivals_.pop_front();
  }
  if (got == 0) ++timeouts;
  return got;
}

int ScriptedPort::sio_read_upto(int, char* buf, int max) {
  if (!open_) return -1;
  if (arrivals_.empty()) {
    ++timeouts;
    return 0;
  }
  std::string& a = arrivals_.front();
  int take = std::min<int>(max, static_cast<int>(a.size()));
  std::memcpy(buf, a.data(), take);
  a.erase(0, take);
  if (a.empty()) arrivals_.pop_front();
  return take;
}

size_t ScriptedPort::pending() const {
  size_t n = 0;
  for (const auto& a : arrivals_) n += a.size();
  return n;
}

}  // namespace k720
