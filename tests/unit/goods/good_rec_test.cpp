/*
 * Checks how a goods row from the database becomes the fixed 70-byte record, and how payloads are
 * laid out around codes, quantities and such records. The tests start from one valid row, change a
 * field or two and look at the built record or at the words naming the refused fields. Byte
 * strings are written out in full, so a change in field order, width or byte order fails at once.
 */
#include "goods/good_rec.h"

#include <gtest/gtest.h>

#include "base/cp1251.h"
#include "goods/goods_bin_builder.h"
#include "goods/goods_payloads.h"

namespace k720 {
namespace {

// Valid in every field, so a test that changes one of them knows what caused a refusal. Price
// 19.99 is stored as 1999 and quantity 8.2 as 8200.
goods::GoodsRow GoodRow() {
  goods::GoodsRow row = goods::GoodsRow::Blank();
  row.SetInt(goods::GoodsField::Code, 17);
  row.SetInt(goods::GoodsField::Dep, 1);
  row.SetReal(goods::GoodsField::Price, 19.99);
  row.SetInt(goods::GoodsField::Barcode, 4820000000001);
  row.SetText(goods::GoodsField::Name, "ABC");
  row.SetReal(goods::GoodsField::Qty, 8.2);
  row.SetInt(goods::GoodsField::Tax, 1);
  return row;
}

TEST(GoodRec, LayoutIsLittleEndianWithoutPadding) {
  goods::GoodRec rec;
  rec.Code = 0x01020304;
  rec.Addinf = 0x49;
  rec.Deptmnt = 63;
  rec.Price = 99999999;
  rec.Barcode = 0x0102030405060708;
  rec.SetName("ABC");
  rec.Qty = -1;
  std::string b = rec.Encode();
  // 4 + 1 + 1 + 4 + 8 + 48 + 4 bytes; padding between the fields would make it longer.
  ASSERT_EQ(b.size(), 70u);
  EXPECT_EQ(b.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(static_cast<unsigned char>(b[4]), 0x49);
  EXPECT_EQ(static_cast<unsigned char>(b[5]), 63);
  // 99999999 is 0x05F5E0FF, lowest byte first.
  EXPECT_EQ(b.substr(6, 4), std::string("\xFF\xE0\xF5\x05", 4));
  EXPECT_EQ(b.substr(10, 8), std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8));
  EXPECT_EQ(b.substr(18, 3), "ABC");
  EXPECT_EQ(b.substr(21, 45), std::string(45, '\0'));
  EXPECT_EQ(b.substr(66, 4), std::string("\xFF\xFF\xFF\xFF", 4));
  goods::GoodRec back;
  ASSERT_TRUE(goods::GoodRec::Decode(b, back));
  EXPECT_EQ(back.Encode(), b);
  EXPECT_EQ(back.NameText(), "ABC");
  EXPECT_FALSE(goods::GoodRec::Decode(b.substr(0, 69), back));
}

TEST(GoodRec, TaxMappingBothWays) {
  // Taxes 1 to 6 move down by one, and 0 shares index 5 with 6. The way back is therefore not
  // exact: tax 0 returns as 6.
  const struct {
    int64_t tax;
    int index;  // -1: refused
  } to_index[] = {{0, 5}, {1, 0}, {2, 1},  {3, 2},    {4, 3},
                  {5, 4}, {6, 5}, {7, -1}, {255, -1}, {-1, -1}};
  for (const auto& c : to_index) {
    auto i = goods::TaxToIndex(c.tax);
    if (c.index < 0) {
      EXPECT_FALSE(i.has_value()) << c.tax;
    } else {
      ASSERT_TRUE(i.has_value()) << c.tax;
      EXPECT_EQ(*i, c.index) << c.tax;
    }
  }
  // Indexes 6 and 7 belong to no tax and fall back to 1.
  const int to_tax[8] = {1, 2, 3, 4, 5, 6, 1, 1};
  for (int index = 0; index < 8; ++index)
    EXPECT_EQ(goods::IndexToTax(index), to_tax[index]) << index;
}

TEST(GoodRecBuild, FlagsAndTaxMakeAddinf) {
  goods::GoodsRow row = GoodRow();
  row.SetInt(goods::GoodsField::Tax, 2);
  row.SetBool(goods::GoodsField::Div, true);
  row.SetBool(goods::GoodsField::Snglsl, true);
  goods::GoodRecBuild b = goods::BuildGoodRec(row, false);
  ASSERT_TRUE(b.ok) << b.words;
  // Tax 2 gives index 1 in the low three bits, and the two flags add 0x48.
  EXPECT_EQ(b.rec.Addinf, 0x49);
  row.SetBool(goods::GoodsField::Sldsbl, true);
  row.SetBool(goods::GoodsField::Recntdsbl, true);
  row.SetInt(goods::GoodsField::Tax, 0);
  // Tax 0 gives index 5, and all four flags make 0x78: 0x78 + 5 = 0x7D.
  EXPECT_EQ(goods::BuildGoodRec(row, false).rec.Addinf, 0x7D);
  EXPECT_EQ(goods::BuildGoodRec(row, false).rec.Price, 1999);
  EXPECT_EQ(goods::BuildGoodRec(row, false).rec.Qty, 8200);
}

TEST(GoodRecBuild, ErrorWordsOfFailingFields) {
  struct Case {
    const char* what;
    // A plain function pointer; the lambdas below convert to it only because they capture nothing.
    void (*change)(goods::GoodsRow&);
    const char* words;
  };
  // Code 0 is refused with no words at all, so callers must test ok and not whether words is
  // empty. An empty code gives "Code " but one that is too large gives "code ". Price takes two
  // decimals and quantity three, which is why 12.345 and 0.0001 fail.
  const Case cases[] = {
      {"tax 7", [](goods::GoodsRow& r) { r.SetInt(goods::GoodsField::Tax, 7); }, "Tax "},
      {"dep 0", [](goods::GoodsRow& r) { r.SetInt(goods::GoodsField::Dep, 0); }, "Dep "},
      {"dep 65", [](goods::GoodsRow& r) { r.SetInt(goods::GoodsField::Dep, 65); }, "Dep "},
      {"code 1000000", [](goods::GoodsRow& r) { r.SetInt(goods::GoodsField::Code, 1000000); },
       "code "},
      {"empty code", [](goods::GoodsRow& r) { r.SetNull(goods::GoodsField::Code); }, "Code "},
      {"code 0", [](goods::GoodsRow& r) { r.SetInt(goods::GoodsField::Code, 0); }, ""},
      {"price 12.345", [](goods::GoodsRow& r) { r.SetReal(goods::GoodsField::Price, 12.345); },
       "Price "},
      {"price 1000000", [](goods::GoodsRow& r) { r.SetReal(goods::GoodsField::Price, 1000000); },
       "Price "},
      {"qty 0.0001", [](goods::GoodsRow& r) { r.SetReal(goods::GoodsField::Qty, 0.0001); }, "Qty "},
      {"price and qty",
       [](goods::GoodsRow& r) {
         r.SetReal(goods::GoodsField::Price, 0.001);
         r.SetReal(goods::GoodsField::Qty, 0.0001);
       },
       "Price Qty "},
  };
  for (const Case& c : cases) {
    goods::GoodsRow row = GoodRow();
    c.change(row);
    goods::GoodRecBuild b = goods::BuildGoodRec(row, false);
    EXPECT_FALSE(b.ok) << c.what;
    EXPECT_EQ(b.words, c.words) << c.what;
  }
  goods::GoodsRow row = GoodRow();
  row.SetInt(goods::GoodsField::Dep, 64);
  goods::GoodRecBuild b = goods::BuildGoodRec(row, false);
  ASSERT_TRUE(b.ok);
  // Departments 1 to 64 are stored as 0 to 63.
  EXPECT_EQ(b.rec.Deptmnt, 63);
  // An empty barcode is stored as 0, whereas an empty code is an error.
  row.SetNull(goods::GoodsField::Barcode);
  EXPECT_EQ(goods::BuildGoodRec(row, false).rec.Barcode, 0);
}

TEST(GoodRecBuild, NamesAreCp1251CutTo48WithQuestionMarks) {
  goods::GoodsRow row = GoodRow();
  // 48 letters are 96 bytes in UTF-8 but 48 in cp1251, so the length has to be counted after
  // conversion; cutting earlier would lose half the name.
  std::string name48;
  for (int i = 0; i < 48; ++i) name48 += "Ж";
  row.SetText(goods::GoodsField::Name, name48);
  // The length is given because a full name has no zero byte to stop at.
  std::string area(goods::BuildGoodRec(row, false).rec.Name.data(), 48);
  EXPECT_EQ(area, std::string(48, '\xC6'));  // every byte used, no terminator

  row.SetText(goods::GoodsField::Name, "€ 中 ї");  // the euro sign is in cp1251, the CJK one is not
  EXPECT_EQ(goods::BuildGoodRec(row, false).rec.NameText(), "\x88 ? \xBF");

  row.SetText(goods::GoodsField::Name, "Щука Ць");
  // The true flag turns Cyrillic into Latin letters; the soft sign disappears.
  EXPECT_EQ(goods::BuildGoodRec(row, true).rec.NameText(), "Chuka Z");

  row.SetNull(goods::GoodsField::Name);
  EXPECT_EQ(std::string(goods::BuildGoodRec(row, false).rec.Name.data(), 48),
            std::string(48, '\0'));
}

TEST(GoodsPayload, Layouts) {
  // The lengths are explicit because the payloads contain zero bytes, where a plain literal would
  // stop. After the two command digits come four-byte numbers, lowest byte first: 999999 is
  // 0x0F423F, sent as 3F 42 0F 00.
  EXPECT_EQ(goods::goods_payload::ReadRange(1, 999999),
            std::string("57\x01\0\0\0\x3F\x42\x0F\0", 10));
  EXPECT_EQ(goods::goods_payload::OverwriteStart(100), std::string("32\x02\x64\0\0\0", 7));
  EXPECT_EQ(goods::goods_payload::ChangeQty(2500, 17), std::string("33\xC4\x09\0\0\x11\0\0\0", 10));
  EXPECT_EQ(goods::goods_payload::DeleteAll(false), std::string("31\x02", 3));
  // The true flag sets the top bit of the byte after the command: 0x02 becomes 0x82, and 0x03
  // becomes 0x83 below.
  EXPECT_EQ(goods::goods_payload::DeleteAll(true), std::string("31\x82", 3));
  EXPECT_EQ(goods::goods_payload::DeleteRange(5, 6, true),
            std::string("31\x83\x05\0\0\0\x06\0\0\0", 11));
  EXPECT_EQ(goods::goods_payload::DeleteRange(5, 6, false).substr(0, 3), std::string("31\x03", 3));
  goods::GoodRec rec;
  // Three bytes more than the 70-byte record.
  EXPECT_EQ(goods::goods_payload::OverwriteRecord(rec).size(), 73u);
  EXPECT_EQ(goods::goods_payload::AddUpdate(rec).substr(0, 2), "30");
}

}  // namespace
}  // namespace k720
