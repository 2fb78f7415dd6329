#pragma once
// For tests: the goods packets that reached the goods base, counted per operation ("30", "32",
// "32pos" for the position frame of a base write, "33"), goods code and the base position the
// record sits at afterwards (-1 when it sits nowhere, as after a refusal). Thread-safe: the
// register's thread counts, a test reads.
#include <compare>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace k720::sim {

class GoodsPacketCounter {
 public:
  struct Key {
    std::string op;
    int32_t code = 0;
    int64_t position = -1;
    auto operator<=>(const Key&) const = default;
  };

  void Add(Key key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_[std::move(key)];
  }
  std::map<Key, int> Counts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<Key, int> counts_;
};

}  // namespace k720::sim
