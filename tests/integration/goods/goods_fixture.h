/*
 * Builds goods rows and gives tests a database they can fill and inspect. The table can be used
 * once Connect has run, by itself or inside ConnectWith; after that Codes reads the active rows
 * back and Logged searches the recorded messages.
 */
#pragma once
// A goods table on a real SQLite file in a fresh folder, with a recording feedback.
#include <gtest/gtest.h>

#include <string>

#include "base/cp1251.h"
#include "goods/goods_database.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720::test {

// Sets eleven of the thirteen fields; X and ChQty stay as Blank leaves them.
inline goods::GoodsRow MakeRow(int64_t code, const std::string& name, double price, int64_t dep = 1,
                               int64_t tax = 1, double qty = 1) {
  goods::GoodsRow row = goods::GoodsRow::Blank();
  row.SetInt(goods::GoodsField::Code, code);
  row.SetText(goods::GoodsField::Name, name);
  row.SetReal(goods::GoodsField::Price, price);
  row.SetInt(goods::GoodsField::Dep, dep);
  row.SetInt(goods::GoodsField::Tax, tax);
  row.SetReal(goods::GoodsField::Qty, qty);
  row.SetInt(goods::GoodsField::Barcode, 0);
  row.SetBool(goods::GoodsField::Div, false);
  row.SetBool(goods::GoodsField::Sldsbl, false);
  row.SetBool(goods::GoodsField::Recntdsbl, false);
  row.SetBool(goods::GoodsField::Snglsl, false);
  return row;
}

class GoodsFixture : public ::testing::Test {
 protected:
  GoodsFixture() : db(fb) {
    db.set_work_dir(dir.path());
    db.set_template_dir(std::string(K720_BIN_DIR) + "/EmptyDB");
  }

  void ConnectWith(const std::vector<goods::GoodsRow>& rows) {
    ASSERT_TRUE(db.Connect());
    for (const goods::GoodsRow& r : rows) ASSERT_TRUE(db.table().Insert(r));
  }

  // Codes of the active records in their order.
  std::vector<int64_t> Codes() {
    std::vector<int64_t> out;
    std::vector<goods::GoodsRow> rows;
    EXPECT_TRUE(db.table().ReadWindow(0, db.table().Count(), rows));
    // A record without a code shows as -1, so the list stays as long as the window read.
    for (const auto& r : rows) out.push_back(r.Int(goods::GoodsField::Code).value_or(-1));
    return out;
  }

  // Compares whole log lines, so a part of a line does not match.
  bool Logged(const std::string& utf8) const {
    std::string cp = base::Utf8ToCp1251(utf8);
    for (const auto& l : fb.log) {
      if (l == cp) return true;
    }
    return false;
  }

  TempDir dir;
  RecordingFeedback fb;
  // Declared last and so destroyed first, while the feedback and the folder still exist.
  goods::GoodsDatabase db;
};

}  // namespace k720::test
