/*
 * Runs bulk exchanges over a Link, either on the caller's thread or on a worker. A transfer first
 * claims the link and gives up as busy when the claim fails; a Hold then releases it at the end of
 * its scope. Both ways share the same static bodies: RunList sends an optional lead and then the
 * packets one by one, RunFetch makes a single exchange, and RunZeroAll is a fetch with status
 * texts around it. The Start calls give the worker its own copy of the job and call done after the
 * release.
 */
#include "link/transfer.h"

#include <algorithm>
#include <utility>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "link/args.h"
#include "link/result_codes.h"

namespace k720::link {

namespace {

// Releases the link when a transfer ends, whatever way it ends.
class Hold {
 public:
  explicit Hold(Link& link) : link_(link) {}
  ~Hold() { link_.ReleaseTransfer(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  Link& link_;
};

std::string Msg(const char* utf8) {
  return base::Utf8ToCp1251(utf8);
}

// The log line of a refused packet: goods packets name their goods code.
std::string RefusalLine(const std::string& data, int result) {
  std::string error = Msg("Помилка") + " " + ErrorText(result);
  // Where the goods code starts: byte 6 in a "33" packet, byte 2 in a "30" packet. 0 can stand for
  // none because the command code itself fills the first two bytes.
  size_t code_at = data.compare(0, 2, "33") == 0 ? 6 : data.compare(0, 2, "30") == 0 ? 2 : 0;
  if (code_at == 0) return error;
  return Msg("Код товару") + ": " + std::to_string(args::GetI32(data, code_at)) + " " + error;
}

}  // namespace

Transfer::ListResult Transfer::RunList(Link& link, const ModelTraits& model, const ListJob& job) {
  base::Feedback& fb = link.feedback();
  const ListOptions& o = job.options;
  const size_t total = job.packets.size();
  // Clamped, so a start beyond the end sends nothing and reports the list's size as next.
  const size_t first = std::min(o.first, total);
  ListResult r;
  r.next = first;
  r.sent = static_cast<int>(first);
  if (!o.lead.empty() && first < total) {
    // The lead goes out alone; without its answer the packets would land
    // where the register last wrote.
    int result = kPortNotOpen;
    if (link.PortOpen) {
      ExchangeRequest request;
      request.data = o.lead;
      request.keep_payload = false;
      request.progress = true;
      request.model = &model;
      result = link.Exchange(request).code;
    }
    if (result != kOk) {
      r.lead_error = r.last_error = result;
      // A lead that was refused leaves port_failed false, so the caller can tell a refusal from a
      // dead port; next still equals first either way.
      r.port_failed = result == kPortError || result == kPortNotOpen;
      return r;
    }
  }
  fb.msg_put(Msg("Кількість товарів") + ": " + std::to_string(total - first));
  if (first >= total) return r;
  for (size_t k = first; k < total; ++k) {
    // A packet in flight is always finished; the stop comes before the next.
    if (o.cancel && o.cancel->load()) {
      r.cancelled = true;
      break;
    }
    // A closed port sends nothing more; nobody may reopen it under a running
    // list, so the list ends here.
    if (!link.PortOpen) {
      // next already holds k here, set by the round before or by the start value, so a continued
      // list begins with this unsent packet.
      r.port_failed = true;
      break;
    }
    ExchangeRequest request;
    request.data = job.prefix + job.packets[k];
    request.reply_file = job.file;
    request.keep_payload = false;
    request.progress = true;
    request.model = &model;
    const int result = link.Exchange(request).code;
    // Numbered within the whole list, not within this run: with first = 5 the first packet sent
    // makes this 6. A refused or unanswered packet counts too.
    r.sent = static_cast<int>(k + 1);
    if (result != kOk) {
      fb.msg_put(RefusalLine(request.data, result));
      ++r.refused;
      r.last_error = result;
    }
    fb.putSts(1, "#" + std::to_string(k + 1));
    // The result is already kept in r and in the log; clearing it here keeps one packet's refusal
    // from staying on the link after the list has gone on.
    link.LastError = kOk;
    // A refusal is an answer; a packet lost with the port may not have landed.
    const bool unanswered = result == kPortError || result == kPortNotOpen;
    // If the packet at index 7 gets no answer, next stays 7 and a continued list sends it again;
    // if it is refused, next becomes 8 and it is not repeated.
    r.next = unanswered ? k : k + 1;
    if (o.on_packet) o.on_packet(PacketDone{k, total, result});
    if (unanswered) {
      r.port_failed = true;
      break;
    }
  }
  if (r.cancelled) fb.msg_put(Msg("Операція скасована"));
  fb.msg_put(Msg("пакетів відправлено") + ": " + std::to_string(r.sent));
  return r;
}

ExchangeResult Transfer::RunFetch(Link& link, const ModelTraits& model, const FetchJob& job,
                                  const FetchProgress& progress) {
  if (job.remove_old && !job.file.empty()) base::RemoveFile(base::Cp1251ToUtf8(job.file));
  ExchangeRequest request;
  request.data = job.data;
  request.reply_file = job.file;
  request.keep_payload = job.keep_reply;
  request.progress = true;
  request.on_packet = progress;
  request.model = &model;
  return link.Exchange(request);
}

ExchangeResult Transfer::RunZeroAll(Link& link, const ModelTraits& model) {
  base::Feedback& fb = link.feedback();
  fb.putSts(1, Msg("Почекайте"));
  fb.msg_put(Msg("Видалення всіх звітів") + ". " + Msg("Почекайте") + " ...");
  std::string data = "71";
  args::PutU8(data, 4);
  ExchangeResult result = RunFetch(link, model, FetchJob{data, std::string(), false, false});
  // A port failure has already disconnected the window.
  if (!result.ok()) fb.ShowerrWind(ErrorText(result.code));
  return result;
}

Transfer::ListResult Transfer::SendPacketList() {
  return SendPacketList(ListOptions{});
}

Transfer::ListResult Transfer::SendPacketList(const ListOptions& options) {
  ListResult r;
  if (!link_.ClaimTransfer()) {
    r.last_error = kBusy;
    return r;
  }
  // Made only after the claim has succeeded; a Hold set up before that would release a link that
  // another transfer is holding.
  Hold hold(link_);
  return RunList(link_, link_.traits(),
                 ListJob{CommandBuffer, PacketList, TransferFile, options});
}

bool Transfer::StartPacketList(ListDone done) {
  return StartPacketList(ListOptions{}, std::move(done));
}

bool Transfer::StartPacketList(ListOptions options, ListDone done) {
  if (!link_.ClaimTransfer()) return false;
  // The worker gets plain pointers to the link and the model, so both must outlive it.
  Link* link = &link_;
  const ModelTraits* model = &link_.traits();
  link_.StartWorker([link, model,
                     job = ListJob{CommandBuffer, PacketList, TransferFile, std::move(options)},
                     done = std::move(done)] {
    ListResult r;
    {
      // This inner scope has to close before done is called, or the callback would run with the
      // link still claimed.
      Hold hold(*link);
      r = RunList(*link, *model, job);
    }
    if (done) done(r);
  });
  return true;
}

ExchangeResult Transfer::Fetch(const FetchJob& job, FetchProgress progress) {
  if (!link_.ClaimTransfer()) {
    ExchangeResult busy;
    busy.code = kBusy;
    return busy;
  }
  Hold hold(link_);
  return RunFetch(link_, link_.traits(), job, progress);
}

bool Transfer::StartFetch(FetchJob job, Done done, FetchProgress progress) {
  if (!link_.ClaimTransfer()) return false;
  Link* link = &link_;
  const ModelTraits* model = &link_.traits();
  // The job and both callbacks move into the worker, so the caller's own objects may go; progress
  // therefore runs on the worker's thread as well.
  link_.StartWorker([link, model, job = std::move(job), done = std::move(done),
                     progress = std::move(progress)] {
    ExchangeResult result;
    {
      Hold hold(*link);
      result = RunFetch(*link, *model, job, progress);
    }
    if (done) done(result);
  });
  return true;
}

bool Transfer::StartZeroAll(Done done) {
  if (!link_.ClaimTransfer()) return false;
  Link* link = &link_;
  const ModelTraits* model = &link_.traits();
  link_.StartWorker([link, model, done = std::move(done)] {
    ExchangeResult result;
    {
      Hold hold(*link);
      result = RunZeroAll(*link, *model);
    }
    if (done) done(result);
  });
  return true;
}

}  // namespace k720::link
