#include "sim/sim_session.h"

#include <poll.h>

#include <algorithm>

#include "base/platform.h"

namespace k720 {

SimSession::SimSession(SimModel model, PtyEndpoint& pty, int stop_fd, RegisterCommands& commands,
                       bool line_rate)
    : pty_(pty),
      stop_fd_(stop_fd),
      commands_(commands),
      line_rate_(line_rate),
      builder_(model),
      reader_(model.family()),
      pacer_(pty.master_fd(), stop_fd) {}

void SimSession::SetFaults(FaultSet faults) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_ = std::move(faults);
}

std::vector<std::string> SimSession::ReceivedCommands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

SimSession::Wait SimSession::WaitInput(int timeout_ms) {
  pollfd p[3] = {
      {stop_fd_, POLLIN, 0}, {pty_.master_fd(), POLLIN, 0}, {pty_.notify_fd(), POLLIN, 0}};
  const nfds_t count = pty_.notify_fd() >= 0 ? 3 : 2;
  int r = poll(p, count, timeout_ms);
  if (r < 0) return Wait::kTimeout;
  if (p[0].revents & POLLIN) {
    stopping_ = true;
    return Wait::kStop;
  }
  if (r == 0) return Wait::kTimeout;
  if (count == 3 && (p[2].revents & POLLIN)) pty_.HandleNotify();
  if (p[1].revents & POLLIN) {
    char buf[512];
    ssize_t n;
    while ((n = pty_.Read(buf, sizeof buf)) > 0) reader_.Feed(std::string_view(buf, n));
    last_input_ms_ = NowMs();
    return Wait::kInput;
  }
  if (p[1].revents & (POLLHUP | POLLERR)) {
    // Nobody on the other end (our own slave descriptor normally prevents this): rest a
    // little instead of spinning on the hang-up.
    pollfd s{stop_fd_, POLLIN, 0};
    if (poll(&s, 1, 100) > 0) {
      stopping_ = true;
      return Wait::kStop;
    }
  }
  return Wait::kTimeout;
}

void SimSession::Run(const std::function<void()>& idle) {
  bool idle_due = false;
  long long last_command_ms = 0;
  while (!stopping_) {
    FrameReader::Frame frame;
    if (!pending_.empty()) {
      frame = std::move(pending_.front());
      pending_.pop_front();
    } else if (!reader_.Next(&frame)) {
      const long long now = NowMs();
      int timeout = -1;
      if (reader_.HasPartial())
        timeout = static_cast<int>(std::max(0LL, last_input_ms_ + kPartialMs - now));
      if (idle_due) {
        int t = static_cast<int>(std::max(0LL, last_command_ms + kIdleMs - now));
        timeout = timeout < 0 ? t : std::min(timeout, t);
      }
      if (WaitInput(timeout) != Wait::kTimeout) continue;
      const long long later = NowMs();
      if (reader_.HasPartial() && later - last_input_ms_ >= kPartialMs) {
        // The waiting frame never completed: try every later head before waiting again.
        bool found = false;
        while (reader_.HasPartial() && !found) {
          reader_.DropPartial();
          found = reader_.Next(&frame);
        }
        if (found) pending_.push_back(std::move(frame));
      }
      if (idle_due && later - last_command_ms >= kIdleMs) {
        idle_due = false;
        if (idle) idle();
      }
      continue;
    }
    HandleFrame(frame);
    idle_due = true;
    last_command_ms = NowMs();
  }
}

void SimSession::HandleFrame(const FrameReader::Frame& frame) {
  // A continue acknowledgement with no "more" packet before it means nothing.
  if (frame.head != kHead) return;
  const std::string code = frame.data.substr(0, 2);
  std::vector<FaultSet::Fault> faults;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(frame.data);
    faults = faults_.For(code);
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
  int syn = 0, split = -1, bad_type = -1, stall = 0, refuse_at = -1;
  unsigned char refusal = kNak;
  bool lead_zero = false;
  size_t chunk = 0;
  line_faults_.clear();
  answer_bytes_ = 0;
  for (const FaultSet::Fault& f : faults) {
    switch (f.kind) {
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
        refusal = f.kind == FaultSet::Kind::kNakAt ? kNak : kEot;
        break;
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
        split = f.value;
        break;
      default:
        break;
    }
  }
  // The last byte first, so that a drop or an insert leaves the places of the
  // others as counted.
  std::sort(line_faults_.begin(), line_faults_.end(),
            [](const FaultSet::Fault& a, const FaultSet::Fault& b) { return a.value > b.value; });
  if (stall > 0 && !pacer_.Pause(stall)) return;
  for (int i = 0; i < syn; ++i) {
    if (!WritePacket(builder_.Syn(), lead_zero, split)) return;
    if (!pacer_.Pause(10)) return;
  }
  std::vector<std::string> packets = builder_.AnswerPackets(answer, chunk);
  // The register still waits for the continue after a "more" packet whose
  // type byte it spoilt.
  const bool first_more = static_cast<unsigned char>(packets.front()[0]) == kMore;
  if (bad_type >= 0) packets.front()[0] = static_cast<char>(bad_type);
  int more = 0;
  for (size_t i = 0; i < packets.size(); ++i) {
    const std::string& p = packets[i];
    if (more == refuse_at) {
      // The register gives up inside its answer; the rest is not sent.
      WritePacket(builder_.Refusal(refusal, 8), lead_zero, split);
      return;
    }
    if (!WritePacket(p, lead_zero, split)) return;
    if (i == 0 ? first_more : static_cast<unsigned char>(p[0]) == kMore) {
      ++more;
      if (!WaitForContinue()) return;
    }
  }
}

std::string SimSession::ApplyLineFaults(std::string bytes) {
  const size_t first = answer_bytes_;
  answer_bytes_ += bytes.size();
  for (auto f = line_faults_.begin(); f != line_faults_.end(); ++f) {
    const size_t at = static_cast<size_t>(f->value);
    if (at < first || at >= answer_bytes_) continue;
    const size_t i = at - first;
    if (f->kind == FaultSet::Kind::kDrop)
      bytes.erase(i, 1);
    else if (f->kind == FaultSet::Kind::kInsert)
      bytes.insert(i, 1, '\x55');
    else
      bytes[i] = static_cast<char>(~static_cast<unsigned char>(bytes[i]));
  }
  return bytes;
}

bool SimSession::WritePacket(const std::string& packet, bool lead_zero, int split_pause_ms) {
  std::string bytes = lead_zero ? std::string(1, '\0') + packet : packet;
  if (!line_faults_.empty()) bytes = ApplyLineFaults(std::move(bytes));
  if (split_pause_ms < 0) return pacer_.Write(bytes, line_rate_);
  const size_t half = bytes.size() / 2;
  return pacer_.Write(std::string_view(bytes).substr(0, half), line_rate_) &&
         pacer_.Pause(split_pause_ms) &&
         pacer_.Write(std::string_view(bytes).substr(half), line_rate_);
}

bool SimSession::WaitForContinue() {
  const long long deadline = NowMs() + kContinueMs;
  for (;;) {
    FrameReader::Frame frame;
    while (reader_.Next(&frame)) {
      if (frame.head == kContinue) return true;
      // A new command instead: the rest of this answer is dropped.
      pending_.push_back(std::move(frame));
      return false;
    }
    const long long left = deadline - NowMs();
    if (left <= 0) return false;
    if (WaitInput(static_cast<int>(left)) == Wait::kStop) return false;
  }
}

}  // namespace k720
