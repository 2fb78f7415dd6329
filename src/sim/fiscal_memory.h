#pragma once
// The register's fiscal-memory tables ("04"): 0 the board record, 1 registrations, 2 tax-rate
// history, 3 daily (Z) reports, 5 personalisation (types 2, 4, 5, 6 only). Records are only ever
// appended.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/clock.h"
#include "sim/sim_answer.h"
#include "sim/sim_models.h"

namespace k720::sim {

class FiscalMemory {
 public:
  static constexpr int kMaxRegistrations = 14;
  static constexpr int kMaxTaxRecords = 18;
  static constexpr int kMaxDaily = 2560;
  static constexpr size_t kRegistrationSize = 36;
  static constexpr size_t kPersonalisationSize = 28;

  explicit FiscalMemory(SimModel model);

  // Factory contents: the board record, one registration and the first tax rates.
  void Reset();

  SimAnswer Read(int32_t table, int32_t index) const;
  // "10": the arguments after the code become a new tax-rate record; 0 or a register code.
  int SetTaxes(std::string_view args, const RegisterClock::Moment& now);
  // "AU": id (10), registration (10), board (12), packed date and time, text (32)
  // become a personalisation record on the models that keep them; 0 or a code.
  int Personalise(std::string_view args, const RegisterClock::Moment& now);
  // A daily record of DailyRecordSize() bytes; 0 or a register code.
  int AppendDaily(std::string record);

  size_t BoardRecordSize() const { return model_.LongRecords() ? 28 : 24; }
  size_t TaxRecordSize() const { return model_.LongRecords() ? 160 : 116; }
  size_t DailyRecordSize() const { return model_.LongRecords() ? 312 : 264; }
  int RegistrationCount() const { return static_cast<int>(registrations_.size()); }
  int TaxRecordCount() const { return static_cast<int>(taxes_.size()); }
  int DailyCount() const { return static_cast<int>(daily_.size()); }
  const std::string& board_record() const { return board_; }

  std::string Serialize() const;
  // False when the data are not fiscal memory of this model; nothing changes then.
  bool Deserialize(std::string_view data);

 private:
  int rate_count() const { return model_.LongRecords() ? 6 : 5; }
  size_t rate_size() const { return model_.LongRecords() ? 24 : 20; }

  SimModel model_;
  std::string board_;
  std::vector<std::string> registrations_;
  std::vector<std::string> taxes_;
  std::vector<std::string> daily_;
  std::vector<std::string> personalisation_;
};

}  // namespace k720::sim
