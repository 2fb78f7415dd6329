/*
 * Hands serial calls on to an inner port and reports the traffic to a sink. Written bytes are
 * reported at once, while read bytes gather in a packet scanner until they form a packet. A close,
 * a flush, a write or an empty read first puts out what is still gathered, which keeps the trace
 * in the order of the line. A write of four bytes or more also sets the packet family for the
 * reads that follow, so it has to come before them.
 */
#include "link/tracing_port.h"

#include "link/frame.h"

namespace k720::link {

TracingPort::TracingPort(SerialPort& inner, TimedSink sink)
    : inner_(inner), sink_(std::move(sink)), start_(std::chrono::steady_clock::now()) {}

// An empty sink has to become an empty TimedSink: wrapped in the lambda it would pass the test in
// Put and throw when called.
TracingPort::TracingPort(SerialPort& inner, Sink sink)
    : TracingPort(inner, sink
                             ? TimedSink([sink = std::move(sink)](
                                             long long, char d, std::string_view b) { sink(d, b); })
                             : TimedSink()) {}

long long TracingPort::ElapsedMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now() - start_).count();
}

void TracingPort::Put(long long ms, char direction, std::string_view bytes) {
  if (sink_ && !bytes.empty()) sink_(ms, direction, bytes);
}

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
    // Low byte first: 1B 02 00 gives n = 2, and the frame is long when its whole size is n + 5 =
    // 7.
    size_t n = static_cast<unsigned char>(w[1]) |
               static_cast<size_t>(static_cast<unsigned char>(w[2])) << 8;
    bool is_long = w[0] == static_cast<char>(kContinue) ? w.size() == 5 : n + 5 == w.size();
    packets_.SetFamily(is_long ? FrameFamily::kLong : FrameFamily::kShort);
  }
  int r = inner_.sio_write(port, buf, len);
  // Traces just the bytes the inner port took; a failed write gives an empty view, which Put
  // drops.
  Put(ElapsedMs(), '>', w.substr(0, r > 0 ? static_cast<size_t>(r) : 0));
  return r;
}

void TracingPort::Received(const char* buf, int r) {
  if (r <= 0) {
    Spill();
    return;
  }
  const long long now = ElapsedMs();
  // Kept for Spill, which may run much later but stamps the bytes with their arrival.
  last_read_ms_ = now;
  packets_.Append(std::string_view(buf, static_cast<size_t>(r)));
  PacketScanner::Packet p;
  std::string skipped;
  while (packets_.Next(p, &skipped)) {
    Put(now, '<', skipped);
    skipped.clear();
    Put(now, '<', p.bytes);
  }
  Put(now, '<', skipped);
}

void TracingPort::Spill() {
  if (packets_.buffered() > 0) Put(last_read_ms_, '<', packets_.view());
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

std::string TracingPort::Format(long long ms, char direction, std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string line = std::to_string(ms);
  line.reserve(line.size() + 2 + 3 * bytes.size());
  line += ' ';
  line += direction;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    line += ' ';
    line += kHex[b >> 4];
    line += kHex[b & 0xF];
  }
  return line;
}

}  // namespace k720::link
