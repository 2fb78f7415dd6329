// Goods up to the virtual register and back (and then all deleted), through the link's transfer
// code as the window sends and reads them, on a line paced at the real rate (k720-sim --line-rate),
// with and without a USB adapter's bursts (--burst 62:16). Every record read back is checked, and
// each time is set against the line's limit: the bytes both sides put on the wire (frames, packets,
// continue acknowledgements) at 10 bits a byte, plus the 50 ms pause after each command frame
// that types 1-6 and 9-11 need. Each configuration then runs again with a bare client (the same
// frames on the same device, nothing but write, poll and read; bare_client.h), for how much of
// the time above the limit any client pays on that line.
//
//   transfer_bench [--goods N | --full] [--type T]... [--baud B]... [--plain] [--burst B:MS]...
//                  [--instant]
//
// Defaults: 512 goods; types 7 and 10; 115200 and 921600 baud; plain and 62:16. --full takes
// each type's whole base (16 384 goods on type 7, 12 288 on type 10), which runs for minutes.
// --instant leaves the line without time, for what the two programs cost by themselves.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bare_client.h"
#include "base/feedback.h"
#include "base/file_util.h"
#include "link/args.h"
#include "link/connect.h"
#include "link/link.h"
#include "link/model_traits.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "link/transfer.h"
#include "sim/virtual_register.h"

namespace {

using namespace k720;

// Counts what goes over the port, both ways.
class CountingPort : public link::SerialPort {
 public:
  explicit CountingPort(link::SerialPort& inner) : inner_(inner) {}
  long long sent = 0;
  long long received = 0;
  long long frames = 0;  // command frames (head 0x1B), not continue acknowledgements

  int sio_open(int port) override { return inner_.sio_open(port); }
  int sio_close(int port) override { return inner_.sio_close(port); }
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
  int sio_write(int port, const char* buf, int len) override {
    int r = inner_.sio_write(port, buf, len);
    if (r > 0) sent += r;
    if (len > 0 && static_cast<unsigned char>(buf[0]) == 0x1B) ++frames;
    return r;
  }
  int sio_read(int port, char* buf, int len) override {
    return Got(inner_.sio_read(port, buf, len));
  }
  int sio_read_upto(int port, char* buf, int max) override {
    return Got(inner_.sio_read_upto(port, buf, max));
  }
  int sio_flush(int port) override { return Got(inner_.sio_flush(port)); }
  std::string LastErrorText() const override { return inner_.LastErrorText(); }

  void Reset() { sent = received = frames = 0; }

 private:
  int Got(int r) {
    if (r > 0) received += r;
    return r;
  }
  link::SerialPort& inner_;
};

long long WallNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}
long long ThreadCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Distinct codes spread over the whole range (61 and 999 999 have no common divisor).
int32_t CodeOf(int i) {
  return 1 + static_cast<int32_t>((static_cast<int64_t>(i) * 61) % 999999);
}

// A goods record with every field in use: tax index and flags, department, price, barcode, a
// cp1251 name of varying length, quantity.
std::string GoodRec(int i) {
  const int32_t code = CodeOf(i);
  std::string r;
  link::args::PutI32(r, code);
  link::args::PutU8(
      r, static_cast<unsigned>(i % 6) | (i % 7 == 0 ? 0x08 : 0) | (i % 11 == 0 ? 0x40 : 0));
  link::args::PutU8(r, static_cast<unsigned>(i % 64));
  link::args::PutI32(r, static_cast<int32_t>((static_cast<int64_t>(i) * 7919) % 99999999));
  link::args::PutI64(r, 4820000000000LL + code);
  // "Товар" in cp1251, then the number; names of 10 to 48 bytes.
  std::string name = "\xD2\xEE\xE2\xE0\xF0 " + std::to_string(code);
  name.resize(std::min<size_t>(48, name.size() + static_cast<size_t>(i % 39)), '*');
  r += link::args::Text(name, 48);
  link::args::PutI32(r, i * 13);
  return r;
}

struct Config {
  int type;
  long baud;
  size_t burst_bytes;
  int burst_ms;
  bool paced;
};

int BaudIndex(long baud) {
  return baud == 921600 ? 19 : baud == 460800 ? 18 : baud == 230400 ? 17 : 16;
}

struct Leg {
  double seconds = 0;
  double limit = 0;
  long long bytes = 0;
  long long frames = 0;
  double cpu_us_per_frame = 0;
};

Leg Measure(long long bytes, long long frames, const Config& c, long long t0, long long cpu0) {
  Leg l;
  l.seconds = static_cast<double>(WallNs() - t0) / 1e9;
  l.bytes = bytes;
  l.frames = frames;
  const bool pauses = !link::TraitsOf(c.type).answers_at_once;
  l.limit = static_cast<double>(l.bytes) * 10.0 / static_cast<double>(c.baud) +
            (pauses ? 0.050 * static_cast<double>(l.frames) : 0.0);
  l.cpu_us_per_frame =
      l.frames > 0 ? static_cast<double>(ThreadCpuNs() - cpu0) / 1e3 / static_cast<double>(l.frames)
                   : 0;
  return l;
}

Leg Measure(CountingPort& port, const Config& c, long long t0, long long cpu0) {
  return Measure(port.sent + port.received, port.frames, c, t0, cpu0);
}

// The payload of a read-back as the link gathers it: "more" packets and the closing ACK, less
// each packet's two header bytes and an ACK's "no data" marker.
bool ReadBackPayload(const std::string& stream, int type, std::string& payload) {
  std::vector<bench::BarePacket> packets;
  if (!bench::SplitPackets(stream, packets) || packets.empty() || packets.back().type != link::kAck)
    return false;
  const bool marker_alone = link::TraitsOf(type).no_data == link::NoDataMarker::kByte2Alone;
  for (size_t i = 0; i < packets.size(); ++i) {
    const bench::BarePacket& p = packets[i];
    const bool last = i + 1 == packets.size();
    if (p.type == link::kSyn) continue;
    if (!last && p.type != link::kMore) return false;
    const bool no_data = last && (marker_alone ? p.data.size() == 3 && p.data[2] == link::kNoData
                                               : p.data.size() >= 2 && p.data[1] == link::kNoData);
    if (!no_data && p.data.size() > 2) payload.append(p.data, 2, std::string::npos);
  }
  return true;
}

// How many answers of an upload are whole ACK packets, one an exchange.
int AcceptedAnswers(const std::string& stream) {
  std::vector<bench::BarePacket> packets;
  if (!bench::SplitPackets(stream, packets)) return 0;
  int accepted = 0;
  for (const bench::BarePacket& p : packets)
    if (p.type == link::kAck) ++accepted;
  return accepted;
}

struct BareLegs {
  Leg up, back;
  int accepted = 0;  // whole ACKs to the upload's frames
  bool up_failed = false;
  bool back_failed = false;
  std::string back_payload;
  std::string error;
};

// The same upload and read-back by the bare client on the register's device (the link has let
// go of it), its frames built before the clock starts.
BareLegs RunBare(const std::string& path, const Config& c, const link::Link& link,
                 const std::vector<std::string>& records, const std::string& range) {
  BareLegs b;
  std::vector<std::string> frames;
  frames.reserve(records.size());
  for (const std::string& r : records) frames.push_back(link.BuildFrame("30" + r));
  const std::string fetch = link.BuildFrame(range);
  const std::string ack = link::ContinueAck(link::FrameFamily::kLong);
  const int pause = link::TraitsOf(c.type).answers_at_once ? 0 : link.write_pause_ms;
  std::string answers, stream;
  answers.reserve(records.size() * 16);
  stream.reserve(records.size() * 80 + 4096);

  bench::BareClient bare;
  if (!bare.Open(path, c.baud, &b.error)) {
    b.up_failed = b.back_failed = true;
    return b;
  }
  long long t0 = WallNs(), cpu0 = ThreadCpuNs();
  long long frames_sent = 0;
  for (const std::string& f : frames) {
    ++frames_sent;
    if (bare.Exchange(f, pause, ack, answers) < 0) {
      b.up_failed = true;
      break;
    }
  }
  b.up = Measure(bare.sent() + bare.received_bytes(), frames_sent, c, t0, cpu0);
  b.accepted = AcceptedAnswers(answers);
  if (b.up_failed) b.error = "upload: " + bare.error();

  bare.ResetCounts();
  t0 = WallNs();
  cpu0 = ThreadCpuNs();
  const int end = bare.Exchange(fetch, pause, ack, stream);
  b.back = Measure(bare.sent() + bare.received_bytes(), 1, c, t0, cpu0);
  if (end != link::kAck || !ReadBackPayload(stream, c.type, b.back_payload)) {
    b.back_failed = true;
    if (b.error.empty()) b.error = "read-back: " + (end < 0 ? bare.error() : "a broken answer");
  }
  return b;
}

// Records of `data` that are the wanted ones, in code order.
int RightRecords(const std::string& data, const std::vector<std::string>& want) {
  int right = 0;
  for (size_t i = 0; i < want.size(); ++i)
    if ((i + 1) * 70 <= data.size() && data.compare(i * 70, 70, want[i]) == 0) ++right;
  return right;
}

// The whole base deleted in one command, with the short answer (deleted, kept) into `file`.
int DeleteAll(link::Transfer& t, const std::string& file) {
  std::string del = "31";
  link::args::PutU8(del, 130);
  return t.Fetch({del, file, false, true}).code;
}

// True when the delete's answer says it found exactly `goods` goods and kept none.
bool DeletedAll(int result, const std::string& file, int goods) {
  std::string counts;
  base::ReadFile(file, counts);
  base::RemoveFile(file);
  return result == link::kOk && counts.size() == 8 && link::args::GetI32(counts, 0) == goods &&
         link::args::GetI32(counts, 4) == 0;
}

// One configuration; false when anything went wrong.
bool Run(const Config& c, int goods, const std::string& folder) {
  sim::SimOptions o;
  o.model_type = c.type;
  o.line_rate = c.paced;
  o.burst_bytes = c.burst_bytes;
  o.burst_ms = c.burst_ms;
  o.kept_frames = 0;
  sim::VirtualRegister sim(o);
  std::string error;
  if (!sim.Start(&error)) {
    std::fprintf(stderr, "transfer_bench: virtual register: %s\n", error.c_str());
    return false;
  }
  const std::string path = sim.DevicePath();
  link::PosixSerialPort posix([&path](int) { return path; });
  CountingPort port(posix);
  base::NullFeedback fb;
  link::Link link(port, fb);
  link.settings.Port = 1;
  link.settings.SetIndices(BaudIndex(c.baud), 0, 3, 0);
  link::ConnectResult cr = link::ConnectRegister(link);
  if (!cr.opened || cr.type != c.type) {
    std::fprintf(stderr, "transfer_bench: type %d did not connect (%s)\n", c.type, cr.text.c_str());
    return false;
  }
  link.MaxGoods = link::CommandModelOutcome(cr.type).max_goods;
  if (goods <= 0 || goods > link.MaxGoods) goods = link.MaxGoods;

  std::vector<std::string> records;
  for (int i = 0; i < goods; ++i) records.push_back(GoodRec(i));

  // Up, as the window's packet-list send does it ("30": add or update).
  link::Transfer t(link);
  t.CommandBuffer = "30";
  t.PacketList = records;
  port.Reset();
  long long t0 = WallNs(), cpu0 = ThreadCpuNs();
  link::Transfer::ListResult up = t.SendPacketList();
  const Leg upload = Measure(port, c, t0, cpu0);

  // Back, as the range read does it ("57" first last into a file).
  std::string range = "57";
  link::args::PutI32(range, 1);
  link::args::PutI32(range, 999999);
  const std::string file = folder + "/plu-" + std::to_string(c.type) + "-" +
                           std::to_string(c.baud) + "-" + std::to_string(c.burst_bytes) + ".bin";
  port.Reset();
  t0 = WallNs();
  cpu0 = ThreadCpuNs();
  const int back_result = t.Fetch({range, file, false, true}).code;
  const Leg back = Measure(port, c, t0, cpu0);

  std::string data;
  base::ReadFile(file, data);
  base::RemoveFile(file);

  port.Reset();
  t0 = WallNs();
  cpu0 = ThreadCpuNs();
  const int del_result = DeleteAll(t, file);
  const Leg gone = Measure(port, c, t0, cpu0);
  const bool deleted = DeletedAll(del_result, file, goods);
  std::vector<std::string> want = records;
  std::sort(want.begin(), want.end(), [](const std::string& a, const std::string& b) {
    return link::args::GetI32(a, 0) < link::args::GetI32(b, 0);
  });
  const int right = RightRecords(data, want);
  const bool whole = data.size() == want.size() * 70;

  // The bare client on the emptied register; what it uploaded must come back whole, and the
  // link's delete afterwards must find exactly that many goods.
  link.ClosePort();
  const BareLegs bare = RunBare(path, c, link, records, range);
  const int bare_right = RightRecords(bare.back_payload, want);
  const bool bare_whole = !bare.back_failed && bare.back_payload.size() == want.size() * 70;
  const bool bare_landed = link.OpenPort() && DeletedAll(DeleteAll(t, file), file, goods);

  char shape[32];
  if (c.burst_bytes > 0)
    std::snprintf(shape, sizeof shape, "burst %zu:%d", c.burst_bytes, c.burst_ms);
  else
    std::snprintf(shape, sizeof shape, "no burst");
  if (!c.paced) std::strncat(shape, ", instant", sizeof shape - std::strlen(shape) - 1);
  std::printf(
      "type %2d  %6ld baud  %-12s  up %5d goods: %8.3f s, limit %8.3f s (x%.3f), %8lld bytes, "
      "client CPU %.1f us/exchange%s\n"
      "%43s  back:        %8.3f s, limit %8.3f s (x%.3f), %8lld bytes, %d/%zu records right%s\n"
      "%43s  delete all:  %8.3f s, limit %8.3f s%s\n",
      c.type, c.baud, shape, up.sent, upload.seconds, upload.limit, upload.seconds / upload.limit,
      upload.bytes, upload.cpu_us_per_frame,
      up.refused > 0 || up.port_failed ? "  UPLOAD FAILED" : "", "", back.seconds, back.limit,
      back.seconds / back.limit, back.bytes, right, want.size(),
      back_result != link::kOk || !whole ? "  READ FAILED" : "", "", gone.seconds, gone.limit,
      deleted ? "" : "  DELETE FAILED");
  const bool bare_up_ok = !bare.up_failed && bare.accepted == goods && bare_landed;
  std::printf(
      "%43s  bare client up:   %8.3f s, limit %8.3f s (x%.3f), %8lld bytes, %d/%d accepted, "
      "client CPU %.1f us/exchange%s\n"
      "%43s  bare client back: %8.3f s, limit %8.3f s (x%.3f), %8lld bytes, %d/%zu records "
      "right%s\n",
      "", bare.up.seconds, bare.up.limit, bare.up.seconds / bare.up.limit, bare.up.bytes,
      bare.accepted, goods, bare.up.cpu_us_per_frame, bare_up_ok ? "" : "  BARE UPLOAD FAILED", "",
      bare.back.seconds, bare.back.limit, bare.back.seconds / bare.back.limit, bare.back.bytes,
      bare_right, want.size(), bare_whole && bare_right == goods ? "" : "  BARE READ FAILED");
  if (!bare.error.empty())
    std::fprintf(stderr, "transfer_bench: bare client: %s\n", bare.error.c_str());
  std::fflush(stdout);
  link.ClosePort();
  sim.Stop();
  return up.sent == goods && up.refused == 0 && !up.port_failed && back_result == link::kOk &&
         whole && right == goods && deleted && bare_up_ok && bare_whole && bare_right == goods;
}

int Usage() {
  std::fprintf(stderr,
               "usage: transfer_bench [--goods N | --full] [--type 7|8|9|10|11]... "
               "[--baud 115200|230400|460800|921600]... [--plain] [--burst BYTES:MS]... "
               "[--instant]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int goods = 512;
  bool paced = true;
  std::vector<int> types;
  std::vector<long> bauds;
  std::vector<std::pair<size_t, int>> shapes;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--instant") {
      paced = false;
    } else if (a == "--full") {
      goods = 0;
    } else if (a == "--plain") {
      shapes.push_back({0, 0});
    } else if (a == "--goods" && v) {
      goods = std::atoi(v);
      ++i;
      if (goods <= 0) return Usage();
    } else if (a == "--type" && v) {
      const int t = std::atoi(v);
      ++i;
      if (t < 7 || t > 11) return Usage();
      types.push_back(t);
    } else if (a == "--baud" && v) {
      const long b = std::atol(v);
      ++i;
      if (b != 115200 && b != 230400 && b != 460800 && b != 921600) return Usage();
      bauds.push_back(b);
    } else if (a == "--burst" && v) {
      unsigned bytes = 0;
      int ms = 0;
      ++i;
      if (std::sscanf(v, "%u:%d", &bytes, &ms) != 2 || bytes == 0 || ms < 0) return Usage();
      shapes.push_back({bytes, ms});
    } else {
      return Usage();
    }
  }
  if (types.empty()) types = {7, 10};
  if (bauds.empty()) bauds = {115200, 921600};
  if (shapes.empty()) shapes = {{0, 0}, {62, 16}};

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("k720-transfer-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  bool ok = true;
  for (int type : types)
    for (long baud : bauds)
      for (auto [bytes, ms] : shapes)
        ok = Run({type, baud, bytes, ms, paced}, goods, folder.string()) && ok;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return ok ? 0 : 1;
}
