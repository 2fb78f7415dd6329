#pragma once
// The register's side of a fuzzed exchange over the scripted port: groups of
// arrivals read from the input, one group sent after each write of the PC
// (the command frame, then each continue acknowledgement), each arrival a
// piece of any size at any moment of the read time-out and past it.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "link/scripted_port.h"

namespace k720::fuzz {

struct Arrival {
  std::string bytes;
  int after_ms = 0;
};
using ArrivalGroup = std::vector<Arrival>;

// A count byte, then each group: a count byte of arrivals, and each arrival
// a length byte, a delay byte (5 ms a step, so up to past every time-out)
// and its bytes.
std::deque<ArrivalGroup> ReadGroups(FuzzInput& in, size_t max_groups);

class AnswerQueue {
 public:
  // From now on every write to the port brings the next group.
  void Install(link::ScriptedPort& port);
  void Set(std::deque<ArrivalGroup> groups) { groups_ = std::move(groups); }
  void Clear() { groups_.clear(); }
  // The next group arrives now, before anything was written.
  void SendNext(link::ScriptedPort& port);
  // Bytes handed to the port so far.
  size_t sent_bytes() const { return sent_; }

 private:
  std::deque<ArrivalGroup> groups_;
  size_t sent_ = 0;
};

}  // namespace k720::fuzz
