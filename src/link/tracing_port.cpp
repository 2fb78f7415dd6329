#include "link/tracing_port.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "link/frame.h"

namespace k720 {

int TracingPort::sio_close(int port) {
  Spill();
  return inner_.sio_close(port);
}

int TracingPort::sio_write(int port, const char* buf, int len) {
  Spill();
  std::string_view w(buf, len > 0 ? len : 0);
  // The answer comes in the family of the frame: a long frame's length
  // field has two bytes, and so has its continue acknowledgement.
  if (w.size() >= 4) {
    size_t n = static_cast<unsigned char>(w[1]) |
               static_cast<size_t>(static_cast<unsigned char>(w[2])) << 8;
    bool is_long = w[0] == static_cast<char>(kContinue) ? w.size() == 5 : n + 5 == w.size();
    packets_.SetFamily(is_long ? FrameFamily::kLong : FrameFamily::kShort);
  }
  int r = inner_.sio_write(port, buf, len);
  if (sink_) sink_('>', w.substr(0, r > 0 ? r : 0));
  return r;
}

void TracingPort::Received(const char* buf, int r) {
  if (r <= 0) {
    Spill();
    return;
  }
  packets_.Append(std::string_view(buf, r));
  PacketScanner::Packet p;
  std::string skipped;
  while (packets_.Next(p, &skipped)) {
    if (!skipped.empty() && sink_) sink_('<', skipped);
    skipped.clear();
    if (sink_) sink_('<', p.bytes);
  }
  if (!skipped.empty() && sink_) sink_('<', skipped);
}

void TracingPort::Spill() {
  if (packets_.buffered() > 0 && sink_) sink_('<', packets_.view());
  packets_.Clear();
}

int TracingPort::sio_read(int port, char* buf, int len) {
  int r = inner_.sio_read(port, buf, len);
  Received(buf, r);
  return r;
}

int TracingPort::sio_read_upto(int port, char* buf, int max) {
  int r = inner_.sio_read_upto(port, buf, max);
  Received(buf, r);
  return r;
}

int TracingPort::sio_flush(int port) {
  Spill();
  return inner_.sio_flush(port);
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
