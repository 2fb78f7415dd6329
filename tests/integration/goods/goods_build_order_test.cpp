// Which goods a build takes, in which order and as which bytes, computed here
// from the values the fixture was made of, for every model's MaxGoods: more
// goods than fit, duplicate codes, empty codes and fields, refused records
// among the first ones, a filter, each order a build can meet; on a table the
// table's own connection reads and on one large enough to be read by several
// readers side by side.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <set>
#include <thread>

#include "base/file_util.h"
#include "cli/goods_command.h"
#include "goods/good_rec.h"
#include "goods/goods_bin_builder.h"
#include "goods_fixture.h"
#include "link/model_traits.h"

namespace k720::test {
namespace {

// One made record: the values as numbers, as the register gets them when
// they are sound.
struct Made {
  int64_t rowid = 0;
  std::optional<int64_t> code;
  std::optional<int64_t> price_milli;  // thousandths; a price keeps hundredths
  std::optional<int64_t> qty_tenk;     // ten-thousandths; a quantity keeps thousandths
  int64_t dep = 1;
  int64_t tax = 1;
  int64_t barcode = 0;
  bool div = false, sldsbl = false, recntdsbl = false, snglsl = false;
  bool snglsl_null = false;
  std::string name_utf8;
  std::string name_cp1251;  // the bytes the register gets
};

// The record's bytes as the register's file lays them out, or the words of
// the refused fields ("" and refused for a code of 0).
struct Expected {
  bool ok = true;
  std::string words;
  std::string bytes;
};

void Le(std::string& out, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

Expected Expect(const Made& m) {
  Expected e;
  if (!m.code) {
    e.words += "Code ";
    e.ok = false;
  } else if (*m.code < 0 || *m.code >= 1000000) {
    e.words += "code ";
    e.ok = false;
  } else if (*m.code == 0) {
    e.ok = false;
  }
  if (m.tax > 6) {
    e.words += "Tax ";
    e.ok = false;
  }
  if (!m.price_milli || *m.price_milli % 10 != 0) {
    e.words += "Price ";
    e.ok = false;
  }
  if (!m.qty_tenk || *m.qty_tenk % 10 != 0) {
    e.words += "Qty ";
    e.ok = false;
  }
  if (m.dep < 1 || m.dep > 64) {
    e.words += "Dep ";
    e.ok = false;
  }
  if (!e.ok) return e;
  const int tax_index = m.tax == 0 ? 5 : static_cast<int>(m.tax - 1);
  const int addinf = tax_index | (m.div ? 8 : 0) | (m.sldsbl ? 16 : 0) | (m.recntdsbl ? 32 : 0) |
                     (m.snglsl ? 64 : 0);
  Le(e.bytes, static_cast<uint64_t>(*m.code), 4);
  e.bytes.push_back(static_cast<char>(addinf));
  e.bytes.push_back(static_cast<char>(m.dep - 1));
  Le(e.bytes, static_cast<uint64_t>(*m.price_milli / 10), 4);
  Le(e.bytes, static_cast<uint64_t>(m.barcode), 8);
  std::string name = m.name_cp1251.substr(0, 48);
  name.resize(48, '\0');
  e.bytes += name;
  Le(e.bytes, static_cast<uint64_t>(*m.qty_tenk / 10), 4);
  return e;
}

// A small generator of our own, the same on every machine.
struct Lcg {
  uint64_t s;
  uint64_t operator()(uint64_t n) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return (s >> 33) % n;
  }
};

std::vector<Made> MakeGoods(int n) {
  std::vector<Made> out;
  Lcg r{720};
  for (int i = 1; i <= n; ++i) {
    Made m;
    m.rowid = i;
    // Codes out of file order, a third of them shared with another record.
    const uint64_t k = r(1000);
    if (k < 3)
      m.code = std::nullopt;
    else if (k < 5)
      m.code = 0;
    else if (k < 7)
      m.code = 1000000 + static_cast<int64_t>(r(10));
    else
      m.code = 1 + static_cast<int64_t>(r(static_cast<uint64_t>(n) * 2 / 3));
    const uint64_t p = r(1000);
    m.price_milli =
        p < 4 ? std::nullopt
              : std::optional<int64_t>(static_cast<int64_t>(r(99999999)) * 10 + (p < 12 ? 5 : 0));
    const uint64_t q = r(1000);
    m.qty_tenk =
        q < 3 ? std::nullopt
              : std::optional<int64_t>(static_cast<int64_t>(r(9999999)) * 10 + (q < 9 ? 1 : 0));
    m.dep = static_cast<int64_t>(r(1000) < 5 ? r(2) * 65 : 1 + r(64));
    m.tax = static_cast<int64_t>(r(1000) < 5 ? 7 : r(7));
    m.barcode = static_cast<int64_t>(r(1ULL << 31)) * 1000003 - 5;
    m.div = r(2) != 0;
    m.sldsbl = r(2) != 0;
    m.recntdsbl = r(2) != 0;
    m.snglsl_null = r(4) == 0;
    m.snglsl = !m.snglsl_null && r(2) != 0;
    switch (r(4)) {
      case 0:
        break;  // no name
      case 1:
        m.name_utf8 = "Хліб житній " + std::to_string(i);
        m.name_cp1251 = "\xD5\xEB\xB3\xE1 \xE6\xE8\xF2\xED\xB3\xE9 " + std::to_string(i);
        break;
      default: {
        const size_t len = 1 + r(60);  // longer ones are cut to 48 bytes
        for (size_t c = 0; c < len; ++c) m.name_utf8.push_back(static_cast<char>('A' + r(26)));
        m.name_cp1251 = m.name_utf8;
      }
    }
    out.push_back(m);
  }
  return out;
}

goods::GoodsRow RowOf(const Made& m) {
  goods::GoodsRow row = goods::GoodsRow::Blank();
  if (m.code) row.SetInt(goods::GoodsField::Code, *m.code);
  if (!m.name_utf8.empty()) row.SetText(goods::GoodsField::Name, m.name_utf8);
  if (m.price_milli)
    row.SetReal(goods::GoodsField::Price, static_cast<double>(*m.price_milli) / 1000);
  if (m.qty_tenk) row.SetReal(goods::GoodsField::Qty, static_cast<double>(*m.qty_tenk) / 10000);
  row.SetInt(goods::GoodsField::Dep, m.dep);
  row.SetInt(goods::GoodsField::Tax, m.tax);
  row.SetInt(goods::GoodsField::Barcode, m.barcode);
  row.SetBool(goods::GoodsField::Div, m.div);
  row.SetBool(goods::GoodsField::Sldsbl, m.sldsbl);
  row.SetBool(goods::GoodsField::Recntdsbl, m.recntdsbl);
  if (!m.snglsl_null) row.SetBool(goods::GoodsField::Snglsl, m.snglsl);
  return row;
}

enum class Order { kCodeUp, kCodeDown, kPriceUp };

// The table's order: an empty value first ascending and last descending,
// equal values by record.
std::vector<Made> InOrder(std::vector<Made> goods, Order order) {
  auto key = [&](const Made& m) { return order == Order::kPriceUp ? m.price_milli : m.code; };
  std::stable_sort(goods.begin(), goods.end(), [&](const Made& a, const Made& b) {
    const auto ka = key(a), kb = key(b);
    if (order == Order::kCodeDown) {
      if (ka.has_value() != kb.has_value()) return ka.has_value();
      return ka && *ka > *kb;
    }
    if (ka.has_value() != kb.has_value()) return !ka.has_value();
    return ka && *ka < *kb;
  });
  return goods;
}

struct Outcome {
  std::string bin;
  std::vector<std::string> refused;  // the log lines of refused records, in order
  std::vector<std::string> progress;
  int prepared = 0;
  int failed = 0;
  bool reached_max = false;
};

Outcome ExpectedBuild(const std::vector<Made>& ordered, int max_goods) {
  Outcome o;
  int n = 0;
  for (const Made& m : ordered) {
    o.progress.push_back(std::to_string(++n));
    const Expected e = Expect(m);
    if (e.ok) {
      o.bin += e.bytes;
      ++o.prepared;
    } else {
      ++o.failed;
      o.refused.push_back(
          base::Utf8ToCp1251("Виявлено помилку, код товару: " + std::to_string(m.code.value_or(0)) +
                             " Поле: " + e.words));
    }
    if (o.prepared >= max_goods) {
      o.reached_max = true;
      break;
    }
  }
  return o;
}

// The size of the table: one reader, and enough rows for several.
class GoodsBuildOrderTest : public GoodsFixture, public ::testing::WithParamInterface<int> {
 protected:
  const int kGoods = GetParam();

  void SetUp() override {
    goods_ = MakeGoods(kGoods);
    ASSERT_TRUE(db.Connect());
    std::vector<goods::GoodsRow> rows;
    for (const Made& m : goods_) rows.push_back(RowOf(m));
    ASSERT_TRUE(db.table().Begin());
    ASSERT_TRUE(db.table().InsertMany(rows));
    ASSERT_TRUE(db.table().Commit());
  }

  // Who reads: as the table's size asks, the table's own connection alone,
  // or not looked at (the grid's list, which the read follows).
  enum class Readers { kAsTheSizeAsks, kOne, kAny };

  Outcome Built(int max_goods, Readers readers = Readers::kAsTheSizeAsks) {
    fb.log.clear();
    fb.status.clear();
    goods::TableBuildOptions o;
    o.max_goods = max_goods;
    o.work_dir = dir.path();
    goods::PacketList packets;
    const goods::TableBuildResult r = goods::BuildGoodsBin(db.table(), fb, o, packets);
    EXPECT_TRUE(r.ok);
    Outcome out;
    EXPECT_TRUE(base::ReadFile(dir.File("Goods.bin"), out.bin));
    std::string joined;
    for (const std::string& p : packets) joined += p;
    EXPECT_EQ(joined, out.bin) << "the packets are the file's records";
    std::string bstr;
    EXPECT_TRUE(base::ReadFile(dir.File("bstr.bin"), bstr));
    EXPECT_EQ(bstr, goods::PacketListText(packets));
    const std::string refused = base::Utf8ToCp1251("Виявлено помилку");
    for (const std::string& l : fb.log) {
      if (l.compare(0, refused.size(), refused) == 0) out.refused.push_back(l);
    }
    for (const auto& [panel, text] : fb.status) {
      if (panel == 1) out.progress.push_back(text);
    }
    out.prepared = r.prepared;
    out.failed = r.failed;
    out.reached_max = r.reached_max;
    // The large table is read side by side wherever there are cores for it.
    const int slices = db.table().last_read_slices();
    if (readers == Readers::kOne || (readers == Readers::kAsTheSizeAsks && kGoods < 50000)) {
      EXPECT_EQ(slices, 1);
    } else if (readers == Readers::kAsTheSizeAsks && std::thread::hardware_concurrency() > 1) {
      EXPECT_GT(slices, 1);
    }
    return out;
  }

  static void ExpectSame(const Outcome& got, const Outcome& want, const std::string& what) {
    EXPECT_EQ(got.prepared, want.prepared) << what;
    EXPECT_EQ(got.failed, want.failed) << what;
    EXPECT_EQ(got.reached_max, want.reached_max) << what;
    EXPECT_EQ(got.refused, want.refused) << what;
    EXPECT_EQ(got.progress, want.progress) << what;
    ASSERT_EQ(got.bin.size(), want.bin.size()) << what;
    // The first record that differs, rather than a megabyte of bytes.
    for (size_t at = 0; at < want.bin.size(); at += goods::GoodRec::kSize) {
      ASSERT_EQ(got.bin.compare(at, goods::GoodRec::kSize, want.bin, at, goods::GoodRec::kSize), 0)
          << what << ": record " << at / goods::GoodRec::kSize + 1;
    }
  }

  std::vector<Made> goods_;
};

TEST_P(GoodsBuildOrderTest, EveryModelGetsItsFirstSoundRecordsInCodeOrder) {
  ASSERT_GT(kGoods, 16384 + 200);  // more than the largest model holds, refused ones aside
  const std::vector<Made> ordered = InOrder(goods_, Order::kCodeUp);
  std::set<int> seen;
  for (int type = 1; type <= 11; ++type) {
    const int max_goods = link::TraitsOf(type).max_goods;
    if (!seen.insert(max_goods).second) continue;
    const Outcome want = ExpectedBuild(ordered, max_goods);
    ASSERT_TRUE(want.reached_max);
    ASSERT_GT(want.failed, 50);  // refused records among the first ones
    ExpectSame(Built(max_goods), want, "type " + std::to_string(type));
  }
  EXPECT_EQ(seen.size(), 4u);  // 5120, 8192, 12288, 16384
}

// The same records whichever way the table gets to them: sorted here by a
// number (both ways, empty values too), along the grid's list once it is
// made, under a filter, with fewer records than the model holds.
TEST_P(GoodsBuildOrderTest, TheOrderAndFilterOfTheTableAreKept) {
  const struct {
    const char* what;
    Order order;
    const char* filter;
    bool (*passes)(const Made&);
    bool list_made;
    int max_goods;
  } cases[] = {
      {"code order, the grid's list made", Order::kCodeUp, nullptr, nullptr, true, 5120},
      {"code order descending", Order::kCodeDown, nullptr, nullptr, false, 8192},
      // The first batches end among the records with no code, all refused.
      {"code order, fewer fit than have no code", Order::kCodeUp, nullptr, nullptr, false, 10},
      {"price order, empty prices first", Order::kPriceUp, nullptr, nullptr, false, 5120},
      {"a filter", Order::kCodeUp, "Tax < 3 and Dep > 10",
       [](const Made& m) { return m.tax < 3 && m.dep > 10; }, false, 5120},
      {"a filter, fewer than fit", Order::kCodeUp, "Dep = 7",
       [](const Made& m) { return m.dep == 7; }, false, 16384},
  };
  for (const auto& c : cases) {
    goods::GoodsTable& t = db.table();
    t.SetOrder(c.order == Order::kPriceUp ? goods::GoodsField::Price : goods::GoodsField::Code,
               c.order != Order::kCodeDown);
    std::vector<Made> chosen = goods_;
    if (c.filter) {
      ASSERT_EQ(t.SetFilter(c.filter), goods::FilterExpr::Status::kOk) << c.what;
      std::erase_if(chosen, [&](const Made& m) { return !c.passes(m); });
    } else {
      t.SetFilterOff();
    }
    if (c.list_made) {
      ASSERT_EQ(t.Count(), static_cast<int64_t>(chosen.size())) << c.what;
    }
    const Outcome want = ExpectedBuild(InOrder(chosen, c.order), c.max_goods);
    ExpectSame(Built(c.max_goods, c.list_made ? Readers::kAny : Readers::kAsTheSizeAsks), want,
               c.what);
  }
}

// The whole program as a script runs it: the build is the same bytes, and
// the file is left as it was (a build only reads it).
TEST_P(GoodsBuildOrderTest, TheCommandLineBuildOnlyReadsTheTable) {
  db.Disconnect();
  std::string before;
  ASSERT_TRUE(base::ReadFile(dir.File("goods.cds"), before));
  const std::string old_dir = base::CurrentDir();
  base::SetCurrentDir(dir.path());
  const int status = cli::RunGoodsCommand({"build", "--type", "7"}, fb);
  base::SetCurrentDir(old_dir);
  EXPECT_EQ(status, 1);  // some records were refused
  std::string bin, after;
  ASSERT_TRUE(base::ReadFile(dir.File("Goods.bin"), bin));
  EXPECT_EQ(bin, ExpectedBuild(InOrder(goods_, Order::kCodeUp), 16384).bin);
  ASSERT_TRUE(base::ReadFile(dir.File("goods.cds"), after));
  EXPECT_TRUE(before == after);
  EXPECT_FALSE(base::FileExists(dir.File("goods.cds-journal")));
}

// A build inside a transaction of the caller's reads what the transaction
// holds (rows not committed yet included), on the table's own connection.
TEST_P(GoodsBuildOrderTest, ABuildInsideATransactionSeesItsRows) {
  std::vector<Made> more = MakeGoods(kGoods + 300);
  more.erase(more.begin(), more.begin() + kGoods);
  std::vector<goods::GoodsRow> rows;
  for (Made& m : more) {
    m.code = 1;  // first in code order
    rows.push_back(RowOf(m));
  }
  ASSERT_TRUE(db.table().Begin());
  ASSERT_TRUE(db.table().InsertMany(rows));
  std::vector<Made> all = goods_;
  all.insert(all.end(), more.begin(), more.end());
  const Outcome want = ExpectedBuild(InOrder(all, Order::kCodeUp), 5120);
  ExpectSame(Built(5120, Readers::kOne), want, "in a transaction");
  db.table().Rollback();
  ExpectSame(Built(5120), ExpectedBuild(InOrder(goods_, Order::kCodeUp), 5120), "rolled back");
}

// Another file put in the table's place after it was opened: the build and
// the count are of the file the table has open, not of the one the path now
// names.
TEST_P(GoodsBuildOrderTest, AFileReplacedUnderTheTableIsNotRead) {
  const int64_t total = db.table().TotalCount();
  ASSERT_EQ(total, kGoods);
  const Outcome want = ExpectedBuild(InOrder(goods_, Order::kCodeUp), 16384);
  const std::string other = dir.File("other.cds");
  ASSERT_TRUE(goods::GoodsTable::CreateEmptyFile(other));
  ASSERT_TRUE(base::RenameOver(other, dir.File("goods.cds")));
  EXPECT_EQ(db.table().TotalCount(), total);
  ExpectSame(Built(16384, Readers::kOne), want, "after the replacement");
}

// Rowids with gaps (rows deleted in the middle) and a few far past the rest
// (a span of rowids many times the rows): the same records as ever.
TEST_P(GoodsBuildOrderTest, RowidsWithGapsAndFarApartAreAllRead) {
  db.Disconnect();
  const int64_t gap_from = kGoods / 3, gap_to = kGoods / 3 + 999;
  const int64_t moved_from = kGoods - 49;
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(dir.File("goods.cds").c_str(), &raw), SQLITE_OK);
  const std::string sql = "DELETE FROM goods WHERE rowid BETWEEN " + std::to_string(gap_from) +
                          " AND " + std::to_string(gap_to) +
                          "; UPDATE goods SET rowid = rowid + 1099511627776 WHERE rowid >= " +
                          std::to_string(moved_from) + ";";
  EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  ASSERT_TRUE(db.Connect());
  std::vector<Made> left = goods_;
  std::erase_if(left, [&](const Made& m) { return m.rowid >= gap_from && m.rowid <= gap_to; });
  ASSERT_EQ(db.table().TotalCount(), static_cast<int64_t>(left.size()));
  for (const auto& [field, order] : {std::pair{goods::GoodsField::Code, Order::kCodeUp},
                                     std::pair{goods::GoodsField::Code, Order::kCodeDown}}) {
    db.table().SetOrder(field, order == Order::kCodeUp);
    ExpectSame(Built(16384, Readers::kAny), ExpectedBuild(InOrder(left, order), 16384),
               order == Order::kCodeUp ? "code order" : "code order descending");
    // The span alone asks for several readers, however few the rows.
    if (std::thread::hardware_concurrency() > 1) {
      EXPECT_GT(db.table().last_read_slices(), 1);
    }
  }
}

// Another program cuts the file short while the readers that map it read
// the rows (a copy over it in place): the read fails with the reason, and
// the program goes on.
TEST_P(GoodsBuildOrderTest, AFileCutShortUnderMappedReadersFailsTheRead) {
  if (kGoods < 50000 || std::thread::hardware_concurrency() < 2)
    GTEST_SKIP() << "one reader: the table's own connection, which maps nothing";
  goods::GoodsTable& t = db.table();
  t.SetOrder(goods::GoodsField::Code, true);
  std::atomic<bool> cut{false};
  std::atomic<int> seen{0};
  const std::string path = dir.File("goods.cds");
  std::string error;
  const bool ok = t.ForFirstActive(
      16384,
      [&](const goods::GoodsRow&) {
        ++seen;
        if (!cut.exchange(true)) {
          EXPECT_EQ(::truncate(path.c_str(), 4096), 0);
        }
      },
      [](int64_t) { return true; }, &error, goods::GoodsTable::Visits::kSideBySide);
  EXPECT_GT(t.last_read_slices(), 1);
  EXPECT_TRUE(cut.load());
  EXPECT_FALSE(ok);
  EXPECT_LT(seen.load(), 16384);
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Sizes, GoodsBuildOrderTest, ::testing::Values(17500, 60000),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return i.param < 50000 ? std::string("OneReader")
                                                  : std::string("SideBySide");
                         });

}  // namespace
}  // namespace k720::test
