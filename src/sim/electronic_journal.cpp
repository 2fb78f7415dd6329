/*
 * Keeps the journal in a queue, oldest record first, and produces two byte forms of it. Add()
 * numbers records in rising order and drops the oldest beyond the limit, and MarkCancelled()
 * changes only the status of records already there. Read() picks a range and lets Append() cut
 * sale records to the flags, while Serialize() writes complete records that Deserialize() checks
 * before it replaces anything.
 */
#include "sim/electronic_journal.h"

#include <algorithm>

#include "sim/le_bytes.h"

namespace k720::sim {

namespace {
const char kMagic[] = "K7EJ";
const uint32_t kVersion = 1;
}  // namespace

uint32_t ElectronicJournal::Add(unsigned char kind, std::string payload, int32_t receipt) {
  Record r;
  r.number = next_++;
  r.receipt = receipt;
  r.kind = kind;
  r.payload = std::move(payload);
  records_.push_back(std::move(r));
  while (records_.size() > kMaxRecords) records_.pop_front();
  // Records are dropped from the front only, so the back is still the one just added; numbers are
  // not reused after a drop.
  return records_.back().number;
}

// Walks back from the newest record and stops at the first one of another receipt, so this must
// run before records that belong elsewhere are added.
void ElectronicJournal::MarkCancelled(int32_t receipt) {
  for (auto it = records_.rbegin(); it != records_.rend() && it->receipt == receipt; ++it) {
    // An earlier receipt of the same number ends where its closing or cancel record is.
    if (it->kind == kClose || it->kind == kCancel) break;
    if (it->kind == kOpen || it->kind == kReturnOpen || it->kind == kPayment ||
        it->kind == kAdjustment)
      it->status = kDeleted;
  }
}

void ElectronicJournal::Append(const Record& r, unsigned flags, std::string* out) {
  out->push_back(static_cast<char>(r.status));
  out->push_back(static_cast<char>(r.kind));
  if (r.kind != kSale) {
    *out += r.payload;
    return;
  }
  std::string_view p = r.payload;
  *out += p.substr(0, kSaleFixed);
  // The min() keeps substr() from throwing when a payload ends before the barcode.
  if (flags & kBarcodes) *out += FixedText(p.substr(std::min(p.size(), kSaleFixed)), kSaleBarcode);
  // The name is taken from offset 24 of the stored payload whether or not the barcode was asked
  // for.
  if (flags & kNames)
    *out += FixedText(p.substr(std::min(p.size(), kSaleFixed + kSaleBarcode)), kSaleName);
}

bool ElectronicJournal::Read(unsigned flags, int32_t first, int32_t last, std::string* out) const {
  const unsigned mode = flags & 3;
  if (mode == 3) return false;
  out->assign(1, static_cast<char>(flags));
  const bool everything = mode == 0 || (first == 0 && last == 0);
  size_t from = 0, to = records_.size();  // [from, to)
  // Finds the first and last matching records and takes all between them. With receipts 1, 0, 2 in
  // the journal, mode 1 for 1 to 2 gives all three records. With no match the range stays empty
  // and the output is the flags byte alone.
  if (!everything) {
    from = to = records_.size();
    for (size_t i = 0; i < records_.size(); ++i) {
      const Record& r = records_[i];
      const int64_t key = mode == 1 ? r.receipt : static_cast<int64_t>(r.number);
      // Receipt 0 means no receipt, so such a record must not start or end a range of receipts.
      if ((mode == 1 && r.receipt == 0) || key < first || key > last) continue;
      if (from == records_.size()) from = i;
      to = i + 1;
    }
  }
  for (size_t i = from; i < to; ++i) {
    const Record& r = records_[i];
    if ((flags & kReceiptsOnly) && r.receipt == 0) continue;
    Append(r, flags, out);
  }
  return true;
}

std::string ElectronicJournal::Serialize() const {
  std::string out(kMagic, 4);
  PutLe(out, kVersion, 4);
  PutLe(out, next_, 4);
  PutLe(out, records_.size(), 4);
  for (const Record& r : records_) {
    PutLe(out, r.number, 4);
    PutLe(out, static_cast<uint32_t>(r.receipt), 4);
    out.push_back(static_cast<char>(r.status));
    out.push_back(static_cast<char>(r.kind));
    PutLe(out, r.payload.size(), 2);
    out += r.payload;
  }
  return out;
}

// Reads into local variables first, so a failure at any record leaves the journal as it was. The
// header is 16 bytes: magic, version, next number and count.
bool ElectronicJournal::Deserialize(std::string_view data) {
  if (data.size() < 16 || data.substr(0, 4) != std::string_view(kMagic, 4) ||
      GetLe(data, 4, 4) != kVersion)
    return false;
  const uint32_t next = static_cast<uint32_t>(GetLe(data, 8, 4));
  const size_t count = GetLe(data, 12, 4);
  if (count > kMaxRecords) return false;
  std::deque<Record> records;
  size_t pos = 16;
  uint32_t previous = 0;
  for (size_t i = 0; i < count; ++i) {
    // The fixed part of a record is 12 bytes: number 4, receipt 4, status 1, kind 1, payload size
    // 2.
    if (data.size() < pos + 12) return false;
    Record r;
    r.number = static_cast<uint32_t>(GetLe(data, pos, 4));
    r.receipt = static_cast<int32_t>(GetLeSigned(data, pos + 4, 4));
    r.status = static_cast<unsigned char>(data[pos + 8]);
    r.kind = static_cast<unsigned char>(data[pos + 9]);
    const size_t size = GetLe(data, pos + 10, 2);
    pos += 12;
    // Numbers must rise strictly from at least 1 and stay below the next number, or Add() could
    // give out a number already in use.
    if (data.size() < pos + size || r.number <= previous || r.number >= next) return false;
    previous = r.number;
    r.payload = std::string(data.substr(pos, size));
    pos += size;
    records.push_back(std::move(r));
  }
  // Bytes left over after the last record also make the data invalid.
  if (pos != data.size() || next == 0) return false;
  records_ = std::move(records);
  next_ = next;
  return true;
}

}  // namespace k720::sim
