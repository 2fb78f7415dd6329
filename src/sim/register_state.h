#pragma once
// Everything the virtual register remembers, apart from the line: clock, settings tables, fiscal
// memory, goods base, shift and receipt, report books and electronic journal. With a state folder
// each part lives in a file of its own (see StateFolder), written whole when it changed.
#include <string>
#include <vector>

#include "sim/clock.h"
#include "sim/electronic_journal.h"
#include "sim/fiscal_memory.h"
#include "sim/goods_base.h"
#include "sim/goods_packet_counter.h"
#include "sim/receipt.h"
#include "sim/report_books.h"
#include "sim/settings_tables.h"
#include "sim/shift_state.h"
#include "sim/sim_models.h"

namespace k720::sim {

class RegisterState {
 public:
  // The parts, for MarkDirty.
  enum Part : unsigned {
    kTables = 1,
    kFiscal = 2,
    kGoods = 4,
    kRegister = 8,  // clock, shift, receipt
    kBooks = 16,    // report books and journal
    kAll = 31,
  };

  // `identification` is the 32-byte text that "V0" and tables 0 and -1 answer.
  RegisterState(SimModel model, std::string identification);

  const SimModel& model() const { return model_; }
  const std::string& identification() const { return identification_; }
  RegisterClock& clock() { return clock_; }
  SettingsTables& tables() { return tables_; }
  FiscalMemory& fiscal() { return fiscal_; }
  GoodsBase& goods() { return goods_; }
  GoodsPacketCounter& goods_packets() { return goods_packets_; }
  ShiftState& shift() { return shift_; }
  Receipt& receipt() { return receipt_; }
  ReportBooks& books() { return books_; }
  ElectronicJournal& journal() { return journal_; }

  void MarkDirty(unsigned parts) { dirty_ |= parts; }
  bool dirty() const { return dirty_ != 0; }

  // The files of a model type inside DIR: DIR/type<T>/.
  static std::string StateFolder(const std::string& dir, int model_type);
  // Reads what the folder holds. A missing file leaves its part fresh; a damaged one too, and
  // says so in `notes`.
  void Load(const std::string& dir, std::vector<std::string>* notes);
  // Writes the parts that changed since the last save (every part with `all`).
  bool Save(const std::string& dir, std::string* error, bool all = false);

 private:
  SimModel model_;
  std::string identification_;
  RegisterClock clock_;
  SettingsTables tables_;
  FiscalMemory fiscal_;
  GoodsBase goods_;
  GoodsPacketCounter goods_packets_;  // not part of the saved state
  ShiftState shift_;
  Receipt receipt_;
  ReportBooks books_;
  ElectronicJournal journal_;
  unsigned dirty_ = 0;
};

}  // namespace k720::sim
