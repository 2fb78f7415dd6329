#pragma once
// A goods table on a real SQLite file in a fresh folder, with a recording feedback.
#include <gtest/gtest.h>

#include <string>

#include "base/cp1251.h"
#include "goods/goods_database.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720::test {

inline GoodsRow MakeRow(int64_t code, const std::string& name, double price, int64_t dep = 1,
                        int64_t tax = 1, double qty = 1) {
  GoodsRow row = GoodsRow::Blank();
  row.SetInt(GoodsField::Code, code);
  row.SetText(GoodsField::Name, name);
  row.SetReal(GoodsField::Price, price);
  row.SetInt(GoodsField::Dep, dep);
  row.SetInt(GoodsField::Tax, tax);
  row.SetReal(GoodsField::Qty, qty);
  row.SetInt(GoodsField::Barcode, 0);
  row.SetBool(GoodsField::Div, false);
  row.SetBool(GoodsField::Sldsbl, false);
  row.SetBool(GoodsField::Recntdsbl, false);
  row.SetBool(GoodsField::Snglsl, false);
  return row;
}

class GoodsFixture : public ::testing::Test {
 protected:
  GoodsFixture() : db(fb) {
    db.set_work_dir(dir.path());
    db.set_template_dir(std::string(K720_BIN_DIR) + "/EmptyDB");
  }

  void ConnectWith(const std::vector<GoodsRow>& rows) {
    ASSERT_TRUE(db.Connect());
    for (const GoodsRow& r : rows) ASSERT_TRUE(db.table().Insert(r));
  }

  // Codes of the active records in their order.
  std::vector<int64_t> Codes() {
    std::vector<int64_t> out;
    std::vector<GoodsRow> rows;
    EXPECT_TRUE(db.table().ReadWindow(0, db.table().Count(), rows));
    for (const auto& r : rows) out.push_back(r.Int(GoodsField::Code).value_or(-1));
    return out;
  }

  bool Logged(const std::string& utf8) const {
    std::string cp = Utf8ToCp1251(utf8);
    for (const auto& l : fb.log) {
      if (l == cp) return true;
    }
    return false;
  }

  TempDir dir;
  RecordingFeedback fb;
  GoodsDatabase db;
};

}  // namespace k720::test
