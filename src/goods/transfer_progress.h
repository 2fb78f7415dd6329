#pragma once
// What a long goods transfer tells while it runs: an upload counts packets
// against a known total and estimates the time left; a range read counts
// what arrived, since its length is known only at its end.
#include <chrono>
#include <cstdint>
#include <string>

namespace k720::goods {

struct TransferProgress {
  enum class Kind { kUpload, kRangeRead };
  Kind kind = Kind::kUpload;
  // Upload: packets answered of the whole list (a continued list counts the
  // earlier run's too), the list's size, what is left, the time left in
  // seconds (-1 while unknown).
  int64_t sent = 0;
  int64_t total = 0;
  int64_t left = 0;
  double seconds_left = -1;
  // Range read: reply packets, whole records and bytes received so far.
  int64_t packets = 0;
  int64_t records = 0;
  int64_t bytes = 0;
};

// "300 / 2048, залишилось 1748, 00:01:27" or "Отримано: 120 записів, 8400 байт" (UTF-8).
std::string ProgressText(const TransferProgress& p);

// Time left of an upload from the pace of the packets sent in this run.
class UploadClock {
 public:
  using Clock = std::chrono::steady_clock;
  // `done_before`: packets of the list answered before this run began.
  void Start(int64_t total, int64_t done_before, Clock::time_point now = Clock::now());
  // Packet `done` (of the whole list) answered at `now`.
  TransferProgress Packet(int64_t done, Clock::time_point now = Clock::now()) const;

 private:
  Clock::time_point start_{};
  int64_t total_ = 0;
  int64_t done_before_ = 0;
};

}  // namespace k720::goods
