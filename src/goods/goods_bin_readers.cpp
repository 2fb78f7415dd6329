/*
 * Turns files of 70-byte goods records, or the answer to a delete, into table rows, CSV text, grid
 * rows or a log. Each reader first loads the whole file into memory and gives up with a message
 * when that fails. The record readers then step through it by GoodRec::kSize and let
 * GoodRec::Decode unpack each piece. Only the import judges field values: RecordFaults sorts out
 * bad records, RowFromRecord converts the others, and these enter the table in one transaction
 * between db.Disconnect and db.Connect. The CSV and grid readers pass decoded values on without
 * range checks.
 */
#include "goods/goods_bin_readers.h"

#include <filesystem>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "goods/good_rec.h"
#include "goods/goods_database.h"
#include "goods/goods_number.h"
#include "goods/goods_texts.h"
#include "goods/text_shorthands.h"
#include "reports/report_grid.h"

namespace k720::goods {
namespace {

using namespace goods_shorthands;

// The last line gets its CR LF too; an empty list gives an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// Reads four bytes, lowest first: 10 27 00 00 (hex) gives 0x2710 = 10000. The caller must make
// sure that at + 3 lies inside d. Without the cast to unsigned char, a byte of 0x80 or more could
// sign-extend and spoil the higher bits.
int32_t Get32(const std::string& d, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i)
    u |= static_cast<uint32_t>(static_cast<unsigned char>(d[at + i])) << (8 * i);
  return static_cast<int32_t>(u);
}

// Expects a record that RecordFaults has passed. Scaled integers become real values and the
// zero-based department becomes one-based: Price 1250 gives 12.5, Qty 1500 gives 1.5, Deptmnt 0
// gives Dep 1.
GoodsRow RowFromRecord(const GoodRec& rec) {
  GoodsRow row = GoodsRow::Blank();
  row.SetInt(GoodsField::Code, rec.Code);
  std::string name = base::Cp1251ToUtf8(rec.NameText());
  // A blank name is stored as null, not as an empty text.
  if (name.empty()) {
    row.SetNull(GoodsField::Name);
  } else {
    row.SetText(GoodsField::Name, name);
  }
  row.SetReal(GoodsField::Price, rec.Price / 100.0);
  row.SetInt(GoodsField::Dep, rec.Deptmnt + 1);
  row.SetInt(GoodsField::Tax, IndexToTax(rec.TaxIndex()));
  row.SetReal(GoodsField::Qty, rec.Qty / 1000.0);
  row.SetBool(GoodsField::Div, rec.Div());
  row.SetBool(GoodsField::Sldsbl, rec.Sldsbl());
  row.SetBool(GoodsField::Recntdsbl, rec.Recntdsbl());
  row.SetBool(GoodsField::Snglsl, rec.Snglsl());
  row.SetInt(GoodsField::Barcode, rec.Barcode);
  return row;
}

// The words of the fields of a record that are out of their ranges, as the
// builder words them; empty when the record is sound.
std::string RecordFaults(const GoodRec& rec) {
  std::string words;
  if (rec.Code < 1 || rec.Code > 999999) words += "code ";
  // Deptmnt counts from 0, so 63 is department 64 in the table.
  if (rec.Deptmnt > 63) words += "Dep ";
  // Bit 0x80 of Addinf is tested apart from the index: a record that has it set is refused even
  // when its tax index is within 0 to 5.
  if (rec.TaxIndex() > 5 || (rec.Addinf & 0x80) != 0) words += "Tax ";
  if (rec.Price < 0 || rec.Price > 99999999) words += "Price ";
  // A register's name is printable text padded with zeros or blanks. 0x98 is
  // no character of the code page: the table would keep it as U+FFFD and send
  // a "?" back.
  for (char c : rec.NameText()) {
    // The casts matter where char is signed: Cyrillic letters of cp1251 lie above 0x7F, would
    // compare as negative, and would be taken for control bytes.
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x98) {
      words += "Name ";
      break;
    }
  }
  return words;
}

}  // namespace

// Works in two passes: the first decodes and checks the whole file in memory, the second stores
// the accepted rows. A false result does not by itself mean that the table is unchanged, since the
// sound records of a partly refused file are still committed.
bool ImportGoodsFile(GoodsDatabase& db, const std::string& path, PacketList& packets) {
  base::Feedback& fb = db.feedback();
  packets.clear();
  std::string data;
  if (!base::FileExists(path) || !base::ReadFile(path, data)) {
    fb.msg_put(T(GoodsText::kNoData));
    return false;
  }
  // A tail shorter than a record means the file is not a goods file, or not
  // all of one: nothing of it is taken.
  if (data.size() % GoodRec::kSize != 0) {
    fb.ShowerrWind(T(GoodsText::kBadFile) + " " + base::Utf8ToCp1251(path) +
                   "; fs=" + std::to_string(data.size()));
    return false;
  }
  const size_t n = data.size() / GoodRec::kSize;
  fb.msg_put(std::to_string(n) + " " + T(GoodsText::kRecords));

  // Every record is checked before the table is touched.
  std::vector<std::pair<size_t, GoodsRow>> rows;
  rows.reserve(n);
  size_t refused = 0;
  constexpr size_t kRefusalsLogged = 20;
  for (size_t i = 0; i < n; ++i) {
    GoodRec rec;
    GoodRec::Decode(std::string_view(data).substr(i * GoodRec::kSize, GoodRec::kSize), rec);
    const std::string words = RecordFaults(rec);
    if (words.empty()) {
      // The file index travels with the row, so later messages keep the file's numbering: with
      // record 2 of 3 refused, the third still shows as 3 / 3.
      rows.emplace_back(i, RowFromRecord(rec));
      continue;
    }
    // The count goes on after logging stops: 25 bad records give 20 detailed lines, and the
    // summary below still says 25.
    if (++refused <= kRefusalsLogged) {
      fb.msg_put(T(GoodsText::kErrorFound) + ", " + T(GoodsText::kRecordWord) + " " +
                 std::to_string(i + 1) + ", " + T(GoodsText::kGoodsCode) + ": " +
                 std::to_string(rec.Code) + " " + T(GoodsText::kField) + ": " + words);
    }
  }
  const std::string refused_line =
      T(GoodsText::kRecordsRefused) + ": " + std::to_string(refused) + " / " + std::to_string(n);
  if (refused > 0) fb.msg_put(refused_line);
  // An empty file has n = 0 and is not refused here; it goes on to the question below.
  if (n > 0 && rows.empty()) {
    fb.ShowerrWind(T(GoodsText::kBadFile) + " " + base::Utf8ToCp1251(path) + "; " + refused_line);
    return false;
  }

  // The table is opened directly below, so the database's own connection is dropped first; Connect
  // after Close brings it back.
  db.Disconnect();
  GoodsTable& table = db.table();
  // Asked before Begin, so no transaction stays open while the user decides.
  const bool clear = fb.DlgVM(base::Feedback::kConfirmation, T(GoodsText::kClearDatabase));
  if (!base::FileExists(db.GoodsPath())) db.CreateEmptyDatabase();
  std::string error;
  if (!table.Open(db.GoodsPath(), &error)) {
    fb.ShowerrWind(T(GoodsText::kError) + " " + base::Utf8ToCp1251(db.GoodsPath()) + ": " +
                   base::Utf8ToCp1251(error));
    return false;
  }
  // From here ok chains the steps: each runs only if the one before succeeded, and error keeps the
  // reason of the failure. DeleteAll belongs to the same transaction as the inserts, so a later
  // failure also brings the cleared rows back.
  bool ok = table.Begin(&error);
  if (ok && clear) {
    ok = table.DeleteAll(&error);
    if (ok) fb.msg_put(T(GoodsText::kDatabaseCleared));
  } else if (ok) {
    fb.msg_put(T(GoodsText::kDataAppended));
  }
  // Column order of plu.txt, with X first; each value is followed by a tab, the last one included.
  static constexpr GoodsField kTextOrder[] = {
      GoodsField::X,       GoodsField::Code,      GoodsField::Name,   GoodsField::Price,
      GoodsField::Dep,     GoodsField::Tax,       GoodsField::Qty,    GoodsField::Div,
      GoodsField::Barcode, GoodsField::Recntdsbl, GoodsField::Sldsbl, GoodsField::Snglsl,
      GoodsField::ChQty};
  for (size_t k = 0; ok && k < rows.size(); ++k) {
    const auto& [i, row] = rows[k];
    fb.putSts(1,
              T(GoodsText::kRecordWord) + " " + std::to_string(i + 1) + " / " + std::to_string(n));
    if (!table.Insert(row, nullptr, &error)) {
      ok = false;
      break;
    }
    std::string line;
    for (GoodsField f : kTextOrder) {
      line += base::Utf8ToCp1251(FieldText(row, f));
      line += '\t';
    }
    packets.push_back(std::move(line));
    fb.putSts(1, "# " + std::to_string(i + 1));
  }
  // A failed commit takes the same way out as a failed insert: rollback and message.
  if (ok) ok = table.Commit(&error);
  if (!ok) {
    // Nothing of this import is kept (the table is as it was), and the
    // message says why: a full disk, a file-size limit.
    table.Rollback();
    packets.clear();
    fb.ShowerrWind(T(GoodsText::kImportStopped) + ": " + base::Utf8ToCp1251(error) + ". " +
                   T(GoodsText::kNothingAdded));
  }
  table.Close();
  // Written only after a successful commit, so the text lists just the rows that the table kept.
  if (ok) base::WriteFileAtomic(base::JoinPath(db.work_dir(), "plu.txt"), JoinLines(packets));
  packets.clear();
  fb.msg_put(T(GoodsText::kOperationDone));
  db.Connect();
  // With one of three records refused, two are stored and the result is still false.
  return ok && refused == 0;
}

bool WriteGoodsEcrCsv(const std::string& work_dir, base::Feedback& feedback) {
  const std::string bin = base::JoinPath(work_dir, "GoodsECR.bin");
  std::string data;
  if (!base::FileExists(bin) || !base::ReadFile(bin, data)) {
    feedback.Beep(200, 50);
    feedback.putSts(1, T(GoodsText::kFileNotFound) + "- GoodsECR.bin");
    return false;
  }
  // Integer division drops an incomplete tail: 150 bytes give 2 records and the last 10 are
  // ignored.
  const size_t n = data.size() / GoodRec::kSize;
  feedback.msg_put(std::to_string(n) + " " + T(GoodsText::kRecords));
  std::vector<std::string> lines;
  lines.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    GoodRec rec;
    // The view runs to the end of the data, not just one record; i < n guarantees that at least
    // kSize bytes are left.
    GoodRec::Decode(std::string_view(data).substr(i * GoodRec::kSize), rec);
    // The name stays in cp1251 here, while the grid reader converts it to UTF-8.
    lines.push_back(std::to_string(rec.Code) + ";" + std::to_string(rec.Addinf) + ";" +
                    std::to_string(rec.Deptmnt + 1) + ";" + FormatFixed(rec.Price, 2) + ";" +
                    std::to_string(rec.Barcode) + ";" + rec.NameText() + ";" +
                    FormatFixed(rec.Qty, 3) + ";");
  }
  return base::WriteFileAtomic(base::JoinPath(work_dir, "GoodsECR.csv"), JoinLines(lines));
}

// A readable file shorter than one record returns 0 and leaves just the header row; -1 is kept for
// a failed read.
int ReadGoodsFileToGrid(const std::string& path, base::Feedback& feedback,
                        reports::ReportGrid& grid) {
  std::string data;
  if (!base::FileExists(path) || !base::ReadFile(path, data)) {
    feedback.msg_put(T(GoodsText::kNoData));
    return -1;
  }
  const size_t n = data.size() / GoodRec::kSize;
  feedback.msg_put(std::to_string(n) + " records");
  static const char* kTitles[] = {" #",     " Code",    " Addinf", " Dep",
                                  " Price", " Barcode", " Name",   " Qty"};
  for (int c = 0; c < 8; ++c) grid.StringToGrid_StatRow(c, 0, kTitles[c]);
  for (size_t i = 0; i < n; ++i) {
    GoodRec rec;
    GoodRec::Decode(std::string_view(data).substr(i * GoodRec::kSize), rec);
    const int r = static_cast<int>(i) + 1;
    // Column 0 comes first because this call adds the row that the following ones fill.
    grid.StringToGrid_incRow(0, r, std::to_string(r));
    grid.StringToGrid_StatRow(1, r, std::to_string(rec.Code));
    grid.StringToGrid_StatRow(2, r, std::to_string(rec.Addinf));
    grid.StringToGrid_StatRow(3, r, std::to_string(rec.Deptmnt + 1));
    grid.StringToGrid_StatRow(4, r, FormatFixed(rec.Price, 2));
    grid.StringToGrid_StatRow(5, r, std::to_string(rec.Barcode));
    grid.StringToGrid_StatRow(6, r, base::Cp1251ToUtf8(rec.NameText()));
    grid.StringToGrid_StatRow(7, r, FormatFixed(rec.Qty, 3));
  }
  return static_cast<int>(n);
}

bool ReadDeleteResult(const std::string& path, bool short_answer, const std::string& work_dir,
                      base::Feedback& feedback, const std::function<std::string(int)>& error_text) {
  // Calling an empty std::function would throw, so without error_text the bare number is shown.
  auto err = [&](int code) { return error_text ? error_text(code) : std::to_string(code); };
  std::string data;
  if (!base::FileExists(path) || !base::ReadFile(path, data)) {
    feedback.msg_put(T(GoodsText::kNoData));
    return false;
  }
  std::vector<std::string> lines = {T(GoodsText::kGoodsDeletion) + ".", " "};
  if (!short_answer) {
    // An entry is a four-byte goods code and one result byte. An empty file passes and gives a log
    // with headings only.
    if (data.size() % 5 != 0) {
      feedback.ShowerrWind(err(304));
      return false;
    }
    lines.push_back(T(GoodsText::kCodeResultHeader));
    for (size_t at = 0; at < data.size(); at += 5) {
      int result = static_cast<unsigned char>(data[at + 4]);
      lines.push_back(" " + std::to_string(Get32(data, at)) + "; " + err(result) + ";");
    }
  } else {
    // Two four-byte counts, deleted at offset 0 and not deleted at offset 4; the exact size keeps
    // both Get32 calls inside the data.
    if (data.size() != 8) {
      feedback.ShowerrWind(err(304));
      return false;
    }
    std::string deleted =
        "   " + T(GoodsText::kDeletedCount) + "- " + std::to_string(Get32(data, 0));
    std::string locked =
        "   " + T(GoodsText::kNotDeletedCount) + "- " + std::to_string(Get32(data, 4));
    lines.push_back(deleted);
    feedback.msg_put(deleted);
    lines.push_back(locked);
    feedback.msg_put(locked);
  }
  // Only the file name is kept, so the log lands in work_dir wherever the input lies: in/del.bin
  // becomes del.log.
  std::string log_name = std::filesystem::path(path).filename().replace_extension(".log").string();
  std::string target = base::JoinPath(work_dir, log_name);
  if (!base::WriteFileAtomic(target, JoinLines(lines))) {
    feedback.msg_put(T(GoodsText::kError) + " " + base::Utf8ToCp1251(target));
    return false;
  }
  feedback.msg_put("   " + T(GoodsText::kSavedWord) + ": " + base::Utf8ToCp1251(log_name));
  return true;
}

}  // namespace k720::goods
