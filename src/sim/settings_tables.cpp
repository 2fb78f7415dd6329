/*
 * Keeps the register's settings as numbered tables of fixed-size byte rows and answers reads and
 * writes on them. The constructor lays the tables out for the model and then calls Reset to fill
 * them; Read and Write find a table by number and follow the rule stored with it. The small
 * getters decode the same rows, so they see a write at once. Serialize and Deserialize carry the
 * rows as one block that loads only into an identical layout.
 */
#include "sim/settings_tables.h"

#include "base/cp1251.h"
#include "sim/clock.h"
#include "sim/le_bytes.h"
#include "sim/register_codes.h"

namespace k720::sim {

namespace {
const char kMagic[] = "K7ST";
const uint32_t kVersion = 1;
}  // namespace

SettingsTables::SettingsTables(SimModel model) : model_(model) {
  const int n = model_.CashierCount();
  const bool long_family = model_.LongRecords();
  using R = ReadRule;
  using W = WriteRule;
  // The order of these calls is also the order in the saved block, so moving, adding or resizing a
  // table makes Deserialize refuse older data.
  Define(-1, 1, 32, 32, R::kSingle, W::kNone);  // identification text
  Define(0, 1, 32, 32, R::kSingle, W::kNone);
  Define(1, 64, 24, 24, R::kRows, W::kRows);    // department names
  Define(2, n, 4, 4, R::kRows, W::kRows);       // cashier passwords
  Define(3, n, 24, 24, R::kRows, W::kRows);     // cashier names
  Define(4, 1, 1, 1, R::kSingle, W::kSingle);   // cashiers allowed
  Define(5, 1, 4, 4, R::kSingle, W::kSingle);   // password before reports
  Define(6, 2, 4, 4, R::kPair, W::kPair);       // fixed surcharge, fixed discount
  Define(7, 2, 1, 1, R::kPair, W::kPair);       // surcharge, discount allowed
  Define(8, 36, 34, 34, R::kRows, W::kRows);    // header lines: text 32, font, printed
  Define(9, 8, 28, 28, R::kRows, W::kRows);     // payment types
  Define(10, 10, 64, 64, R::kRows, W::kRows);   // bottom messages
  Define(11, 1, 1, 1, R::kSingle, W::kSingle);  // active message
  Define(12, 10, 1, 1, R::kRows, W::kFonts);    // fonts of the bottom messages
  Define(13, 8, 19, 19, R::kRows, W::kRows);
  Define(14, 1, 1, 1, R::kSingle, W::kSingle);  // receipt interval
  Define(15, 1, 1, 1, R::kSingle, W::kSingle);  // quantity accounting disabled
  Define(16, 1, 2, 2, R::kSingle, W::kNone);    // service date (packed)
  Define(17, 1, 16, 16, R::kSingle, W::kNone);
  // Tables 18 and 19 differ in shape between the families, so a block saved by one is refused by
  // the other. Here table 19 takes four bytes on a write and answers only the first.
  if (long_family) {
    Define(18, 3, 1, 1, R::kRows, W::kRows);
    Define(19, 1, 4, 1, R::kSingle, W::kSingle);
  } else {
    Define(18, 1, 1, 1, R::kSingle, W::kSingle);
    Define(19, 2, 1, 1, R::kRows, W::kRows);
  }
  Define(22, 1, 12, 12, R::kSingle, W::kNone);
  Define(26, 1, 8, 8, R::kSingle, W::kSingle);    // codes not sold from the keyboard
  Define(29, 1, 56, 40, R::kSingle, W::kSingle);  // default comment: 56 kept, 40 answered
  Define(30, 1, 1, 1, R::kSingle, W::kSingle);
  Define(33, 1, 4, 4, R::kSingle, W::kSingle);           // administrator password
  Define(34, 2, 1, 1, R::kRows, W::kRows);               // default comment switch
  // The options sit at offsets 32 and 33, past the 32 bytes answered, so Read does not return
  // them.
  Define(35, 1, 34, 32, R::kSingle, W::kVersionOption);  // software version + two options
  Define(36, 8, 1, 1, R::kRowsFromOne, W::kRows);
  Define(38, 2, 1, 1, R::kRowsFromOne, W::kRows);  // combined payment
  Define(39, 2, 1, 1, R::kRows, W::kRows);
  Define(40, 2, 5, 5, R::kRows, W::kRows);
  Define(41, 2, 1, 1, R::kPair, W::kPair);
  Define(44, 1, 8, 8, R::kSingle, W::kSingle);  // receipt sum limit
  Define(46, 12, 32, 32, R::kRows, W::kNone);
  Define(47, 1, 1, 1, R::kSingle, W::kNone);
  // Must stay last: Define leaves the rows empty, and Reset both creates and fills them.
  Reset();
}

void SettingsTables::Define(int32_t number, int count, int size, int read_size, ReadRule read,
                            WriteRule write) {
  tables_.push_back({number, count, size, read_size, read, write, {}});
}

SettingsTables::Table* SettingsTables::Find(int32_t number) {
  for (Table& t : tables_)
    if (t.number == number) return &t;
  return nullptr;
}

const SettingsTables::Table* SettingsTables::Find(int32_t number) const {
  for (const Table& t : tables_)
    if (t.number == number) return &t;
  return nullptr;
}

// Replaces the whole row, so any SetBytes on the same row has to come afterwards. The table must
// exist and the row must be in range.
void SettingsTables::SetText(int32_t table, int row, std::string_view utf8) {
  Table* t = Find(table);
  t->rows[row] = FixedText(base::Utf8ToCp1251(utf8), t->size);
}

// Puts in as many bytes as it takes out, so the row keeps its size as long as offset plus length
// stays within it.
void SettingsTables::SetBytes(int32_t table, int row, size_t offset, std::string_view bytes) {
  Table* t = Find(table);
  t->rows[row].replace(offset, bytes.size(), bytes);
}

const std::string& SettingsTables::Row(int32_t table, int row) const {
  return Find(table)->rows[row];
}

void SettingsTables::Reset() {
  // Everything starts as zero bytes, so tables not filled below, the cashier passwords among them,
  // read as zeros.
  for (Table& t : tables_) t.rows.assign(t.count, std::string(t.size, '\0'));
  SetIdentification(model_.Name());
  for (int i = 0; i < 64; ++i) SetText(1, i, "Відділ " + std::to_string(i + 1));
  const int n = model_.CashierCount();
  for (int i = 0; i < n; ++i) SetText(3, i, "Касир " + std::to_string(i + 1));
  SetBytes(4, 0, 0, std::string(1, static_cast<char>(n)));
  std::string both(1, '\1');
  SetBytes(7, 0, 0, both);
  SetBytes(7, 1, 0, both);
  const char* header[] = {"ТОВ \"ВІРТУАЛЬНА КАСА\"", "м. Київ, вул. Хрещатик, 1",
                          "ПН 123456789012"};
  for (int i = 0; i < 3; ++i) {
    SetText(8, i, header[i]);
    // The explicit length keeps the leading zero byte, at which a plain literal would end. Offset
    // 32 gets font 0 and offset 33 the printed flag 1.
    SetBytes(8, i, 32, std::string("\0\1", 2));
  }
  const char* payments[] = {"ГОТІВКА",  "ЧЕК",      "КРЕДИТ",   "КАРТКА",
                            "ОПЛАТА 5", "ОПЛАТА 6", "ОПЛАТА 7", "ОПЛАТА 8"};
  for (int i = 0; i < 8; ++i) {
    SetText(9, i, payments[i]);
    // Payment types 0 to 3 get all four flags, the rest none. PaymentEnabled reads the first of
    // them, at offset 16, and RefundEnabled the second, at 17.
    std::string flags = i < 4 ? std::string("\1\1\1\1", 4) : std::string(4, '\0');
    SetBytes(9, i, 16, flags);
    std::string numbers;
    PutLe(numbers, 1, 4);
    PutLe(numbers, 1, 4);
    SetBytes(9, i, 20, numbers);
  }
  SetText(10, 0, "ДЯКУЄМО ЗА ПОКУПКУ!");
  std::string service;
  PutLe(service, RegisterClock::PackDate(31, 12, 2030), 2);
  SetBytes(16, 0, 0, service);
  std::string id17;
  // The upper half of each byte counts from 0 to 15 and the model type is added below it: on type
  // 7 the byte for i = 3 is 0x37.
  for (int i = 0; i < 16; ++i) id17.push_back(static_cast<char>(0x10 * (i % 16) + model_.type()));
  SetBytes(17, 0, 0, id17);
  SetText(29, 0, "Коментар");
  SetBytes(35, 0, 0, FixedText("v2.07 15.03.2024", 32));
}

// Pads with spaces, not zeros, and takes the bytes as they come, without the conversion SetText
// does. It stores directly because Write refuses both tables.
void SettingsTables::SetIdentification(std::string_view name32) {
  std::string text(name32.substr(0, 32));
  text.resize(32, ' ');
  Find(-1)->rows[0] = text;
  Find(0)->rows[0] = text;
}

SimAnswer SettingsTables::Read(int32_t table, int32_t index) const {
  const Table* t = Find(table);
  if (!t || t->read == ReadRule::kNone) return SimAnswer::Nak(kRcBadParam);
  // Cuts the stored row to the answered size: table 29 keeps 56 bytes and gives 40.
  auto row = [t](int i) { return t->rows[i].substr(0, t->read_size); };
  auto all = [&] {
    std::string s;
    for (int i = 0; i < t->count; ++i) s += row(i);
    return SimAnswer::Records(std::move(s), t->read_size);
  };
  switch (t->read) {
    case ReadRule::kSingle:
      return SimAnswer::Ack(row(0));
    case ReadRule::kRows:
      if (index >= 0 && index < t->count) return SimAnswer::Ack(row(index));
      // The row count or -1 asks for the whole table: for the 64 department names 0 to 63 give one
      // row, 64 or -1 all of them.
      if (index == t->count || index == -1) return all();
      return SimAnswer::Nak(kRcBadParam);
    case ReadRule::kRowsFromOne:
      // Read by the row number itself.
      if (index == 0) return SimAnswer::Ack(row(0));
      // Index 1 gives the same first row as 0. With 8 rows, 8 gives the last one and 9 is refused.
      if (index >= 1 && index <= t->count) return SimAnswer::Ack(row(index - 1));
      return SimAnswer::Nak(kRcBadParam);
    case ReadRule::kPair:
      if (index == 1 || index == 2) return SimAnswer::Ack(row(index - 1));
      // No index is refused here: whatever is not 1 or 2 gets both rows joined.
      return SimAnswer::Ack(row(0) + row(1));
    case ReadRule::kNone:
      break;
  }
  return SimAnswer::Nak(kRcBadParam);
}

// Each rule checks the length before it stores, so a refused write leaves the table as it was and
// rows keep their size.
int SettingsTables::Write(int32_t table, int32_t index, std::string_view values) {
  Table* t = Find(table);
  if (!t) return kRcBadParam;
  if (t->write == WriteRule::kNone) return kRcForbidden;
  const size_t size = static_cast<size_t>(t->size);
  // Only the value is judged here; a wrong length passes on to the size check of the single-row
  // rule.
  if (table == 4 && values.size() == 1 &&
      static_cast<unsigned char>(values[0]) > model_.CashierCount())
    return kRcBadParam;
  auto exact = [](std::string_view v, size_t want) {
    return v.size() < want ? kRcNotEnoughData : v.size() > want ? kRcTooMuchData : 0;
  };
  // The caller must have checked that values hold exactly count times size bytes, as the slices
  // are not checked again.
  auto write_all = [&]() {
    for (int i = 0; i < t->count; ++i) t->rows[i] = std::string(values.substr(i * size, size));
    return 0;
  };
  switch (t->write) {
    case WriteRule::kSingle:
      if (int rc = exact(values, size)) return rc;
      t->rows[0] = std::string(values);
      break;
    case WriteRule::kRows:
      // A full write of the department names is index 64 with 64 * 24 = 1536 bytes. With another
      // length, index 64 falls to the range check below and gets the bad-parameter code, not a
      // size code.
      if (index == t->count && values.size() == size * t->count) return write_all();
      if (index < 0 || index >= t->count) return kRcBadParam;
      if (int rc = exact(values, size)) return rc;
      t->rows[index] = std::string(values);
      break;
    case WriteRule::kPair:
      // Writes count the two rows as 0 and 1 and use 2 for both, while Read takes 1 and 2 for
      // single rows.
      if (index == 2) {
        if (int rc = exact(values, 2 * size)) return rc;
        return write_all();
      }
      if (index < 0 || index > 1) return kRcBadParam;
      if (int rc = exact(values, size)) return rc;
      t->rows[index] = std::string(values);
      break;
    case WriteRule::kFonts:
      // One font by message number (1..10), or all ten at once.
      if (values.size() == size * t->count) return write_all();
      if (index < 0 || index > t->count) return kRcBadParam;
      if (int rc = exact(values, size)) return rc;
      t->rows[index == 0 ? 0 : index - 1] = std::string(values);
      break;
    case WriteRule::kVersionOption:
      // An index out of range is taken as the first option instead of being refused.
      if (index < 0 || index > 1) index = 0;
      if (int rc = exact(values, 1)) return rc;
      t->rows[0][32 + index] = values[0];
      break;
    case WriteRule::kNone:
      return kRcForbidden;
  }
  return 0;
}

// Cashier 3 is row 2. A number outside the table gives 0, which is also what a row holds after
// Reset.
uint32_t SettingsTables::CashierPassword(int cashier) const {
  const Table* t = Find(2);
  if (cashier < 1 || cashier > t->count) return 0;
  return static_cast<uint32_t>(GetLe(t->rows[cashier - 1], 0, 4));
}

int SettingsTables::CashiersAllowed() const {
  // Going through unsigned char keeps counts above 127 from turning negative where char is signed.
  return static_cast<unsigned char>(Row(4, 0)[0]);
}

bool SettingsTables::PaymentEnabled(int type) const {
  // The range test comes first because Row does not check its index.
  return type >= 0 && type < 8 && Row(9, type)[16] != 0;
}

bool SettingsTables::RefundEnabled(int type) const {
  return type >= 0 && type < 8 && Row(9, type)[17] != 0;
}

bool SettingsTables::CombinedPayment() const {
  return Row(38, 0)[0] != 0;
}
bool SettingsTables::SurchargeAllowed() const {
  return Row(7, 0)[0] != 0;
}
bool SettingsTables::DiscountAllowed() const {
  return Row(7, 1)[0] != 0;
}
int64_t SettingsTables::ReceiptLimit() const {
  return GetLeSigned(Row(44, 0), 0, 8);
}
bool SettingsTables::RecountDisabled() const {
  return Row(15, 0)[0] != 0;
}

// A 12-byte head (magic, version, table count) is followed, for each table, by number, count and
// size and then the bare rows. Rows have no length of their own, so each must be exactly size
// bytes.
std::string SettingsTables::Serialize() const {
  std::string out(kMagic, 4);
  PutLe(out, kVersion, 4);
  PutLe(out, tables_.size(), 4);
  for (const Table& t : tables_) {
    PutLe(out, static_cast<uint32_t>(t.number), 4);
    PutLe(out, t.count, 4);
    PutLe(out, t.size, 4);
    for (const std::string& r : t.rows) out += r;
  }
  return out;
}

bool SettingsTables::Deserialize(std::string_view data) {
  if (data.size() < 12 || data.substr(0, 4) != std::string_view(kMagic, 4) ||
      GetLe(data, 4, 4) != kVersion || GetLe(data, 8, 4) != tables_.size())
    return false;
  // Rows are collected aside and moved in only after the last check, so a failure halfway leaves
  // the tables untouched.
  std::vector<std::vector<std::string>> rows;
  size_t pos = 12;
  for (const Table& t : tables_) {
    if (data.size() < pos + 12) return false;
    if (static_cast<int32_t>(GetLe(data, pos, 4)) != t.number ||
        GetLe(data, pos + 4, 4) != static_cast<uint64_t>(t.count) ||
        GetLe(data, pos + 8, 4) != static_cast<uint64_t>(t.size))
      return false;
    pos += 12;
    const size_t bytes = static_cast<size_t>(t.count) * t.size;
    if (data.size() < pos + bytes) return false;
    std::vector<std::string> r;
    for (int i = 0; i < t.count; ++i) r.emplace_back(data.substr(pos + i * t.size, t.size));
    rows.push_back(std::move(r));
    pos += bytes;
  }
  // Bytes left over after the last table also make the block invalid.
  if (pos != data.size()) return false;
  for (size_t i = 0; i < tables_.size(); ++i) tables_[i].rows = std::move(rows[i]);
  return true;
}

}  // namespace k720::sim
