#include "link/link.h"

#include <thread>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/platform.h"
#include "base/text.h"
#include "link/model_traits.h"
#include "link/result_codes.h"

namespace k720 {

namespace {
// The identification probe: "V0" as a long frame.
const char kProbe[] = {0x1B, 0x02, 0x00, 0x56, 0x30, 0x7E, 0x7C};

bool KnownType(unsigned char t) {
  return t == kAck || t == kMore || t == kSyn || t == kNak || t == kEot;
}

// An ACK without payload carries the marker at data byte 1 or data byte 2.
// At byte 2 it counts only when the packet holds nothing else: a payload may
// well start with 0x18 (a clock at second 24).
bool HasNoDataMarker(NoDataMarker rule, std::string_view data) {
  if (rule == NoDataMarker::kByte2Alone)
    return data.size() == 3 && static_cast<unsigned char>(data[2]) == kNoData;
  return data.size() >= 2 && static_cast<unsigned char>(data[1]) == kNoData;
}

std::string_view Payload(std::string_view data) {
  return data.size() > 2 ? data.substr(2) : std::string_view();
}

int CodeOf(std::string_view data) {
  return data.size() >= 3 ? static_cast<unsigned char>(data[2]) : static_cast<int>(kPortError);
}
}  // namespace

Link::Link(SerialPort& port, Feedback& feedback) : port_(port), feedback_(feedback) {}

bool Link::OpenPort() {
  if (PortOpen) {
    LastError = kOk;
    return true;
  }
  if (port_.sio_open(settings.Port) != 0) {
    LastError = kPortError;
    return false;
  }
  if (!SetPortParams()) {
    port_.sio_close(settings.Port);
    LastError = kPortError;
    return false;
  }
  SavedTotalTimeout = 2 * settings.read_timeout_base;
  SavedInterTimeout = 0;
  if (port_.sio_SetReadTimeouts(settings.Port, SavedTotalTimeout, SavedInterTimeout) < 0) {
    ClosePort();
    LastError = kPortError;
    return false;
  }
  PortOpen = true;
  MarkIdle();
  LastError = kOk;
  return true;
}

bool Link::SetPortParams() {
  const int p = settings.Port;
  bool ok = port_.sio_ioctl(
                p, settings.baud_code,
                settings.parity_code | settings.databits_code | settings.stopbits_code) == 0 &&
            port_.sio_flowctrl(p, (settings.Hw ? 3 : 0) + (settings.Sw ? 12 : 0)) == 0 &&
            port_.sio_DTR(p, settings.Dtr ? 1 : 0) == 0 &&
            (settings.Hw || port_.sio_RTS(p, settings.Rts ? 1 : 0) == 0);
  if (!ok) LastError = kPortError;
  return ok;
}

void Link::ClosePort() {
  port_.sio_close(settings.Port);
  PortOpen = false;
  MarkIdle();
  ModelName.clear();
}

bool Link::SetReadTimeouts(int total_ms, int inter_ms) {
  return port_.sio_SetReadTimeouts(settings.Port, total_ms, inter_ms) >= 0;
}

bool Link::RestoreReadTimeouts() {
  return SetReadTimeouts(SavedTotalTimeout, SavedInterTimeout);
}

bool Link::BuildFrame(std::string_view data) {
  return BuildFrameFor(FamilyOf(ModelType), data);
}

bool Link::BuildFrameFor(FrameFamily family, std::string_view data) {
  TxBuffer = BuildFamilyFrame(family, data);
  return !TxBuffer.empty();
}

int Link::Exchange() {
  FrameFamily family = FamilyOf(ModelType);
  if (family == FrameFamily::kNone || TxBuffer.empty()) {
    // No model, no frame: nothing is sent, and that is no success.
    LastError = PortOpen ? kUnknownModel : kPortNotOpen;
    NoReplyFile = false;
    return LastError;
  }
  const ModelTraits& t = TraitsOf(ModelType);
  Run run{family, t.receiver, t.no_data, t.answers_at_once, t.names_reply_file, false, true};
  return DoExchange(run);
}

int Link::TransferExchange() {
  FrameFamily family = FamilyOf(ModelType);
  if (family == FrameFamily::kNone || TxBuffer.empty()) {
    LastError = PortOpen ? kUnknownModel : kPortNotOpen;
    TransferNoFile = false;
    return LastError;
  }
  packet_counter_ = 0;
  syn_marker_ = false;
  const ModelTraits& t = TraitsOf(ModelType);
  Run run{family, t.transfer_receiver, t.no_data, t.answers_at_once, false, true, true};
  return DoExchange(run);
}

bool Link::WriteAll(const std::string& bytes) {
  return port_.sio_write(settings.Port, bytes.data(), static_cast<int>(bytes.size())) >= 0;
}

void Link::PortFailure(const Run& run, bool& failed) {
  failed = true;
  if (run.transfer) {
    // On a worker: close the port but leave the model name to the window's
    // disconnect, which clears it on the window's thread.
    port_.sio_close(settings.Port);
    PortOpen = false;
    MarkIdle();
    feedback_.RequestDisconnect();
  } else if (run.close_on_failure) {
    ClosePort();
  }
  LastError = kPortError;
  // Memory back as it was, however much a hostile reply took.
  std::string().swap(ReplyData);
  scanner_.Clear();
}

bool Link::DiscardWaiting() {
  size_t dropped = scanner_.buffered();
  scanner_.Clear();
  int flushed = port_.sio_flush(settings.Port);
  if (flushed < 0) return false;
  dropped += static_cast<size_t>(flushed);
  if (dropped > 0)
    feedback_.msg_put(LinkNoteText(LinkNote::kDropped, static_cast<long long>(dropped)));
  return true;
}

void Link::StartBudget() {
  reply_packets_ = 0;
  syn_spent_ = {};
  in_syn_ = false;
}

void Link::SynSeen() {
  if (in_syn_) return;
  in_syn_ = true;
  syn_since_ = Clock::now();
}

void Link::SynOver() {
  if (!in_syn_) return;
  in_syn_ = false;
  syn_spent_ += Clock::now() - syn_since_;
}

Link::Clock::duration Link::SynSpent() const {
  return in_syn_ ? syn_spent_ + (Clock::now() - syn_since_) : syn_spent_;
}

bool Link::WithinBounds(const Run& run, bool& failed, size_t noise) {
  LinkNote note;
  long long figure;
  if (ReplyData.size() > limits.reply_bytes) {
    note = LinkNote::kReplyTooLarge;
    figure = static_cast<long long>(limits.reply_bytes);
  } else if (reply_packets_ > limits.reply_packets) {
    note = LinkNote::kTooManyPackets;
    figure = static_cast<long long>(limits.reply_packets);
  } else if (noise > limits.noise_bytes) {
    note = LinkNote::kNoise;
    figure = static_cast<long long>(limits.noise_bytes);
  } else if (SynSpent() > limits.syn_wait) {
    note = LinkNote::kSynTooLong;
    figure = limits.syn_wait.count();
  } else {
    return true;
  }
  feedback_.msg_put(LinkNoteText(note, figure));
  PortFailure(run, failed);
  return false;
}

void Link::Progress(const Run& run, bool syn) {
  if (!run.transfer) return;
  if (syn) {
    syn_marker_ = !syn_marker_;
    feedback_.putSts(1, syn_marker_ ? "+" : "-");
  } else {
    ++packet_counter_;
    feedback_.putSts(1, "#" + std::to_string(packet_counter_));
  }
}

int Link::DoExchange(const Run& run) {
  // The reply text is the interpreter's; a transfer on a worker leaves it alone.
  if (!run.transfer) ReplyText.clear();
  ReplyOk = false;
  bool failed = false;
  LinkIdle = false;
  StartBudget();

  if (!PortOpen) {
    failed = true;
    LastError = kPortNotOpen;
  } else if (!DiscardWaiting() || !WriteAll(TxBuffer)) {
    PortFailure(run, failed);
  } else {
    // Some registers answer at once; the others need a moment.
    if (!run.answers_at_once) SleepMs(write_pause_ms);
    ReplyData.clear();
    if (run.receiver == ReceiverKind::kBuffered)
      ReceiveBuffered(run, failed);
    else
      ReceivePlain(run, failed);
  }

  bool& no_file = run.transfer ? TransferNoFile : NoReplyFile;
  int result;
  if (failed) {
    // A refusal after "more" packets is a refusal: no partial file, no success.
    result = LastError;
  } else if (!ReplyData.empty()) {
    ReplyOk = true;
    result = kOk;
    if (!no_file) {
      // File names travel in cp1251; the file system speaks UTF-8.
      std::string why;
      if (WriteFileAtomic(Cp1251ToUtf8(TransferFile), ReplyData, &why)) {
        if (run.transfer) CurrentFile = TransferFile;
        if (!run.transfer && run.names_reply_file)
          ReplyText = TransferFile + ";" + std::to_string(ReplyData.size()) + ";";
      } else {
        result = kWriteError;
        feedback_.msg_put(ErrorText(kWriteError) + ": " + Utf8ToCp1251(why));
      }
    }
    if (!KeepReplyData) std::string().swap(ReplyData);
  } else {
    ReplyOk = true;
    result = kOk;
  }
  LastError = result;
  no_file = false;
  MarkIdle();
  return result;
}

bool Link::ReceivePlain(const Run& run, bool& failed) {
  const bool is_short = run.family == FrameFamily::kShort;
  const size_t head = is_short ? 2 : 3;
  std::string ack = ContinueAck(run.family);
  size_t noise = 0;
  for (;;) {
    char h[4];
    int r = port_.sio_read(settings.Port, h, 4);
    if (r <= 0) {
      feedback_.Beep(200, 50);
      PortFailure(run, failed);
      return false;
    }
    if (r < 4) {
      PortFailure(run, failed);
      return false;
    }
    std::string pkt(h, 4);
    if (pkt[0] == 0) {
      // One stray zero byte ahead of the packet.
      pkt.erase(0, 1);
      ++noise;
      char c;
      r = port_.sio_read(settings.Port, &c, 1);
      if (r <= 0) {
        feedback_.Beep(200, 50);
        PortFailure(run, failed);
        return false;
      }
      pkt.push_back(c);
    }
    unsigned char type = static_cast<unsigned char>(pkt[0]);
    size_t n = static_cast<unsigned char>(pkt[1]);
    if (!is_short) n |= static_cast<size_t>(static_cast<unsigned char>(pkt[2])) << 8;
    size_t rest = is_short ? n : n + 1;
    if (!KnownType(type)) {
      std::string drop(n, '\0');
      if (n) port_.sio_read(settings.Port, drop.data(), static_cast<int>(n));
      if (run.transfer) feedback_.msg_put(std::to_string(type) + " - Unknown Error !");
      PortFailure(run, failed);
      return false;
    }
    if (rest > 0) {
      std::string tail(rest, '\0');
      r = port_.sio_read(settings.Port, tail.data(), static_cast<int>(rest));
      if (r <= 0) feedback_.Beep(200, 50);
      if (r < static_cast<int>(rest)) {
        PortFailure(run, failed);
        return false;
      }
      pkt += tail;
    }
    std::string_view data = std::string_view(pkt).substr(head, n);
    switch (type) {
      case kSyn:
        Progress(run, true);
        SynSeen();
        if (!WithinBounds(run, failed, noise)) return false;
        continue;
      case kMore:
        SynOver();
        ++reply_packets_;
        ReplyData += Payload(data);
        if (!WithinBounds(run, failed, noise)) return false;
        Progress(run, false);
        if (!WriteAll(ack)) {
          PortFailure(run, failed);
          return false;
        }
        continue;
      case kAck:
        if (!HasNoDataMarker(run.no_data, data)) ReplyData += Payload(data);
        ++reply_packets_;
        if (!WithinBounds(run, failed, noise)) return false;
        ReplyOk = true;
        Progress(run, false);
        return true;
      default:  // NAK, EOT
        if (type == kEot && run.transfer) feedback_.Beep(300, 50);
        failed = true;
        LastError = CodeOf(data);
        return false;
    }
  }
}

bool Link::ReceiveBuffered(const Run& run, bool& failed) {
  const std::string ack = ContinueAck(FrameFamily::kLong);
  scanner_.SetFamily(FrameFamily::kLong);
  // After a read brought nothing for a whole time-out, only what is already
  // in may still be taken.
  bool timed_out = false;
  for (;;) {
    PacketScanner::Packet pkt;
    const bool whole = scanner_.Next(pkt);
    if (!WithinBounds(run, failed, scanner_.noise())) return false;
    if (!whole) {
      if (timed_out) {
        // The earliest start's rest did not come, so it was none; what
        // follows its first byte may still hold a packet.
        if (scanner_.DropStart()) continue;
        PortFailure(run, failed);
        return false;
      }
      char buf[255];
      int r = port_.sio_read_upto(settings.Port, buf, sizeof buf);
      if (r < 0) {
        PortFailure(run, failed);
        return false;
      }
      if (r == 0)
        timed_out = true;
      else
        scanner_.Append(std::string_view(buf, static_cast<size_t>(r)));
      continue;
    }
    switch (pkt.type) {
      case kSyn:
        Progress(run, true);
        SynSeen();
        continue;
      case kAck:
        if (!HasNoDataMarker(run.no_data, pkt.data())) ReplyData += Payload(pkt.data());
        ++reply_packets_;
        if (!WithinBounds(run, failed, scanner_.noise())) return false;
        ReplyOk = true;
        Progress(run, false);
        return true;
      case kMore:
        SynOver();
        ++reply_packets_;
        ReplyData += Payload(pkt.data());
        if (!WithinBounds(run, failed, scanner_.noise())) return false;
        Progress(run, false);
        if (!WriteAll(ack)) {
          PortFailure(run, failed);
          return false;
        }
        timed_out = false;
        continue;
      case kEot:
        feedback_.Beep(300, 50);
        [[fallthrough]];
      default:  // NAK
        failed = true;
        LastError = CodeOf(pkt.data());
        return false;
    }
  }
}

bool Link::ReadProbeAnswer() {
  scanner_.Clear();
  scanner_.SetFamily(FrameFamily::kLong);
  StartBudget();
  bool any = false, timed_out = false;
  for (;;) {
    PacketScanner::Packet pkt;
    if (scanner_.Next(pkt)) {
      if (pkt.type != kSyn) break;
      SynSeen();
      continue;
    }
    // Enough to tell the family; the flush before "V0" drops the rest.
    if (scanner_.noise() > limits.noise_bytes || SynSpent() > limits.syn_wait) break;
    if (timed_out) {
      if (scanner_.DropStart()) continue;
      break;
    }
    char buf[64];
    int r = port_.sio_read_upto(settings.Port, buf, sizeof buf);
    if (r < 0) break;
    if (r == 0) {
      timed_out = true;
      continue;
    }
    any = true;
    scanner_.Append(std::string_view(buf, static_cast<size_t>(r)));
  }
  scanner_.Clear();
  return any;
}

bool Link::IdentifyModel(std::string& text) {
  KeepReplyData = true;
  NoReplyFile = true;
  text.clear();
  bool ok = false;
  SetReadTimeouts(300, 0);
  if (!DiscardWaiting() || !WriteAll(std::string(kProbe, sizeof kProbe))) {
    LastError = kPortError;
  } else {
    bool long_family = ReadProbeAnswer();
    // The answer to the probe only tells the family; the real question follows.
    FrameFamily family = long_family ? FrameFamily::kLong : FrameFamily::kShort;
    BuildFrameFor(family, "V0");
    // The long family's answer is read as the buffered receiver reads, at once;
    // the short family's as the plain one reads, after the pause.
    Run run =
        long_family
            ? Run{family, ReceiverKind::kBuffered, NoDataMarker::kByte2Alone, true, false, false,
                  false}
            : Run{family, ReceiverKind::kPlain, NoDataMarker::kByte1, false, false, false, false};
    if (DoExchange(run) != kOk) LastError = kPortError;
    if (ReplyData.empty()) {
      LastError = kPortError;
    } else if (ReplyOk && ReplyData.size() == 32) {
      text = Trim(ReplyData);
      ModelType = MatchModel(text, false);
      ModelName = ModelTableName(ModelType);
      LastError = kOk;
      ok = true;
    } else {
      ModelType = 0;
      ModelName = "Unknown model of cash register";
      LastError = kPortError;
    }
  }
  RestoreReadTimeouts();
  return ok;
}

int Link::LookupModel(std::string_view name) {
  ModelType = MatchModel(name, true);
  ModelName = ModelTableName(ModelType);
  return ModelType;
}

void Link::MarkIdle() {
  std::lock_guard<std::mutex> lock(idle_mutex_);
  LinkIdle = !held_;
}

bool Link::ClaimTransfer() {
  std::lock_guard<std::mutex> lock(idle_mutex_);
  if (!LinkIdle) return false;
  LinkIdle = false;
  held_ = true;
  return true;
}

void Link::ReleaseTransfer() {
  std::lock_guard<std::mutex> lock(idle_mutex_);
  held_ = false;
  LinkIdle = true;
}

void Link::StartWorker(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> lock(workers_mutex_);
    ++workers_;
  }
  std::thread([this, fn = std::move(fn)] {
    fn();
    std::lock_guard<std::mutex> lock(workers_mutex_);
    --workers_;
    workers_cv_.notify_all();
  }).detach();
}

void Link::WaitWorkers() {
  std::unique_lock<std::mutex> lock(workers_mutex_);
  workers_cv_.wait(lock, [this] { return workers_ == 0; });
}

int Link::RunningWorkers() const {
  std::lock_guard<std::mutex> lock(workers_mutex_);
  return workers_;
}

}  // namespace k720
