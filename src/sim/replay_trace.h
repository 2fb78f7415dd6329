#pragma once
// A wire trace read back for a replay: each frame the PC sent, with the packets that came from
// the register before the next frame, as `k720-cli --trace-file` (or the window's trace) wrote
// them. A line is "MS > HH HH ..." or "MS < HH HH ...": milliseconds since the start, the
// direction, the bytes in hex. Blank lines are skipped; packets before the first frame asked
// for nothing and are left out.
#include <string>
#include <string_view>
#include <vector>

namespace k720::sim {

class ReplayTrace {
 public:
  struct Packet {
    long long ms = 0;
    std::string bytes;
  };
  struct Step {
    int line = 0;  // of the frame in the file, from 1
    long long ms = 0;
    std::string frame;
    std::vector<Packet> packets;
  };

  // False with `error` ("PATH: why" or "PATH:LINE: why") when the file cannot be read or a line
  // is no trace line.
  bool Load(const std::string& path, std::string* error);
  // The same for text in memory; `error` is "line N: why".
  bool Parse(std::string_view text, std::string* error);

  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
};

}  // namespace k720::sim
