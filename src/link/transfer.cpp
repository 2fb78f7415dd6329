#include "link/transfer.h"

#include <utility>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "link/args.h"
#include "link/result_codes.h"

namespace k720 {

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
  return Utf8ToCp1251(utf8);
}

// The log line of a refused packet: goods packets name their goods code.
std::string RefusalLine(const std::string& data, int result) {
  std::string error = Msg("Помилка") + " " + ErrorText(result);
  size_t code_at = data.compare(0, 2, "33") == 0 ? 6 : data.compare(0, 2, "30") == 0 ? 2 : 0;
  if (code_at == 0) return error;
  return Msg("Код товару") + ": " + std::to_string(args::GetI32(data, code_at)) + " " + error;
}

}  // namespace

Transfer::ListResult Transfer::RunList(Link& link, const ModelTraits& model, const ListJob& job) {
  Feedback& fb = link.feedback();
  ListResult r;
  fb.msg_put(Msg("Кількість товарів") + ": " + std::to_string(job.packets.size()));
  if (job.packets.empty()) return r;
  int i = 0;
  for (const std::string& packet : job.packets) {
    ++i;
    // A closed port sends nothing more; nobody may reopen it under a running
    // list, so the list ends here.
    if (!link.PortOpen) {
      r.port_failed = true;
      break;
    }
    ExchangeRequest request;
    request.data = job.prefix + packet;
    request.reply_file = job.file;
    request.keep_payload = false;
    request.progress = true;
    request.model = &model;
    const int result = link.Exchange(request).code;
    r.sent = i;
    if (result != kOk) {
      fb.msg_put(RefusalLine(request.data, result));
      ++r.refused;
      r.last_error = result;
    }
    fb.putSts(1, "#" + std::to_string(i));
    link.LastError = kOk;
    if (result == kPortError) {
      r.port_failed = true;
      break;
    }
  }
  fb.msg_put(Msg("пакетів відправлено") + ": " + std::to_string(r.sent));
  return r;
}

ExchangeResult Transfer::RunFetch(Link& link, const ModelTraits& model, const FetchJob& job) {
  if (job.remove_old && !job.file.empty()) RemoveFile(Cp1251ToUtf8(job.file));
  ExchangeRequest request;
  request.data = job.data;
  request.reply_file = job.file;
  request.keep_payload = job.keep_reply;
  request.progress = true;
  request.model = &model;
  return link.Exchange(request);
}

ExchangeResult Transfer::RunZeroAll(Link& link, const ModelTraits& model) {
  Feedback& fb = link.feedback();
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
  ListResult r;
  if (!link_.ClaimTransfer()) {
    r.last_error = kBusy;
    return r;
  }
  Hold hold(link_);
  return RunList(link_, link_.traits(), ListJob{CommandBuffer, PacketList, TransferFile});
}

bool Transfer::StartPacketList(ListDone done) {
  if (!link_.ClaimTransfer()) return false;
  Link* link = &link_;
  const ModelTraits* model = &link_.traits();
  link_.StartWorker([link, model, job = ListJob{CommandBuffer, PacketList, TransferFile},
                     done = std::move(done)] {
    ListResult r;
    {
      Hold hold(*link);
      r = RunList(*link, *model, job);
    }
    if (done) done(r);
  });
  return true;
}

ExchangeResult Transfer::Fetch(const FetchJob& job) {
  if (!link_.ClaimTransfer()) {
    ExchangeResult busy;
    busy.code = kBusy;
    return busy;
  }
  Hold hold(link_);
  return RunFetch(link_, link_.traits(), job);
}

bool Transfer::StartFetch(FetchJob job, Done done) {
  if (!link_.ClaimTransfer()) return false;
  Link* link = &link_;
  const ModelTraits* model = &link_.traits();
  link_.StartWorker([link, model, job = std::move(job), done = std::move(done)] {
    ExchangeResult result;
    {
      Hold hold(*link);
      result = RunFetch(*link, *model, job);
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

}  // namespace k720
