#include "link/tracing_port.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace k720 {

int TracingPort::sio_write(int port, const char* buf, int len) {
  int r = inner_.sio_write(port, buf, len);
  if (sink_) sink_('>', std::string_view(buf, r > 0 ? r : 0));
  return r;
}

int TracingPort::sio_read(int port, char* buf, int len) {
  int r = inner_.sio_read(port, buf, len);
  if (sink_ && r > 0) sink_('<', std::string_view(buf, r));
  return r;
}

int TracingPort::sio_read_upto(int port, char* buf, int max) {
  int r = inner_.sio_read_upto(port, buf, max);
  if (sink_ && r > 0) sink_('<', std::string_view(buf, r));
  return r;
}

std::string TracingPort::Format(char direction, std::string_view bytes) {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  char head[32];
  std::snprintf(head, sizeof head, "%02d:%02d:%02d.%03d %c", tm.tm_hour, tm.tm_min, tm.tm_sec, ms,
                direction);
  std::string line = head;
  char hex[4];
  for (unsigned char c : bytes) {
    std::snprintf(hex, sizeof hex, " %02X", c);
    line += hex;
  }
  return line;
}

}  // namespace k720
