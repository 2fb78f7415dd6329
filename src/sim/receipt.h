#pragma once
// The receipt in progress: its sale lines, surcharges and discounts, and payments.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace k720::sim {

class Receipt {
 public:
  enum class State { kClosed, kSelling, kPaying };

  struct Line {
    int32_t code = 0;
    int32_t quantity = 0;  // thousandths
    int32_t price = 0;     // hundredths
    int64_t sum = 0;       // hundredths
    bool counted = false;  // the sale moved the goods quantity
  };

  State state() const { return state_; }
  bool open() const { return state_ != State::kClosed; }
  bool is_return() const { return is_return_; }

  void Open(bool is_return);
  void Clear();
  void AddLine(const Line& line) { lines_.push_back(line); }
  // Positive: a surcharge; negative: a discount.
  void Adjust(int64_t amount) { adjustment_ += amount; }
  void AddPayment(int type, int64_t amount);

  int64_t Total() const;
  int64_t Paid() const;
  bool HasCode(int32_t code) const;
  bool PaidWith(int type) const;
  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<std::pair<int, int64_t>>& payments() const { return payments_; }

  // "key=value" lines.
  std::string Serialize() const;
  // False on a malformed text; nothing changes then.
  bool Deserialize(std::string_view text);

 private:
  State state_ = State::kClosed;
  bool is_return_ = false;
  std::vector<Line> lines_;
  int64_t adjustment_ = 0;
  std::vector<std::pair<int, int64_t>> payments_;
};

}  // namespace k720::sim
