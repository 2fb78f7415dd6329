/*
 * Keeps the parts of the register together and moves them between memory and one folder per model
 * type. Commands change a part through its accessor and report it with MarkDirty(); Save() then
 * writes only the marked parts. Load() takes each file separately, so one damaged file does not
 * stop the others from being read.
 */
#include "sim/register_state.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/file_util.h"

namespace k720::sim {

namespace {
// Load() and Save() share these names; after a rename the old file counts as missing and its part
// starts fresh.
const char kSettingsFile[] = "settings.bin";
const char kFiscalFile[] = "fiscal.bin";
const char kGoodsFile[] = "goods.bin";
const char kRegisterFile[] = "register.txt";
const char kReceiptFile[] = "receipt.txt";
const char kBooksFile[] = "books.txt";
const char kJournalFile[] = "journal.bin";
}  // namespace

RegisterState::RegisterState(SimModel model, std::string identification)
    : model_(model),
      identification_(std::move(identification)),
      tables_(model),
      fiscal_(model),
      goods_(model.MaxGoods()) {
  // Pads with spaces or cuts to exactly 32 bytes: a 20-byte text gains 12 spaces.
  identification_.resize(32, ' ');
  tables_.SetIdentification(identification_);
}

std::string RegisterState::StateFolder(const std::string& dir, int model_type) {
  return base::JoinPath(dir, "type" + std::to_string(model_type));
}

void RegisterState::Load(const std::string& dir, std::vector<std::string>* notes) {
  const std::string folder = StateFolder(dir, model_.type());
  // False for a missing file and for one that cannot be read, so neither is reported as damaged.
  auto read = [&](const char* name, std::string* data) {
    const std::string path = base::JoinPath(folder, name);
    return base::FileExists(path) && base::ReadFile(path, *data);
  };
  auto damaged = [&](const char* name) {
    if (notes)
      notes->push_back("state file " + base::JoinPath(folder, name) +
                       " is damaged; starting that part fresh");
  };
  std::string data;
  if (read(kSettingsFile, &data) && !tables_.Deserialize(data)) damaged(kSettingsFile);
  // Set again after the settings are read, so the identification given to the constructor wins
  // over a saved one.
  tables_.SetIdentification(identification_);
  if (read(kFiscalFile, &data) && !fiscal_.Deserialize(data)) damaged(kFiscalFile);
  if (read(kGoodsFile, &data) && !goods_.Deserialize(data)) damaged(kGoodsFile);
  if (read(kRegisterFile, &data)) {
    // Shift and clock offset are read into locals and taken over together; if either is bad, both
    // keep their present values. A file without an offset line is accepted and sets the offset to
    // 0.
    ShiftState shift;
    long long offset = 0;
    bool ok = shift.Deserialize(data);
    size_t at = data.find("clock_offset=");
    if (at != std::string::npos &&
        std::sscanf(data.c_str() + at, "clock_offset=%lld", &offset) != 1)
      ok = false;
    if (ok) {
      shift_ = shift;
      clock_.set_offset(offset);
    } else {
      damaged(kRegisterFile);
    }
  }
  if (read(kReceiptFile, &data) && !receipt_.Deserialize(data)) damaged(kReceiptFile);
  if (read(kBooksFile, &data) && !books_.Deserialize(data)) damaged(kBooksFile);
  if (read(kJournalFile, &data) && !journal_.Deserialize(data)) damaged(kJournalFile);
  // Nothing needs saving right after a load. A damaged file therefore stays on disk until its part
  // is marked or everything is saved.
  dirty_ = 0;
}

bool RegisterState::Save(const std::string& dir, std::string* error, bool all) {
  const unsigned parts = all ? static_cast<unsigned>(kAll) : dirty_;
  if (parts == 0) return true;
  const std::string folder = StateFolder(dir, model_.type());
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // An existing folder is no error, so the code is tested and not the return value.
  if (ec) {
    if (error) *error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  auto write = [&](const char* name, const std::string& data) {
    return base::WriteFileAtomic(base::JoinPath(folder, name), data, error);
  };
  bool ok = true;
  // The write stands before "&& ok" so that an earlier failure does not skip the remaining files.
  if (parts & kTables) ok = write(kSettingsFile, tables_.Serialize()) && ok;
  if (parts & kFiscal) ok = write(kFiscalFile, fiscal_.Serialize()) && ok;
  if (parts & kGoods) ok = write(kGoodsFile, goods_.Serialize()) && ok;
  // One mark covers two files here, as it does for the books and the journal, so both are
  // rewritten when either part changed.
  if (parts & kRegister) {
    ok = write(kRegisterFile,
               "clock_offset=" + std::to_string(clock_.offset()) + "\n" + shift_.Serialize()) &&
         ok;
    ok = write(kReceiptFile, receipt_.Serialize()) && ok;
  }
  if (parts & kBooks) {
    ok = write(kBooksFile, books_.Serialize()) && ok;
    ok = write(kJournalFile, journal_.Serialize()) && ok;
  }
  // The marks go only when every write succeeded. After a failure all of them stay, and the next
  // Save() writes those parts again, including the ones that had worked.
  if (ok) dirty_ &= ~parts;
  return ok;
}

}  // namespace k720::sim
