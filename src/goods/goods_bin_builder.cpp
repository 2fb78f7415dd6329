#include "goods/goods_bin_builder.h"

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

GoodRecBuild BuildGoodRec(const GoodsRow& row, bool translit) {
  GoodRecBuild b;
  bool ok = true;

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

  std::optional<uint8_t> index;
  if (auto tax = ParseByte(FieldText(row, GoodsField::Tax))) index = TaxToIndex(*tax);
  if (!index) {
    b.words += "Tax ";
    ok = false;
  }
  b.rec.Addinf =
      MakeAddinf(index.value_or(0), row.Bool(GoodsField::Div), row.Bool(GoodsField::Sldsbl),
                 row.Bool(GoodsField::Recntdsbl), row.Bool(GoodsField::Snglsl));

  if (auto price = ParsePrice(FieldText(row, GoodsField::Price))) {
    b.rec.Price = *price;
  } else {
    b.words += "Price ";
    ok = false;
  }

  if (auto barcode = ParseBarcode(FieldText(row, GoodsField::Barcode))) {
    b.rec.Barcode = *barcode;
  } else {
    b.words += "Barcode ";
    ok = false;
  }

  std::string name = row.Name();
  if (translit) name = Transliterate(name);
  b.rec.SetName(base::Utf8ToCp1251(name, '?'));

  if (auto qty = ParseQuantity(FieldText(row, GoodsField::Qty))) {
    b.rec.Qty = *qty;
  } else {
    b.words += "Qty ";
    ok = false;
  }

  if (auto dep = ParseDepartment(FieldText(row, GoodsField::Dep))) {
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
  const bool read_ok = table.ForEachActive(
      [&](const GoodsRow& row) {
        feedback.putSts(1, std::to_string(row.ordnum));
        GoodRecBuild b = BuildGoodRec(row, options.translit);
        if (!b.ok) {
          ++result.failed;
          feedback.msg_put(T(GoodsText::kErrorFound) + ", " + T(GoodsText::kGoodsCode) + ": " +
                           std::to_string(row.Int(GoodsField::Code).value_or(0)) + " " +
                           T(GoodsText::kField) + ": " + b.words);
        } else {
          std::string bytes = b.rec.Encode();
          file += bytes;
          packets.push_back(std::move(bytes));
        }
        result.prepared = static_cast<int>(packets.size());
        result.reached_max = result.prepared >= options.max_goods;
        return !result.reached_max;
      },
      &error, /*stops_early=*/true);
  if (!read_ok) {
    // A table that cannot be read to the end gives no file at all.
    packets.clear();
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
  const std::string bstr = base::JoinPath(dir, "bstr.bin");
  if (!base::WriteFileAtomic(bstr, PacketListText(packets), &error)) {
    feedback.msg_put(T(GoodsText::kError) +
                     " bstr.bin: " + base::Utf8ToCp1251(GoodsCannotWrite(bstr, error)));
  }
  return result;
}

int BuildPacketsFromGrid(const reports::ReportGrid& grid, base::Feedback& feedback,
                         PacketList& packets) {
  packets.clear();
  for (int r = 1; r < grid.RowCount(); ++r) {
    auto cell = [&](int c) { return base::Trim(grid.Cell(c, r)); };
    bool ok = true;
    GoodRec rec;
    const std::string code_text = cell(1);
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
      rec.Deptmnt = *v != 0 ? static_cast<uint8_t>(*v - 1) : 0;
    } else {
      ok = false;
    }
    if (auto v = ParsePrice(need(cell(4))))
      rec.Price = *v;
    else
      ok = false;
    std::string barcode = cell(5);
    if (barcode.empty()) barcode = code_text;
    if (auto v = ParseBarcode(need(barcode)))
      rec.Barcode = *v;
    else
      ok = false;
    std::string name = base::Trim(base::Utf8ToCp1251(grid.Cell(6, r)));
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

bool LoadPreparedFile(const std::string& path, PreparedFileCaller caller, base::Feedback& feedback,
                      PacketList& packets) {
  packets.clear();
  std::string data;
  if (!base::FileExists(path) || !base::ReadFile(path, data)) {
    feedback.DlgVM(base::Feedback::kError, T(GoodsText::kFileNotFound));
    return false;
  }
  if (data.size() % GoodRec::kSize != 0) {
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
