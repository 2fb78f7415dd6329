#pragma once
// The electronic journal: the parameters of a fetch ("58"), the ej.bin layout
// and its listing, one line per record, as the reports grid shows it.
//
// ej.bin is the flags byte of the request, then records back to back: a status
// byte, a kind byte and a payload whose length the kind fixes (sale records
// also by the name and barcode bits of the flags). A header of an unknown kind,
// or of a status the kind does not take, is listed as unidentified and the next
// header is read right after it. A record the file does not hold whole ends the
// listing with a line saying so; nothing past the end of the file is read.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "link/transfer.h"
#include "reports/report_reader.h"

namespace k720::reports {

// What the journal parameters dialog hands the fetch.
struct JournalParams {
  enum Mode : unsigned { kWhole = 0, kByReceipts = 1, kByRecords = 2 };
  static constexpr unsigned kBarcodes = 0x20;
  static constexpr unsigned kNames = 0x40;
  static constexpr unsigned kReceiptsOnly = 0x80;
  static constexpr int32_t kMaxNumber = 2147483647;

  Mode mode = kWhole;
  bool barcodes = false;
  bool names = false;
  bool receipts_only = false;
  int32_t first = 0;  // receipt or record numbers, 0 .. kMaxNumber; unused in kWhole
  int32_t last = 0;

  // mode + 0x20 barcodes + 0x40 names + 0x80 receipts only.
  uint8_t Flags() const;
  // What follows "58" in the request: the flags byte, and in modes 1 and 2 the
  // first and last number, 4 bytes each, little-endian.
  std::string Packet() const;

  // The dialog's texts as the window keeps them (RangeMode, RangeFirst,
  // RangeLast). False with the refused text in `bad` ("Неправильний параметр"
  // + ": " + it is the message): flags that are no byte, or a mode of 3;
  // numbers that are no 32-bit integers in 0 .. kMaxNumber (modes 1 and 2 only).
  static bool FromTexts(const std::string& flags, const std::string& first, const std::string& last,
                        JournalParams& out, std::string& bad);
};

// The file the fetch writes, and the command code of its packet-list send.
inline constexpr char kJournalFile[] = "ej.bin";
inline constexpr char kJournalCommand[] = "58";

// Sets up the fetch's packet-list send: "58" followed by the parameters' packet,
// the journal received into ej.bin. The window runs it (StartPacketList).
void PrepareJournalFetch(link::Transfer& transfer, const JournalParams& params);

struct JournalListing {
  // UTF-8 lines: the flags line first, then one per record (and, in test
  // mode, the description line before each identified record).
  std::vector<std::string> lines;
  int unidentified = 0;  // headers that were no known record: one beep each
  bool cut = false;      // the file ends inside a record or a header
  std::string message;   // UTF-8; why the listing ended early
};

// Decodes the bytes of a journal file. An empty file gives no lines.
JournalListing ListJournal(std::string_view data, bool test_mode);
// The same, each line handed to `sink` as it is made instead of kept in
// `lines` (which stays empty).
using JournalLineSink = std::function<void(std::string&& line)>;
JournalListing ListJournal(std::string_view data, bool test_mode, const JournalLineSink& sink);

// EJRdToHTxtW with the file taken: lists it into `lines` (UTF-8, emptied
// first), beeps (150 Hz, 30 ms) at each unidentified header, and logs why a
// listing ended early. A missing or empty file lists nothing.
ReadResult EJRdToHTxtW(ReaderContext& cx, const std::string& file, std::vector<std::string>& lines);

// "Відкрити  EJ" after the file choice: the listing in the report grid, line i
// in column 1 of row i, its number in column 0, under the header
// " #" / "Код ; статус; запис рядка операції;". The grid is left as it was
// when the file is missing or empty.
ReadResult OpenJournal(ReaderContext& cx, const std::string& file);

// The rows OpenJournal leaves in a new grid, as ReportGrid::AppendCsvLine
// writes them (cells trimmed, each followed by ";"), handed to `row` one by
// one without the grid: for a listing printed whole. The same refusals as
// OpenJournal; the rows already handed over then count for nothing.
ReadResult JournalGridCsv(ReaderContext& cx, const std::string& file,
                          const std::function<void(std::string_view row)>& row);

}  // namespace k720::reports
