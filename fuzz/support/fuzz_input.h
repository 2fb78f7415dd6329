#pragma once
// Reads a fuzzer's input as a small program of choices: bytes, counts,
// pieces and lines. Past the end every read gives zero or nothing, so any
// input is a valid program.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace k720::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return pos_ >= data_.size(); }
  size_t left() const { return data_.size() - pos_; }

  uint8_t Byte() { return empty() ? 0 : static_cast<uint8_t>(data_[pos_++]); }
  // Up to n bytes.
  std::string Bytes(size_t n) {
    std::string out(data_.substr(pos_, n));
    pos_ += out.size();
    return out;
  }
  // The bytes up to the next line feed (which is consumed, not returned).
  std::string Line(size_t max = 1024) {
    size_t lf = data_.find('\n', pos_);
    size_t end = lf == std::string_view::npos ? data_.size() : lf;
    if (end - pos_ > max) end = pos_ + max;
    std::string out(data_.substr(pos_, end - pos_));
    pos_ = end < data_.size() && data_[end] == '\n' ? end + 1 : end;
    return out;
  }
  std::string Rest() { return Bytes(left()); }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

}  // namespace k720::fuzz
