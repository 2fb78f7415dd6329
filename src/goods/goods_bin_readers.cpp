#include "goods/goods_bin_readers.h"

#include <filesystem>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "goods/good_rec.h"
#include "goods/goods_database.h"
#include "goods/goods_number.h"
#include "goods/goods_texts.h"
#include "reports/report_grid.h"

namespace k720 {
namespace {

const std::string& T(GoodsText id) {
  return GoodsTextOf(id);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

int32_t Get32(const std::string& d, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i)
    u |= static_cast<uint32_t>(static_cast<unsigned char>(d[at + i])) << (8 * i);
  return static_cast<int32_t>(u);
}

GoodsRow RowFromRecord(const GoodRec& rec) {
  GoodsRow row = GoodsRow::Blank();
  row.SetInt(GoodsField::Code, rec.Code);
  std::string name = Cp1251ToUtf8(rec.NameText());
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

}  // namespace

bool ImportGoodsFile(GoodsDatabase& db, const std::string& path, PacketList& packets) {
  Feedback& fb = db.feedback();
  packets.clear();
  std::string data;
  if (!FileExists(path) || !ReadFile(path, data)) {
    fb.msg_put(T(GoodsText::kNoData));
    return false;
  }
  const size_t n = data.size() / GoodRec::kSize;
  fb.msg_put(std::to_string(n) + " " + T(GoodsText::kRecords));

  db.Disconnect();
  GoodsTable& table = db.table();
  const bool clear = fb.DlgVM(Feedback::kConfirmation, T(GoodsText::kClearDatabase));
  if (!FileExists(db.GoodsPath())) db.CreateEmptyDatabase();
  std::string error;
  if (!table.Open(db.GoodsPath(), &error)) {
    fb.msg_put(T(GoodsText::kError) + ": " + Utf8ToCp1251(error));
    return false;
  }
  table.Begin();
  if (clear) {
    table.DeleteAll();
    fb.msg_put(T(GoodsText::kDatabaseCleared));
  } else {
    fb.msg_put(T(GoodsText::kDataAppended));
  }
  static constexpr GoodsField kTextOrder[] = {
      GoodsField::X,       GoodsField::Code,      GoodsField::Name,   GoodsField::Price,
      GoodsField::Dep,     GoodsField::Tax,       GoodsField::Qty,    GoodsField::Div,
      GoodsField::Barcode, GoodsField::Recntdsbl, GoodsField::Sldsbl, GoodsField::Snglsl,
      GoodsField::ChQty};
  bool ok = true;
  for (size_t i = 0; i < n; ++i) {
    fb.putSts(1,
              T(GoodsText::kRecordWord) + " " + std::to_string(i + 1) + " / " + std::to_string(n));
    GoodRec rec;
    GoodRec::Decode(std::string_view(data).substr(i * GoodRec::kSize, GoodRec::kSize), rec);
    GoodsRow row = RowFromRecord(rec);
    if (!table.Insert(row, nullptr, &error)) {
      fb.msg_put(T(GoodsText::kError) + ": " + Utf8ToCp1251(error));
      ok = false;
      break;
    }
    std::string line;
    for (GoodsField f : kTextOrder) {
      line += Utf8ToCp1251(FieldText(row, f));
      line += '\t';
    }
    packets.push_back(std::move(line));
    fb.putSts(1, "# " + std::to_string(i + 1));
  }
  if (ok) {
    ok = table.Commit(&error);
  } else {
    table.Rollback();
  }
  table.Close();
  WriteFileAtomic(JoinPath(db.work_dir(), "plu.txt"), JoinLines(packets));
  packets.clear();
  fb.msg_put(T(GoodsText::kOperationDone));
  db.Connect();
  return ok;
}

bool WriteGoodsEcrCsv(const std::string& work_dir, Feedback& feedback) {
  const std::string bin = JoinPath(work_dir, "GoodsECR.bin");
  std::string data;
  if (!FileExists(bin) || !ReadFile(bin, data)) {
    feedback.Beep(200, 50);
    feedback.putSts(1, T(GoodsText::kFileNotFound) + "- GoodsECR.bin");
    return false;
  }
  const size_t n = data.size() / GoodRec::kSize;
  feedback.msg_put(std::to_string(n) + " " + T(GoodsText::kRecords));
  std::vector<std::string> lines;
  lines.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    GoodRec rec;
    GoodRec::Decode(std::string_view(data).substr(i * GoodRec::kSize), rec);
    lines.push_back(std::to_string(rec.Code) + ";" + std::to_string(rec.Addinf) + ";" +
                    std::to_string(rec.Deptmnt + 1) + ";" + FormatFixed(rec.Price, 2) + ";" +
                    std::to_string(rec.Barcode) + ";" + rec.NameText() + ";" +
                    FormatFixed(rec.Qty, 3) + ";");
  }
  return WriteFileAtomic(JoinPath(work_dir, "GoodsECR.csv"), JoinLines(lines));
}

int ReadGoodsFileToGrid(const std::string& path, Feedback& feedback, ReportGrid& grid) {
  std::string data;
  if (!FileExists(path) || !ReadFile(path, data)) {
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
    grid.StringToGrid_incRow(0, r, std::to_string(r));
    grid.StringToGrid_StatRow(1, r, std::to_string(rec.Code));
    grid.StringToGrid_StatRow(2, r, std::to_string(rec.Addinf));
    grid.StringToGrid_StatRow(3, r, std::to_string(rec.Deptmnt + 1));
    grid.StringToGrid_StatRow(4, r, FormatFixed(rec.Price, 2));
    grid.StringToGrid_StatRow(5, r, std::to_string(rec.Barcode));
    grid.StringToGrid_StatRow(6, r, Cp1251ToUtf8(rec.NameText()));
    grid.StringToGrid_StatRow(7, r, FormatFixed(rec.Qty, 3));
  }
  return static_cast<int>(n);
}

bool ReadDeleteResult(const std::string& path, bool short_answer, const std::string& work_dir,
                      Feedback& feedback, const std::function<std::string(int)>& error_text) {
  auto err = [&](int code) { return error_text ? error_text(code) : std::to_string(code); };
  std::string data;
  if (!FileExists(path) || !ReadFile(path, data)) {
    feedback.msg_put(T(GoodsText::kNoData));
    return false;
  }
  std::vector<std::string> lines = {T(GoodsText::kGoodsDeletion) + ".", " "};
  if (!short_answer) {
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
  std::string log_name = std::filesystem::path(path).filename().replace_extension(".log").string();
  std::string target = JoinPath(work_dir, log_name);
  if (!WriteFileAtomic(target, JoinLines(lines))) {
    feedback.msg_put(T(GoodsText::kError) + " " + Utf8ToCp1251(target));
    return false;
  }
  feedback.msg_put("   " + T(GoodsText::kSavedWord) + ": " + Utf8ToCp1251(log_name));
  return true;
}

}  // namespace k720
