#include "link/link.h"

#include <thread>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/platform.h"
#include "base/text.h"
#include "link/model_traits.h"
#include "link/result_codes.h"

namespace k720::link {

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

// The register's code of a refusal. One that carries none (too short, or 0)
// is still no success, and the port is sound: a data error.
int CodeOf(std::string_view data) {
  const int code = data.size() >= 3 ? static_cast<unsigned char>(data[2]) : 0;
  return code != 0 ? code : static_cast<int>(kDataError);
}
}  // namespace

Link::Link(SerialPort& port, base::Feedback& feedback) : port_(port), feedback_(feedback) {}

LinkState Link::state() const {
  switch (activity_.load()) {
    case kTransfer:
      return LinkState::kHeldByTransfer;
    case kExchanging:
      return LinkState::kBusy;
    case kFree:
      break;
  }
  return port_open_ ? LinkState::kIdle : LinkState::kClosed;
}

bool Link::OpenPort() {
  if (port_open_) {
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
  port_open_ = true;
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
  port_open_ = false;
  ModelName.clear();
}

bool Link::SetReadTimeouts(int total_ms, int inter_ms) {
  return port_.sio_SetReadTimeouts(settings.Port, total_ms, inter_ms) >= 0;
}

bool Link::RestoreReadTimeouts() {
  return SetReadTimeouts(SavedTotalTimeout, SavedInterTimeout);
}

std::string Link::BuildFrame(std::string_view data) const {
  return BuildFamilyFrame(traits().family, data);
}

ExchangeResult Link::Exchange(const ExchangeRequest& request) {
  const ModelTraits& t = request.model ? *request.model : traits();
  ExchangeResult result;
  const std::string frame = BuildFamilyFrame(t.family, request.data);
  if (frame.empty()) {
    // No model, no frame: nothing is sent, and that is no success.
    result.code = port_open_ ? kUnknownModel : kPortNotOpen;
    LastError = result.code;
    return result;
  }
  if (request.progress) {
    packet_counter_ = 0;
    syn_marker_ = false;
  }
  const Run run{.family = t.family,
                .receiver = request.progress ? t.transfer_receiver : t.receiver,
                .no_data = t.no_data,
                .answers_at_once = t.answers_at_once,
                .progress = request.progress,
                .close_on_failure = true,
                .on_packet = &request.on_packet};
  std::string payload;
  result.code = DoExchange(run, frame, payload);
  result.complete = result.ok();
  result.payload_size = payload.size();
  if (result.ok() && !payload.empty() && !request.reply_file.empty()) {
    // File names travel in cp1251; the file system speaks UTF-8.
    std::string why;
    if (base::WriteFileAtomic(base::Cp1251ToUtf8(request.reply_file), payload, &why)) {
      result.file_written = request.reply_file;
    } else {
      result.code = kWriteError;
      feedback_.msg_put(ErrorText(kWriteError) + ": " + base::Utf8ToCp1251(why));
    }
  }
  // A refusal keeps what came before it; a success keeps it only when asked.
  if (request.keep_payload || !result.complete) result.payload = std::move(payload);
  LastError = result.code;
  return result;
}

bool Link::WriteAll(const std::string& bytes) {
  return port_.sio_write(settings.Port, bytes.data(), static_cast<int>(bytes.size())) >= 0;
}

int Link::PortFailure(const Run& run, std::string& payload) {
  if (run.progress) {
    // On a worker: close the port but leave the model name to the window's
    // disconnect, which clears it on the window's thread.
    port_.sio_close(settings.Port);
    port_open_ = false;
    feedback_.RequestDisconnect();
  } else if (run.close_on_failure) {
    ClosePort();
  }
  // Memory back as it was, however much a hostile reply took.
  std::string().swap(payload);
  scanner_.Clear();
  return kPortError;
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

bool Link::WithinBounds(const std::string& payload, size_t noise) {
  LinkNote note;
  long long figure;
  if (payload.size() > limits.reply_bytes) {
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
  return false;
}

void Link::Progress(const Run& run, bool syn, size_t payload_size) {
  if (!run.progress) return;
  if (syn) {
    syn_marker_ = !syn_marker_;
    feedback_.putSts(1, syn_marker_ ? "+" : "-");
  } else {
    ++packet_counter_;
    feedback_.putSts(1, "#" + std::to_string(packet_counter_));
    if (run.on_packet && *run.on_packet) (*run.on_packet)(packet_counter_, payload_size);
  }
}

int Link::DoExchange(const Run& run, const std::string& frame, std::string& payload) {
  // An exchange of a transfer runs under the transfer's hold; any other takes the link.
  Activity free = kFree;
  const bool took = activity_.compare_exchange_strong(free, kExchanging);
  StartBudget();
  payload.clear();

  int code;
  if (!port_open_) {
    code = kPortNotOpen;
  } else if (!DiscardWaiting() || !WriteAll(frame)) {
    code = PortFailure(run, payload);
  } else {
    // Some registers answer at once; the others need a moment.
    if (!run.answers_at_once) base::SleepMs(write_pause_ms);
    code = run.receiver == ReceiverKind::kBuffered ? ReceiveBuffered(run, payload)
                                                   : ReceivePlain(run, payload);
  }
  // A refusal after "more" packets is a refusal: no partial file, no success.
  if (took) activity_ = kFree;
  return code;
}

int Link::ReceivePlain(const Run& run, std::string& payload) {
  const bool is_short = run.family == FrameFamily::kShort;
  const size_t head = is_short ? 2 : 3;
  size_t noise = 0;
  for (;;) {
    char h[4];
    int r = port_.sio_read(settings.Port, h, 4);
    if (r <= 0) {
      feedback_.Beep(200, 50);
      return PortFailure(run, payload);
    }
    if (r < 4) return PortFailure(run, payload);
    std::string pkt(h, 4);
    if (pkt[0] == 0) {
      // One stray zero byte ahead of the packet.
      pkt.erase(0, 1);
      ++noise;
      char c;
      r = port_.sio_read(settings.Port, &c, 1);
      if (r <= 0) {
        feedback_.Beep(200, 50);
        return PortFailure(run, payload);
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
      if (run.progress) feedback_.msg_put(std::to_string(type) + " - Unknown Error !");
      return PortFailure(run, payload);
    }
    if (rest > 0) {
      std::string tail(rest, '\0');
      r = port_.sio_read(settings.Port, tail.data(), static_cast<int>(rest));
      if (r <= 0) feedback_.Beep(200, 50);
      if (r < static_cast<int>(rest)) return PortFailure(run, payload);
      pkt += tail;
    }
    // A packet whose check bytes fail is not what the register sent: nothing
    // of it may reach the reply.
    if (!CheckBytesOk(pkt)) return PortFailure(run, payload);
    std::string_view data = std::string_view(pkt).substr(head, n);
    switch (type) {
      case kSyn:
        Progress(run, true, payload.size());
        SynSeen();
        if (!WithinBounds(payload, noise)) return PortFailure(run, payload);
        continue;
      case kMore:
        SynOver();
        ++reply_packets_;
        payload += Payload(data);
        if (!WithinBounds(payload, noise)) return PortFailure(run, payload);
        Progress(run, false, payload.size());
        if (!WriteAll(ContinueAck(run.family))) return PortFailure(run, payload);
        continue;
      case kAck:
        if (!HasNoDataMarker(run.no_data, data)) payload += Payload(data);
        ++reply_packets_;
        if (!WithinBounds(payload, noise)) return PortFailure(run, payload);
        Progress(run, false, payload.size());
        return kOk;
      default:  // NAK, EOT
        if (type == kEot && run.progress) feedback_.Beep(300, 50);
        return CodeOf(data);
    }
  }
}

int Link::ReceiveBuffered(const Run& run, std::string& payload) {
  scanner_.SetFamily(FrameFamily::kLong);
  // After a read brought nothing for a whole time-out, only what is already
  // in may still be taken.
  bool timed_out = false;
  for (;;) {
    PacketScanner::Packet pkt;
    const bool whole = scanner_.Next(pkt);
    if (!WithinBounds(payload, scanner_.noise())) return PortFailure(run, payload);
    if (!whole) {
      if (timed_out) {
        // The earliest start's rest did not come, so it was none; what
        // follows its first byte may still hold a packet.
        if (scanner_.DropStart()) continue;
        return PortFailure(run, payload);
      }
      char buf[255];
      int r = port_.sio_read_upto(settings.Port, buf, sizeof buf);
      if (r < 0) return PortFailure(run, payload);
      if (r == 0)
        timed_out = true;
      else
        scanner_.Append(std::string_view(buf, static_cast<size_t>(r)));
      continue;
    }
    switch (pkt.type) {
      case kSyn:
        Progress(run, true, payload.size());
        SynSeen();
        continue;
      case kAck:
        if (!HasNoDataMarker(run.no_data, pkt.data())) payload += Payload(pkt.data());
        ++reply_packets_;
        if (!WithinBounds(payload, scanner_.noise())) return PortFailure(run, payload);
        Progress(run, false, payload.size());
        return kOk;
      case kMore:
        SynOver();
        ++reply_packets_;
        payload += Payload(pkt.data());
        if (!WithinBounds(payload, scanner_.noise())) return PortFailure(run, payload);
        Progress(run, false, payload.size());
        if (!WriteAll(ContinueAck(FrameFamily::kLong))) return PortFailure(run, payload);
        timed_out = false;
        continue;
      case kEot:
        feedback_.Beep(300, 50);
        [[fallthrough]];
      default:  // NAK
        return CodeOf(pkt.data());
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
  text.clear();
  bool ok = false;
  // A port that takes no other time-out keeps its own: the probe then only waits longer.
  constexpr int kProbeWait = 300;
  if (!SetReadTimeouts(kProbeWait, 0))
    feedback_.msg_put(LinkNoteText(LinkNote::kTimeoutsRefused, kProbeWait));
  if (!DiscardWaiting() || !WriteAll(std::string(kProbe, sizeof kProbe))) {
    LastError = kPortError;
  } else {
    bool long_family = ReadProbeAnswer();
    // The answer to the probe only tells the family; the real question follows.
    // The long family's answer is read as the buffered receiver reads, at once;
    // the short family's as the plain one reads, after the pause.
    FrameFamily family = long_family ? FrameFamily::kLong : FrameFamily::kShort;
    const Run run{.family = family,
                  .receiver = long_family ? ReceiverKind::kBuffered : ReceiverKind::kPlain,
                  .no_data = long_family ? NoDataMarker::kByte2Alone : NoDataMarker::kByte1,
                  .answers_at_once = long_family,
                  .progress = false,
                  .close_on_failure = false,
                  .on_packet = nullptr};
    std::string answer;
    const int code = DoExchange(run, BuildFamilyFrame(family, "V0"), answer);
    if (answer.empty()) {
      LastError = kPortError;
    } else if (code == kOk && answer.size() == 32) {
      text = base::Trim(answer);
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
  if (!RestoreReadTimeouts())
    feedback_.msg_put(LinkNoteText(LinkNote::kTimeoutsRefused, SavedTotalTimeout));
  return ok;
}

int Link::LookupModel(std::string_view name) {
  ModelType = MatchModel(name, true);
  ModelName = ModelTableName(ModelType);
  return ModelType;
}

bool Link::ClaimTransfer() {
  Activity free = kFree;
  return activity_.compare_exchange_strong(free, kTransfer);
}

void Link::ReleaseTransfer() {
  activity_ = kFree;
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

}  // namespace k720::link
