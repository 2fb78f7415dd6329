/*
 * Formats transfer progress for display and estimates how long an upload still needs. Start fixes
 * the list size, the starting point and the time; Packet then derives a fresh snapshot from them
 * without changing the clock, and ProgressText renders it.
 */
#include "goods/transfer_progress.h"

#include <cmath>
#include <cstdio>

#include "goods/goods_ops_texts.h"

namespace k720::goods {
namespace {

std::string Clock(double seconds) {
  const long long s = std::llround(seconds);
  char buf[32];
  // Hours are not wrapped at 24: 87.4 s gives "00:01:27", 360000 s gives "100:00:00".
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

}  // namespace

std::string ProgressText(const TransferProgress& p) {
  if (p.kind == TransferProgress::Kind::kRangeRead) {
    return OpsTextUtf8(OpsText::kReceived) + ": " + std::to_string(p.records) + " " +
           OpsTextUtf8(OpsText::kRecordsWord) + ", " + std::to_string(p.bytes) + " " +
           OpsTextUtf8(OpsText::kBytes);
  }
  std::string t = std::to_string(p.sent) + " / " + std::to_string(p.total) + ", " +
                  OpsTextUtf8(OpsText::kLeft) + " " + std::to_string(p.left);
  if (p.seconds_left >= 0) t += ", " + Clock(p.seconds_left);
  return t;
}

void UploadClock::Start(int64_t total, int64_t done_before, Clock::time_point now) {
  start_ = now;
  total_ = total;
  done_before_ = done_before;
}

TransferProgress UploadClock::Packet(int64_t done, Clock::time_point now) const {
  TransferProgress p;
  p.kind = TransferProgress::Kind::kUpload;
  p.sent = done;
  p.total = total_;
  p.left = total_ > done ? total_ - done : 0;
  const int64_t in_run = done - done_before_;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  // Only this run's packets set the pace. With 100 of 2048 done before, 300 done now and 10 s
  // elapsed, 200 packets took 0.05 s each, so 1748 left need 87.4 s.
  if (in_run > 0 && elapsed > 0) p.seconds_left = elapsed / static_cast<double>(in_run) * p.left;
  if (p.left == 0) p.seconds_left = 0;
  return p;
}

}  // namespace k720::goods
