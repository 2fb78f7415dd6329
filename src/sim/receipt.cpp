/*
 * Holds the running receipt as plain sums and lists, and converts it to text and back. Open()
 * starts from an empty receipt, lines and adjustments build the total, and the first payment moves
 * the state on to paying. The methods here do not check the state or compare paid with total; that
 * is left to the caller. Deserialize() accepts the text that Serialize() writes.
 */
#include "sim/receipt.h"

#include <cstdio>
#include <sstream>

#include "sim/key_value_lines.h"

namespace k720::sim {

void Receipt::Open(bool is_return) {
  // Must come first, since it also resets the state and the return flag set below.
  Clear();
  state_ = State::kSelling;
  is_return_ = is_return;
}

void Receipt::Clear() {
  state_ = State::kClosed;
  is_return_ = false;
  lines_.clear();
  adjustment_ = 0;
  payments_.clear();
}

void Receipt::AddPayment(int type, int64_t amount) {
  payments_.emplace_back(type, amount);
  state_ = State::kPaying;
}

int64_t Receipt::Total() const {
  // Discounts are already negative: lines of 1000 and 500 with an adjustment of -200 give 1300.
  int64_t total = adjustment_;
  for (const Line& l : lines_) total += l.sum;
  return total;
}

int64_t Receipt::Paid() const {
  int64_t paid = 0;
  for (const auto& p : payments_) paid += p.second;
  return paid;
}

bool Receipt::HasCode(int32_t code) const {
  for (const Line& l : lines_)
    if (l.code == code) return true;
  return false;
}

bool Receipt::PaidWith(int type) const {
  for (const auto& p : payments_)
    if (p.first == type) return true;
  return false;
}

std::string Receipt::Serialize() const {
  std::ostringstream out;
  out << "state=" << static_cast<int>(state_) << "\n";
  out << "return=" << (is_return_ ? 1 : 0) << "\n";
  out << "adjustment=" << adjustment_ << "\n";
  for (const Line& l : lines_)
    out << "line=" << l.code << "," << l.quantity << "," << l.price << "," << l.sum << ","
        << (l.counted ? 1 : 0) << "\n";
  for (const auto& p : payments_) out << "payment=" << p.first << "," << p.second << "\n";
  return out.str();
}

bool Receipt::Deserialize(std::string_view text) {
  // Parsing fills a separate receipt, so a bad line halfway through leaves this one untouched.
  Receipt r;
  const bool read = ForEachKeyValue(text, [&r](const std::string& key, const std::string& value) {
    long long a = 0, b = 0, c = 0, d = 0, e = 0;
    char end = 0;
    if (key == "state") {
      // The %c catches trailing text: "1" converts one item and passes, "1x" converts two and is
      // refused. The range 0 to 2 matches the State values.
      if (std::sscanf(value.c_str(), "%lld%c", &a, &end) != 1 || a < 0 || a > 2) return false;
      r.state_ = static_cast<State>(a);
    } else if (key == "return") {
      if (std::sscanf(value.c_str(), "%lld%c", &a, &end) != 1) return false;
      r.is_return_ = a != 0;
    } else if (key == "adjustment") {
      if (std::sscanf(value.c_str(), "%lld%c", &a, &end) != 1) return false;
      r.adjustment_ = a;
    } else if (key == "line") {
      if (std::sscanf(value.c_str(), "%lld,%lld,%lld,%lld,%lld%c", &a, &b, &c, &d, &e, &end) != 5)
        return false;
      r.lines_.push_back(
          {static_cast<int32_t>(a), static_cast<int32_t>(b), static_cast<int32_t>(c), d, e != 0});
    } else if (key == "payment") {
      // "2,500" is 500 paid with type 2; types outside 0 to 7 are refused.
      if (std::sscanf(value.c_str(), "%lld,%lld%c", &a, &b, &end) != 2 || a < 0 || a > 7)
        return false;
      r.payments_.emplace_back(static_cast<int>(a), b);
    }
    // Unknown keys are skipped without an error.
    return true;
  });
  if (!read) return false;
  // Checked after the loop because the keys may come in any order. Clear() leaves no lines or
  // payments, so a closed receipt that has some is malformed.
  if (r.state_ == State::kClosed && (!r.lines_.empty() || !r.payments_.empty())) return false;
  *this = std::move(r);
  return true;
}

}  // namespace k720::sim
