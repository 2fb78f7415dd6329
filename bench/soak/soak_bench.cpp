// A long session against a type 7 virtual register in this process, without line pacing:
// command exchanges (get_status, Get_date_time, get_plus of a few goods into a reply file, in
// turn) and full uploads of the base (16 384 goods, "30" add/update through the link's transfer,
// as the window's packet-list send does it), each upload read back and checked. Resident memory
// (VmRSS) and open descriptors are taken at the start, after every 1000 exchanges and every
// upload, and at the end; the peak is VmHWM. A leak shows as a rise from the first upload on.
//
//   soak_bench [--exchanges N] [--uploads N]      (defaults 100000 and 50)
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/feedback.h"
#include "base/file_util.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/posix_serial_port.h"
#include "link/transfer.h"
#include "sim/virtual_register.h"

namespace {

using namespace k720;

// Looks for the line whose name is exactly the key by testing the colon straight after it, so a
// longer name with the same start does not match. The number is read up to the unit behind it. The
// result is -1 when the file cannot be opened or has no such line.
long StatusKiB(const char* key) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long v = -1;
  const size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, n) == 0 && line[n] == ':') v = std::atol(line + n + 1);
  std::fclose(f);
  return v;
}

int OpenFds() {
  DIR* d = opendir("/proc/self/fd");
  if (!d) return -1;
  int n = 0;
  while (dirent* e = readdir(d))
    if (e->d_name[0] != '.') ++n;
  closedir(d);
  return n - 1;  // the listing's own descriptor
}

// Read from the monotonic clock, so that setting the system time during a long session does not
// bend the intervals.
double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Sample {
  long rss = 0;
  int fds = 0;
};
Sample Take() { return {StatusKiB("VmRSS"), OpenFds()}; }

// The round goes into three fields, so a record left over from the previous upload cannot pass the
// read-back check. Code 16384 in round 2 gives 4 and 0 in the two single bytes, then 163842, the
// name "Goods 16384/2" and 1002 at the end.
std::string Rec(int code, int round) {
  std::string r;
  link::args::PutI32(r, code);
  link::args::PutU8(r, static_cast<unsigned>(code % 6));
  link::args::PutU8(r, static_cast<unsigned>(code % 64));
  link::args::PutI32(r, code * 10 + round);
  link::args::PutI64(r, 4820000000000LL + code);
  r += link::args::Text("Goods " + std::to_string(code) + "/" + std::to_string(round), 48);
  link::args::PutI32(r, 1000 + round);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  long exchanges = 100000;
  int uploads = 50;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--exchanges" && i + 1 < argc) {
      exchanges = std::atol(argv[++i]);
    } else if (a == "--uploads" && i + 1 < argc) {
      uploads = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: soak_bench [--exchanges N] [--uploads N]\n");
      return 2;
    }
  }
  // The process id in the name keeps runs side by side out of each other's reply file.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("k720-soak-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string reply = (folder / "plu.bin").string();

  // Taken before the register and the port exist, so the difference from the sample after opening
  // is what those two cost.
  const Sample start = Take();
  const double t0 = Now();
  sim::SimOptions o;
  o.model_type = 7;
  o.kept_frames = 0;
  sim::VirtualRegister sim(o);
  std::string error;
  if (!sim.Start(&error)) {
    std::fprintf(stderr, "soak_bench: virtual register: %s\n", error.c_str());
    return 1;
  }
  const std::string device = sim.DevicePath();
  // The lambda ignores the port number and holds a reference to the path, so the string must be
  // declared before the port and outlive it.
  link::PosixSerialPort port([&device](int) { return device; });
  base::NullFeedback fb;
  link::Link link(port, fb);
  link::Interpreter interp(link, fb);
  std::string out;
  if (interp.Run("open_port;1;115200;", out) != 0) {
    std::fprintf(stderr, "soak_bench: open_port: %s\n", out.c_str());
    return 1;
  }
  const Sample opened = Take();
  std::printf("start: VmRSS %ld KiB, %d descriptors; port open: VmRSS %ld KiB, %d descriptors\n",
              start.rss, start.fds, opened.rss, opened.fds);

  // The commands are shared out between the uploads: 100000 over 50 gives 2000 before each one.
  // With 100010 the 10 left over run in one more pass after the last upload.
  const long per_upload = uploads > 0 ? exchanges / uploads : exchanges;
  long done = 0, failed = 0;
  int uploaded = 0, upload_failed = 0;
  long max_rss = opened.rss;
  int max_fds = opened.fds;
  Sample after_first{};
  double upload_s = 0;
  // The null entry stands for get_plus, whose text is put together at its turn because it carries
  // the reply path.
  const char* lines[] = {"get_status;", "Get_date_time;", nullptr};
  while (done < exchanges || uploaded < uploads) {
    for (long n = 0; n < per_upload && done < exchanges; ++n, ++done) {
      const char* line = lines[done % 3];
      const std::string cmd = line ? line : "get_plus;1;40;" + base::Utf8ToCp1251(reply) + ";";
      if (interp.Run(cmd, out) != 0) ++failed;
      // The counter goes up only after this test, so a remainder of 999 marks the thousandth
      // exchange.
      if (done % 1000 == 999) {
        const Sample s = Take();
        max_rss = std::max(max_rss, s.rss);
        max_fds = std::max(max_fds, s.fds);
      }
    }
    if (uploaded < uploads) {
      link::Transfer t(link);
      t.CommandBuffer = "30";
      for (int code = 1; code <= 16384; ++code) t.PacketList.push_back(Rec(code, uploaded));
      // The clock starts once the list is built, so the upload time holds the sending alone.
      const double u0 = Now();
      const link::Transfer::ListResult r = t.SendPacketList();
      upload_s += Now() - u0;
      // The last record as the register now has it.
      bool right = r.sent == 16384 && r.refused == 0 && !r.port_failed &&
                   interp.Run("get_plus;16384;16384;" + base::Utf8ToCp1251(reply) + ";", out) == 0;
      std::string data;
      // The file is read only if the fetch succeeded; otherwise it could still hold the answer of
      // an earlier get_plus.
      right = right && base::ReadFile(reply, data) && data == Rec(16384, uploaded);
      upload_failed += !right;
      ++uploaded;
      // Sampled while the transfer and its list are still alive, at the same point of every
      // upload, so these figures compare with one another.
      const Sample s = Take();
      // The first upload fills the base and the later ones overwrite the same codes, which makes
      // this the level to measure a leak from.
      if (uploaded == 1) after_first = s;
      max_rss = std::max(max_rss, s.rss);
      max_fds = std::max(max_fds, s.fds);
      std::printf("upload %2d: %s, VmRSS %ld KiB, %d descriptors, %ld exchanges so far\n", uploaded,
                  right ? "ok" : "FAILED", s.rss, s.fds, done);
      std::fflush(stdout);
    }
  }
  // Taken with the port still open and the register running, to be set against the sample made
  // just after opening.
  const Sample end = Take();
  interp.Run("close_port;", out);
  sim.Stop();
  const Sample closed = Take();
  const double took = Now() - t0;
  // The kernel's own peak, VmHWM, also catches rises between two samples, which the sampled peak
  // misses.
  std::printf(
      "%ld exchanges (%ld failed), %d uploads of 16384 goods (%d failed), %.1f s in all, "
      "%.1f s of it uploading\n"
      "VmRSS KiB: start %ld, port open %ld, after the first upload %ld, end %ld, peak sampled %ld, "
      "VmHWM %ld; after close %ld\n"
      "descriptors: start %d, port open %d, after the first upload %d, end %d, peak %d; "
      "after close %d\n",
      done, failed, uploaded, upload_failed, took, upload_s, start.rss, opened.rss,
      after_first.rss, end.rss, max_rss, StatusKiB("VmHWM"), closed.rss, start.fds, opened.fds,
      after_first.fds, end.fds, max_fds, closed.fds);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  // The exit status reflects failed commands and uploads only; growth in memory or descriptors has
  // to be read from the printed figures.
  return failed == 0 && upload_failed == 0 ? 0 : 1;
}
