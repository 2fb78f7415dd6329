#pragma once
// The register's electronic journal: every operation as a record of a status byte, a kind byte
// and a payload of the kind's length, numbered from 1. "58" reads it whole, by receipts or by
// record numbers, as the flags byte followed by the chosen records.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace k720::sim {

class ElectronicJournal {
 public:
  // Record kinds.
  enum Kind : unsigned char {
    kReceiptCopy = 0xEF,
    kComment = 0xF2,
    kArchiveMark = 0xF3,
    kReport = 0xF5,
    kPayment = 0xF6,
    kCancel = 0xF7,
    kClose = 0xF8,
    kReturnOpen = 0xF9,
    kOpen = 0xFA,
    kAdjustment = 0xFB,
    kSale = 0xFC,
    kCashier = 0xFD,
    kCashMove = 0xFE,
    kClosing = 0xFF,
  };
  // Status bytes.
  static constexpr unsigned char kNormal = 0x00;
  static constexpr unsigned char kDeleted = 0x7F;  // a record of a cancelled receipt

  // Flags of a read: bits 0-1 the mode, then what sale records carry and what is read.
  static constexpr unsigned kBarcodes = 0x20;
  static constexpr unsigned kNames = 0x40;
  static constexpr unsigned kReceiptsOnly = 0x80;

  // Sale records are kept whole (fixed part, barcode, name) and cut to the flags when read.
  static constexpr size_t kSaleFixed = 16;
  static constexpr size_t kSaleBarcode = 8;
  static constexpr size_t kSaleName = 48;

  // Beyond this the oldest records make room.
  static constexpr size_t kMaxRecords = 100000;

  struct Record {
    uint32_t number = 0;
    int32_t receipt = 0;  // the receipt the record belongs to; 0 for none
    unsigned char status = kNormal;
    unsigned char kind = 0;
    std::string payload;
  };

  // The new record's number.
  uint32_t Add(unsigned char kind, std::string payload, int32_t receipt = 0);
  // The open receipt was cancelled: its opening, payment and adjustment records are marked.
  void MarkCancelled(int32_t receipt);

  // ej.bin for "58": the flags byte, then the records of the mode — 0 all; 1 receipts first to
  // last, with the records between them; 2 records numbered first to last. First and last both
  // 0 mean everything. False for mode 3.
  bool Read(unsigned flags, int32_t first, int32_t last, std::string* out) const;

  const std::deque<Record>& records() const { return records_; }
  size_t size() const { return records_.size(); }
  uint32_t last_number() const { return next_ - 1; }

  std::string Serialize() const;
  // False when the data are no journal; nothing changes then.
  bool Deserialize(std::string_view data);

 private:
  static void Append(const Record& r, unsigned flags, std::string* out);

  std::deque<Record> records_;
  uint32_t next_ = 1;
};

}  // namespace k720::sim
