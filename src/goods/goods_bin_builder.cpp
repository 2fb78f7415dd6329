/*
 * Makes the list of 70-byte goods packets from one of three sources: the goods table, a report
 * grid or an already prepared file. For the table, rows become records in BuildGoodRec, possibly
 * on several threads, wait in slots by their place and are then collected in order into both the
 * packet list and the bytes of Goods.bin. Files are written only after the whole read and the file
 * check have succeeded. Each source empties the caller's list first and reports its problems
 * through feedback.
 */
#include "goods/goods_bin_builder.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "goods/goods_number.h"
#include "goods/goods_table.h"
#include "goods/goods_texts.h"
#include "goods/text_shorthands.h"
#include "goods/translit.h"
#include "reports/report_grid.h"

namespace k720::goods {
namespace {

using namespace goods_shorthands;

const char* kBr = "\n\r";

}  // namespace

namespace {

// A field of an integer type as a whole number, when it holds one: its
// decimal text (what the parsers below get otherwise) reads back as itself.
const int64_t* WholeValue(const GoodsRow& row, GoodsField f) {
  return std::get_if<int64_t>(&row.Get(f));
}

// A real field read as the parsers read its text (a double straight, as its
// plain decimal text would read).
template <typename Parse>
auto RealField(const GoodsRow& row, GoodsField f, Parse parse) {
  // Both calls of parse must return the same type, as the return type is deduced from them. That
  // is why callers pass a generic lambda, which picks the overload for a double or for text.
  if (auto d = std::get_if<double>(&row.Get(f))) return parse(*d);
  return parse(std::string_view(FieldText(row, f)));
}

}  // namespace

// Goes on after a bad field, so that words names the other bad ones too and the user can mend the
// row in one go. A record with ok false may be partly filled and must not be used.
GoodRecBuild BuildGoodRec(const GoodsRow& row, bool translit) {
  GoodRecBuild b;
  bool ok = true;

  if (const int64_t* code = WholeValue(row, GoodsField::Code)) {
    // The valid range is 0 to 999999, but 0 still fails the record below, without adding a word.
    // An unusable value adds "code " and a blank one "Code ".
    if (*code < 0 || *code >= 1000000) {
      b.words += "code ";
      ok = false;
    } else {
      b.rec.Code = static_cast<int32_t>(*code);
      if (*code == 0) ok = false;
    }
  } else {
    std::string code_text = FieldText(row, GoodsField::Code);
    if (base::Trim(code_text).empty()) {
      b.words += "Code ";
      ok = false;
    } else if (auto code = ParseCode(code_text)) {
      b.rec.Code = *code;
      if (*code == 0) ok = false;
    } else {
      b.words += "code ";
      ok = false;
    }
  }

  // Stays empty both for a value that cannot be read and for one outside 0 to 6, so Tax 7 is
  // reported like unreadable text.
  std::optional<uint8_t> index;
  if (const int64_t* tax = WholeValue(row, GoodsField::Tax)) {
    if (*tax >= 0 && *tax <= 255) index = TaxToIndex(*tax);
  } else if (auto tax = ParseByte(FieldText(row, GoodsField::Tax))) {
    index = TaxToIndex(*tax);
  }
  if (!index) {
    b.words += "Tax ";
    ok = false;
  }
  // The 0 for a missing index only lets the byte be built, as the record has already failed by
  // then.
  b.rec.Addinf =
      MakeAddinf(index.value_or(0), row.Bool(GoodsField::Div), row.Bool(GoodsField::Sldsbl),
                 row.Bool(GoodsField::Recntdsbl), row.Bool(GoodsField::Snglsl));

  if (auto price = RealField(row, GoodsField::Price, [](auto v) { return ParsePrice(v); })) {
    b.rec.Price = *price;
  } else {
    b.words += "Price ";
    ok = false;
  }

  if (const int64_t* barcode = WholeValue(row, GoodsField::Barcode)) {
    b.rec.Barcode = *barcode;
  } else if (auto barcode = ParseBarcode(FieldText(row, GoodsField::Barcode))) {
    b.rec.Barcode = *barcode;
  } else {
    b.words += "Barcode ";
    ok = false;
  }

  const std::string* name = std::get_if<std::string>(&row.Get(GoodsField::Name));
  // A name that is not text counts as empty. Unlike the other fields, the name never fails the
  // record.
  const std::string_view utf8 = name ? std::string_view(*name) : std::string_view();
  // Transliteration works on the UTF-8 text, so it has to come before the conversion. SetName then
  // cuts the converted name to its 48 bytes.
  b.rec.SetName(translit ? base::Utf8ToCp1251(Transliterate(utf8), '?')
                         : base::Utf8ToCp1251(utf8, '?'));

  if (auto qty = RealField(row, GoodsField::Qty, [](auto v) { return ParseQuantity(v); })) {
    b.rec.Qty = *qty;
  } else {
    b.words += "Qty ";
    ok = false;
  }

  if (const int64_t* dep = WholeValue(row, GoodsField::Dep)) {
    if (*dep >= 1 && *dep <= 64) {
      // Departments are stored from 0: Dep 1 becomes 0 and Dep 64 becomes 63. ParseDepartment
      // returns the stored form, so the text branch subtracts nothing.
      b.rec.Deptmnt = static_cast<uint8_t>(*dep - 1);
    } else {
      b.words += "Dep ";
      ok = false;
    }
  } else if (auto dep = ParseDepartment(FieldText(row, GoodsField::Dep))) {
    b.rec.Deptmnt = *dep;
  } else {
    b.words += "Dep ";
    ok = false;
  }

  b.ok = ok;
  return b;
}

std::string PacketListText(const PacketList& packets) {
  std::string out;
  size_t size = 0;
  // The 2 is the line end after each packet, so 100 packets of 70 bytes take 7200. Packets are
  // binary and may contain the same two bytes, so they can be told apart by length but not by
  // searching for line ends.
  for (const std::string& p : packets) size += p.size() + 2;
  out.reserve(size);
  for (const std::string& p : packets) {
    out += p;
    out += "\r\n";
  }
  return out;
}

TableBuildResult BuildGoodsBin(GoodsTable& table, base::Feedback& feedback,
                               const TableBuildOptions& options, PacketList& packets) {
  TableBuildResult result;
  const std::string dir = options.work_dir.empty() ? base::CurrentDir() : options.work_dir;
  const std::string goods_bin = base::JoinPath(dir, "Goods.bin");
  const std::string shown_file = base::Utf8ToCp1251(goods_bin);
  if (options.translit) feedback.msg_put(T(GoodsText::kTranslitOn));
  packets.clear();

  std::string file;
  std::string error;
  // A negative maximum cast straight to size_t would ask for an enormous reservation.
  const size_t most = options.max_goods > 0 ? static_cast<size_t>(options.max_goods) : 0;
  file.reserve(most * GoodRec::kSize);
  packets.reserve(most);
  // The records of a batch, by place (base is the place of the first), made
  // as the rows come and given out in their order when the batch is done.
  struct Slot {
    bool seen = false;
    int64_t code = 0;
    GoodRecBuild b;
    std::string packet;  // the record's bytes, made by the reader too
  };
  // No batch holds more places than the first: each record has its slot
  // before the rows come, so that they may come from several readers at once.
  const int64_t first_batch = std::max(options.max_goods, 1);
  std::vector<Slot> slots(static_cast<size_t>(first_batch));
  int64_t base = 1;
  const bool read_ok = table.ForFirstActive(
      first_batch,
      [&](const GoodsRow& row) {
        // With base 101, ordnum 103 goes to slot 2. A place before base would wrap to a huge
        // number and be turned away by the next check. Each row touches only the slot of its own
        // place, which lets readers work side by side without a lock.
        const size_t at = static_cast<size_t>(row.ordnum - base);
        if (at >= slots.size()) return;  // cannot be: see above
        Slot& s = slots[at];
        s.seen = true;
        // Kept apart from the record for the error message, because a code that is refused never
        // reaches rec.Code.
        s.code = row.Int(GoodsField::Code).value_or(0);
        s.b = BuildGoodRec(row, options.translit);
        // Slots are reused from batch to batch, and AppendTo would add to whatever an earlier
        // record left here.
        s.packet.clear();
        if (s.b.ok) s.b.rec.AppendTo(s.packet);
      },
      [&](int64_t last) {
        bool go_on = true;
        // A batch may be shorter than the slots: base 101 and last 150 give 50 places. Places
        // without a row are skipped below.
        const size_t n = std::min(slots.size(), static_cast<size_t>(last - base + 1));
        for (size_t i = 0; i < n && go_on; ++i) {
          Slot& s = slots[i];
          if (!s.seen) continue;
          feedback.putSts(1, std::to_string(base + static_cast<int64_t>(i)));
          if (!s.b.ok) {
            ++result.failed;
            feedback.msg_put(T(GoodsText::kErrorFound) + ", " + T(GoodsText::kGoodsCode) + ": " +
                             std::to_string(s.code) + " " + T(GoodsText::kField) + ": " +
                             s.b.words);
          } else {
            // Has to come before the move, which leaves s.packet without its bytes.
            file += s.packet;
            packets.push_back(std::move(s.packet));
          }
          // Only good records count towards the maximum, so a failed one is made up for by a later
          // row.
          result.prepared = static_cast<int>(packets.size());
          result.reached_max = result.prepared >= options.max_goods;
          go_on = !result.reached_max;
        }
        // Without this a place with no row in the next batch would be given out again with the old
        // record.
        for (Slot& s : slots) s.seen = false;
        base = last + 1;
        // False tells the table that enough goods are ready and no further batch is wanted.
        return go_on;
      },
      &error, GoodsTable::Visits::kSideBySide);
  if (!read_ok) {
    // A table that cannot be read to the end gives no file at all.
    packets.clear();
    // Drops the counts gathered so far as well, so the caller does not see a partial build.
    result = TableBuildResult{};
    feedback.ShowerrWind(T(GoodsText::kError) + ": " + base::Utf8ToCp1251(error));
    return result;
  }

  // Nothing made of a damaged table leaves the program.
  if (!table.AwaitFileCheck(&error)) {
    packets.clear();
    result = TableBuildResult{};
    feedback.ShowerrWind(T(GoodsText::kError) + ": " + base::Utf8ToCp1251(error));
    return result;
  }
  // The two files are written at once (each waits on the disk); what is said
  // of them comes in the same order as ever.
  const std::string bstr = base::JoinPath(dir, "bstr.bin");
  std::string bstr_error;
  bool bstr_ok = false;
  // The thread reads packets and bstr and writes bstr_ok and bstr_error by reference, so these
  // must be left alone until the join. The Goods.bin write has its own error string for the same
  // reason.
  std::thread bstr_writer(
      [&] { bstr_ok = base::WriteFileAtomic(bstr, PacketListText(packets), &bstr_error); });
  result.ok = base::WriteFileAtomic(goods_bin, file, &error);
  if (!result.ok) {
    error = GoodsCannotWrite(goods_bin, error);
    feedback.msg_put(T(GoodsText::kError) + " " + shown_file + ": " + base::Utf8ToCp1251(error));
  }
  const std::string count = std::to_string(result.prepared);
  if (result.reached_max) {
    const std::string max = std::to_string(options.max_goods);
    feedback.DlgVM(base::Feedback::kInformation, T(GoodsText::kTooMuchData) + "." + kBr +
                                                     T(GoodsText::kMaxRecords) + " = " + max + "." +
                                                     kBr + T(GoodsText::kPreparedGoods) + " " +
                                                     T(GoodsText::kForEcr) + " " + max + kBr +
                                                     T(GoodsText::kFileWord) + " - " + shown_file);
    feedback.msg_put(T(GoodsText::kTooMuchData) + ". " + T(GoodsText::kMaxRecords) + " = " + max +
                     ". " + T(GoodsText::kMaxPrepared) + ".");
  } else {
    feedback.DlgVM(base::Feedback::kInformation, T(GoodsText::kPreparedGoods) + kBr +
                                                     T(GoodsText::kForEcr) + " " + count + kBr +
                                                     T(GoodsText::kFileWord) + " - " + shown_file);
    feedback.msg_put(T(GoodsText::kPreparedGoods) + " " + T(GoodsText::kForEcr) + " " + count);
    feedback.msg_put(T(GoodsText::kFileWord) + " - " + shown_file);
  }
  // Only after this may bstr_ok and bstr_error be read.
  bstr_writer.join();
  // A failed bstr.bin is only reported; result.ok speaks for Goods.bin alone.
  if (!bstr_ok) {
    feedback.msg_put(T(GoodsText::kError) +
                     " bstr.bin: " + base::Utf8ToCp1251(GoodsCannotWrite(bstr, bstr_error)));
  }
  return result;
}

// Columns 1 to 7 hold code, Addinf, department, price, barcode, name and quantity, and row 0 is
// skipped. Column 2 is the finished Addinf byte, not a tax number. A bad row is reported by its
// code and left out while the rest go on, so the returned count may be lower than the number of
// rows.
int BuildPacketsFromGrid(const reports::ReportGrid& grid, base::Feedback& feedback,
                         PacketList& packets) {
  packets.clear();
  for (int r = 1; r < grid.RowCount(); ++r) {
    auto cell = [&](int c) { return base::Trim(grid.Cell(c, r)); };
    bool ok = true;
    GoodRec rec;
    const std::string code_text = cell(1);
    // Fails the row for an empty cell whatever the parser would make of empty text.
    auto need = [&](const std::string& t) {
      if (t.empty()) ok = false;
      return t;
    };
    if (auto v = ParseCode(need(code_text)))
      rec.Code = *v;
    else
      ok = false;
    if (auto v = ParseByte(need(cell(2))))
      rec.Addinf = *v;
    else
      ok = false;
    if (auto v = ParseByte(need(cell(3)))) {
      // Both 0 and 1 are stored as 0, and 5 as 4. Without the test 0 would wrap to 255.
      rec.Deptmnt = *v != 0 ? static_cast<uint8_t>(*v - 1) : 0;
    } else {
      ok = false;
    }
    if (auto v = ParsePrice(need(cell(4))))
      rec.Price = *v;
    else
      ok = false;
    std::string barcode = cell(5);
    // An item without a barcode gets its code as one, so this check can only find an empty text
    // when the code is empty too.
    if (barcode.empty()) barcode = code_text;
    if (auto v = ParseBarcode(need(barcode)))
      rec.Barcode = *v;
    else
      ok = false;
    std::string name = base::Trim(base::Utf8ToCp1251(grid.Cell(6, r)));
    // Stricter than BuildGoodRec, which lets an empty name through.
    if (name.empty()) ok = false;
    rec.SetName(name);
    if (auto v = ParseQuantity(need(cell(7))))
      rec.Qty = *v;
    else
      ok = false;
    if (!ok) {
      feedback.msg_put(base::Utf8ToCp1251(code_text) + " " + T(GoodsText::kErrorFound));
      continue;
    }
    packets.push_back(rec.Encode());
  }
  return static_cast<int>(packets.size());
}

// Checks the length but not the contents: 140 bytes give two packets and 141 are refused. An empty
// file passes and gives an empty list, so true does not promise that there is something to send.
bool LoadPreparedFile(const std::string& path, PreparedFileCaller caller, base::Feedback& feedback,
                      PacketList& packets) {
  packets.clear();
  std::string data;
  if (!base::FileExists(path) || !base::ReadFile(path, data)) {
    feedback.DlgVM(base::Feedback::kError, T(GoodsText::kFileNotFound));
    return false;
  }
  if (data.size() % GoodRec::kSize != 0) {
    // The caller changes only the spacing of this message.
    const std::string sep = caller == PreparedFileCaller::kSendFileButton ? " " : "";
    feedback.DlgVM(base::Feedback::kError, T(GoodsText::kBadFile) + sep + base::Utf8ToCp1251(path) +
                                               "; fs=" + std::to_string(data.size()));
    return false;
  }
  for (size_t at = 0; at < data.size(); at += GoodRec::kSize) {
    packets.push_back(data.substr(at, GoodRec::kSize));
  }
  return true;
}

}  // namespace k720::goods
