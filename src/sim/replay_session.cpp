#include "sim/replay_session.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

#include "link/frame.h"

namespace k720::sim {

namespace {

constexpr long long kMs = 1000000;
constexpr unsigned char kFrameHead = 0x1B;
constexpr unsigned char kContinueHead = 0x0C;

long long MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

std::string Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (!out.empty()) out += ' ';
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out.empty() ? "nothing" : out;
}

unsigned char At(const std::string& s, size_t i) {
  return static_cast<unsigned char>(s[i]);
}

}  // namespace

ReplaySession::ReplaySession(const ReplayTrace& trace, PtyEndpoint& pty, int stop_fd)
    : trace_(trace), pty_(pty), stop_fd_(stop_fd) {
  // What the PC sends is cut by the family of the frame the trace expects; a frame that is
  // none (an edited trace) takes the family of the frames around it.
  const std::vector<ReplayTrace::Step>& steps = trace_.steps();
  families_.resize(steps.size() + 1, link::FrameFamily::kNone);
  for (size_t i = 0; i < steps.size(); ++i) families_[i] = FamilyOfFrame(steps[i].frame);
  link::FrameFamily last = link::FrameFamily::kNone;
  for (link::FrameFamily& f : families_) {
    if (f == link::FrameFamily::kNone) f = last;
    last = f;
  }
  for (size_t i = families_.size(); i-- > 0;) {
    if (families_[i] == link::FrameFamily::kNone) families_[i] = last;
    last = families_[i];
  }
}

link::FrameFamily ReplaySession::FamilyOfFrame(const std::string& frame) {
  for (link::FrameFamily f : {link::FrameFamily::kLong, link::FrameFamily::kShort}) {
    if (frame == link::ContinueAck(f)) return f;
    const size_t head = f == link::FrameFamily::kLong ? 3 : 2;
    if (frame.size() < head + 2 || At(frame, 0) != kFrameHead) continue;
    const std::string_view body(frame.data() + head, frame.size() - head - 2);
    if (link::BuildFamilyFrame(f, body) == frame) return f;
  }
  return link::FrameFamily::kNone;
}

size_t ReplaySession::FrameSize(const std::string& got, link::FrameFamily family) {
  if (got.empty() || family == link::FrameFamily::kNone) return 0;
  const bool is_long = family == link::FrameFamily::kLong;
  if (At(got, 0) == kContinueHead) return is_long ? 5 : 4;
  if (At(got, 0) != kFrameHead) return 0;
  if (is_long) return got.size() < 3 ? 0 : (At(got, 1) | static_cast<size_t>(At(got, 2)) << 8) + 5;
  return got.size() < 2 ? 0 : At(got, 1) + 4u;
}

void ReplaySession::Differs(size_t count) {
  const std::vector<ReplayTrace::Step>& steps = trace_.steps();
  const std::string got = got_.substr(0, count);
  message_ = "frame " + std::to_string(next_ + 1) + " differs: expected " +
             (next_ < steps.size() ? Hex(steps[next_].frame) : "the end of the trace") + " got " +
             Hex(got);
}

bool ReplaySession::Examine(long long now_ns) {
  const std::vector<ReplayTrace::Step>& steps = trace_.steps();
  const bool quiet = now_ns - got_ns_ >= kPartialMs * kMs;
  while (!got_.empty()) {
    if (next_ >= steps.size()) {
      // Nothing more was asked in the trace: whatever comes is named once it is whole.
      const size_t size = FrameSize(got_, families_[next_]);
      if ((size > 0 && got_.size() >= size) || quiet) {
        Differs(size > 0 ? size : got_.size());
        return false;
      }
      return true;
    }
    const ReplayTrace::Step& step = steps[next_];
    const size_t n = std::min(got_.size(), step.frame.size());
    const size_t same = static_cast<size_t>(
        std::mismatch(got_.begin(), got_.begin() + n, step.frame.begin()).first - got_.begin());
    if (same == step.frame.size()) {
      got_.erase(0, same);
      Answer(step, now_ns);
      ++next_;
      continue;
    }
    if (same == got_.size()) {
      // The frame so far is the trace's; the rest is on its way, or never comes.
      if (quiet) {
        Differs(got_.size());
        return false;
      }
      return true;
    }
    const size_t size = FrameSize(got_, families_[next_]);
    if ((size > 0 && got_.size() >= size) || quiet) {
      Differs(size > 0 ? size : got_.size());
      return false;
    }
    return true;
  }
  return true;
}

void ReplaySession::Answer(const ReplayTrace::Step& step, long long now_ns) {
  // What the frame before still had to say goes first, at once: the PC has moved on.
  for (Due& d : due_) d.at_ns = now_ns;
  long long last = now_ns;
  for (const ReplayTrace::Packet& p : step.packets) {
    const long long pause = std::max(0LL, p.ms - step.ms);
    const long long at = pause > (LLONG_MAX - now_ns) / kMs ? LLONG_MAX : now_ns + pause * kMs;
    last = std::max(last, at);  // in the trace's order, whatever its times say
    due_.push_back({last, p.bytes});
  }
  Write(now_ns);
}

void ReplaySession::Write(long long now_ns) {
  while (!due_.empty() && due_.front().at_ns <= now_ns) {
    unwritten_ += due_.front().bytes;
    due_.pop_front();
  }
  while (!unwritten_.empty()) {
    ssize_t n = write(pty_.master_fd(), unwritten_.data(), unwritten_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // no room: poll says when
    unwritten_.erase(0, static_cast<size_t>(n));
  }
}

void ReplaySession::DropOutput() {
  due_.clear();
  unwritten_.clear();
}

bool ReplaySession::ReadInput(long long now_ns) {
  char buf[512];
  ssize_t n;
  bool any = false;
  while ((n = pty_.Read(buf, sizeof buf)) > 0) {
    got_.append(buf, static_cast<size_t>(n));
    any = true;
  }
  if (any) got_ns_ = now_ns;
  return n >= 0;
}

bool ReplaySession::LateInput() {
  pollfd p{pty_.master_fd(), POLLIN, 0};
  if (poll(&p, 1, kCloseGraceMs) <= 0 || !(p.revents & POLLIN)) return false;
  const size_t before = got_.size();
  ReadInput(MonotonicNs());
  return got_.size() > before;
}

ReplaySession::End ReplaySession::Run() {
  const size_t total = trace_.steps().size();
  for (;;) {
    long long now = MonotonicNs();
    Write(now);
    if (!Examine(now)) return End::kDiffers;

    long long wake = LLONG_MAX;
    if (!due_.empty()) wake = due_.front().at_ns;
    if (!got_.empty()) wake = std::min(wake, got_ns_ + kPartialMs * kMs);
    pollfd p[3] = {
        {stop_fd_, POLLIN, 0},
        {pty_.master_fd(), static_cast<short>(POLLIN | (unwritten_.empty() ? 0 : POLLOUT)), 0},
        {pty_.notify_fd(), POLLIN, 0}};
    const nfds_t count = pty_.notify_fd() >= 0 ? 3 : 2;
    int timeout = -1;
    if (wake != LLONG_MAX) {
      // Rounded up, so that a wake-up never comes before its moment.
      const long long left = std::max(0LL, wake - now);
      timeout = static_cast<int>(std::min<long long>((left + kMs - 1) / kMs, INT_MAX));
    }
    int r = poll(p, count, timeout);
    if (r < 0) {
      if (errno == EINTR) continue;
      // Never spin on a poll that fails.
      pollfd s{stop_fd_, POLLIN, 0};
      if (poll(&s, 1, 100) > 0) return End::kStopped;
      continue;
    }
    if (r == 0) continue;
    if (p[0].revents & POLLIN) return End::kStopped;
    now = MonotonicNs();
    const bool read_failed = (p[1].revents & POLLIN) && !ReadInput(now);
    if (read_failed || (p[1].revents & (POLLHUP | POLLERR) && !(p[1].revents & POLLIN))) {
      // Nobody on the other end (our own slave descriptor normally prevents this).
      pollfd s{stop_fd_, POLLIN, 0};
      if (poll(&s, 1, 100) > 0) return End::kStopped;
    }
    if (count == 3 && (p[2].revents & POLLIN) && pty_.HandleNotify()) {
      // The PC closed the line: nothing on its way reaches it any more.
      DropOutput();
      if (next_ >= total && got_.empty()) LateInput();
      if (!got_.empty()) {
        if (!Examine(MonotonicNs())) return End::kDiffers;
        DropOutput();
        // What it sent last never gets its rest.
        if (!got_.empty()) {
          Differs(got_.size());
          return End::kDiffers;
        }
      }
      if (next_ >= total) return End::kUsedUp;
    }
  }
}

}  // namespace k720::sim
