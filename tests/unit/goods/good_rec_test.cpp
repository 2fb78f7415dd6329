#include "goods/good_rec.h"

#include <gtest/gtest.h>

#include "base/cp1251.h"
#include "goods/goods_bin_builder.h"
#include "goods/goods_payloads.h"

namespace k720 {
namespace {

GoodsRow GoodRow() {
  GoodsRow row = GoodsRow::Blank();
  row.SetInt(GoodsField::Code, 17);
  row.SetInt(GoodsField::Dep, 1);
  row.SetReal(GoodsField::Price, 19.99);
  row.SetInt(GoodsField::Barcode, 4820000000001);
  row.SetText(GoodsField::Name, "ABC");
  row.SetReal(GoodsField::Qty, 8.2);
  row.SetInt(GoodsField::Tax, 1);
  return row;
}

TEST(GoodRec, LayoutIsLittleEndianWithoutPadding) {
  GoodRec rec;
  rec.Code = 0x01020304;
  rec.Addinf = 0x49;
  rec.Deptmnt = 63;
  rec.Price = 99999999;
  rec.Barcode = 0x0102030405060708;
  rec.SetName("ABC");
  rec.Qty = -1;
  std::string b = rec.Encode();
  ASSERT_EQ(b.size(), 70u);
  EXPECT_EQ(b.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(static_cast<unsigned char>(b[4]), 0x49);
  EXPECT_EQ(static_cast<unsigned char>(b[5]), 63);
  EXPECT_EQ(b.substr(6, 4), std::string("\xFF\xE0\xF5\x05", 4));
  EXPECT_EQ(b.substr(10, 8), std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8));
  EXPECT_EQ(b.substr(18, 3), "ABC");
  EXPECT_EQ(b.substr(21, 45), std::string(45, '\0'));
  EXPECT_EQ(b.substr(66, 4), std::string("\xFF\xFF\xFF\xFF", 4));
  GoodRec back;
  ASSERT_TRUE(GoodRec::Decode(b, back));
  EXPECT_EQ(back.Encode(), b);
  EXPECT_EQ(back.NameText(), "ABC");
  EXPECT_FALSE(GoodRec::Decode(b.substr(0, 69), back));
}

TEST(GoodRec, TaxMappingBothWays) {
  const struct {
    int64_t tax;
    int index;  // -1: refused
  } to_index[] = {{0, 5}, {1, 0}, {2, 1},  {3, 2},    {4, 3},
                  {5, 4}, {6, 5}, {7, -1}, {255, -1}, {-1, -1}};
  for (const auto& c : to_index) {
    auto i = TaxToIndex(c.tax);
    if (c.index < 0) {
      EXPECT_FALSE(i.has_value()) << c.tax;
    } else {
      ASSERT_TRUE(i.has_value()) << c.tax;
      EXPECT_EQ(*i, c.index) << c.tax;
    }
  }
  const int to_tax[8] = {1, 2, 3, 4, 5, 6, 1, 1};
  for (int index = 0; index < 8; ++index) EXPECT_EQ(IndexToTax(index), to_tax[index]) << index;
}

TEST(GoodRecBuild, FlagsAndTaxMakeAddinf) {
  GoodsRow row = GoodRow();
  row.SetInt(GoodsField::Tax, 2);
  row.SetBool(GoodsField::Div, true);
  row.SetBool(GoodsField::Snglsl, true);
  GoodRecBuild b = BuildGoodRec(row, false);
  ASSERT_TRUE(b.ok) << b.words;
  EXPECT_EQ(b.rec.Addinf, 0x49);
  row.SetBool(GoodsField::Sldsbl, true);
  row.SetBool(GoodsField::Recntdsbl, true);
  row.SetInt(GoodsField::Tax, 0);
  EXPECT_EQ(BuildGoodRec(row, false).rec.Addinf, 0x7D);
  EXPECT_EQ(BuildGoodRec(row, false).rec.Price, 1999);
  EXPECT_EQ(BuildGoodRec(row, false).rec.Qty, 8200);
}

TEST(GoodRecBuild, ErrorWordsOfFailingFields) {
  struct Case {
    const char* what;
    void (*change)(GoodsRow&);
    const char* words;
  };
  const Case cases[] = {
      {"tax 7", [](GoodsRow& r) { r.SetInt(GoodsField::Tax, 7); }, "Tax "},
      {"dep 0", [](GoodsRow& r) { r.SetInt(GoodsField::Dep, 0); }, "Dep "},
      {"dep 65", [](GoodsRow& r) { r.SetInt(GoodsField::Dep, 65); }, "Dep "},
      {"code 1000000", [](GoodsRow& r) { r.SetInt(GoodsField::Code, 1000000); }, "code "},
      {"empty code", [](GoodsRow& r) { r.SetNull(GoodsField::Code); }, "Code "},
      {"code 0", [](GoodsRow& r) { r.SetInt(GoodsField::Code, 0); }, ""},
      {"price 12.345", [](GoodsRow& r) { r.SetReal(GoodsField::Price, 12.345); }, "Price "},
      {"price 1000000", [](GoodsRow& r) { r.SetReal(GoodsField::Price, 1000000); }, "Price "},
      {"qty 0.0001", [](GoodsRow& r) { r.SetReal(GoodsField::Qty, 0.0001); }, "Qty "},
      {"price and qty",
       [](GoodsRow& r) {
         r.SetReal(GoodsField::Price, 0.001);
         r.SetReal(GoodsField::Qty, 0.0001);
       },
       "Price Qty "},
  };
  for (const Case& c : cases) {
    GoodsRow row = GoodRow();
    c.change(row);
    GoodRecBuild b = BuildGoodRec(row, false);
    EXPECT_FALSE(b.ok) << c.what;
    EXPECT_EQ(b.words, c.words) << c.what;
  }
  GoodsRow row = GoodRow();
  row.SetInt(GoodsField::Dep, 64);
  GoodRecBuild b = BuildGoodRec(row, false);
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(b.rec.Deptmnt, 63);
  row.SetNull(GoodsField::Barcode);
  EXPECT_EQ(BuildGoodRec(row, false).rec.Barcode, 0);
}

TEST(GoodRecBuild, NamesAreCp1251CutTo48WithQuestionMarks) {
  GoodsRow row = GoodRow();
  std::string name48;
  for (int i = 0; i < 48; ++i) name48 += "Ж";
  row.SetText(GoodsField::Name, name48);
  std::string area(BuildGoodRec(row, false).rec.Name.data(), 48);
  EXPECT_EQ(area, std::string(48, '\xC6'));  // every byte used, no terminator

  row.SetText(GoodsField::Name, "€ 中 ї");  // the euro sign is in cp1251, the CJK one is not
  EXPECT_EQ(BuildGoodRec(row, false).rec.NameText(), "\x88 ? \xBF");

  row.SetText(GoodsField::Name, "Щука Ць");
  EXPECT_EQ(BuildGoodRec(row, true).rec.NameText(), "Chuka Z");

  row.SetNull(GoodsField::Name);
  EXPECT_EQ(std::string(BuildGoodRec(row, false).rec.Name.data(), 48), std::string(48, '\0'));
}

TEST(GoodsPayload, Layouts) {
  EXPECT_EQ(goods_payload::ReadRange(1, 999999), std::string("57\x01\0\0\0\x3F\x42\x0F\0", 10));
  EXPECT_EQ(goods_payload::OverwriteStart(100), std::string("32\x02\x64\0\0\0", 7));
  EXPECT_EQ(goods_payload::ChangeQty(2500, 17), std::string("33\xC4\x09\0\0\x11\0\0\0", 10));
  EXPECT_EQ(goods_payload::DeleteAll(false), std::string("31\x02", 3));
  EXPECT_EQ(goods_payload::DeleteAll(true), std::string("31\x82", 3));
  EXPECT_EQ(goods_payload::DeleteRange(5, 6, true), std::string("31\x83\x05\0\0\0\x06\0\0\0", 11));
  EXPECT_EQ(goods_payload::DeleteRange(5, 6, false).substr(0, 3), std::string("31\x03", 3));
  GoodRec rec;
  EXPECT_EQ(goods_payload::OverwriteRecord(rec).size(), 73u);
  EXPECT_EQ(goods_payload::AddUpdate(rec).substr(0, 2), "30");
}

}  // namespace
}  // namespace k720
