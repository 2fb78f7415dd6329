#pragma once
// The goods table at shop size (100 000 goods), generated once per run in a
// folder of its own that goes when the program ends.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench_must.h"
#include "goods/goods_table.h"

namespace k720::bench {

inline constexpr int kGoods = 100000;

inline const std::string& Folder() {
  static const std::string dir = [] {
    auto p = std::filesystem::temp_directory_path() /
             ("k720-goods-bench-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return dir;
}

inline void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
}

// Goods 1 to `count`, drawn from one seed so that every program of a run sees the same rows.
// `scrambled` puts the codes out of file order (ordering by code then has work to do); the
// `separator` stands between a name's word and its number.
inline void FillGoods(goods::GoodsTable& t, int count, bool scrambled, const char* separator) {
  std::mt19937 rng(42);
  static const char* kWords[] = {"Хліб", "молоко", "Сир",  "ґречка", "Цукор", "кава",
                                 "Чай",  "олія",   "Сіль", "яблука", "Bread", "milk"};
  Must(t.Begin(), "begin the fill");
  for (int i = 1; i <= count; ++i) {
    goods::GoodsRow row = goods::GoodsRow::Blank();
    row.SetInt(goods::GoodsField::Code,
               scrambled ? static_cast<int64_t>((static_cast<uint64_t>(i) * 7919) % 999983) : i);
    // The number is drawn before the word, as the tables of earlier runs had it.
    const auto number = rng() % 1000;
    const auto word = rng() % 12;
    row.SetText(goods::GoodsField::Name,
                std::string(kWords[word]) + separator + std::to_string(number));
    row.SetReal(goods::GoodsField::Price, static_cast<double>(rng() % 100000) / 100.0);
    row.SetInt(goods::GoodsField::Dep, 1 + rng() % 64);
    row.SetInt(goods::GoodsField::Tax, rng() % 7);
    row.SetReal(goods::GoodsField::Qty, static_cast<double>(rng() % 100000) / 1000.0);
    row.SetInt(goods::GoodsField::Barcode, 4820000000000LL + i);
    row.SetBool(goods::GoodsField::Div, rng() % 2);
    row.SetBool(goods::GoodsField::Sldsbl, false);
    row.SetBool(goods::GoodsField::Recntdsbl, false);
    row.SetBool(goods::GoodsField::Snglsl, false);
    Must(t.Insert(row), "insert a good");
  }
  Must(t.Commit(), "commit the fill");
}

// K720_BENCH_TABLE names a goods table to use instead (a copy of it is
// taken), so that other programs can be timed on the very same rows.
inline const std::string& TablePath() {
  static const std::string path = [] {
    std::string p = Folder() + "/goods.cds";
    if (const char* given = std::getenv("K720_BENCH_TABLE")) {
      std::filesystem::copy_file(given, p, std::filesystem::copy_options::overwrite_existing);
      return p;
    }
    Must(goods::GoodsTable::CreateEmptyFile(p), "create the goods table");
    goods::GoodsTable t;
    Must(t.Open(p), "open the goods table");
    FillGoods(t, kGoods, true, " ");
    return p;
  }();
  return path;
}

}  // namespace k720::bench
