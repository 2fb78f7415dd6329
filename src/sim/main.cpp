// k720-sim: a virtual register on a pseudo-terminal, until SIGINT or SIGTERM.
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/cp1251.h"
#include "k720/version.h"
#include "sim/fault_set.h"
#include "sim/pty_endpoint.h"
#include "sim/replay_session.h"
#include "sim/replay_trace.h"
#include "sim/virtual_register.h"

namespace {

// The stream is a parameter because the same text answers --help on stdout and follows a bad
// option on stderr. The list of faults fills the %s at the end.
void Usage(FILE* out) {
  std::fprintf(out,
               "usage: k720-sim [--model TYPE] [--link PATH] [--line-rate] [--burst BYTES:MS]\n"
               "                [--state DIR] [--name TEXT] [--fault NAME]... [--seed N]\n"
               "       k720-sim --replay TRACE [--link PATH]\n"
               "A virtual register of model type TYPE (1..11, default 10) on a pseudo-terminal.\n"
               "Prints the device path for the PC to open, then answers until stopped.\n"
               "  --model TYPE   model type of the model table (other numbers: an unknown model)\n"
               "  --link PATH    also make PATH a symbolic link to the device\n"
               "  --line-rate    both directions at the pace of the baud rate the PC set\n"
               "                 (10 bits a byte): frames are taken when their last byte is\n"
               "                 through, replies come no faster than the line carries them\n"
               "  --burst BYTES:MS  hand replies over as a USB-serial adapter does: a piece\n"
               "                 when BYTES have gathered or MS ms after its first byte,\n"
               "                 whichever comes first (e.g. 62:16)\n"
               "  --state DIR    keep tables, goods, fiscal memory, shift, books and journal\n"
               "                 in DIR/type<TYPE>/\n"
               "  --name TEXT    answer identification with TEXT instead of the model name\n"
               "  --fault NAME   make a fault (repeatable), see below\n"
               "  --seed N       seed of the random faults (default: a new one, printed)\n"
               "  --replay TRACE  answer each frame with the packets that followed the same\n"
               "                 frame in TRACE (a k720-cli --trace-file), with the pauses it\n"
               "                 shows; exit 1 with \"replay: frame N differs: ...\" at the\n"
               "                 first frame that differs, 0 when the trace is used up and the\n"
               "                 PC has closed the line, 2 for a file that is no trace\n"
               "  --help         this text\n"
               "  --version      the program's version\n\n%s",
               k720::sim::FaultSet::Help());
}

bool ParseType(const char* text, int* type) {
  char* end = nullptr;
  // strtol reports overflow only through errno and does not reset it on success, so an old value
  // would look like a failure.
  errno = 0;
  long v = std::strtol(text, &end, 10);
  // end == text means no digits were found, and a character left at end means trailing text such
  // as in "10x". *type stays untouched on failure. Numbers above 11 pass, up to 255, since the
  // model table may be left on purpose.
  if (errno != 0 || end == text || *end != '\0' || v < 0 || v > 255) return false;
  *type = static_cast<int>(v);
  return true;
}

// "62:16": BYTES 1..4096, MS 0..10000.
bool ParseBurst(const char* text, size_t* bytes, int* ms) {
  char* end = nullptr;
  errno = 0;
  long b = std::strtol(text, &end, 10);
  // The first number has to stop exactly at the colon; for "62:16" end then points at ":16" and
  // the second number starts one character later. errno is still 0 at that point, so it needs no
  // second reset.
  if (errno != 0 || end == text || *end != ':' || b < 1 || b > 4096) return false;
  const char* m_text = end + 1;
  long m = std::strtol(m_text, &end, 10);
  if (errno != 0 || end == m_text || *end != '\0' || m < 0 || m > 10000) return false;
  *bytes = static_cast<size_t>(b);
  *ms = static_cast<int>(m);
  return true;
}

bool ParseSeed(const char* text, uint32_t* seed) {
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(text, &end, 10);
  // strtoull accepts a minus sign and negates modulo 2^64, so "-18446744073709551615" would come
  // out as 1 and pass the range test. That is why a leading '-' is refused separately.
  if (errno != 0 || end == text || *end != '\0' || *text == '-' || v > UINT32_MAX) return false;
  *seed = static_cast<uint32_t>(v);
  return true;
}

// PATH becomes a symbolic link to the device; false (said on stderr) when it cannot.
bool MakeLink(const std::string& link, const std::string& device) {
  // An empty path means that no link was asked for, which counts as success.
  if (link.empty()) return true;
  struct stat st;
  // lstat looks at the link itself, not at its target, so a link left over from a device that is
  // gone is still found and replaced.
  if (lstat(link.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      std::fprintf(stderr, "k720-sim: %s exists and is not a link; not replaced\n", link.c_str());
      return false;
    }
    // symlink fails when the name exists, so the old link has to go first.
    unlink(link.c_str());
  }
  if (symlink(device.c_str(), link.c_str()) != 0) {
    std::fprintf(stderr, "k720-sim: cannot link %s: %s\n", link.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

// The link goes only while it still leads to our device.
void RemoveLink(const std::string& link, const std::string& device) {
  if (link.empty()) return;
  char target[256];
  ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  // readlink adds no terminating zero, so the length comes from n. The comparison keeps a link
  // that has meanwhile been pointed at another device, for example by a second simulator started
  // with the same path.
  if (n > 0 && std::string(target, static_cast<size_t>(n)) == device) unlink(link.c_str());
}

// k720-sim --replay: the trace's register on a pty of its own until the trace is used up, a
// frame differs or a signal comes (taken through `signals`, blocked already).
int Replay(const std::string& path, const std::string& link, const sigset_t& signals) {
  k720::sim::ReplayTrace trace;
  std::string error;
  // The trace is loaded before any descriptor or link exists, so a bad file ends with 2 and leaves
  // nothing to undo.
  if (!trace.Load(path, &error)) {
    std::fprintf(stderr, "k720-sim: %s\n", error.c_str());
    return 2;
  }
  // Turns the signals into a descriptor that the session can watch together with the pty. This
  // works only while they are blocked; otherwise their default action would end the process.
  int stop = signalfd(-1, &signals, SFD_CLOEXEC);
  if (stop < 0) {
    std::fprintf(stderr, "k720-sim: signalfd: %s\n", std::strerror(errno));
    return 1;
  }
  k720::sim::PtyEndpoint pty;
  if (!pty.Open(&error)) {
    std::fprintf(stderr, "k720-sim: %s\n", error.c_str());
    close(stop);
    return 1;
  }
  const std::string device = pty.slave_path();
  if (!MakeLink(link, device)) {
    close(stop);
    return 1;
  }
  std::printf("%s\n", device.c_str());
  // Stdout is fully buffered when it is a pipe, so without the flush a program waiting for the
  // path would get nothing while the session runs. The link is made earlier, so it is usable once
  // the path appears.
  std::fflush(stdout);
  k720::sim::ReplaySession session(trace, pty, stop);
  const k720::sim::ReplaySession::End end = session.Run();
  RemoveLink(link, device);
  close(stop);
  const size_t total = trace.steps().size();
  switch (end) {
    case k720::sim::ReplaySession::End::kUsedUp:
      return 0;
    case k720::sim::ReplaySession::End::kDiffers:
      std::fprintf(stderr, "replay: %s\n", session.message().c_str());
      return 1;
    case k720::sim::ReplaySession::End::kStopped:
      break;
  }
  // A signal after the last answer is still a full replay: with 5 steps, 5 answered gives 0, while
  // 3 answered gives 1 and "stopped after frame 3 of 5".
  if (session.answered() >= total) return 0;
  // Stopped before the PC sent all the trace holds: not the session of the trace.
  std::fprintf(stderr, "replay: stopped after frame %zu of %zu\n", session.answered(), total);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  k720::sim::SimOptions options;
  options.kept_frames = 0;  // only tests look at the frames received
  std::string link, replay;
  bool replaying = false;
  bool register_options = false;  // options that make no sense with --replay
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the option's value and moves i past it. As the last argument an
    // option has no value, so its branch fails and the chain ends in the "unknown or incomplete"
    // message.
    auto value = [&](const char** out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (a != "--link" && a != "--replay") register_options = true;
    // Help and version return at once, so later arguments are not looked at and earlier ones have
    // no effect.
    if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("k720-sim %s\n", k720::kVersion);
      return 0;
    } else if (a == "--line-rate") {
      options.line_rate = true;
    } else if (a == "--burst" && value(&v)) {
      if (!ParseBurst(v, &options.burst_bytes, &options.burst_ms)) {
        std::fprintf(stderr, "k720-sim: --burst needs BYTES:MS, e.g. 62:16 (not \"%s\")\n", v);
        return 2;
      }
    } else if (a == "--seed" && value(&v)) {
      uint32_t seed = 0;
      if (!ParseSeed(v, &seed)) {
        std::fprintf(stderr, "k720-sim: --seed needs a number 0..4294967295 (not \"%s\")\n", v);
        return 2;
      }
      options.seed = seed;
    } else if (a == "--model" && value(&v)) {
      if (!ParseType(v, &options.model_type)) {
        std::fprintf(stderr, "k720-sim: bad model type \"%s\"\n", v);
        return 2;
      }
    } else if (a == "--link" && value(&v)) {
      link = v;
    } else if (a == "--replay" && value(&v)) {
      replay = v;
      replaying = true;
    } else if (a == "--state" && value(&v)) {
      options.state_dir = v;
    } else if (a == "--name" && value(&v)) {
      // The argument is taken as UTF-8 and kept as CP1251.
      options.name = k720::base::Utf8ToCp1251(v);
    } else if (a == "--fault" && value(&v)) {
      options.faults.push_back(v);
    } else {
      std::fprintf(stderr, "k720-sim: unknown or incomplete option \"%s\"\n\n", a.c_str());
      Usage(stderr);
      return 2;
    }
  }
  // Tested after the loop so that the order of the options does not matter.
  if (replaying && register_options) {
    std::fprintf(stderr, "k720-sim: --replay takes no other option than --link\n");
    return 2;
  }
  k720::sim::FaultSet check;
  std::string error;
  // Fault names are only collected above. Parsing them here refuses a bad one with exit code 2
  // before the register starts, and `check` later tells whether a fault is random.
  if (!k720::sim::FaultSet::Parse(options.faults, &check, &error)) {
    std::fprintf(stderr, "k720-sim: %s\n", error.c_str());
    return 2;
  }

  // The signals are taken on this thread only: by sigwait below, or by the replay's poll.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  // Must come before the register starts: new threads inherit the mask, and a signal reaching a
  // thread that does not block it would end the process without Stop or RemoveLink.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  if (replaying) return Replay(replay, link, signals);

  k720::sim::VirtualRegister reg(options);
  if (!reg.Start(&error)) {
    std::fprintf(stderr, "k720-sim: %s\n", error.c_str());
    return 1;
  }
  const std::string device = reg.DevicePath();
  if (!MakeLink(link, device)) return 1;
  std::printf("%s\n", device.c_str());
  std::fflush(stdout);
  // Without --seed a run of random faults can still be repeated.
  if (check.HasRandom() && !options.seed)
    std::fprintf(stderr, "k720-sim: random faults with --seed %u\n", reg.Seed());

  int sig = 0;
  // Blocks until one of the three signals arrives; which one makes no difference, as each leads to
  // the same orderly end and exit code 0.
  sigwait(&signals, &sig);
  reg.Stop();
  RemoveLink(link, device);
  return 0;
}
