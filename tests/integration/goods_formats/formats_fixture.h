#pragma once
// A goods table on a real SQLite file in a fresh folder, sample records with
// the values that trouble file formats, and the independent readers
// (tests/data/goods/read_back.py) that read the exported files back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "goods/goods_columns.h"
#include "goods/goods_database.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720::test {

struct Sample {
  std::optional<int64_t> code;
  std::string name;  // empty: null
  std::optional<double> price;
  std::optional<int64_t> dep, tax;
  std::optional<double> qty;
  bool div = false;
  std::optional<int64_t> barcode;
  bool recntdsbl = false, sldsbl = false, snglsl = false;
  std::optional<double> chqty;
  bool x = false;
};

inline goods::GoodsRow RowOf(const Sample& s) {
  goods::GoodsRow row;
  auto put_int = [&](goods::GoodsField f, std::optional<int64_t> v) {
    if (v) row.SetInt(f, *v);
  };
  auto put_real = [&](goods::GoodsField f, std::optional<double> v) {
    if (v) row.SetReal(f, *v);
  };
  row.SetBool(goods::GoodsField::X, s.x);
  put_int(goods::GoodsField::Code, s.code);
  if (!s.name.empty()) row.SetText(goods::GoodsField::Name, s.name);
  put_real(goods::GoodsField::Price, s.price);
  put_int(goods::GoodsField::Dep, s.dep);
  put_int(goods::GoodsField::Tax, s.tax);
  put_real(goods::GoodsField::Qty, s.qty);
  row.SetBool(goods::GoodsField::Div, s.div);
  put_int(goods::GoodsField::Barcode, s.barcode);
  row.SetBool(goods::GoodsField::Recntdsbl, s.recntdsbl);
  row.SetBool(goods::GoodsField::Sldsbl, s.sldsbl);
  row.SetBool(goods::GoodsField::Snglsl, s.snglsl);
  put_real(goods::GoodsField::ChQty, s.chqty);
  return row;
}

// Records whose values trouble one format or another: ";" and quotes in a
// name, Ukrainian letters, markup characters, blanks around a name, a name of
// digits, the longest name, the largest barcode (beyond a double's exact
// range), a real that has no short decimal form, empty fields. Every text
// fits code page 1251, so the CSV carries them too.
inline std::vector<Sample> TrickySamples() {
  return {
      {1, "Хліб; житній \"Дарниця\"", 19.99, 1, 1, 8.2, false, 4820000000001, false, false, false,
       0.0, true},
      {2, "Сир твердий, 45% — ваговий (фасований) ІЇЄҐ іїєґ", 0.30000000000000004, 2, 0, 0.001,
       true, 0, true, false, true, 1.25, false},
      {3, "  Кава <мелена> & 'зернова'  ", 123456789.12, 64, 6, -3.5, false, 9223372036854775807LL,
       false, true, false, std::nullopt, true},
      {999999, "123", 0.01, 10, 2, 1000000, false, std::nullopt, false, false, true, -2.5, false},
      {std::nullopt, "Лише назва", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false,
       std::nullopt, false, false, false, std::nullopt, false},
  };
}

// Every stored field but X, compared exactly (reals bit for bit).
inline void ExpectSameButX(const goods::GoodsRow& want, const goods::GoodsRow& got,
                           const std::string& where) {
  for (const auto& info : goods::GoodsFields()) {
    if (info.field == goods::GoodsField::X) continue;
    const goods::GoodsValue& a = want.Get(info.field);
    const goods::GoodsValue& b = got.Get(info.field);
    EXPECT_EQ(a.index(), b.index())
        << where << " " << info.name << ": '" << goods::FieldText(want, info.field) << "' became '"
        << goods::FieldText(got, info.field) << "'";
    if (a.index() == b.index()) {
      EXPECT_TRUE(a == b) << where << " " << info.name << ": '"
                          << goods::FieldText(want, info.field) << "' became '"
                          << goods::FieldText(got, info.field) << "'";
    }
  }
}

// Runs the independent reader; its lines, or a failed assertion.
inline std::vector<std::string> ReadBack(const std::string& kind, const std::string& path,
                                         const std::string& extra = "") {
  std::string cmd = std::string(K720_PYTHON) + " '" + K720_TEST_DATA_DIR + "/goods/read_back.py' " +
                    kind + " '" + path + "'" + (extra.empty() ? "" : " '" + extra + "'") + " 2>&1";
  std::vector<std::string> lines;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    ADD_FAILURE() << "cannot run " << cmd;
    return lines;
  }
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  EXPECT_EQ(status, 0) << cmd << "\n" << out;
  size_t start = 0;
  while (start < out.size()) {
    size_t nl = out.find('\n', start);
    if (nl == std::string::npos) nl = out.size();
    lines.push_back(out.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

class FormatsFixture : public ::testing::Test {
 protected:
  FormatsFixture() : db(fb) {
    db.set_work_dir(dir.path());
    db.set_template_dir(std::string(K720_BIN_DIR) + "/EmptyDB");
  }

  void ConnectWith(const std::vector<Sample>& samples) {
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.table().Begin());
    for (const Sample& s : samples) ASSERT_TRUE(db.table().Insert(RowOf(s)));
    ASSERT_TRUE(db.table().Commit());
  }

  std::vector<goods::GoodsRow> Rows() {
    std::vector<goods::GoodsRow> rows;
    EXPECT_TRUE(db.table().ReadWindow(0, db.table().Count(), rows));
    return rows;
  }

  std::string Bytes(const std::string& name) const {
    std::string data;
    base::ReadFile(dir.File(name), data);
    return data;
  }

  bool Logged(const std::string& utf8) const {
    const std::string cp = base::Utf8ToCp1251(utf8);
    for (const auto& l : fb.log) {
      if (l == cp) return true;
    }
    return false;
  }
  bool Shown(int kind, const std::string& utf8) const {
    const std::string cp = base::Utf8ToCp1251(utf8);
    for (const auto& [k, t] : fb.dialogs) {
      if (k == kind && t == cp) return true;
    }
    return false;
  }

  TempDir dir;
  RecordingFeedback fb;
  goods::GoodsDatabase db;
};

}  // namespace k720::test
