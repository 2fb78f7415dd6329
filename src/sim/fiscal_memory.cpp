/*
 * Holds the fiscal tables as ready-made byte records, so that Read() can answer with stored bytes
 * unchanged. The constructor fills them through Reset(); SetTaxes(), Personalise() and
 * AppendDaily() then add records after checking size and room. Record sizes and the number of
 * rates follow from the model, and the saved form carries the sizes so that Deserialize() can
 * refuse data of another layout. The tax table always has at least one record, which SetTaxes()
 * relies on.
 */
#include "sim/fiscal_memory.h"

#include <cstdio>

#include "base/cp1251.h"
#include "sim/command_handler.h"
#include "sim/le_bytes.h"
#include "sim/register_codes.h"

namespace k720::sim {

namespace {

const char kMagic[] = "K7FM";
const uint32_t kVersion = 1;

// Writes four bytes: day, month and a two-byte year. The record must already be long enough, as
// nothing is appended.
void PutDate(std::string& rec, size_t offset, int day, int month, int year) {
  rec[offset] = static_cast<char>(day);
  rec[offset + 1] = static_cast<char>(month);
  SetLe(rec, offset + 2, static_cast<uint64_t>(year), 2);
}

// Writes the count, the record size and then the records end to end, so each one must be exactly
// `size` bytes long for GetList() to find the next.
void PutList(std::string& out, const std::vector<std::string>& list, size_t size) {
  PutLe(out, list.size(), 4);
  PutLe(out, size, 4);
  for (const std::string& r : list) out += r;
}

// Reads what PutList() wrote and moves `pos` past it. On failure `pos` may already have moved, so
// the caller has to give up on the data as a whole.
bool GetList(std::string_view data, size_t* pos, size_t size, size_t max,
             std::vector<std::string>* list) {
  if (data.size() < *pos + 8) return false;
  size_t count = GetLe(data, *pos, 4);
  // Limiting the count before the multiplication below keeps the product small and bounds how much
  // is allocated.
  if (GetLe(data, *pos + 4, 4) != size || count > max) return false;
  *pos += 8;
  if (data.size() < *pos + count * size) return false;
  list->clear();
  for (size_t i = 0; i < count; ++i) list->emplace_back(data.substr(*pos + i * size, size));
  *pos += count * size;
  return true;
}

// One record by index: -1 the last, 0.. that one; none: the no-data answer.
SimAnswer PickRecord(const std::vector<std::string>& list, int32_t index) {
  if (list.empty()) return SimAnswer::Ack();
  if (index == -1) return SimAnswer::Ack(list.back());
  if (index >= 0 && index < static_cast<int32_t>(list.size())) return SimAnswer::Ack(list[index]);
  return SimAnswer::Ack();
}

}  // namespace

FiscalMemory::FiscalMemory(SimModel model) : model_(model) {
  Reset();
}

// Discards everything stored and builds the records anew. Each replace() puts in as many bytes as
// it takes out, which keeps the records at their fixed sizes.
void FiscalMemory::Reset() {
  board_.assign(BoardRecordSize(), '\0');
  // The number comes from the model type: type 2 gives 720000 + 200 + 1 = 720201.
  SetLe(board_, 0, 720000 + model_.type() * 100 + 1, 4);
  PutDate(board_, 4, 15, 3, 2024);
  char serial[16];
  // Three letters, two digits of the type and seven fixed digits make exactly the 12 characters
  // copied below.
  snprintf(serial, sizeof serial, "BRD%02d0000001", model_.type() % 100);
  board_.replace(8, 12, serial, 12);
  // Only the 28-byte board record has room for these four bytes.
  if (model_.LongRecords()) SetLe(board_, 24, 1, 4);

  registrations_.clear();
  std::string reg(kRegistrationSize, '\0');
  SetLe(reg, 0, 1, 4);
  PutDate(reg, 4, 20, 3, 2024);
  reg.replace(9, 12, "123456789012");
  reg.replace(21, 10, "3000123456");
  registrations_.push_back(reg);

  taxes_.clear();
  std::string tax(TaxRecordSize(), '\0');
  SetLe(tax, 0, 1, 4);
  PutDate(tax, 4, 20, 3, 2024);
  tax[8] = 1;
  struct Rate {
    int first, second;
    const char* name;
  };
  const Rate rates[] = {{2000, 0, "ПДВ А"},      {700, 0, "ПДВ Б"}, {0, 0, "ПДВ В"},
                        {2000, 500, "ПДВ Г+АЗ"}, {0, 0, "БЕЗ ПДВ"}, {0, 0, "НЕ ОПОДАТК."}};
  // Short records take the first five rates, long ones all six. Rates start at byte 12; each has
  // two 2-byte values and then a name in CP1251 that fills the rest, 16 or 20 bytes.
  for (int i = 0; i < rate_count(); ++i) {
    size_t at = 12 + i * rate_size();
    SetLe(tax, at, rates[i].first, 2);
    SetLe(tax, at + 2, rates[i].second, 2);
    tax.replace(at + 4, rate_size() - 4,
                FixedText(base::Utf8ToCp1251(rates[i].name), rate_size() - 4));
  }
  taxes_.push_back(tax);

  daily_.clear();
  personalisation_.clear();
  if (model_.HasPersonalisation()) {
    std::string pers(kPersonalisationSize, '\0');
    SetLe(pers, 0, 1, 4);
    PutDate(pers, 4, 20, 3, 2024);
    pers.replace(8, 10, "ID00000001");
    SetLe(pers, 18, RegisterClock::PackDate(20, 3, 2024), 2);
    SetLe(pers, 20, RegisterClock::PackTime(10, 30, 0), 2);
    personalisation_.push_back(pers);
  }
}

// The index has no effect on the board record. Tables that exist but hold nothing answer with an
// empty acknowledgement, while an unknown table is refused.
SimAnswer FiscalMemory::Read(int32_t table, int32_t index) const {
  switch (table) {
    case 0:
      return SimAnswer::Ack(board_);
    case 1:
      return PickRecord(registrations_, index);
    case 2:
      // -1 is the rates in force: the last record.
      return PickRecord(taxes_, index);
    case 3:
      // An index past the last record asks for all of them.
      if (index >= static_cast<int32_t>(daily_.size()) && !daily_.empty()) {
        std::string all;
        for (const std::string& r : daily_) all += r;
        return SimAnswer::Records(std::move(all), static_cast<int>(DailyRecordSize()));
      }
      return PickRecord(daily_, index);
    case 4:
    case 6:
      return SimAnswer::Ack();
    case 5:
      if (!model_.HasPersonalisation()) return SimAnswer::Nak(kRcBadParam);
      return PickRecord(personalisation_, index);
    default:
      return SimAnswer::Nak(kRcBadParam);
  }
}

// The length is checked before the model, so wrong arguments are refused everywhere, while a model
// without this table accepts good ones and stores nothing.
int FiscalMemory::Personalise(std::string_view args, const RegisterClock::Moment& now) {
  constexpr size_t kSize = 10 + 10 + 12 + 2 + 2 + 32;
  if (int rc = ArgsSizeCode(args, kSize)) return rc;
  if (!model_.HasPersonalisation()) return 0;
  if (personalisation_.size() >= static_cast<size_t>(kMaxRegistrations)) return kRcInitMemoryFull;
  std::string pers(kPersonalisationSize, '\0');
  SetLe(pers, 0, personalisation_.size() + 1, 4);
  PutDate(pers, 4, now.day, now.month, now.year);
  pers.replace(8, 10, args.substr(0, 10));
  // Offset 32 follows the id, registration and board fields (10 + 10 + 12). The registration,
  // board and text are not kept.
  pers.replace(18, 4, args.substr(32, 4));  // the packed date and time the PC sent
  personalisation_.push_back(pers);
  return 0;
}

// Builds the new record in a local copy, so a bad rate leaves the history untouched.
int FiscalMemory::SetTaxes(std::string_view args, const RegisterClock::Moment& now) {
  const bool long_form = model_.LongRecords();
  // 119 bytes in the long form, 81 in the short one.
  const size_t want = long_form ? 1 + 8 + 5 * 22 : 1 + 4 * 20;
  if (args.size() < want) return kRcNotEnoughData;
  if (args.size() > want) return kRcTooMuchData;
  if (static_cast<int>(taxes_.size()) >= kMaxTaxRecords) return kRcInitMemoryFull;
  const std::string& last = taxes_.back();
  // The short form names four of five rates and the long form five of six, so the last rate is
  // carried over from record to record.
  std::string rec = last;  // rates the command does not name stay as they were
  SetLe(rec, 0, taxes_.size() + 1, 4);
  PutDate(rec, 4, now.day, now.month, now.year);
  const unsigned flags = static_cast<unsigned char>(args[0]);
  // The three low flag bits are spread over a byte each.
  rec[8] = static_cast<char>(flags & 1);
  rec[9] = static_cast<char>((flags >> 1) & 1);
  rec[10] = static_cast<char>((flags >> 2) & 1);
  const size_t name_size = rate_size() - 4;
  // Writes one rate into `rec`, or returns false when either value is above 9999.
  auto put_rate = [&](int i, uint64_t first, uint64_t second, std::string_view name) {
    if (first > 9999 || second > 9999) return false;
    size_t at = 12 + i * rate_size();
    SetLe(rec, at, first, 2);
    SetLe(rec, at + 2, second, 2);
    rec.replace(at + 4, name_size, FixedText(name, name_size));
    return true;
  };
  if (!long_form) {
    for (int i = 0; i < 4; ++i) {
      size_t at = 1 + i * 20;
      if (!put_rate(i, GetLe(args, at, 2), GetLe(args, at + 2, 2), args.substr(at + 4, 16)))
        return kRcBadParam;
    }
  } else {
    // Here the first values of four rates stand together at bytes 1 to 8, followed by five blocks
    // of 22 bytes with the second value and the name. The fifth rate has no first value in the
    // command, so it gets 0.
    for (int i = 0; i < 5; ++i) {
      size_t at = 9 + i * 22;
      uint64_t first = i < 4 ? GetLe(args, 1 + 2 * i, 2) : 0;
      if (!put_rate(i, first, GetLe(args, at, 2), args.substr(at + 2, 20))) return kRcBadParam;
    }
  }
  taxes_.push_back(std::move(rec));
  return 0;
}

int FiscalMemory::AppendDaily(std::string record) {
  // A record of another length would shift all later ones in the joined answer of Read() and in
  // the saved form.
  if (record.size() != DailyRecordSize()) return kRcBadParam;
  if (static_cast<int>(daily_.size()) >= kMaxDaily) return 30;  // fiscal memory full
  daily_.push_back(std::move(record));
  return 0;
}

// The order of the lists must match the reads in Deserialize(), since nothing in the data names
// them.
std::string FiscalMemory::Serialize() const {
  std::string out(kMagic, 4);
  PutLe(out, kVersion, 4);
  PutLe(out, board_.size(), 4);
  out += board_;
  PutList(out, registrations_, kRegistrationSize);
  PutList(out, taxes_, TaxRecordSize());
  PutList(out, daily_, DailyRecordSize());
  PutList(out, personalisation_, kPersonalisationSize);
  return out;
}

bool FiscalMemory::Deserialize(std::string_view data) {
  if (data.size() < 12 || data.substr(0, 4) != std::string_view(kMagic, 4) ||
      GetLe(data, 4, 4) != kVersion || GetLe(data, 8, 4) != BoardRecordSize())
    return false;
  size_t pos = 12;
  if (data.size() < pos + BoardRecordSize()) return false;
  std::string board(data.substr(pos, BoardRecordSize()));
  pos += BoardRecordSize();
  // Everything is read into local lists and moved into the members only after the last check.
  std::vector<std::string> reg, tax, daily, pers;
  // An empty tax list is refused because SetTaxes() copies the last record.
  if (!GetList(data, &pos, kRegistrationSize, kMaxRegistrations, &reg) ||
      !GetList(data, &pos, TaxRecordSize(), kMaxTaxRecords, &tax) ||
      !GetList(data, &pos, DailyRecordSize(), kMaxDaily, &daily) ||
      !GetList(data, &pos, kPersonalisationSize, kMaxRegistrations, &pers) || pos != data.size() ||
      tax.empty())
    return false;
  board_ = std::move(board);
  registrations_ = std::move(reg);
  taxes_ = std::move(tax);
  daily_ = std::move(daily);
  personalisation_ = std::move(pers);
  return true;
}

}  // namespace k720::sim
