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

Transfer::ListResult Transfer::RunList(Link& link, const ListJob& job) {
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
    std::string data = job.prefix + packet;
    link.BuildFrame(data);
    link.KeepReplyData = false;
    link.TransferFile = job.file;
    link.TransferNoFile = job.file.empty();
    int result = link.TransferExchange();
    r.sent = i;
    if (result != kOk) {
      fb.msg_put(RefusalLine(data, result));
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

int Transfer::RunFetch(Link& link, const FetchJob& job) {
  if (job.remove_old && !job.file.empty()) RemoveFile(Cp1251ToUtf8(job.file));
  link.BuildFrame(job.data);
  link.KeepReplyData = job.keep_reply;
  link.TransferFile = job.file;
  link.TransferNoFile = job.file.empty();
  return link.TransferExchange();
}

int Transfer::RunZeroAll(Link& link) {
  Feedback& fb = link.feedback();
  fb.putSts(1, Msg("Почекайте"));
  fb.msg_put(Msg("Видалення всіх звітів") + ". " + Msg("Почекайте") + " ...");
  std::string data = "71";
  args::PutU8(data, 4);
  int result = RunFetch(link, FetchJob{data, std::string(), false, false});
  // A port failure has already disconnected the window.
  if (result != kOk) fb.ShowerrWind(ErrorText(result));
  return result;
}

Transfer::ListResult Transfer::SendPacketList() {
  ListResult r;
  if (!link_.ClaimTransfer()) {
    r.last_error = kBusy;
    return r;
  }
  Hold hold(link_);
  return RunList(link_, ListJob{CommandBuffer, PacketList, TransferFile});
}

bool Transfer::StartPacketList(ListDone done) {
  if (!link_.ClaimTransfer()) return false;
  Link* link = &link_;
  link_.StartWorker(
      [link, job = ListJob{CommandBuffer, PacketList, TransferFile}, done = std::move(done)] {
        ListResult r;
        {
          Hold hold(*link);
          r = RunList(*link, job);
        }
        if (done) done(r);
      });
  return true;
}

int Transfer::Fetch(const FetchJob& job) {
  if (!link_.ClaimTransfer()) return kBusy;
  Hold hold(link_);
  return RunFetch(link_, job);
}

bool Transfer::StartFetch(FetchJob job, Done done) {
  if (!link_.ClaimTransfer()) return false;
  Link* link = &link_;
  link_.StartWorker([link, job = std::move(job), done = std::move(done)] {
    int result;
    {
      Hold hold(*link);
      result = RunFetch(*link, job);
    }
    if (done) done(result);
  });
  return true;
}

bool Transfer::StartZeroAll(Done done) {
  if (!link_.ClaimTransfer()) return false;
  Link* link = &link_;
  link_.StartWorker([link, done = std::move(done)] {
    int result;
    {
      Hold hold(*link);
      result = RunZeroAll(*link);
    }
    if (done) done(result);
  });
  return true;
}

}  // namespace k720
