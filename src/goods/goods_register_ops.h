#pragma once
// The goods operations on the register, without a window: writing goods
// (add/update, or the base write from a position), reading them back into the
// table or into a chosen file, the quantity send, the delete group and the
// base parameters. The window and k720-cli run the same code; a window shows
// its dialogs first and hands their data in (RangeDialogData,
// WriteDialogData).
//
// Uploads, range reads and the deletes with a result file run on the link's
// worker. Their done callbacks and the progress callback run on that worker:
// a window hands them to its own thread. Messages go through the Feedback in
// cp1251; a worker never asks a question.
//
// An upload can be cancelled: it stops after the packet in flight. After a
// cancelled or broken upload Continue() sends the rest from the first packet
// the register did not answer, so that no answered packet is sent twice and
// none is skipped; a base write sends its position frame again with the
// position of that record.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "goods/goods_bin_builder.h"
#include "goods/goods_payloads.h"
#include "goods/transfer_progress.h"
#include "goods/write_dialog_data.h"
#include "link/interpreter.h"
#include "link/transfer.h"

namespace k720::goods {

class GoodsDatabase;

class GoodsRegisterOps {
 public:
  // Runs one command line (cp1251); the window runs it on its link thread.
  using ExecFn = std::function<int(const std::string& line, std::string& reply)>;
  using ProgressFn = std::function<void(const TransferProgress&)>;

  enum class Start {
    kStarted,       // a worker runs; its done callback follows
    kDone,          // finished on the calling thread
    kFailed,        // refused or failed; the message was shown
    kNotSupported,  // not on this model; the box was shown, LastError 307
    kDeclined,      // a question answered No; "Операція скасована" logged
    kNothing,       // no model: nothing happens
    kBusy,          // a transfer runs; "COMn зайнятий" in status panel 1
  };

  // How an upload ended.
  struct UploadResult {
    link::Transfer::ListResult list;
    size_t total = 0;           // packets of the whole list
    bool can_continue = false;  // Continue() would send the rest
  };
  using UploadDone = std::function<void(const UploadResult&)>;
  using Done = std::function<void(int result)>;

  // How a delete with a result file ended.
  struct DeleteResult {
    int result = 0;           // the exchange's result
    bool file_ok = true;      // no result file (nothing in the range) counts as sound
    int64_t deleted = 0;      // goods deleted
    int64_t not_deleted = 0;  // goods the register kept (locked)
  };
  using DeleteDone = std::function<void(const DeleteResult&)>;

  enum DeleteModes {
    kDeleteNone = -1,
    kByCode = 0,
    kByBarcode = 1,
    kWholeBase = 2,
    kCodeRange = 3
  };
  // The delete group's fields.
  struct DeleteInput {
    std::string code;     // spe_codeNum
    std::string barcode;  // barcodedlt
    int32_t first = 1;    // spe_coderange1
    int32_t last = 999999;
    bool short_answer = true;  // cb_dltshortans
  };

  // The base group's fields ("База в ЕККА").
  struct BaseParams {
    std::string goods_count;     // lbl_numgds
    std::string goods_capacity;  // lbl_maxnumgds
    bool recount_disabled = false;
    int64_t first_code = 0;  // SpinEdit10
    int64_t last_code = 0;   // SpinEdit11
  };

  explicit GoodsRegisterOps(link::Interpreter& interp);
  ~GoodsRegisterOps();
  GoodsRegisterOps(const GoodsRegisterOps&) = delete;
  GoodsRegisterOps& operator=(const GoodsRegisterOps&) = delete;

  void set_exec(ExecFn fn) { exec_ = std::move(fn); }
  void set_progress(ProgressFn fn) { progress_ = std::move(fn); }
  // The working directory (UTF-8); empty: the process's current one.
  void set_work_dir(std::string dir) { work_dir_ = std::move(dir); }
  std::string work_dir() const;

  link::Link& link() { return interp_.link(); }
  base::Feedback& feedback() { return interp_.feedback(); }

  // The packets of the next write; builders and loaders fill it.
  k720::goods::PacketList PacketList;
  // The file (cp1251) the last operation named: the quantity file, a delete's
  // result file, the file a send or a read was chosen for.
  std::string CurrentFile;
  // The delete group's mode, kByCode at start, kDeleteNone after every delete.
  int DeleteMode = kByCode;

  // --- checks the page buttons share -----------------------------------------
  // Not-open rule: ErrorText(305) in the error window when the port is closed.
  bool CheckPortOpen();
  // AllesKlar: open and idle; else "COMn зайнятий" / "COMn не відкрито" in panel 1.
  bool AllesKlar();

  // --- writing ------------------------------------------------------------------
  // Page "Відправити": the table's state and the grid's visible columns decide
  // (5 visible: the quantity layout). The log line and the checks are done;
  // the caller runs what is returned.
  enum class SendAction { kNone, kQuantitySend, kGoodsPut };
  SendAction PageSend(bool table_open, int visible_columns);
  // bt_combPut's build step: the table builder into PacketList (MaxGoods of
  // the link); dialog.PreparedCount set.
  TableBuildResult BuildFromTable(GoodsDatabase& db, WriteDialogData& dialog);
  // "Відправити файл в ЕККА " / "Відправити підготовлені дані в ЕККА": the
  // prepared file into PacketList, with the message form of the caller. True
  // when there are packets to offer to the write-goods dialog ("No Data" shown
  // otherwise).
  bool PrepareFileSend(const std::string& path, PreparedFileCaller caller, WriteDialogData& dialog);
  // Start write, after the write-goods dialog was confirmed.
  Start StartWrite(const WriteDialogData& dialog, UploadDone done = {});

  // --- quantities -----------------------------------------------------------------
  // "Зміна кількості": true when the quantity layout may be shown (not types 7, 8).
  bool QtyLayoutAllowed();
  // The quantity send of the active records' ChQty: qty_out.dat and
  // qty_out.txt, then "33" packets on the worker.
  Start StartQtySend(GoodsDatabase& db, UploadDone done = {});

  // --- a running upload ---------------------------------------------------------
  bool UploadRunning() const;
  // Stops the running upload after the packet in flight.
  void Cancel();
  // After a cancelled or broken upload: the rest can be sent.
  bool CanContinue() const;
  Start Continue(UploadDone done = {});
  // Forgets the rest of an upload (a new list was prepared).
  void DropContinuation();

  // --- reading ----------------------------------------------------------------------
  // bt_combGet's checks and start: the range must be codes ("Неправильний
  // параметр: ..." logged otherwise); plu.bin is removed and "57" goes out.
  // On success the caller imports with ImportRangeRead() on its own thread.
  Start StartReadToTable(const std::string& first, const std::string& last, Done done = {});
  bool ImportRangeRead(GoodsDatabase& db);
  // "Отримати дані із ЕККА ": into the file (cp1251 name, see ReadFileName).
  Start StartReadToFile(const std::string& first, const std::string& last, const std::string& file,
                        Done done = {});
  // The name the save dialog gave, as the read uses it: trimmed, "plu.bin"
  // when empty, the extension ".bin".
  static std::string ReadFileName(const std::string& chosen);

  // --- deleting ------------------------------------------------------------------------
  // "Виконати" of the delete group with DeleteMode. Code and barcode run on
  // the calling thread (kDone / kFailed); the whole base and a code range ask
  // first and then run on the worker (kStarted). DeleteMode is kDeleteNone
  // afterwards in every case.
  Start Delete(const DeleteInput& input, DeleteDone done = {});

  // --- base parameters -------------------------------------------------------------------
  // "Отримати": 0 or the failing line's result (the port-error rule applied).
  int GetBaseParams(BaseParams& out);
  // "Виконати": the recount flag, then the range; stops at the first failure.
  int SetBaseParams(const BaseParams& in);

 private:
  struct Upload;
  struct Shared;
  int Exec(const std::string& line, std::vector<std::string>& fields);
  // A file of the working directory as the link names it (cp1251).
  std::string WorkFile(const std::string& name) const;
  // The port-error rule after a failed line: a lost port disconnects the
  // window, then the error window shows the code's text.
  void PortErrorRule(int code, bool was_open);
  Start RunUpload(std::shared_ptr<Upload> upload, UploadDone done);
  bool CheckCodes(const std::string& first, const std::string& last, int32_t& a, int32_t& b);
  Start CheckRangeRead(const std::string& first, const std::string& last, int32_t& a, int32_t& b);
  Start StartFetch(link::Transfer::FetchJob job, Done done,
                   link::Transfer::FetchProgress progress = {});
  link::Transfer::FetchJob ReadJob(int32_t first, int32_t last, const std::string& file);
  // The range read's progress for the progress callback.
  link::Transfer::FetchProgress ReadProgress() const;

  link::Interpreter& interp_;
  ExecFn exec_;
  ProgressFn progress_;
  std::string work_dir_;
  // What the workers share with the caller's thread; they hold it, not this
  // object, so that it may go while a worker still runs.
  std::shared_ptr<Shared> shared_;
};

}  // namespace k720::goods
