/*
 * Carries out the goods operations on the register: bulk uploads, range reads, deletions and base
 * parameters. BuildFromTable or PrepareFileSend fills the PacketList member for StartWrite, while
 * StartQtySend fills and sends it in one go; both end in RunUpload. Range reads and mass deletions
 * go through StartFetch and leave their answer in a file; single deletions and parameters are
 * command lines run by Exec. Shared holds the running flag, the cancel flag and a stopped upload,
 * which Continue passes back to RunUpload.
 */
#include "goods/goods_register_ops.h"

#include <filesystem>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "goods/goods_bin_readers.h"
#include "goods/goods_database.h"
#include "goods/goods_number.h"
#include "goods/goods_ops_texts.h"
#include "goods/goods_texts.h"
#include "link/args.h"
#include "link/model_traits.h"
#include "link/result_codes.h"

namespace k720::goods {
namespace {

const std::string& T(OpsText id) {
  return OpsTextOf(id);
}
const char* kBr = "\n\r";

// A model of the table without the operation refuses it (307); with no model
// nothing happens.
bool Refuses(const link::ModelTraits& model, bool takes) {
  // An unknown model is not refused here, so PageSend and StartWrite ask known() once more after
  // this and end without a message.
  return model.known() && !takes;
}

// The counts of a sound delete result file (ReadDeleteResult checked its size).
void CountDeleted(const std::string& path, bool short_answer, GoodsRegisterOps::DeleteResult& d) {
  std::string data;
  if (!base::FileExists(path) || !base::ReadFile(path, data)) return;
  // The short answer is two 32-bit counts, deleted first. The long one is a run of 5-byte entries
  // whose last byte is 0 for a deleted record: 15 bytes with last bytes 0, 0 and 7 count as two
  // deleted and one not.
  if (short_answer) {
    d.deleted = link::args::GetI32(data, 0);
    d.not_deleted = link::args::GetI32(data, 4);
    return;
  }
  for (size_t at = 0; at + 5 <= data.size(); at += 5)
    (data[at + 4] == 0 ? d.deleted : d.not_deleted) += 1;
}

}  // namespace

// One upload: the whole list and how far the register has answered it.
struct GoodsRegisterOps::Upload {
  std::string prefix;  // "30", "32" 00 or "33"
  // Spelled in full because inside the class the plain name is the member, not the type.
  k720::goods::PacketList packets;
  bool base_write = false;  // "32": the position frame goes first
  int32_t offset = 0;       // the base write's first position
  size_t next = 0;          // first packet the register did not answer
  int64_t accepted = 0;     // packets before next that the register took
};

// The state that the object and the completion callback of an upload have in common, read and
// written under mutex. The callback owns a share of it, so it stays valid even when the object is
// gone first. cancel is set as long as running is true, and pending only while running is false.
struct GoodsRegisterOps::Shared {
  mutable std::mutex mutex;
  bool running = false;
  std::shared_ptr<std::atomic<bool>> cancel;
  std::shared_ptr<Upload> pending;  // the rest of a stopped upload
};

GoodsRegisterOps::GoodsRegisterOps(link::Interpreter& interp)
    : interp_(interp), shared_(std::make_shared<Shared>()) {
  exec_ = [this](const std::string& line, std::string& reply) { return interp_.Run(line, reply); };
}

GoodsRegisterOps::~GoodsRegisterOps() = default;

std::string GoodsRegisterOps::work_dir() const {
  return work_dir_.empty() ? base::CurrentDir() : work_dir_;
}

// The link gets the name in cp1251, while the code here opens the same file through
// JoinPath(work_dir(), name) in UTF-8; both must lead to one place.
std::string GoodsRegisterOps::WorkFile(const std::string& name) const {
  // The link writes names relative to the process's current directory.
  return work_dir_.empty() ? name : base::Utf8ToCp1251(base::JoinPath(work_dir_, name));
}

// Runs one command line and splits its reply. Failure can show in two places: the interpreter's
// own code, or a reply whose field 0 is not "0", for which LastError is returned. fields is
// replaced in either case, so callers use it only after kOk.
int GoodsRegisterOps::Exec(const std::string& line, std::vector<std::string>& fields) {
  // The operations read field 0 as the code; the console may have turned it off.
  const bool prefix = interp_.ReplyPrefix;
  interp_.ReplyPrefix = true;
  std::string reply;
  int code = exec_(line, reply);
  // Put back right after the call, so the console's own setting survives.
  interp_.ReplyPrefix = prefix;
  fields = base::SplitFields(";", reply);
  if (code == link::kOk && !fields.empty() && base::Trim(fields[0]) != "0") code = link().LastError;
  return code;
}

// was_open must be read before the command: a port that was open then and is closed now counts as
// lost, whatever the code says. Other errors are shown without disconnecting.
void GoodsRegisterOps::PortErrorRule(int code, bool was_open) {
  if (code == link::kPortError || (was_open && !link().PortOpen)) feedback().RequestDisconnect();
  feedback().ShowerrWind(link::ErrorText(code));
}

bool GoodsRegisterOps::CheckPortOpen() {
  if (link().PortOpen) return true;
  feedback().ShowerrWind(link::ErrorText(link::kPortNotOpen));
  return false;
}

// True when a new exchange may start; otherwise the reason goes out through putSts. StartFetch,
// CheckRangeRead and Delete call it after a refusal for that text alone and ignore the result.
bool GoodsRegisterOps::AllesKlar() {
  const std::string port = "COM" + std::to_string(link().settings.Port) + " ";
  if (!link().PortOpen) {
    feedback().putSts(1, port + T(OpsText::kPortNotOpen));
    return false;
  }
  if (!link().LinkIdle || UploadRunning()) {
    feedback().putSts(1, port + T(OpsText::kPortBusy));
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ writing

GoodsRegisterOps::SendAction GoodsRegisterOps::PageSend(bool table_open, int visible_columns) {
  // Nothing is sent here: the result tells the caller which step comes next, and kNone means that
  // the reason, where there is one, has been shown.
  base::Feedback& fb = feedback();
  fb.ClrStsAll();
  if (!table_open) {
    fb.DlgVM(base::Feedback::kError, T(OpsText::kDbNotConnected));
    fb.putSts(1, T(OpsText::kDbNotConnected));
    return SendAction::kNone;
  }
  if (!CheckPortOpen()) return SendAction::kNone;
  if (visible_columns == 5) {
    const link::ModelTraits& model = link().traits();
    if (Refuses(model, model.goods_quantities)) {
      fb.msg_put(T(OpsText::kNotSupported));
      link().LastError = link::kNotSupported;
      fb.DlgVM(base::Feedback::kInformation, link().ModelName + kBr + T(OpsText::kQtyChangeInEcr) +
                                                 kBr + T(OpsText::kNotSupported) + ".");
      return SendAction::kNone;
    }
    if (!model.known()) return SendAction::kNone;
    fb.msg_put(T(OpsText::kQtyChangeInEcr));
    return SendAction::kQuantitySend;
  }
  fb.msg_put(T(OpsText::kSendActive));
  return SendAction::kGoodsPut;
}

TableBuildResult GoodsRegisterOps::BuildFromTable(GoodsDatabase& db, WriteDialogData& dialog) {
  // The list is about to be replaced, so the rest of an earlier upload must not be offered for
  // Continue any more.
  DropContinuation();
  TableBuildOptions options;
  options.max_goods = link().MaxGoods;
  options.work_dir = db.work_dir();
  TableBuildResult r = BuildGoodsBin(db.table(), feedback(), options, PacketList);
  dialog.PreparedCount = r.prepared;
  return r;
}

// False means there is nothing to send: the file did not load or held no packets. The menu caller
// gets the count in a message, another one in the dialog data, and both come before the empty
// test, so a count of 0 is reported too.
bool GoodsRegisterOps::PrepareFileSend(const std::string& path, PreparedFileCaller caller,
                                       WriteDialogData& dialog) {
  DropContinuation();
  if (!LoadPreparedFile(path, caller, feedback(), PacketList)) return false;
  const std::string count = std::to_string(PacketList.size());
  if (caller == PreparedFileCaller::kSendPreparedMenu) {
    feedback().DlgVM(base::Feedback::kInformation,
                     T(OpsText::kGoodsCount) + " " + T(OpsText::kForEcr) + ": " + count);
  } else {
    dialog.PreparedCount = static_cast<int>(PacketList.size());
  }
  if (PacketList.empty()) {
    feedback().DlgVM(base::Feedback::kError, T(OpsText::kNoData));
    return false;
  }
  return true;
}

GoodsRegisterOps::Start GoodsRegisterOps::StartWrite(const WriteDialogData& dialog,
                                                     UploadDone done) {
  base::Feedback& fb = feedback();
  auto upload = std::make_shared<Upload>();
  // A copy, so that refilling the member later does not touch packets that are still going out or
  // wait for Continue.
  upload->packets = PacketList;
  // Adding and updating is not checked against the model; the overwrite below is held back unless
  // the model is known to have it.
  if (dialog.WriteAddUpdate) {
    fb.msg_put(T(OpsText::kAdd) + "/" + T(OpsText::kUpdate) + T(OpsText::kPlu));
    upload->prefix = goods_payload::AddUpdatePrefix();
    return RunUpload(std::move(upload), std::move(done));
  }
  const link::ModelTraits& model = link().traits();
  if (Refuses(model, model.goods_base_write)) {
    fb.msg_put(T(OpsText::kNotSupported));
    link().LastError = link::kNotSupported;
    fb.DlgVM(base::Feedback::kInformation, link().ModelName + kBr + T(OpsText::kWrite) +
                                               T(OpsText::kPlu) + kBr + T(OpsText::kNotSupported) +
                                               ".");
    return Start::kNotSupported;
  }
  if (!model.known()) return Start::kNothing;
  fb.msg_put(T(OpsText::kWrite) + T(OpsText::kPlu));
  upload->prefix = goods_payload::OverwritePrefix();
  upload->base_write = true;
  upload->offset = dialog.WriteOffset;
  return RunUpload(std::move(upload), std::move(done));
}

// Starts a fresh upload with next at 0 or takes up a stopped one where it ended. upload is shared
// with the callbacks, which move next and accepted on, so the same object can be handed in again
// by Continue.
GoodsRegisterOps::Start GoodsRegisterOps::RunUpload(std::shared_ptr<Upload> upload,
                                                    UploadDone done) {
  link::Transfer transfer(link());
  transfer.CommandBuffer = upload->prefix;
  transfer.PacketList = upload->packets;
  auto cancel = std::make_shared<std::atomic<bool>>(false);

  link::Transfer::ListOptions options;
  options.first = upload->next;
  options.cancel = cancel;
  // With offset 100, ten packets answered and two of them refused, next is 10 but the new opening
  // frame says 108, since refused records took no position.
  if (upload->base_write) {
    // The register counts positions by the records it took.
    options.lead =
        goods_payload::OverwriteStart(static_cast<int32_t>(upload->offset + upload->accepted));
  }
  auto clock = std::make_shared<UploadClock>();
  clock->Start(static_cast<int64_t>(upload->packets.size()), static_cast<int64_t>(upload->next));
  ProgressFn progress = progress_;
  options.on_packet = [upload, clock, progress](const link::Transfer::PacketDone& d) {
    if (d.result == link::kOk) ++upload->accepted;
    if (progress) progress(clock->Packet(static_cast<int64_t>(d.index) + 1));
  };

  std::shared_ptr<Shared> shared = shared_;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->running) {
      AllesKlar();
      return Start::kBusy;
    }
    // Set before the transfer starts, because the completion callback clears it and could
    // otherwise run first. Dropping pending does not free an upload that Continue passed in:
    // upload still holds it.
    shared->running = true;
    shared->cancel = cancel;
    shared->pending.reset();
  }
  base::Feedback* fb = &feedback();
  // The callback holds shared, upload and the feedback pointer but not this; the feedback object
  // therefore has to outlive the upload.
  const bool started = transfer.StartPacketList(
      std::move(options), [shared, upload, fb, done](const link::Transfer::ListResult& r) {
        // The base write's position frame refused or lost: nothing else went
        // out (a lost port has already disconnected the window).
        if (r.lead_error != 0) fb->ShowerrWind(link::ErrorText(r.lead_error));
        UploadResult result;
        result.list = r;
        result.total = upload->packets.size();
        size_t next = r.next;
        // Only a cancelled upload or a lost port leaves something to continue. Packets the
        // register answered with a refusal do not count as left over.
        const bool stopped = r.cancelled || r.port_failed;
        // With ten packets and the port lost at next = 4, the code at byte 4 of that packet is
        // named and Continue begins at 5; lost at 9, next becomes 10 and nothing is left. Goods
        // records carry another prefix, so their packet at next is sent again.
        if (r.port_failed && r.lead_error == 0 && next < upload->packets.size() &&
            upload->prefix == goods_payload::ChangeQtyPrefix()) {
          // A quantity change is no setting: sent twice it counts twice. The
          // packet lost with the port is named and not sent again.
          const std::string& p = upload->packets[next];
          fb->msg_put(OpsTextOf(OpsText::kUnsure) + ": " + OpsTextOf(OpsText::kGoodsCode) + " " +
                      std::to_string(link::args::GetI32(p, 4)));
          ++next;
        }
        upload->next = next;
        result.can_continue = stopped && next < upload->packets.size();
        {
          std::lock_guard<std::mutex> lock(shared->mutex);
          shared->running = false;
          shared->cancel.reset();
          if (result.can_continue) shared->pending = upload;
        }
        // Called with the lock released and the state settled, so done may itself ask CanContinue,
        // which takes the same mutex.
        if (done) done(result);
      });
  if (!started) {
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->running = false;
      shared->cancel.reset();
    }
    AllesKlar();
    return Start::kBusy;
  }
  return Start::kStarted;
}

bool GoodsRegisterOps::UploadRunning() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->running;
}

// Raises the flag and returns; the upload counts as running until its completion callback has
// cleared running. Without an upload there is no flag and nothing happens.
void GoodsRegisterOps::Cancel() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (shared_->cancel) shared_->cancel->store(true);
}

bool GoodsRegisterOps::CanContinue() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return !shared_->running && shared_->pending != nullptr;
}

void GoodsRegisterOps::DropContinuation() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->pending.reset();
}

GoodsRegisterOps::Start GoodsRegisterOps::Continue(UploadDone done) {
  feedback().ClrStsAll();
  std::shared_ptr<Upload> upload;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->running) {
      AllesKlar();
      return Start::kBusy;
    }
    // Taken as a copy of the pointer, so a closed port or an unsuitable model below leaves pending
    // in place for another try.
    upload = shared_->pending;
  }
  if (!upload) {
    feedback().msg_put(T(OpsText::kNothingToContinue));
    return Start::kFailed;
  }
  if (!CheckPortOpen()) return Start::kFailed;
  // The port may have been reopened on another register since.
  if (upload->base_write && Refuses(link().traits(), link().traits().goods_base_write)) {
    feedback().msg_put(T(OpsText::kNotSupported));
    link().LastError = link::kNotSupported;
    feedback().DlgVM(base::Feedback::kInformation, link().ModelName + kBr + T(OpsText::kWrite) +
                                                       T(OpsText::kPlu) + kBr +
                                                       T(OpsText::kNotSupported) + ".");
    return Start::kNotSupported;
  }
  return RunUpload(std::move(upload), std::move(done));
}

// ---------------------------------------------------------------- quantities

bool GoodsRegisterOps::QtyLayoutAllowed() {
  base::Feedback& fb = feedback();
  fb.ClrStsAll();
  // An unknown model passes here, while PageSend later stops it without a message.
  if (!Refuses(link().traits(), link().traits().goods_quantities)) return true;
  fb.msg_put(T(OpsText::kNotSupported));
  link().LastError = link::kNotSupported;
  fb.DlgVM(base::Feedback::kInformation, link().ModelName + kBr + "\"" + T(OpsText::kQtyChange) +
                                             "\". " + kBr + T(OpsText::kNotSupported) + ".");
  return false;
}

GoodsRegisterOps::Start GoodsRegisterOps::StartQtySend(GoodsDatabase& db, UploadDone done) {
  base::Feedback& fb = feedback();
  fb.ClrStsAll();
  if (!db.CheckOpen()) return Start::kFailed;
  DropContinuation();
  CurrentFile = "qty_out.dat";
  PacketList.clear();
  std::string text;
  std::string error;
  const bool read = db.table().ForEachActive(
      [&](const GoodsRow& row) {
        const std::string code_text = FieldText(row, GoodsField::Code);
        auto code = ParseCode(code_text);
        // Code 0 (an empty field) names no goods; the register would refuse it.
        if (!code || *code == 0) {
          fb.msg_put(
              T(OpsText::kError) + ": " + T(OpsText::kCode) + ": " +
              (base::Trim(code_text).empty() ? std::string("0") : base::Utf8ToCp1251(code_text)));
          return true;
        }
        const std::string qty_text = FieldText(row, GoodsField::ChQty);
        auto qty = ParseQuantity(qty_text);
        // A blank or unreadable quantity leaves the row out without a message, unlike a bad code.
        if (!qty) return true;
        // A quantity of 2,5 for code 17 is packed as 2500 and 17; the text file keeps both as
        // written in the row.
        PacketList.push_back(goods_payload::QtyPacket(*qty, *code));
        text += base::Utf8ToCp1251(qty_text) + ";" + base::Utf8ToCp1251(code_text) + ";\r\n";
        return true;
      },
      &error);
  if (!read) {
    // A read that broke off may have left some of the rows in the list, and a partial list must
    // not be sent.
    PacketList.clear();
    fb.ShowerrWind(GoodsTextOf(GoodsText::kError) + ": " + base::Utf8ToCp1251(error));
    return Start::kFailed;
  }
  const std::string dir = work_dir();
  // The two files record what goes out, one binary and one readable. A failed write is reported
  // and the upload goes on from memory.
  for (const auto& [name, bytes] :
       {std::pair<const char*, std::string>{"qty_out.dat", PacketListText(PacketList)},
        {"qty_out.txt", text}}) {
    std::string why;
    const std::string path = base::JoinPath(dir, name);
    if (!base::WriteFileAtomic(path, bytes, &why))
      fb.msg_put(T(OpsText::kError) + " " + name + ": " +
                 base::Utf8ToCp1251(GoodsCannotWrite(path, why)));
  }
  auto upload = std::make_shared<Upload>();
  upload->prefix = goods_payload::ChangeQtyPrefix();
  upload->packets = PacketList;
  return RunUpload(std::move(upload), std::move(done));
}

// ------------------------------------------------------------------- reading

bool GoodsRegisterOps::CheckCodes(const std::string& first, const std::string& last, int32_t& a,
                                  int32_t& b) {
  for (const std::string* t : {&first, &last}) {
    auto v = goods::ParseCode(*t);
    if (!v) {
      feedback().msg_put(T(OpsText::kBadParameter) + ": " + *t);
      return false;
    }
    (t == &first ? a : b) = *v;
  }
  return true;
}

link::Transfer::FetchJob GoodsRegisterOps::ReadJob(int32_t first, int32_t last,
                                                   const std::string& file) {
  link::Transfer::FetchJob job;
  job.data = goods_payload::ReadRange(first, last);
  job.file = file;
  // With the old file gone, a file found after the read comes from this read, and its absence
  // means the range was empty. StartReadToFile relies on that.
  job.remove_old = true;
  return job;
}

link::Transfer::FetchProgress GoodsRegisterOps::ReadProgress() const {
  // Copied so the returned function does not depend on this object. The record count rounds down:
  // a half-received record is not counted yet.
  ProgressFn progress = progress_;
  if (!progress) return {};
  return [progress](int packets, size_t bytes) {
    TransferProgress p;
    p.kind = TransferProgress::Kind::kRangeRead;
    p.packets = packets;
    p.bytes = static_cast<int64_t>(bytes);
    p.records = static_cast<int64_t>(bytes / GoodRec::kSize);
    progress(p);
  };
}

GoodsRegisterOps::Start GoodsRegisterOps::StartFetch(link::Transfer::FetchJob job, Done done,
                                                     link::Transfer::FetchProgress progress) {
  link::Transfer transfer(link());
  link::Transfer::Done fetched;
  if (done) fetched = [done = std::move(done)](const link::ExchangeResult& r) { done(r.code); };
  if (!transfer.StartFetch(std::move(job), std::move(fetched), std::move(progress))) {
    AllesKlar();
    return Start::kBusy;
  }
  return Start::kStarted;
}

// What a range read asks first: the codes, the port, no upload running.
GoodsRegisterOps::Start GoodsRegisterOps::CheckRangeRead(const std::string& first,
                                                         const std::string& last, int32_t& a,
                                                         int32_t& b) {
  if (!CheckCodes(first, last, a, b)) return Start::kFailed;
  if (!CheckPortOpen()) return Start::kFailed;
  if (UploadRunning()) {
    AllesKlar();
    return Start::kBusy;
  }
  // Here this means that the read may go ahead; nothing has been sent so far.
  return Start::kStarted;
}

// Brings the range into plu.bin and reports through done. The table is not touched: the import is
// a separate step, ImportRangeRead, for after a kOk result.
GoodsRegisterOps::Start GoodsRegisterOps::StartReadToTable(const std::string& first,
                                                           const std::string& last, Done done) {
  int32_t a = 0, b = 0;
  if (Start refused = CheckRangeRead(first, last, a, b); refused != Start::kStarted) return refused;
  feedback().msg_put(T(OpsText::kReadFromEcr) + ". " + T(OpsText::kCodeRange) + ": " + first +
                     " - " + last);
  base::Feedback* fb = &feedback();
  return StartFetch(
      ReadJob(a, b, WorkFile("plu.bin")),
      [fb, done](int result) {
        // A port failure has already disconnected the window.
        if (result != link::kOk) fb->ShowerrWind(link::ErrorText(result));
        if (done) done(result);
      },
      ReadProgress());
}

bool GoodsRegisterOps::ImportRangeRead(goods::GoodsDatabase& db) {
  // A list of its own, so the import leaves the packets prepared for an upload alone.
  k720::goods::PacketList lines;
  return ImportGoodsFile(db, base::JoinPath(work_dir(), "plu.bin"), lines);
}

std::string GoodsRegisterOps::ReadFileName(const std::string& chosen) {
  std::string name = base::Trim(chosen);
  if (name.empty()) name = "plu.bin";
  // "goods.txt" and "goods" both become "goods.bin".
  return std::filesystem::path(name).replace_extension(".bin").string();
}

GoodsRegisterOps::Start GoodsRegisterOps::StartReadToFile(const std::string& first,
                                                          const std::string& last,
                                                          const std::string& file, Done done) {
  int32_t a = 0, b = 0;
  if (Start refused = CheckRangeRead(first, last, a, b); refused != Start::kStarted) return refused;
  link::Transfer::FetchJob job = ReadJob(a, b, file);
  job.keep_reply = false;
  base::Feedback* fb = &feedback();
  return StartFetch(
      std::move(job),
      [fb, file, done](int result) {
        if (result != link::kOk) {
          fb->msg_put(link::ErrorText(result));
        } else if (base::FileExists(base::Cp1251ToUtf8(file))) {
          fb->msg_put(T(OpsText::kSavedIn) + ": " + file);
        } else {
          // Nothing in the range: no file, and no claim that one was saved.
          fb->msg_put(GoodsTextOf(GoodsText::kNoData));
        }
        if (done) done(result);
      },
      ReadProgress());
}

// ------------------------------------------------------------------ deleting

GoodsRegisterOps::Start GoodsRegisterOps::Delete(const DeleteInput& in, DeleteDone done) {
  base::Feedback& fb = feedback();
  fb.ClrStsAll();
  const int mode = DeleteMode;
  // The mode serves for one call: it is cleared before the first check, so even a refused call
  // uses it up and the next needs it set again.
  DeleteMode = kDeleteNone;
  if (!CheckPortOpen()) return Start::kFailed;
  const bool was_open = link().PortOpen;
  std::vector<std::string> fields;
  // One record by code ("0") or barcode ("1"); an empty value is a bad one.
  auto DeleteOne = [&](const std::string& value, const char* by, OpsText what,
                       OpsText what_title) {
    // The cases below pass an empty value for a code or barcode that did not read or is 0, so the
    // refusal is made in this one place.
    if (value.empty()) {
      link().LastError = link::kBadParams;
      fb.ShowerrWind(link::ErrorText(link::kBadParams));
      return Start::kFailed;
    }
    fb.msg_put(T(OpsText::kDeletion) + ": " + T(what) + " - " + value);
    // Code 17 goes out as del_plu;0;17; and the call returns with the answer, hence kDone and not
    // kStarted. done is not called on this path.
    if (int r = Exec(std::string("del_plu;") + by + ";" + value + ";", fields); r != link::kOk) {
      PortErrorRule(r, was_open);
      return Start::kFailed;
    }
    fb.msg_put(T(what_title) + " " + value + " " + T(OpsText::kDeleted));
    return Start::kDone;
  };

  switch (mode) {
    case kByCode: {
      auto code = ParseCode(in.code);
      // ParseCode reads a blank as 0, which names no goods, so 0 is refused along with bad text.
      // Rewriting the number drops blanks and leading zeros: " 007" is sent as 7.
      const bool valid = code && *code != 0;
      return DeleteOne(valid ? std::to_string(*code) : "", "0", OpsText::kGoodsCodeLower,
                       OpsText::kGoodsCode);
    }
    case kByBarcode: {
      const std::string text = base::Trim(in.barcode);
      auto barcode = text.empty() ? std::nullopt : ParseWholeNumber(text);
      const bool valid = barcode && *barcode != 0;
      return DeleteOne(valid ? std::to_string(*barcode) : "", "1", OpsText::kBarcode,
                       OpsText::kBarcode);
    }
    case kWholeBase:
    case kCodeRange: {
      const bool whole = mode == kWholeBase;
      const std::string range = std::to_string(in.first) + " - " + std::to_string(in.last);
      const std::string question =
          whole ? T(OpsText::kDeletion) + ". " + kBr + T(OpsText::kAllWillBeDeleted) + kBr +
                      T(OpsText::kAreYouSure)
                : T(OpsText::kDeletion) + ". " + kBr + T(OpsText::kCodeRange) + ":" + kBr + range +
                      kBr + T(OpsText::kAreYouSure);
      // Asked before anything is dropped: when the user declines, the prepared list and a stopped
      // upload are still there.
      if (!fb.DlgVM(base::Feedback::kConfirmation, question)) {
        fb.msg_put(T(OpsText::kCancelled));
        return Start::kDeclined;
      }
      if (UploadRunning()) {
        AllesKlar();
        return Start::kBusy;
      }
      PacketList.clear();
      DropContinuation();
      const std::string name = whole ? "DltPLUTotal.bin" : "DltPLURange.bin";
      const std::string file = WorkFile(name);
      link::Transfer::FetchJob job;
      job.data = whole ? goods_payload::DeleteAll(in.short_answer)
                       : goods_payload::DeleteRange(in.first, in.last, in.short_answer);
      job.file = file;
      job.remove_old = true;
      CurrentFile = file;
      fb.msg_put(T(OpsText::kDeletion) + ": " +
                 (whole ? T(OpsText::kAllData) : T(OpsText::kCodeRange) + ": " + range));
      base::Feedback* f = &feedback();
      // Request and answer must agree: the flag that chose the payload also tells the callback
      // which of the two file layouts to read.
      const bool short_answer = in.short_answer;
      const std::string dir = work_dir();
      const std::string path = base::JoinPath(dir, name);
      return StartFetch(std::move(job), [f, path, short_answer, dir, done](int result) {
        DeleteResult d;
        d.result = result;
        if (result != link::kOk) {
          f->ShowerrWind(link::ErrorText(result));
        } else {
          // A missing file is accepted too; CountDeleted then returns at once. A file that
          // ReadDeleteResult refuses is not counted.
          d.file_ok = ReadDeleteResult(path, short_answer, dir, *f,
                                       [](int code) { return link::ErrorText(code); }) ||
                      !base::FileExists(path);
          if (d.file_ok) CountDeleted(path, short_answer, d);
        }
        if (done) done(d);
      });
    }
    default:
      link().LastError = link::kBadParams;
      fb.ShowerrWind(link::ErrorText(link::kBadParams));
      return Start::kFailed;
  }
}

// ---------------------------------------------------------- base parameters

int GoodsRegisterOps::GetBaseParams(BaseParams& out) {
  // Three commands in a row, each ending the method if it fails, so out may be filled in part when
  // the result is not kOk.
  const bool was_open = link().PortOpen;
  std::vector<std::string> f;
  // The short family's status takes no argument and refuses one (303).
  const link::ModelTraits& model = link().traits();
  const std::string status =
      model.known() && !model.status_argument ? "get_status;" : "get_status;1;";
  int r = Exec(status, f);
  if (r != link::kOk) {
    PortErrorRule(r, was_open);
    return r;
  }
  // Reads from f as it stands at the call, so after each Exec the same index means a field of the
  // new reply. Field 0 is the code, and a field the reply lacks comes back empty.
  auto at = [&](size_t i) { return i < f.size() ? base::Trim(f[i]) : std::string(); };
  out.goods_count = at(17);
  out.goods_capacity = at(18);
  if ((r = Exec("read_table;15;1;", f)) != link::kOk) {
    PortErrorRule(r, was_open);
    return r;
  }
  out.recount_disabled = at(1) != "0";
  if ((r = Exec("read_table;26;1;", f)) != link::kOk) {
    PortErrorRule(r, was_open);
    return r;
  }
  auto first = ParseWholeNumber(at(1));
  auto last = ParseWholeNumber(at(2));
  // Both texts are read before either code is stored, so the pair is never half new. An empty
  // field ends here as a data error.
  if (!first || !last) {
    feedback().ShowerrWind(ErrorText(link::kDataError));
    return link::kDataError;
  }
  out.first_code = *first;
  out.last_code = *last;
  feedback().NoError();
  return link::kOk;
}

// Writes the recount flag first and the code range second; if the second write fails, the first
// has already been sent and accepted.
int GoodsRegisterOps::SetBaseParams(const BaseParams& in) {
  const bool was_open = link().PortOpen;
  std::vector<std::string> f;
  int r = Exec(in.recount_disabled ? "write_table;15;0;1;" : "write_table;15;0;0", f);
  if (r != link::kOk) {
    PortErrorRule(r, was_open);
    return r;
  }
  feedback().NoError();
  feedback().ClrStsAll();
  // Codes 1 and 9999 give write_table;26;1;1;9999; as the line.
  r = Exec("write_table;26;1;" + std::to_string(in.first_code) + ";" +
               std::to_string(in.last_code) + ";",
           f);
  if (r != link::kOk) {
    PortErrorRule(r, was_open);
    return r;
  }
  feedback().NoError();
  return link::kOk;
}

}  // namespace k720::goods
