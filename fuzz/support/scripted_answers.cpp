/*
 * Turns fuzz input into timed groups of bytes and queues them on the scripted port, one group per
 * write.
 */
#include "scripted_answers.h"

namespace k720::fuzz {

std::deque<ArrivalGroup> ReadGroups(FuzzInput& in, size_t max_groups) {
  std::deque<ArrivalGroup> groups;
  // With max_groups 3, a count byte of 7 gives 7 % 4 = 3 groups.
  size_t n = in.Byte() % (max_groups + 1);
  for (size_t g = 0; g < n && !in.empty(); ++g) {
    ArrivalGroup group;
    size_t arrivals = in.Byte() % 8 + 1;
    for (size_t a = 0; a < arrivals && !in.empty(); ++a) {
      Arrival arrival;
      size_t len = in.Byte();
      // The longest delay is 255 * 5 = 1275 ms.
      arrival.after_ms = in.Byte() * 5;
      arrival.bytes = in.Bytes(len);
      group.push_back(std::move(arrival));
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

void AnswerQueue::SendNext(link::ScriptedPort& port) {
  if (groups_.empty()) return;
  for (Arrival& a : groups_.front()) {
    // Counted before the move below, which may leave the string empty.
    sent_ += a.bytes.size();
    port.Arrive(std::move(a.bytes), a.after_ms);
  }
  groups_.pop_front();
}

void AnswerQueue::Install(link::ScriptedPort& port) {
  // The callback keeps this, so the queue must outlive its use by the port.
  port.on_write = [this](const std::string&, link::ScriptedPort& p) { SendNext(p); };
}

}  // namespace k720::fuzz
