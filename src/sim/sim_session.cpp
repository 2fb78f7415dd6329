#include "sim/sim_session.h"

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

#include "sim/line_rate.h"

namespace k720::sim {

namespace {

constexpr long long kMs = 1000000;
constexpr long long kNever = LLONG_MAX;

long long MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

}  // namespace

SimSession::SimSession(SimModel model, PtyEndpoint& pty, int stop_fd, RegisterCommands& commands,
                       const Line& line)
    : pty_(pty),
      stop_fd_(stop_fd),
      commands_(commands),
      line_rate_(line.line_rate),
      kept_frames_(line.kept_frames),
      builder_(model),
      reader_(model.family()),
      splits_(line.seed),
      burst_bytes_(line.burst_bytes),
      burst_ms_(line.burst_ms) {
  out_.SetBurst(burst_bytes_, burst_ms_);
}

void SimSession::SetFaults(FaultSet faults) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_ = std::move(faults);
}

void SimSession::SetBurst(size_t bytes, int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  burst_bytes_ = bytes;
  burst_ms_ = ms;
}

std::vector<std::string> SimSession::ReceivedCommands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {received_.begin(), received_.end()};
}

long long SimSession::ByteNs() const {
  return line_rate_ ? LineQueue::ByteNs(LineBaudRate(pty_.master_fd())) : 0;
}

void SimSession::ReadInput(long long now_ns) {
  char buf[512];
  ssize_t n;
  const long long byte_ns = ByteNs();
  while ((n = pty_.Read(buf, sizeof buf)) > 0)
    in_.Push(std::string_view(buf, static_cast<size_t>(n)), now_ns, byte_ns);
}

bool SimSession::FeedArrived(long long now_ns) {
  const size_t n = in_.DoneBy(now_ns);
  if (n == 0) return false;
  last_through_ns_ = in_.DoneAt(n - 1);
  reader_.Feed(in_.Take(n));
  last_fed_ns_ = now_ns;
  return true;
}

void SimSession::FlushOutput(long long now_ns) {
  std::string due = out_.TakeDue(now_ns);
  if (!due.empty()) {
    if (unwritten_.empty()) last_progress_ns_ = now_ns;
    unwritten_ += due;
  }
  while (!unwritten_.empty()) {
    ssize_t n = write(pty_.master_fd(), unwritten_.data(), unwritten_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // no room (or no line): poll says when
    unwritten_.erase(0, static_cast<size_t>(n));
    last_progress_ns_ = now_ns;
  }
  if (!unwritten_.empty() && now_ns - last_progress_ns_ >= kStallMs * kMs) {
    // Nobody reads the line: the rest of this answer is lost, as it would be on a real one.
    unwritten_.clear();
    out_.Clear();
  }
}

bool SimSession::Pump(long long deadline_ns) {
  long long now = MonotonicNs();
  const bool fed = FeedArrived(now);
  FlushOutput(now);
  // New bytes for the frame reader: the caller looks at them first.
  if (fed) return true;
  long long wake = deadline_ns;
  if (!out_.empty()) wake = std::min(wake, out_.NextRelease());
  if (!in_.empty()) {
    // Wake when the waiting frame can be whole, not at every byte of it.
    const size_t missing = reader_.Missing(in_.Peek(3));
    wake = std::min(wake, in_.DoneAt(std::min(missing, in_.size()) - 1));
  }
  if (!unwritten_.empty()) wake = std::min(wake, last_progress_ns_ + kStallMs * kMs);

  pollfd p[3] = {
      {stop_fd_, POLLIN, 0},
      {pty_.master_fd(), static_cast<short>(POLLIN | (unwritten_.empty() ? 0 : POLLOUT)), 0},
      {pty_.notify_fd(), POLLIN, 0}};
  const nfds_t count = pty_.notify_fd() >= 0 ? 3 : 2;
  timespec ts{};
  timespec* timeout = nullptr;
  if (wake != kNever) {
    const long long left = std::max(0LL, wake - now);
    ts = {static_cast<time_t>(left / 1000000000LL), static_cast<long>(left % 1000000000LL)};
    timeout = &ts;
  }
  int r = ppoll(p, count, timeout, nullptr);
  if (r < 0 && errno != EINTR) {
    // Never spin on a poll that fails.
    pollfd s{stop_fd_, POLLIN, 0};
    if (poll(&s, 1, 100) > 0) stopping_ = true;
    return !stopping_;
  }
  if (r > 0) {
    if (p[0].revents & POLLIN) {
      stopping_ = true;
      return false;
    }
    if (count == 3 && (p[2].revents & POLLIN) && pty_.HandleNotify()) {
      // Nobody has the line open: what is still on its way to the PC goes nowhere.
      out_.Clear();
      unwritten_.clear();
    }
    if (p[1].revents & POLLIN) {
      ReadInput(MonotonicNs());
    } else if (p[1].revents & (POLLHUP | POLLERR)) {
      // Nobody on the other end (our own slave descriptor normally prevents this): rest a
      // little instead of spinning on the hang-up.
      pollfd s{stop_fd_, POLLIN, 0};
      if (poll(&s, 1, 100) > 0) {
        stopping_ = true;
        return false;
      }
    }
  }
  now = MonotonicNs();
  FeedArrived(now);
  FlushOutput(now);
  return true;
}

void SimSession::Run(const std::function<void()>& idle) {
  // Wake-ups on time: a byte at 921 600 baud lasts 11 µs, the default slack is 50.
  prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
  bool idle_due = false;
  long long last_command_ns = 0;
  while (!stopping_) {
    FrameReader::Frame frame;
    // A frame that waited (behind an answer, or after a partial one was given up) is answered
    // from now; one just through from when it was through.
    long long from = 0;
    if (!pending_.empty()) {
      frame = std::move(pending_.front());
      pending_.pop_front();
      from = MonotonicNs();
    } else if (reader_.Next(&frame)) {
      from = std::min(MonotonicNs(), last_through_ns_);
    } else {
      long long deadline = kNever;
      // A frame is given up only when nothing more of it is on the way.
      if (reader_.HasPartial() && in_.empty()) deadline = last_fed_ns_ + kPartialMs * kMs;
      if (idle_due && !OutputWaiting())
        deadline = std::min(deadline, last_command_ns + kIdleMs * kMs);
      if (!Pump(deadline)) break;
      const long long now = MonotonicNs();
      if (reader_.HasPartial() && in_.empty() && now - last_fed_ns_ >= kPartialMs * kMs) {
        // The waiting frame never completed: try every later head before waiting again.
        bool found = false;
        while (reader_.HasPartial() && !found) {
          reader_.DropPartial();
          found = reader_.Next(&frame);
        }
        if (found) pending_.push_back(std::move(frame));
      }
      if (idle_due && !OutputWaiting() && now - last_command_ns >= kIdleMs * kMs) {
        idle_due = false;
        if (idle) idle();
      }
      continue;
    }
    HandleFrame(frame, from);
    idle_due = true;
    last_command_ns = MonotonicNs();
  }
}

void SimSession::HandleFrame(const FrameReader::Frame& frame, long long from_ns) {
  answer_from_ns_ = from_ns;
  // A continue acknowledgement with no "more" packet before it means nothing.
  if (frame.head != link::kHead) return;
  const std::string code = frame.data.substr(0, 2);
  std::vector<FaultSet::Fault> faults;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (kept_frames_ > 0) {
      received_.push_back(frame.data);
      while (received_.size() > kept_frames_) received_.pop_front();
    }
    faults = faults_.For(code);
    out_.SetBurst(burst_bytes_, burst_ms_);
  }
  for (const FaultSet::Fault& f : faults) {
    // The register that stays silent or refuses does not carry the command out.
    if (f.kind == FaultSet::Kind::kSilent) return;
    if (f.kind == FaultSet::Kind::kNak || f.kind == FaultSet::Kind::kEot) {
      SimAnswer refusal = SimAnswer::Nak(f.value);
      if (f.kind == FaultSet::Kind::kEot) refusal.kind = SimAnswer::Kind::kEot;
      SendAnswer(refusal, faults);
      return;
    }
  }
  SendAnswer(commands_.Execute(frame.data), faults);
}

void SimSession::SendAnswer(const SimAnswer& answer, const std::vector<FaultSet::Fault>& faults) {
  int syn = 0, split_write = -1, split = -1, bad_type = -1, stall = 0, refuse_at = -1;
  unsigned char refusal = link::kNak;
  bool lead_zero = false;
  size_t chunk = 0;
  line_faults_.clear();
  answer_bytes_ = 0;
  for (const FaultSet::Fault& f : faults) {
    switch (f.kind) {
      case FaultSet::Kind::kLeadZero:
        lead_zero = true;
        break;
      case FaultSet::Kind::kSyn:
        syn = f.value;
        break;
      case FaultSet::Kind::kMore:
        chunk = static_cast<size_t>(f.value);
        break;
      case FaultSet::Kind::kBadType:
        bad_type = f.value;
        break;
      case FaultSet::Kind::kSplitWrite:
        split_write = f.value;
        break;
      case FaultSet::Kind::kSplit:
        split = f.value;
        break;
      case FaultSet::Kind::kDrop:
      case FaultSet::Kind::kInsert:
      case FaultSet::Kind::kCorrupt:
        line_faults_.push_back(f);
        break;
      case FaultSet::Kind::kStall:
        stall = f.value;
        break;
      case FaultSet::Kind::kNakAt:
      case FaultSet::Kind::kEotAt:
        refuse_at = f.value;
        refusal = f.kind == FaultSet::Kind::kNakAt ? link::kNak : link::kEot;
        break;
      default:
        break;
    }
  }
  // The last byte first, so that a drop or an insert leaves the places of the others as counted.
  std::stable_sort(
      line_faults_.begin(), line_faults_.end(),
      [](const FaultSet::Fault& a, const FaultSet::Fault& b) { return a.value > b.value; });
  if (stall > 0) out_.Pause(stall * kMs, MonotonicNs());
  for (int i = 0; i < syn; ++i) {
    PutPacket(builder_.Syn(), lead_zero, split_write, split);
    out_.Pause(10 * kMs, AnswerNow());
  }
  std::vector<std::string> packets = builder_.AnswerPackets(answer, chunk);
  // The register still waits for the continue after a "more" packet whose type byte it spoilt.
  const bool first_more = static_cast<unsigned char>(packets.front()[0]) == link::kMore;
  if (bad_type >= 0) packets.front()[0] = static_cast<char>(bad_type);
  int more = 0;
  for (size_t i = 0; i < packets.size(); ++i) {
    if (stopping_) return;
    if (more == refuse_at) {
      // The register gives up inside its answer; the rest is not sent.
      PutPacket(builder_.Refusal(refusal, 8), lead_zero, split_write, split);
      return;
    }
    const std::string& p = packets[i];
    PutPacket(p, lead_zero, split_write, split);
    if (i == 0 ? first_more : static_cast<unsigned char>(p[0]) == link::kMore) {
      ++more;
      if (!WaitForContinue()) return;
    }
  }
}

std::string SimSession::ApplyLineFaults(std::string bytes) {
  const size_t first = answer_bytes_;
  answer_bytes_ += bytes.size();
  for (const FaultSet::Fault& f : line_faults_) {
    const size_t at = static_cast<size_t>(f.value);
    if (at < first || at >= answer_bytes_) continue;
    const size_t i = at - first;
    // Two faults on one byte: a drop may have taken the last one already.
    if (i >= bytes.size() && f.kind != FaultSet::Kind::kInsert) continue;
    if (f.kind == FaultSet::Kind::kDrop)
      bytes.erase(i, 1);
    else if (f.kind == FaultSet::Kind::kInsert)
      bytes.insert(i, 1, '\x55');
    else
      bytes[i] = static_cast<char>(~static_cast<unsigned char>(bytes[i]));
  }
  return bytes;
}

void SimSession::PutPacket(const std::string& packet, bool lead_zero, int split_write_ms,
                           int split_ms) {
  std::string bytes = lead_zero ? std::string(1, '\0') + packet : packet;
  if (!line_faults_.empty()) bytes = ApplyLineFaults(std::move(bytes));
  if (bytes.empty()) return;
  const long long byte_ns = ByteNs();
  const long long now = AnswerNow();
  std::string_view rest = bytes;
  if (split_write_ms >= 0) {
    const size_t half = bytes.size() / 2;
    out_.Push(rest.substr(0, half), now, byte_ns);
    out_.Pause(split_write_ms * kMs, now);
    rest.remove_prefix(half);
  } else if (split_ms >= 0) {
    size_t from = 0;
    for (const RandomSplits::Cut& cut : splits_.For(bytes.size(), split_ms)) {
      out_.Push(rest.substr(0, cut.at - from), now, byte_ns);
      out_.Pause(cut.pause_us * 1000, now);
      rest.remove_prefix(cut.at - from);
      from = cut.at;
    }
  }
  out_.Push(rest, now, byte_ns);
  FlushOutput(MonotonicNs());
}

long long SimSession::AnswerNow() const {
  // Never later than the real time: pieces already due go out at once.
  return std::min(MonotonicNs(), answer_from_ns_);
}

bool SimSession::WaitForContinue() {
  long long deadline = MonotonicNs() + kContinueMs * kMs;
  for (;;) {
    FrameReader::Frame frame;
    while (reader_.Next(&frame)) {
      if (frame.head == link::kContinue) {
        // The next packet goes on the line once the acknowledgement was through.
        answer_from_ns_ = std::min(MonotonicNs(), last_through_ns_);
        return true;
      }
      // A new command instead: the rest of this answer is dropped.
      pending_.push_back(std::move(frame));
      return false;
    }
    const long long now = MonotonicNs();
    // The PC's wait starts when the whole packet is with it.
    if (OutputWaiting()) deadline = now + kContinueMs * kMs;
    if (now >= deadline) return false;
    if (!Pump(deadline)) return false;
  }
}

}  // namespace k720::sim
